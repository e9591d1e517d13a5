// A small SMTP server on 127.0.0.1 for the log upload tests: plain text only (it offers no
// STARTTLS), AUTH PLAIN and LOGIN, and it keeps every mail it is given.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace upload_test {

inline std::string DecodeBase64(const std::string& in) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : in) {
        const int v = value(c);
        if (v < 0) continue;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((acc >> bits) & 0xFF);
        }
    }
    return out;
}

inline std::string DecodeQuotedPrintable(const std::string& in) {
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '=') {
            out += in[i];
            continue;
        }
        if (i + 2 < in.size() && in[i + 1] == '\r' && in[i + 2] == '\n') {
            i += 2;  // soft line break
        } else if (i + 2 < in.size()) {
            out += char(std::stoi(in.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
    }
    return out;
}

struct ReceivedMail {
    std::string from;
    std::vector<std::string> to;
    std::string data;  // the message as sent, dot-stuffing undone
    std::string user;
    std::string password;
};

class TestSmtpServer {
public:
    TestSmtpServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_listen, 8);
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~TestSmtpServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }

    int port() const { return m_port; }
    std::vector<ReceivedMail> mails() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_mails;
    }
    // Every command line the clients sent (AUTH arguments included).
    std::vector<std::string> commands() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_commands;
    }
    // Waits (real time) until `n` mails have come.
    bool WaitForMails(size_t n, int milliseconds = 10000) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_arrived.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return m_mails.size() >= n; });
    }

private:
    void Serve() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0) continue;
            Session(client);
            ::close(client);
        }
    }

    bool ReadLine(int fd, std::string& buffer, std::string& line) {
        for (;;) {
            const size_t end = buffer.find("\r\n");
            if (end != std::string::npos) {
                line = buffer.substr(0, end);
                buffer.erase(0, end + 2);
                return true;
            }
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0 || m_stop) return false;
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer.append(chunk, size_t(n));
        }
    }

    static void Send(int fd, const std::string& text) { ::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

    void Session(int fd) {
        std::string buffer, line;
        ReceivedMail mail;
        Send(fd, "220 localhost test mail server\r\n");
        while (ReadLine(fd, buffer, line)) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_commands.push_back(line);
            }
            const std::string upper = Upper(line.substr(0, 10));
            if (upper.rfind("EHLO", 0) == 0) {
                Send(fd, "250-localhost\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n");
            } else if (upper.rfind("HELO", 0) == 0) {
                Send(fd, "250 localhost\r\n");
            } else if (upper.rfind("AUTH PLAIN", 0) == 0) {
                std::string arg = line.size() > 11 ? line.substr(11) : "";
                if (arg.empty()) {
                    Send(fd, "334 \r\n");
                    if (!ReadLine(fd, buffer, arg)) return;
                }
                const std::string plain = DecodeBase64(arg);  // authzid \0 user \0 password
                const size_t a = plain.find('\0'), b = plain.find('\0', a + 1);
                if (a != std::string::npos && b != std::string::npos) {
                    mail.user = plain.substr(a + 1, b - a - 1);
                    mail.password = plain.substr(b + 1);
                }
                Send(fd, "235 2.7.0 Authentication successful\r\n");
            } else if (upper.rfind("AUTH LOGIN", 0) == 0) {
                std::string u, pw;
                Send(fd, "334 VXNlcm5hbWU6\r\n");
                if (!ReadLine(fd, buffer, u)) return;
                Send(fd, "334 UGFzc3dvcmQ6\r\n");
                if (!ReadLine(fd, buffer, pw)) return;
                mail.user = DecodeBase64(u);
                mail.password = DecodeBase64(pw);
                Send(fd, "235 2.7.0 Authentication successful\r\n");
            } else if (upper.rfind("MAIL FROM", 0) == 0) {
                mail.from = line.substr(10);
                Send(fd, "250 OK\r\n");
            } else if (upper.rfind("RCPT TO", 0) == 0) {
                mail.to.push_back(line.substr(8));
                Send(fd, "250 OK\r\n");
            } else if (upper == "DATA") {
                Send(fd, "354 End data with <CR><LF>.<CR><LF>\r\n");
                std::string data, l;
                while (ReadLine(fd, buffer, l) && l != ".") data += (l.rfind("..", 0) == 0 ? l.substr(1) : l) + "\r\n";
                mail.data = data;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_mails.push_back(mail);
                }
                m_arrived.notify_all();
                Send(fd, "250 OK queued\r\n");
            } else if (upper == "QUIT") {
                Send(fd, "221 Bye\r\n");
                return;
            } else {
                Send(fd, "250 OK\r\n");
            }
        }
    }

    static std::string Upper(std::string s) {
        for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<ReceivedMail> m_mails;
    std::vector<std::string> m_commands;
};

}  // namespace upload_test
