// tamrik-backend: the loopback back end as a program.
//   tamrik-backend [--port N] [--db FILE] [--host ADDRESS]
// Serves until interrupted; the game reaches it with the setting "root_point" set to the
// address printed at start.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

#include "LoopbackBackend.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    int port = 8080;
    std::string db = "tamrik-backend.db";
    std::string host = "127.0.0.1";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--port" && i + 1 < argc) port = std::atoi(argv[++i]);
        else if (a == "--db" && i + 1 < argc) db = argv[++i];
        else if (a == "--host" && i + 1 < argc) host = argv[++i];
        else {
            std::cerr << "usage: tamrik-backend [--port N] [--db FILE] [--host ADDRESS]\n";
            return 2;
        }
    }
    try {
        loopback::LoopbackBackend backend(db);
        if (backend.Start(port, host) < 0) {
            std::cerr << "tamrik-backend: cannot listen on " << host << ":" << port << "\n";
            return 1;
        }
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        std::cout << "tamrik-backend listening on " << backend.RootPoint() << " (accounts in " << db << ")" << std::endl;
        while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        backend.Stop();
        std::cout << "tamrik-backend stopped; " << backend.RequestCount() << " batches answered" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
