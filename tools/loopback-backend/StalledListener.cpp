/*
 * Binds and listens, then has the object connect to itself; the sockets stay open until
 * destruction.
 */
#include "StalledListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace loopback {

StalledListener::StalledListener() {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listen < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, read back with getsockname once bound.
    addr.sin_port = 0;
    // On failure m_port stays -1 and the destructor still closes the socket.
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 0) != 0) return;
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Fill the accept queue: once it is full the kernel drops further handshakes.
    for (int i = 0; i < 4; ++i) {
        // Made non-blocking before connecting, since a blocking connect would hang here once the
        // queue is full.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) break;
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        m_fillers.push_back(fd);
    }
    ::usleep(50000);
}

StalledListener::~StalledListener() {
    for (int fd : m_fillers) ::close(fd);
    if (m_listen >= 0) ::close(m_listen);
}

}  // namespace loopback
