// A back end for tests and for playing on one machine: a real HTTP server on a loopback
// address that answers the game's batches ("POST /game/common.action", one BaseRequest in, one
// BaseResponse out), the HEAD probes ("/") and the sales data ("POST /sales"). Accounts,
// levels, inventory, chests, league and uploads live in an SQLite file, so they survive a
// restart. Faults can be queued for the next requests (result codes, out of sync, a deleted
// account, missing or wrong answers, undecodable bodies, HTTP 500, delays).
//
// It can be left running: it keeps a bounded record of what arrived, refuses bodies over a
// limit (413), cuts connections that send too slowly or stall, and answers batches of
// different accounts at once (SQLite in WAL mode, a connection per answering thread; writes
// take turns).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "messages.pb.h"

struct sqlite3;

namespace loopback {

class ConnectionPool;
class GuardedServer;
struct ServerScript;

namespace pb = zorbel::protobuf::message;

struct Fault {
    enum class Kind {
        ResultCode,      // the batch's result code is `code`, with no answers
        OutOfSyncSame,   // out of sync, last written by the asking device
        OutOfSyncOther,  // out of sync, last written by another device
        DeletedUser,     // the account is gone
        MissingId,       // the answer to message `index` is left out
        WrongType,       // the answer to message `index` carries type N + 3
        DuplicateId,     // a second, unreadable answer with the same id follows message `index`
        BadData,         // the answer to message `index` carries undecodable data
        MissingData,     // the answer to message `index` carries no data
        EmptyData,       // the answer to message `index` carries data of length 0 (every field absent)
        NotProtobuf,     // the body is not a BaseResponse
        Http500,         // HTTP 500 with the normal protobuf body
        Delay,           // the answer waits `seconds` first
    };
    Kind kind = Kind::ResultCode;
    int32_t code = 0;
    int index = 0;
    double seconds = 0;
    // Requests it applies to; -1 for every request from now on.
    int times = 1;
};

// How the server answers pings, logins and full syncs, for tests of the game's reactions.
struct Scenario {
    enum class PingDevice { Last, Other, Skip };
    // Added to the account's sync id in ping answers (0 equal, 1 one ahead, other values).
    int32_t pingSyncIdOffset = 0;
    PingDevice pingDevice = PingDevice::Last;
    // The ping's order bits (0 forced log ticket, 1 clear cloud, 8 lives check, 11 notifications).
    int32_t pingCommand = 0;
    // Every login answers with restore = 1.
    bool loginRestore = false;
    // A full sync's answer carries this delta inventory.
    std::optional<pb::InventoryMetaData> deltaInventory;
};

// The champions league season the server runs (tests script it). Players who joined the
// season see CONNECTED while it runs and FINISHED once it is over, until they claim; players
// who did not join see OPEN while it runs; no season, or a finished one, is CLOSED to them.
struct LeagueScript {
    int32_t status = pb::OPEN;  // OPEN: the season runs; FINISHED: it is over; CLOSED: none
    int32_t clId = 1;
    int32_t groupId = 1;
    int64_t duration = 86400;
    std::string levels = "1201,3,5#1533,2,5#877,1,4";
    std::string rewards =
        R"({"rewards":[{"id":1,"amount":500,"rank":1},{"id":1,"amount":300,"rank":2},{"id":1,"amount":100,"rank":3}]})";
    int32_t minLevel = 2340;
};

// The star tournament's group the server runs (tests script it). Every player who asks for
// the status with a group id is a member; a member's stars are the stars of the levels it
// stored since it first asked. While it runs, members see status 2 (joined); once it is over
// they see 2 until they claim and 3 after; a second claim is refused.
struct TournamentScript {
    int64_t groupId = 7;
    std::vector<pb::StMemberInfo> others;  // members that are not accounts of this server
};

// How the server holds up when left running.
struct ServerOptions {
    // Batches kept for Requests() and RawBodies(), the newest; 0 keeps none.
    size_t keptRequests = 1000;
    // A request body larger than this is answered with 413.
    size_t maxBodyBytes = 1024 * 1024;
    // Threads that answer connections; each holds one connection from its first byte to its end.
    int threads = 128;
    // A connection must bring a whole request within this time of its start or of its last
    // answer, else it is cut: a client that sends a byte now and then cannot hold a thread.
    int requestSeconds = 10;
    // Each read or write waits at most this long; a kept-alive connection closes after
    // keepAliveSeconds without a request.
    int ioSeconds = 3;
    int keepAliveSeconds = 3;
    // Connections waiting to be accepted: room for every client of a busy machine reconnecting
    // at once, so that none waits for its handshake to be sent again.
    int backlog = 1024;
    // The server's calendar clock, in milliseconds since 1970-01-01T00:00:00Z: the server times
    // it sends, and when timed events end. Empty: the system clock. Called from the answering
    // threads at once, so it must be safe to call from any thread.
    std::function<int64_t()> clockMillis;
};

class LoopbackBackend {
public:
    // dbPath ":memory:" keeps nothing; a new database file is made readable by its owner only
    // (it holds every account's token). Throws std::runtime_error when the file cannot be used.
    explicit LoopbackBackend(const std::string& dbPath, ServerOptions options = {});
    ~LoopbackBackend();
    LoopbackBackend(const LoopbackBackend&) = delete;
    LoopbackBackend& operator=(const LoopbackBackend&) = delete;

    // Listens on host:port (0: any free port) in a thread of its own; returns the port, or -1.
    int Start(int port = 0, const std::string& host = "127.0.0.1");
    void Stop();
    bool running() const { return m_running; }
    int port() const { return m_port; }
    // "http://host:port/", what the game's "root_point" is set to.
    std::string RootPoint() const;

    void PushFault(Fault fault);
    void ClearFaults();
    // The level count GET_INFO reports, and the minimum version it demands.
    void SetMaxLevel(int32_t maxLevel);
    void SetForceMinVersion(int32_t version);
    void SetScenario(Scenario scenario);
    // The timed events every events request is answered with from now on (each duration
    // counted from now); replaces the list, the week-long crown rush the server starts with
    // included.
    void SetEvents(const std::vector<pb::EventData>& events);
    void SetLeague(LeagueScript league);
    // A member of the season's group that is not an account of this server (another player).
    void AddLeagueMember(const std::string& id, const std::string& nickname, int32_t score, int64_t enterDate);
    void SetTournament(TournamentScript tournament);
    // How many tournament claims the server accepted.
    int TournamentClaims() const;
    // The score (league level number) the season holds for a member, none when not a member.
    std::optional<int32_t> LeagueScore(const std::string& id);

    // What arrived (batches only; the records keep the newest options.keptRequests) and how many
    // answers were being worked on at most at once.
    int RequestCount() const { return m_requests; }
    int ProbeCount() const { return m_probes; }
    int MaxConcurrent() const { return m_maxConcurrent; }
    std::vector<pb::BaseRequest> Requests() const;
    std::vector<std::string> RawBodies() const;
    // Bodies of the messages kept as uploads (tickets, events, league levels and claims) of
    // one type, oldest first.
    std::vector<std::string> Uploads(int32_t type);
    // The account's stored sync id and last writing device (-1 / "" when there is none).
    int32_t SyncIdOf(int64_t userId);
    // The account's stored chest value, none when there is no such account.
    std::optional<int32_t> StoredChest(int64_t userId);
    int64_t AccountCount();
    // The account's stored result of a level (score, stars), and one stored as an upload would.
    std::optional<std::pair<int32_t, int32_t>> StoredLevel(int64_t userId, int32_t levelNo);
    void StoreLevel(int64_t userId, int32_t levelNo, int32_t score, int32_t stars);

    // One batch as the server handles it: the answer's body and HTTP status. Thread-safe;
    // used by the HTTP handler and by benchmarks without a socket.
    std::string Handle(const std::string& body, int* httpStatus);

private:
    pb::BaseResponse Answer(sqlite3* db, const pb::BaseRequest& request, std::vector<Fault>& faults,
                            const Scenario& scenario, const LeagueScript& league);
    std::vector<Fault> TakeFaults();

    ServerOptions m_options;
    std::unique_ptr<ConnectionPool> m_pool;
    std::unique_ptr<ServerScript> m_script;
    std::unique_ptr<GuardedServer> m_server;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    int m_port = -1;
    std::string m_host = "127.0.0.1";

    // Batches of one account are answered one after another, in the order they arrive, as a
    // single server would; batches of different accounts at once.
    static constexpr size_t kAccountStripes = 64;
    std::mutex m_accountStripes[kAccountStripes];

    mutable std::mutex m_mutex;  // the faults and the records
    std::deque<Fault> m_faults;
    std::deque<pb::BaseRequest> m_requestLog;
    std::deque<std::string> m_rawLog;
    std::atomic<int> m_requests{0};
    std::atomic<int> m_probes{0};
    std::atomic<int> m_concurrent{0};
    std::atomic<int> m_maxConcurrent{0};
};

}  // namespace loopback
