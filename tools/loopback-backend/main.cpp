// tamrik-backend: the loopback back end as a program.
//   tamrik-backend [--port N] [--db FILE] [--host ADDRESS] [--events FILE] [--keep-requests N]
// Serves until interrupted; the game reaches it with the setting "root_point" set to the
// address printed at start. --port takes 1 to 65535, or 0 for any free port (8080 when not
// given); --host takes an IPv4 or IPv6 address (127.0.0.1 when not given). --keep-requests
// keeps the last N batches in memory for a debugger to look at (none by default). --events replaces the timed events it sends with the JSON array
// of the file: objects with "id", "type", "duration" (seconds from now) and optionally
// "minLevel", "maxLevel", "filter" (15 when absent), "data" and "version" (1 when absent).
#include <arpa/inet.h>

#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <cstring>
#include <iostream>
#include <thread>

#include "LoopbackBackend.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;

// The events of a JSON file; throws std::runtime_error on a file that is not such a list.
std::vector<loopback::pb::EventData> ReadEvents(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("tamrik-backend: cannot read " + path);
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (!list.is_array()) throw std::runtime_error("tamrik-backend: " + path + " is not a JSON array of events");
    std::vector<loopback::pb::EventData> events;
    try {
        for (const nlohmann::json& j : list) {
            loopback::pb::EventData e;
            e.set_id(j.at("id").get<int64_t>());
            e.set_type(j.at("type").get<int32_t>());
            e.set_duration(j.at("duration").get<int64_t>());
            e.set_minlevel(j.value("minLevel", 1));
            e.set_maxlevel(j.value("maxLevel", 0));
            e.set_filter(j.value("filter", 15));
            e.set_data(j.value("data", std::string()));
            e.set_version(j.value("version", 1));
            events.push_back(e);
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("tamrik-backend: " + path + ": " + e.what());
    }
    return events;
}
void OnSignal(int) { g_stop = 1; }

// A whole number of decimal digits from 0 to max; false for anything else ("80x", "-1", "").
bool ParseCount(const std::string& text, long long max, long long& out) {
    if (text.empty() || text.size() > 18) return false;
    long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n > max) return false;
    out = n;
    return true;
}

bool IsAddress(const std::string& host) {
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

constexpr const char* kUsage =
    "usage: tamrik-backend [--port N] [--db FILE] [--host ADDRESS] [--deleted-user] [--events FILE] "
    "[--keep-requests N]\n";
}  // namespace

int main(int argc, char** argv) {
    int port = 8080;
    std::string db = "tamrik-backend.db";
    std::string host = "127.0.0.1";
    bool deletedUser = false;
    std::string eventsFile;
    loopback::ServerOptions options;
    options.keptRequests = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long long n = 0;
        if (a == "--port" && i + 1 < argc) {
            const std::string v = argv[++i];
            if (!ParseCount(v, 65535, n)) {
                std::cerr << "tamrik-backend: --port takes a port from 1 to 65535 (0: any free port), not \"" << v << "\"\n";
                return 2;
            }
            port = int(n);
        } else if (a == "--db" && i + 1 < argc) {
            db = argv[++i];
        } else if (a == "--host" && i + 1 < argc) {
            host = argv[++i];
            if (!IsAddress(host)) {
                std::cerr << "tamrik-backend: --host takes an IPv4 or IPv6 address, not \"" << host << "\"\n";
                return 2;
            }
        } else if (a == "--keep-requests" && i + 1 < argc) {
            const std::string v = argv[++i];
            if (!ParseCount(v, 1000000, n)) {
                std::cerr << "tamrik-backend: --keep-requests takes a count from 0 to 1000000, not \"" << v << "\"\n";
                return 2;
            }
            options.keptRequests = size_t(n);
        } else if (a == "--deleted-user") {
            // The first batch is answered as from a deleted account: the game wipes its local data.
            deletedUser = true;
        } else if (a == "--events" && i + 1 < argc) {
            eventsFile = argv[++i];
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    try {
        loopback::LoopbackBackend backend(db, options);
        if (!eventsFile.empty()) backend.SetEvents(ReadEvents(eventsFile));
        if (backend.Start(port, host) < 0) {
            std::cerr << "tamrik-backend: cannot listen on " << host << ":" << port << "\n";
            return 1;
        }
        if (deletedUser) backend.PushFault({loopback::Fault::Kind::DeletedUser, 0, 0, 0, 1});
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
