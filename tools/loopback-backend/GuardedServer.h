// cpp-httplib's server with what a server left running needs beyond its time-outs: a listen
// backlog wider than the library's five, and a deadline for each whole request, so that a
// client sending a byte now and then (each read then finishes within its time-out) cannot
// hold an answering thread for long.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>

namespace loopback {

class GuardedServer : public httplib::Server {
public:
    struct Limits {
        std::chrono::seconds request{10};   // to bring one whole request in
        std::chrono::seconds io{3};         // for each read and write
        std::chrono::seconds keepAlive{3};  // for the next request on a kept-alive connection
        int requestsPerConnection = 100;
        int threads = 128;  // answering threads, each holding one connection at a time
    };
    explicit GuardedServer(Limits limits);

    // Lets `backlog` connections wait to be accepted (after a bind).
    bool WidenBacklog(int backlog);
    // Connections cut because a request did not arrive whole in time.
    int CutConnections() const { return m_cut; }

private:
    bool process_and_close_socket(socket_t sock) override;

    const Limits m_limits;
    std::atomic<int> m_cut{0};
    // Accepted connections waiting for a thread: while there are any, a kept-alive connection
    // is closed after its answer, so that no connection waits for another's next request.
    std::atomic<int> m_waiting{0};
};

}  // namespace loopback
