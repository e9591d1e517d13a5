// backend-load: puts a running back end under load and tells how it answered.
//   backend-load ROOT [--clients N] [--seconds S | --pings N] [--slow N] [--body-bytes N]
// Each client is an account of its own on a kept-alive connection: it logs in, then sends
// batches of one ping, one after another, until the time or the count of pings is reached.
// --slow N also holds N connections that send a request's head one byte every 3 s (opened
// again when the server cuts them). --body-bytes N posts one body of N bytes and prints the
// HTTP status. Prints one line of figures: pings answered and failed, the slowest answer,
// pings per second, and the slow connections the server cut.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "messages.pb.h"

namespace {

namespace pb = zorbel::protobuf::message;
using Clock = std::chrono::steady_clock;

struct Target {
    std::string host;
    int port = 0;
};

bool ParseRoot(const std::string& root, Target& t) {
    // http://HOST:PORT/
    const std::string prefix = "http://";
    if (root.rfind(prefix, 0) != 0) return false;
    std::string rest = root.substr(prefix.size());
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    const size_t colon = rest.rfind(':');
    if (colon == std::string::npos) return false;
    t.host = rest.substr(0, colon);
    t.port = std::atoi(rest.substr(colon + 1).c_str());
    return t.port > 0;
}

std::string Batch(int64_t userId, const std::string& token, int32_t type, const std::string& device) {
    pb::BaseRequest request;
    if (userId > 0) {
        request.mutable_user()->set_userid(userId);
        request.mutable_user()->set_token(token);
    }
    request.set_deviceid(device);
    request.set_versionno(1);
    pb::GenericMessage* m = request.add_messages();
    m->set_id(1);
    m->set_type(type);
    if (type == pb::LOGIN_MSG) {
        pb::LoginMessage login;
        m->set_data(login.SerializeAsString());
    }
    return request.SerializeAsString();
}

struct Figures {
    std::atomic<int64_t> answered{0};
    std::atomic<int64_t> failed{0};
    std::atomic<int64_t> slowestMicros{0};
    std::atomic<int64_t> pingsLeft{0};
};

void Client(const Target& target, int index, Clock::time_point end, bool counted, Figures& figures) {
    httplib::Client client(target.host, target.port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_connection_timeout(30, 0);
    client.set_read_timeout(30, 0);
    const std::string device = "load-" + std::to_string(index);
    int64_t userId = 0;
    std::string token;
    for (int attempt = 0; attempt < 20 && userId == 0; ++attempt) {
        auto res = client.Post("/game/common.action", Batch(0, "", pb::LOGIN_MSG, device), "application/x-protobuf");
        pb::BaseResponse answer;
        pb::LoginResponseMessage login;
        if (res && res->status == 200 && answer.ParseFromString(res->body) && answer.messages_size() == 1 &&
            login.ParseFromString(answer.messages(0).data())) {
            userId = login.user().userid();
            token = login.user().token();
        }
    }
    if (userId == 0) {
        ++figures.failed;
        return;
    }
    const std::string ping = Batch(userId, token, pb::PING_MSG, device);
    while (counted ? figures.pingsLeft.fetch_sub(1) > 0 : Clock::now() < end) {
        const auto t0 = Clock::now();
        auto res = client.Post("/game/common.action", ping, "application/x-protobuf");
        const int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
        pb::BaseResponse answer;
        const bool ok = res && res->status == 200 && answer.ParseFromString(res->body) &&
                        answer.resultcode() == pb::RESULT_SUCCESS && answer.messages_size() == 1;
        ++(ok ? figures.answered : figures.failed);
        for (int64_t seen = figures.slowestMicros.load();
             micros > seen && !figures.slowestMicros.compare_exchange_weak(seen, micros);) {
        }
    }
}

int Connect(const Target& target) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(target.port));
    ::inet_pton(AF_INET, target.host.c_str(), &addr.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Connections that never finish a request: a byte of its head every 3 s on each.
void SlowConnections(const Target& target, int count, const std::atomic<bool>& stop, std::atomic<int>& cut) {
    const std::string head = "POST /game/common.action HTTP/1.1\r\nHost: load\r\nContent-Length: 100\r\n\r\n";
    struct Slow {
        int fd = -1;
        size_t at = 0;
    };
    std::vector<Slow> slow(static_cast<size_t>(count));
    for (Slow& s : slow) s.fd = Connect(target);
    while (!stop) {
        for (Slow& s : slow) {
            if (s.fd >= 0 && ::send(s.fd, head.data() + (s.at % head.size()), 1, MSG_NOSIGNAL) == 1) {
                ++s.at;
                continue;
            }
            if (s.fd >= 0) {
                ++cut;
                ::close(s.fd);
            }
            s.fd = Connect(target);
            s.at = 0;
        }
        for (int i = 0; i < 30 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (Slow& s : slow)
        if (s.fd >= 0) ::close(s.fd);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: backend-load ROOT [--clients N] [--seconds S | --pings N] [--slow N] [--body-bytes N]\n");
        return 2;
    }
    Target target;
    if (!ParseRoot(argv[1], target)) {
        std::fprintf(stderr, "backend-load: %s is not http://ADDRESS:PORT/\n", argv[1]);
        return 2;
    }
    int clients = 1, slow = 0;
    double seconds = 10;
    int64_t pings = 0, bodyBytes = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        const char* v = argv[i + 1];
        if (a == "--clients") clients = std::max(1, std::atoi(v));
        else if (a == "--seconds") seconds = std::atof(v);
        else if (a == "--pings") pings = std::atoll(v);
        else if (a == "--slow") slow = std::atoi(v);
        else if (a == "--body-bytes") bodyBytes = std::atoll(v);
        else {
            std::fprintf(stderr, "backend-load: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (bodyBytes > 0) {
        httplib::Client client(target.host, target.port);
        auto res = client.Post("/game/common.action", std::string(size_t(bodyBytes), 'x'), "application/x-protobuf");
        std::printf("a body of %lld bytes: HTTP %d\n", static_cast<long long>(bodyBytes), res ? res->status : 0);
        return 0;
    }
    std::atomic<bool> stopSlow{false};
    std::atomic<int> cut{0};
    std::thread slowThread;
    if (slow > 0) {
        slowThread = std::thread([&] { SlowConnections(target, slow, stopSlow, cut); });
        // Let them take their threads first.
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    Figures figures;
    figures.pingsLeft = pings;
    const auto start = Clock::now();
    const auto end = start + std::chrono::milliseconds(int64_t(seconds * 1000));
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] { Client(target, i, end, pings > 0, figures); });
    for (std::thread& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    stopSlow = true;
    if (slowThread.joinable()) slowThread.join();
    std::printf("clients %d, slow connections %d: %lld pings answered, %lld failed, slowest %.1f ms, %.0f pings/s over "
                "%.1f s, slow connections cut %d\n",
                clients, slow, static_cast<long long>(figures.answered.load()),
                static_cast<long long>(figures.failed.load()), double(figures.slowestMicros.load()) / 1000.0,
                double(figures.answered.load()) / elapsed, elapsed, cut.load());
    return figures.failed.load() == 0 ? 0 : 1;
}
