#include "GuardedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace loopback {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds to wait: the smaller of `most` and the time to `deadline`, never below 0.
int WaitMillis(std::chrono::milliseconds most, Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<int64_t>(0, std::min(most, left).count()));
}

bool WaitFor(int fd, short events, int millis) {
    pollfd p{fd, events, 0};
    int n;
    do {
        n = ::poll(&p, 1, millis);
    } while (n < 0 && errno == EINTR);
    return n > 0;
}

void Address(const sockaddr_storage& addr, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
        ::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
        port = ntohs(a->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
        ::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
        port = ntohs(a->sin6_port);
    }
    ip = text;
}

// A connection's socket as the library reads and writes it, buffered for reading (the
// library reads a request's head a byte at a time). Each read waits at most `io` and never
// past the current request's deadline.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int fd, std::chrono::milliseconds io) : m_fd(fd), m_io(io) {}
    void StartRequest(std::chrono::milliseconds within) { m_deadline = Clock::now() + within; }
    bool deadlinePassed() const { return m_expired; }
    bool buffered() const { return m_at < m_end; }

    bool is_readable() const override { return buffered() || WaitFor(m_fd, POLLIN, WaitMillis(m_io, m_deadline)); }
    bool is_writable() const override { return WaitFor(m_fd, POLLOUT, int(m_io.count())); }

    ssize_t read(char* ptr, size_t size) override {
        if (!buffered()) {
            if (!WaitFor(m_fd, POLLIN, WaitMillis(m_io, m_deadline))) {
                if (Clock::now() >= m_deadline) m_expired = true;
                return -1;
            }
            ssize_t n;
            do {
                n = ::recv(m_fd, m_buffer, sizeof m_buffer, 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            m_at = 0;
            m_end = size_t(n);
        }
        const size_t n = std::min(size, m_end - m_at);
        std::memcpy(ptr, m_buffer + m_at, n);
        m_at += n;
        return ssize_t(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        do {
            n = ::send(m_fd, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getpeername(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) Address(addr, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) Address(addr, ip, port);
    }
    socket_t socket() const override { return m_fd; }

private:
    int m_fd;
    std::chrono::milliseconds m_io;
    Clock::time_point m_deadline = Clock::now();
    bool m_expired = false;
    char m_buffer[4096];
    size_t m_at = 0, m_end = 0;
};

}  // namespace

namespace {
// The library's thread pool, counting the connections that wait for a thread.
class CountingPool : public httplib::TaskQueue {
public:
    CountingPool(size_t threads, std::atomic<int>& waiting) : m_pool(threads), m_waiting(waiting) {}
    void enqueue(std::function<void()> fn) override {
        ++m_waiting;
        m_pool.enqueue([this, fn = std::move(fn)] {
            --m_waiting;
            fn();
        });
    }
    void shutdown() override { m_pool.shutdown(); }

private:
    httplib::ThreadPool m_pool;
    std::atomic<int>& m_waiting;
};
}  // namespace

GuardedServer::GuardedServer(Limits limits) : m_limits(limits) {
    const size_t threads = size_t(std::max(1, m_limits.threads));
    new_task_queue = [this, threads] { return new CountingPool(threads, m_waiting); };
}

bool GuardedServer::WidenBacklog(int backlog) {
    // A second listen on a listening socket sets its backlog anew.
    return svr_sock_ != INVALID_SOCKET && ::listen(svr_sock_, backlog) == 0;
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    // Small answers go out at once, not held back for the next write's acknowledgement.
    const int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    DeadlineStream stream(sock, m_limits.io);
    bool ok = false;
    for (int served = 0; served < m_limits.requestsPerConnection && svr_sock_ != INVALID_SOCKET; ++served) {
        // The next request on a kept-alive connection, or nothing: then it closes.
        if (!stream.buffered() && !WaitFor(sock, POLLIN, int(std::chrono::milliseconds(m_limits.keepAlive).count())))
            break;
        stream.StartRequest(m_limits.request);
        bool closed = false;
        const bool last = served + 1 == m_limits.requestsPerConnection || m_waiting > 0;
        ok = process_request(stream, last, closed, nullptr);
        if (stream.deadlinePassed()) ++m_cut;
        if (!ok || closed || last) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

}  // namespace loopback
