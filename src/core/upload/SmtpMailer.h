// Mail over SMTP through libcurl. The connection is always encrypted (STARTTLS is required,
// with the server's certificate and host name checked); the one exception is a test server on
// the loopback address when the test-only setting "mail_allow_plain_loopback" asks for it.
// Blocking: call it from a worker thread.
#pragma once

#include <string>
#include <vector>

namespace tamrik {

// The mail settings of the build: "mail_server" (a host, or host:port; port 25 by default),
// "mail_sender", "mail_recipient", "mail_user", "mail_password".
struct MailSettings {
    std::string server;
    std::string sender;
    std::string recipient;
    std::string user;
    std::string password;
    bool allowPlainLoopback = false;

    static MailSettings FromBuildSettings();
    // Why the settings cannot be used (names of the missing settings, never their values),
    // or empty.
    std::string Missing() const;
    std::string Host() const;
    int Port() const;
    // True unless the plain-text exception holds: the setting and a loopback host.
    bool RequiresTls() const;
};

struct MailMessage {
    std::string subject;
    std::string body;
    std::vector<std::string> attachments;  // file paths
};

class SmtpMailer {
public:
    static constexpr int kDefaultPort = 25;
    static constexpr long kConnectTimeoutSeconds = 20;
    static constexpr long kTimeoutSeconds = 120;

    // True when the server took the mail; false with the reason in `error`.
    static bool Send(const MailSettings& settings, const MailMessage& message, std::string& error);
};

}  // namespace tamrik
