// Whether the machine can reach the network, for the answer Application::internetReachability
// gives on a desktop (a phone's platform tells it; a desktop has to find out). A watched
// address is checked on a worker thread: its host is looked up, an address of this machine
// (a back end on the loopback) counts as reachable at once, and any other is reachable when a
// TCP connection to it is accepted or refused within the time-out (an answer came back over
// the network), not when the route, the name or the connection fails or times out. Without an
// address, a network interface that is up and not the loopback is what counts. The answer is
// kept for kRefreshSeconds of real time; a question after that, and the window regaining
// focus, start a new check while the last answer stands.
#pragma once

#include <string>

#include "engine/Application.h"
#include "engine/StaticState.h"

namespace engine {

class Reachability {
public:
    static constexpr double kRefreshSeconds = 30.0;
    static constexpr double kConnectTimeoutSeconds = 5.0;

    // Starts watching `address` ("http://host:port/", "https://host/", or empty): a check
    // begins now and its answer becomes the application's reachability.
    static void Watch(const std::string& address);
    // Stops watching; a running check's answer is dropped. The last answer stays.
    static void Stop();
    static bool watching();
    // A new check unless one runs, when watching.
    static void Refresh();
    // A new check when the last answer is older than kRefreshSeconds.
    static void RefreshIfStale();
    // Blocks until a running check has ended and applies its answer (tests, start-up).
    static void WaitForCheck();
    // One check of `address`, on the calling thread.
    static NetworkReachability CheckNow(const std::string& address, double timeoutSeconds = kConnectTimeoutSeconds);

    static void ResetStatics();
};

}  // namespace engine

TAMRIK_RESET_WITH(engineReachability, ::engine::Reachability::ResetStatics);
