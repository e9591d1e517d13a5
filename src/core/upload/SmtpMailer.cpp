/*
 * Sends one mail through libcurl and blocks the calling thread until the transfer ends or times
 * out. The settings are read and checked first, then the address, login, headers and body parts
 * are set on one curl handle. Failures come back as false with a text in `error`. The handle,
 * lists and body belong to local owners, so each early return frees them.
 */
#include "core/upload/SmtpMailer.h"

#include <curl/curl.h>

#include <filesystem>
#include <memory>

#include "core/BuildSettings.h"
#include "engine/net/CurlGlobal.h"

namespace tamrik {

namespace {

// Compares exact spellings only; no name is resolved.
bool IsLoopback(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "::1"; }

// Header text without line breaks (the subject carries text of the player's device and game).
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

std::string Base64(const std::string& in) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as a sum because size() - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < in.size(); i += 3) {
        // Three bytes form 24 bits, cut into four digits of 6 bits: "Man" gives 19, 22, 5 and 46,
        // which is "TWFu". The uint8_t casts keep bytes from 0x80 up from being sign-extended.
        const uint32_t v = uint32_t(uint8_t(in[i])) << 16 | uint32_t(uint8_t(in[i + 1])) << 8 | uint8_t(in[i + 2]);
        out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], kDigits[v & 63]};
    }
    // One byte left fills two digits and is padded with two signs: "M" gives "TQ==".
    if (i + 1 == in.size()) {
        const uint32_t v = uint32_t(uint8_t(in[i])) << 16;
        out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == in.size()) {
        // Two bytes left fill three digits: "Ma" gives "TWE=".
        const uint32_t v = uint32_t(uint8_t(in[i])) << 16 | uint32_t(uint8_t(in[i + 1])) << 8;
        out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], '='};
    }
    return out;
}

// An encoded word when the text is not plain ASCII.
std::string HeaderText(const std::string& text) {
    // Read as unsigned, since a signed char could not reach 0x80 and such text would pass as
    // ASCII.
    for (unsigned char c : text)
        if (c >= 0x80) return "=?UTF-8?B?" + Base64(text) + "?=";
    return text;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

MailSettings MailSettings::FromBuildSettings() {
    MailSettings s;
    s.server = BuildSettings::GetString("mail_server");
    s.sender = BuildSettings::GetString("mail_sender");
    s.recipient = BuildSettings::GetString("mail_recipient");
    s.user = BuildSettings::GetString("mail_user");
    s.password = BuildSettings::GetString("mail_password");
    s.allowPlainLoopback = BuildSettings::GetBool("mail_allow_plain_loopback", false);
    return s;
}

std::string MailSettings::Missing() const {
    std::string missing;
    // Collects the names of empty settings, such as "mail_server, mail_user". The values stay out,
    // so the text can be logged without showing the password.
    auto need = [&](const std::string& value, const char* name) {
        if (!value.empty()) return;
        if (!missing.empty()) missing += ", ";
        missing += name;
    };
    need(server, "mail_server");
    need(sender, "mail_sender");
    need(recipient, "mail_recipient");
    need(user, "mail_user");
    need(password, "mail_password");
    return missing.empty() ? std::string() : "the mail settings are not set: " + missing;
}

std::string MailSettings::Host() const {
    const size_t colon = server.rfind(':');
    // The first and last colon are the same only when there is exactly one: "mail:2525" gives the
    // host "mail", while "::1" is returned whole.
    if (colon == std::string::npos || server.find(':') != colon) return server;  // no port, or an IPv6 address
    return server.substr(0, colon);
}

int MailSettings::Port() const {
    const size_t colon = server.rfind(':');
    if (colon == std::string::npos || server.find(':') != colon) return SmtpMailer::kDefaultPort;
    try {
        // stoi throws on an empty or non-numeric port, and the range check catches values such as
        // 70000; both fall back to the default port.
        const int port = std::stoi(server.substr(colon + 1));
        return port > 0 && port < 65536 ? port : SmtpMailer::kDefaultPort;
    } catch (const std::exception&) {
        return SmtpMailer::kDefaultPort;
    }
}

// Both conditions must hold to go without encryption: the setting has no effect for a host that is
// not loopback.
bool MailSettings::RequiresTls() const { return !(allowPlainLoopback && IsLoopback(Host())); }

bool SmtpMailer::Send(const MailSettings& settings, const MailMessage& message, std::string& error) {
    if (std::string missing = settings.Missing(); !missing.empty()) {
        error = missing;
        return false;
    }
    // Already started by the worker pool that sends; here for a send from anywhere else.
    engine::StartCurl();
    // Declared before the lists and the body, so it is destroyed after them.
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        error = "the mail client could not be made";
        return false;
    }
    CURL* c = curl.get();
    // Zeroed so that its first byte shows, after a failure, whether curl wrote a message.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const std::string host = settings.Host();
    // An IPv6 address needs brackets, or its own colons would run into the one before the port.
    const std::string url = "smtp://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
                            std::to_string(settings.Port());
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps curl from using signals for its timeouts, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, kTimeoutSeconds);
    // Encrypted or nothing: no login ever goes out in clear text, the certificate and the
    // host name are checked.
    curl_easy_setopt(c, CURLOPT_USE_SSL, settings.RequiresTls() ? long(CURLUSESSL_ALL) : long(CURLUSESSL_NONE));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl require that the certificate names this host.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_USERNAME, settings.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, settings.password.c_str());
    const std::string from = "<" + settings.sender + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    // curl does not copy this list, so its owner must live until the transfer is over; the same
    // holds for the headers and the body.
    std::unique_ptr<curl_slist, ListDeleter> rcpt(curl_slist_append(nullptr, ("<" + settings.recipient + ">").c_str()));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, ("From: <" + OneLine(settings.sender) + ">").c_str());
    headers = curl_slist_append(headers, ("To: <" + OneLine(settings.recipient) + ">").c_str());
    // Line breaks are removed before encoding, since one left in a plain ASCII subject would start
    // a new header line.
    headers = curl_slist_append(headers, ("Subject: " + HeaderText(OneLine(message.subject))).c_str());
    std::unique_ptr<curl_slist, ListDeleter> headerList(headers);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());

    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    // The body is copied here and ends at its first null byte.
    curl_mime_data(text, message.body.c_str(), CURL_ZERO_TERMINATED);
    curl_mime_type(text, "text/plain; charset=utf-8");
    curl_mime_encoder(text, "quoted-printable");
    for (const std::string& file : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        // Only names the file; the contents are read during the transfer, so the file must stay in
        // place until then.
        if (curl_mime_filedata(part, file.c_str()) != CURLE_OK) {
            error = "an attachment could not be read: " + std::filesystem::path(file).filename().string();
            return false;
        }
        curl_mime_type(part, "text/plain");
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK) {
        // Prefers curl's detailed message and falls back to the general text for the code.
        error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(result));
        return false;
    }
    return true;
}

}  // namespace tamrik
