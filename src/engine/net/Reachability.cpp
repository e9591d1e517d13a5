/*
 * Decides whether the network is reachable and passes the answer to Application. A single Watcher,
 * guarded by its mutex, holds the watched address and the state of the current check. Refresh
 * starts a worker thread that runs CheckNow, stores the answer as pending and posts Apply to the
 * main thread, which publishes it. Stop raises a generation number, so an answer from an earlier
 * watch is recognised and dropped. A finished thread has to be joined before its successor is
 * stored, which Refresh and Stop do through JoinWorker.
 */
#include "engine/net/Reachability.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "engine/MainThread.h"
#include "engine/Time.h"

namespace engine {

namespace {

struct Target {
    std::string host;
    std::string port;
};

// "scheme://host[:port]/..." with the scheme's port when none is written; none when the text
// names no host.
std::optional<Target> ParseAddress(const std::string& address) {
    const size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    const std::string scheme = address.substr(0, schemeEnd);
    std::string rest = address.substr(schemeEnd + 3);
    // The path goes first, so that an '@' or ':' inside it is not taken for user info or a port:
    // "me@host:8080/a@b" becomes "me@host:8080", then "host:8080".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    Target t;
    t.port = scheme == "https" ? "443" : "80";
    // An IPv6 host stands in brackets because it has colons of its own: "[::1]:8080" gives host
    // "::1" and port "8080".
    if (!rest.empty() && rest[0] == '[') {
        const size_t close = rest.find(']');
        if (close == std::string::npos) return std::nullopt;
        t.host = rest.substr(1, close - 1);
        if (close + 1 < rest.size() && rest[close + 1] == ':') t.port = rest.substr(close + 2);
    } else {
        const size_t colon = rest.find(':');
        t.host = rest.substr(0, colon);
        if (colon != std::string::npos) t.port = rest.substr(colon + 1);
    }
    // A colon with nothing after it leaves the port empty and is refused here too.
    if (t.host.empty() || t.port.empty()) return std::nullopt;
    return t;
}

// Compares the IP address alone; ports are ignored, since interface addresses carry none that
// matters. Null is accepted because getifaddrs may list an interface without an address.
bool SameAddress(const sockaddr* a, const sockaddr* b) {
    if (!a || !b || a->sa_family != b->sa_family) return false;
    if (a->sa_family == AF_INET)
        return reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr ==
               reinterpret_cast<const sockaddr_in*>(b)->sin_addr.s_addr;
    if (a->sa_family == AF_INET6)
        return std::memcmp(&reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr,
                           &reinterpret_cast<const sockaddr_in6*>(b)->sin6_addr, sizeof(in6_addr)) == 0;
    return false;
}

bool IsLoopback(const sockaddr* a) {
    if (a->sa_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr) >> 24) == 127;
    if (a->sa_family == AF_INET6) return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr);
    return false;
}

// The address belongs to this machine: the loopback, or an address of one of its interfaces.
bool IsOwnAddress(const sockaddr* a) {
    if (IsLoopback(a)) return true;
    ifaddrs* list = nullptr;
    // With no list to compare against, the address counts as foreign and a connection attempt
    // decides.
    if (getifaddrs(&list) != 0) return false;
    bool own = false;
    for (ifaddrs* i = list; i && !own; i = i->ifa_next) own = SameAddress(i->ifa_addr, a);
    freeifaddrs(list);
    return own;
}

// An interface that is up, running and not the loopback, with an address.
bool HasNetworkInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        // Interfaces are also listed once per non-IP family, such as the link layer; those entries
        // do not show that an IP address is assigned.
        if (!i->ifa_addr || (i->ifa_addr->sa_family != AF_INET && i->ifa_addr->sa_family != AF_INET6)) continue;
        const unsigned flags = i->ifa_flags;
        found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

// A TCP connection to `a` within the time-out: accepted, or refused by the host (a reset came
// back, so the network carried the attempt there and back).
bool Answers(const addrinfo* a, double timeoutSeconds) {
    // Non-blocking, so that connect returns at once and poll below sets the limit instead of the
    // system's much longer one.
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) return false;
    bool answered = false;
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
        answered = true;
    } else if (errno == ECONNREFUSED) {
        answered = true;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        // poll takes milliseconds, so 5.0 s becomes 5000. A result of 0 (time ran out) or -1
        // leaves the answer at false.
        if (poll(&p, 1, int(timeoutSeconds * 1000)) == 1) {
            int error = 0;
            socklen_t len = sizeof(error);
            // A socket turns writable when the attempt fails as well, so the outcome has to be
            // read from SO_ERROR.
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
            answered = error == 0 || error == ECONNREFUSED;
        }
    }
    close(fd);
    return answered;
}

// The watch: the address, the last answer's time, and the check on its way.
struct Watcher {
    std::mutex mutex;
    bool watching = false;
    std::string address;
    // Raised by each Stop, and so by each Watch; a check carries the value it started with.
    uint64_t generation = 0;
    // Real time at which Apply took the last answer; negative means none yet for this watch.
    double lastAnswer = -1;
    std::optional<Event<bool>::Token> focusHook;
    std::unique_ptr<std::thread> worker;
    // Set from the start of a check until its answer is pending; a dropped check leaves it set,
    // and Stop clears it.
    bool running = false;
    std::optional<NetworkReachability> pending;  // an answer not yet applied
    // A check still on its way at exit is waited for (at most its connect time-out): a thread
    // left joinable when the watch goes would end the program with std::terminate.
    ~Watcher() {
        if (worker && worker->joinable()) worker->join();
    }
};

Watcher& W() {
    static Watcher w;
    return w;
}

void Apply(uint64_t generation) {
    Watcher& w = W();
    std::optional<NetworkReachability> answer;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        // Either the watch has changed since the check began, or WaitForCheck has already applied
        // this answer.
        if (generation != w.generation || !w.pending) return;
        answer = w.pending;
        w.pending.reset();
        w.lastAnswer = Time::realtimeSinceStartupAsDouble();
    }
    // Logged and published after the lock is released, and logged only when the answer differs
    // from the current one.
    if (Application::internetReachability() != *answer)
        Debug::Log(std::string("Network ") + (*answer == NetworkReachability::NotReachable ? "not reachable" : "reachable"));
    Application::setInternetReachability(*answer);
}

// The thread is moved out under the lock but joined without it: the worker needs the same mutex to
// store its answer, so joining while holding it would deadlock.
void JoinWorker(Watcher& w) {
    std::unique_ptr<std::thread> worker;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        worker = std::move(w.worker);
    }
    if (worker && worker->joinable()) worker->join();
}

}  // namespace

NetworkReachability Reachability::CheckNow(const std::string& address, double timeoutSeconds) {
    if (address.empty())
        return HasNetworkInterface() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                     : NetworkReachability::NotReachable;
    const std::optional<Target> target = ParseAddress(address);
    if (!target) return NetworkReachability::NotReachable;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(target->host.c_str(), target->port.c_str(), &hints, &found) != 0 || !found)
        return NetworkReachability::NotReachable;
    bool reachable = false;
    // All addresses are compared with this machine's before any connection is tried, so a local
    // back end counts even when nothing listens on its port.
    for (addrinfo* a = found; a && !reachable; a = a->ai_next) reachable = IsOwnAddress(a->ai_addr);
    // Each address gets the whole time-out: two silent ones at 5 s take up to 10 s.
    for (addrinfo* a = found; a && !reachable; a = a->ai_next) reachable = Answers(a, timeoutSeconds);
    freeaddrinfo(found);
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Reachability::Watch(const std::string& address) {
    Stop();
    Watcher& w = W();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        w.watching = true;
        w.address = address;
        w.lastAnswer = -1;
    }
    // Added once and kept across Stop; while nothing is watched, Refresh returns at once.
    if (!w.focusHook) w.focusHook = Application::focusChanged.Add([](bool focused) {
        if (focused) Refresh();
    });
    Refresh();
}

void Reachability::Stop() {
    Watcher& w = W();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        w.watching = false;
        // Raised before the join, so a check that ends during the wait finds its number outdated
        // and stores nothing.
        ++w.generation;
        w.pending.reset();
    }
    JoinWorker(w);
    std::lock_guard<std::mutex> lock(w.mutex);
    w.running = false;
}

bool Reachability::watching() {
    std::lock_guard<std::mutex> lock(W().mutex);
    return W().watching;
}

void Reachability::Refresh() {
    Watcher& w = W();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        if (!w.watching || w.running) return;
    }
    // The last check's thread has ended (its answer was posted); it is joined before the next.
    JoinWorker(w);
    // Held until the thread is stored in the watcher; the new thread can look up the host
    // meanwhile, but waits here before it posts an answer.
    std::lock_guard<std::mutex> lock(w.mutex);
    w.running = true;
    const uint64_t generation = w.generation;
    const std::string address = w.address;
    // Generation and address are copied in, so the worker reads the shared state only under the
    // lock.
    w.worker = std::make_unique<std::thread>([generation, address] {
        const NetworkReachability answer = CheckNow(address);
        Watcher& w = W();
        {
            std::lock_guard<std::mutex> lock(w.mutex);
            if (generation != w.generation) return;
            w.pending = answer;
            w.running = false;
        }
        MainThread::post([generation] { Apply(generation); });
    });
}

void Reachability::RefreshIfStale() {
    Watcher& w = W();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        // A pending answer counts as fresh: it only waits for the main thread, and a second check
        // would be wasted.
        if (!w.watching || w.running || w.pending) return;
        // An answer taken at 100 s holds until just before 130 s; at 130 a new check starts.
        if (w.lastAnswer >= 0 && Time::realtimeSinceStartupAsDouble() - w.lastAnswer < kRefreshSeconds) return;
    }
    Refresh();
}

void Reachability::WaitForCheck() {
    Watcher& w = W();
    JoinWorker(w);
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        generation = w.generation;
    }
    // Applied here without waiting for the posted call, which later finds nothing pending and does
    // nothing.
    Apply(generation);
}

void Reachability::ResetStatics() {
    Stop();
    Watcher& w = W();
    // Removed and cleared together, so that the next Watch adds a new hook.
    if (w.focusHook) Application::focusChanged.Remove(*w.focusHook);
    w.focusHook.reset();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.address.clear();
    w.lastAnswer = -1;
}

}  // namespace engine
