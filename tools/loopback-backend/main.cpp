// tamrik-backend: the loopback back end as a program.
//   tamrik-backend [--port N] [--db FILE] [--host ADDRESS] [--events FILE]
// Serves until interrupted; the game reaches it with the setting "root_point" set to the
// address printed at start. --events replaces the timed events it sends with the JSON array
// of the file: objects with "id", "type", "duration" (seconds from now) and optionally
// "minLevel", "maxLevel", "filter" (15 when absent), "data" and "version" (1 when absent).
#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <cstdlib>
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
}  // namespace

int main(int argc, char** argv) {
    int port = 8080;
    std::string db = "tamrik-backend.db";
    std::string host = "127.0.0.1";
    bool deletedUser = false;
    std::string eventsFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--port" && i + 1 < argc) port = std::atoi(argv[++i]);
        else if (a == "--db" && i + 1 < argc) db = argv[++i];
        else if (a == "--host" && i + 1 < argc) host = argv[++i];
        // The first batch is answered as from a deleted account: the game wipes its local data.
        else if (a == "--deleted-user") deletedUser = true;
        else if (a == "--events" && i + 1 < argc) eventsFile = argv[++i];
        else {
            std::cerr << "usage: tamrik-backend [--port N] [--db FILE] [--host ADDRESS] [--deleted-user] [--events FILE]\n";
            return 2;
        }
    }
    try {
        loopback::LoopbackBackend backend(db);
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
