// A socket on 127.0.0.1 that listens but never accepts, with its backlog filled, so that a
// further connection attempt hangs until the client's connect time-out runs out.
#pragma once

#include <string>
#include <vector>

namespace loopback {

class StalledListener {
public:
    StalledListener();
    ~StalledListener();
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;

    int port() const { return m_port; }
    std::string RootPoint() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    int m_listen = -1;
    int m_port = -1;
    std::vector<int> m_fillers;
};

}  // namespace loopback
