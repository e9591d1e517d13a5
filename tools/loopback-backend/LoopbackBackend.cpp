/*
 * Answers the game's protobuf batches over HTTP from accounts kept in SQLite, and lets a test
 * script the answers and look at what arrived. A POST goes from the server's handler to Handle,
 * which records the body, takes the queued faults, copies the script and opens a transaction;
 * Answer then checks the user and the sync id, has the messages answered one by one and stores the
 * account. One mutex guards the faults and records, another the script, and a set of account locks
 * keeps batches of one user apart. Start and Stop own the listening thread, which must have ended
 * before the server object is replaced or destroyed.
 */
#include "LoopbackBackend.h"

#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <stdexcept>

#include "Answers.h"
#include "GuardedServer.h"
#include "Sqlite.h"

namespace loopback {

namespace {

// The message types that need the client's sync id to match the account's, checked in Answer. This
// is apart from MayWrite, with which Handle chooses the kind of transaction.
bool IsWrite(int32_t type) {
    return type == pb::SYNC_LEVEL_MSG || type == pb::SYNC_INVENTORY_MSG || type == pb::SYNC_CHEST_MSG ||
           type == pb::CL_SYNC_LEVEL_MSG;
}

// Keeps the log oldest first: with a limit of 3, adding 4 to 1, 2, 3 leaves 2, 3, 4. It takes no
// lock, so the caller must hold the one that guards the log.
template <typename T>
void KeepNewest(std::deque<T>& log, T item, size_t limit) {
    if (limit == 0) return;
    log.push_back(std::move(item));
    while (log.size() > limit) log.pop_front();
}

}  // namespace

// The script takes its clock from m_options, which is declared first in the class and so is ready
// by then. Tables are created only where absent, so a database file from an earlier run keeps its
// rows.
LoopbackBackend::LoopbackBackend(const std::string& dbPath, ServerOptions options)
    : m_options(options), m_script(std::make_unique<ServerScript>(m_options.clockMillis)) {
    // A connection for every answering thread, and one for the calls of the program or test.
    m_pool = std::make_unique<ConnectionPool>(dbPath, size_t(std::max(1, m_options.threads)) + 1);
    ConnectionPool::Lease db = m_pool->Take();
    Exec(db, "CREATE TABLE IF NOT EXISTS accounts (user_id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL, "
             "fb_id TEXT NOT NULL DEFAULT '', nickname TEXT NOT NULL DEFAULT '', avatar TEXT NOT NULL DEFAULT '', "
             "last_device TEXT NOT NULL DEFAULT '', sync_id INTEGER NOT NULL DEFAULT 0, inventory BLOB, "
             "chest INTEGER NOT NULL DEFAULT 0, cl_id INTEGER NOT NULL DEFAULT 0, daily_bonus INTEGER NOT NULL DEFAULT 1)");
    // StoreLevel's ON CONFLICT clause names this primary key; SQLite rejects that statement if the
    // two stop matching.
    Exec(db, "CREATE TABLE IF NOT EXISTS levels (user_id INTEGER NOT NULL, level_no INTEGER NOT NULL, score INTEGER NOT "
             "NULL, stars INTEGER NOT NULL, PRIMARY KEY (user_id, level_no))");
    // The growing id records the order of arrival, by which Uploads sorts.
    Exec(db, "CREATE TABLE IF NOT EXISTS uploads (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, "
             "type INTEGER NOT NULL, data BLOB)");
    // Timed events with their end in Unix seconds of this server's clock; each answer sends the
    // time left.
    Exec(db, "CREATE TABLE IF NOT EXISTS timed_events (id INTEGER PRIMARY KEY, type INTEGER NOT NULL, end_time INTEGER "
             "NOT NULL, min_level INTEGER NOT NULL, max_level INTEGER NOT NULL, filter INTEGER NOT NULL, data TEXT NOT "
             "NULL, version INTEGER NOT NULL)");
    // The key gives a member one row in a season, so adding the same member again replaces the
    // row.
    Exec(db, "CREATE TABLE IF NOT EXISTS cl_members (cl_id INTEGER NOT NULL, member_id TEXT NOT NULL, nickname TEXT "
             "NOT NULL DEFAULT '', score INTEGER NOT NULL DEFAULT 1, enter_date INTEGER NOT NULL DEFAULT 0, claimed "
             "INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (cl_id, member_id))");
    // One running crown rush of a week, so that the game's timed events have something to show.
    Stmt seed(db, "INSERT OR IGNORE INTO timed_events VALUES (1, 1, ?, 1, 10000, 15, '', 1)");
    // A row with id 1 that is already in the file wins over this one, so a restart does not push
    // the stored end time a week further.
    seed.Int(1, m_script->NowSeconds() + 604800);
    seed.Row();
}

// The server thread and the handlers use this object, and destroying a thread that is still
// joinable ends the program, so the thread is joined before any member goes.
LoopbackBackend::~LoopbackBackend() { Stop(); }

// Deletes and inserts in one transaction, so a request reads either the whole old list or the
// whole new one.
void LoopbackBackend::SetEvents(const std::vector<pb::EventData>& events) {
    ConnectionPool::Lease db = m_pool->Take();
    Exec(db, "BEGIN IMMEDIATE");
    try {
        Exec(db, "DELETE FROM timed_events");
        // Read once, so that all events count from the same moment: a duration of 3600 is stored
        // as an end time of now + 3600.
        const int64_t now = m_script->NowSeconds();
        for (const pb::EventData& e : events) {
            // If two events in the list share an id, the later one is kept.
            Stmt st(db, "INSERT OR REPLACE INTO timed_events VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            st.Int(1, e.id()).Int(2, e.type()).Int(3, now + e.duration()).Int(4, e.minlevel()).Int(5, e.maxlevel());
            st.Int(6, e.filter()).Text(7, e.data()).Int(8, e.version());
            st.Row();
        }
        Exec(db, "COMMIT");
    } catch (...) {
        // The result is ignored on purpose: the caller should get the error that caused the
        // rollback. The rollback also ends the transaction, so the connection's next user can
        // begin one.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Sets up a new server in a fixed order: routes, bind, backlog, then the thread, so that no
// request is accepted before its handler is there.
int LoopbackBackend::Start(int port, const std::string& host) {
    // Assigning to a std::thread that is still joinable ends the program, so an earlier run is
    // joined first.
    Stop();
    GuardedServer::Limits limits;
    limits.request = std::chrono::seconds(m_options.requestSeconds);
    limits.io = std::chrono::seconds(m_options.ioSeconds);
    limits.keepAlive = std::chrono::seconds(m_options.keepAliveSeconds);
    limits.threads = m_options.threads;
    m_server = std::make_unique<GuardedServer>(limits);
    m_server->set_tcp_nodelay(true);
    m_server->set_payload_max_length(m_options.maxBodyBytes);
    m_server->Post("/game/common.action", [this](const httplib::Request& req, httplib::Response& res) {
        int status = 200;
        std::string body = Handle(req.body, &status);
        res.status = status;
        res.set_content(body, "application/x-protobuf");
    });
    // The library serves HEAD requests from the GET handlers and leaves out the body, so the
    // probes are counted here.
    m_server->Get("/", [this](const httplib::Request&, httplib::Response& res) {
        ++m_probes;
        res.set_content("loopback back end\n", "text/plain");
    });
    m_server->Post("/sales", [](const httplib::Request& req, httplib::Response& res) {
        pb::RemoteSaleData sales;
        // Echoes the version asked about: "12" gives 12, while a missing parameter or one that
        // does not start with a number gives 0.
        sales.set_version(req.has_param("version") ? std::atoi(req.get_param_value("version").c_str()) : 0);
        std::string body;
        sales.SerializeToString(&body);
        res.set_content(body, "application/x-protobuf");
    });
    m_host = host;
    m_port = port == 0 ? m_server->bind_to_any_port(host) : (m_server->bind_to_port(host, port) ? port : -1);
    // The backlog can be widened only on a socket that is already bound, hence after the bind. If
    // either step fails, the server is dropped and no thread is started.
    if (m_port < 0 || !m_server->WidenBacklog(m_options.backlog)) {
        m_server.reset();
        m_port = -1;
        return -1;
    }
    m_running = true;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop before the loop runs would be lost: wait until it does.
    while (!m_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

// The order matters: stop makes the listening loop return, join waits for that, and only then may
// the server go. It does nothing harmful before a Start or when called twice. Do not call it from
// an answering thread, since the loop waits for those threads before it returns.
void LoopbackBackend::Stop() {
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
    m_running = false;
}

std::string LoopbackBackend::RootPoint() const {
    const bool v6 = m_host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + m_host + "]" : m_host) + ":" + std::to_string(m_port) + "/";
}

// Queued faults are not handed out one per request: all that are in the queue apply together to
// the next one.
void LoopbackBackend::PushFault(Fault fault) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.push_back(fault);
}

// A batch that has already taken its faults still carries them out.
void LoopbackBackend::ClearFaults() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.clear();
}

// The caller must hold m_mutex, as Handle does; locking it here again would deadlock.
std::vector<Fault> LoopbackBackend::TakeFaults() {
    std::vector<Fault> taken;
    for (auto it = m_faults.begin(); it != m_faults.end();) {
        taken.push_back(*it);
        // A fault with times = 2 goes to 1 on the first request and stays, then to 0 on the second
        // and is erased. A count of 0 or less is never lowered, so the fault stays until
        // ClearFaults.
        if (it->times > 0 && --it->times == 0) it = m_faults.erase(it);
        else ++it;
    }
    return taken;
}

void LoopbackBackend::SetMaxLevel(int32_t maxLevel) { m_script->maxLevel = maxLevel; }
void LoopbackBackend::SetForceMinVersion(int32_t version) { m_script->forceMinVersion = version; }
int LoopbackBackend::TournamentClaims() const { return m_script->tournamentClaims; }

// Handle copies the scenario once for each batch, so a batch past that point finishes with the old
// one.
void LoopbackBackend::SetScenario(Scenario scenario) {
    std::lock_guard<std::mutex> lock(m_script->mutex);
    m_script->scenario = std::move(scenario);
}

// Members are stored under the season's clId: a season with a new id does not see the earlier
// members, and one that reuses an id finds them again.
void LoopbackBackend::SetLeague(LeagueScript league) {
    std::lock_guard<std::mutex> lock(m_script->mutex);
    m_script->league = std::move(league);
}

// The starting stars and the claims belong to the group being replaced, so they are cleared under
// the same lock. The count of accepted claims is left as it is.
void LoopbackBackend::SetTournament(TournamentScript tournament) {
    std::lock_guard<std::mutex> lock(m_script->mutex);
    m_script->tournament = std::move(tournament);
    m_script->tournamentBaseStars.clear();
    m_script->tournamentClaimed.clear();
}

// The script's lock is released before a connection is taken, so that answering threads do not
// wait for it while this call waits for the database.
void LoopbackBackend::AddLeagueMember(const std::string& id, const std::string& nickname, int32_t score,
                                      int64_t enterDate) {
    int32_t clId = 0;
    {
        std::lock_guard<std::mutex> lock(m_script->mutex);
        clId = m_script->league.clId;
        // Only ever moves forward: with 100 held, a member who entered at 90 leaves it at 100.
        m_script->leagueEntries = std::max(m_script->leagueEntries, enterDate);
    }
    ConnectionPool::Lease db = m_pool->Take();
    Stmt st(db, "INSERT OR REPLACE INTO cl_members (cl_id, member_id, nickname, score, enter_date) VALUES (?, ?, ?, ?, ?)");
    st.Int(1, clId).Text(2, id).Text(3, nickname).Int(4, score).Int(5, enterDate).Run();
}

// Looks in the season set at the moment; a member of a season with another clId is not found.
std::optional<int32_t> LoopbackBackend::LeagueScore(const std::string& id) {
    int32_t clId = 0;
    {
        std::lock_guard<std::mutex> lock(m_script->mutex);
        clId = m_script->league.clId;
    }
    ConnectionPool::Lease db = m_pool->Take();
    Stmt st(db, "SELECT score FROM cl_members WHERE cl_id = ? AND member_id = ?");
    st.Int(1, clId).Text(2, id);
    if (!st.Row()) return std::nullopt;
    return int32_t(st.I(0));
}

// Returns a copy made under the lock, so the caller can read it while more batches arrive. Bodies
// that did not parse are missing here but present in RawBodies, so the two lists need not line up
// by index.
std::vector<pb::BaseRequest> LoopbackBackend::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_requestLog.begin(), m_requestLog.end()};
}

std::vector<std::string> LoopbackBackend::RawBodies() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_rawLog.begin(), m_rawLog.end()};
}

std::vector<std::string> LoopbackBackend::Uploads(int32_t type) {
    ConnectionPool::Lease db = m_pool->Take();
    std::vector<std::string> out;
    Stmt st(db, "SELECT data FROM uploads WHERE type = ? ORDER BY id");
    st.Int(1, type);
    while (st.Row()) out.push_back(st.S(0));
    return out;
}

// An account's sync id starts at 0, so -1 cannot be mistaken for a new account.
int32_t LoopbackBackend::SyncIdOf(int64_t userId) {
    ConnectionPool::Lease db = m_pool->Take();
    Stmt st(db, "SELECT sync_id FROM accounts WHERE user_id = ?");
    st.Int(1, userId);
    return st.Row() ? int32_t(st.I(0)) : -1;
}

std::optional<int32_t> LoopbackBackend::StoredChest(int64_t userId) {
    ConnectionPool::Lease db = m_pool->Take();
    Stmt st(db, "SELECT chest FROM accounts WHERE user_id = ?");
    st.Int(1, userId);
    if (!st.Row()) return std::nullopt;
    return int32_t(st.I(0));
}

int64_t LoopbackBackend::AccountCount() {
    ConnectionPool::Lease db = m_pool->Take();
    Stmt st(db, "SELECT COUNT(*) FROM accounts");
    return st.Row() ? st.I(0) : 0;
}

std::optional<std::pair<int32_t, int32_t>> LoopbackBackend::StoredLevel(int64_t userId, int32_t levelNo) {
    ConnectionPool::Lease db = m_pool->Take();
    Stmt st(db, "SELECT score, stars FROM levels WHERE user_id = ? AND level_no = ?");
    st.Int(1, userId).Int(2, levelNo);
    if (!st.Row()) return std::nullopt;
    return std::make_pair(int32_t(st.I(0)), int32_t(st.I(1)));
}

// Score and stars are raised separately: a stored 500 with 2 stars and a new 400 with 3 stars give
// 500 with 3 stars.
void LoopbackBackend::StoreLevel(int64_t userId, int32_t levelNo, int32_t score, int32_t stars) {
    ConnectionPool::Lease db = m_pool->Take();
    Stmt st(db,
            "INSERT INTO levels VALUES (?, ?, ?, ?) ON CONFLICT (user_id, level_no) DO UPDATE SET "
            "score = MAX(score, excluded.score), stars = MAX(stars, excluded.stars)");
    st.Int(1, userId).Int(2, levelNo).Int(3, score).Int(4, stars).Run();
}

std::string LoopbackBackend::Handle(const std::string& body, int* httpStatus) {
    const int now = ++m_concurrent;
    // Raises the maximum without a lock. A failed exchange reloads seen: with now = 5 and seen =
    // 3, another thread storing 4 makes this one try again, and one storing 6 ends the loop.
    for (int seen = m_maxConcurrent.load(); now > seen && !m_maxConcurrent.compare_exchange_weak(seen, now);) {
    }
    ++m_requests;
    *httpStatus = 200;
    std::vector<Fault> faults;
    pb::BaseRequest request;
    // Parsed before the lock is taken, so that a large body does not hold up the other threads.
    const bool parsed = request.ParseFromString(body);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        KeepNewest(m_rawLog, body, m_options.keptRequests);
        if (parsed) KeepNewest(m_requestLog, request, m_options.keptRequests);
        // Taken under the same lock as the records, so faults are used up in the order the
        // requests are logged. A body that does not parse uses them up too.
        faults = TakeFaults();
    }
    Scenario scenario;
    LeagueScript league;
    {
        std::lock_guard<std::mutex> lock(m_script->mutex);
        // Copies, so that the whole batch is answered from one scenario and season without holding
        // the script's lock during the database work.
        scenario = m_script->scenario;
        league = m_script->league;
    }
    pb::BaseResponse answer;
    if (!parsed) {
        // This path never reaches Answer, so only the faults handled further down (HTTP 500, a
        // body that is not protobuf, a delay) can act on it.
        answer.set_resultcode(pb::RESULT_FAIL_PARSE_ERROR);
        answer.set_syncid(-1);
        answer.set_lastdeviceid("");
    } else {
        // A batch that can change nothing reads beside every other; one that may write takes
        // the write lock from its start, so that what it read stays true until it commits.
        bool mayWrite = !request.has_user();
        // One message that may write is enough to make the whole batch a writing one, as does the
        // lack of a user.
        for (const auto& m : request.messages()) mayWrite |= MayWrite(m.type());
        std::unique_lock<std::mutex> turn;
        // Users 5 and 69 share stripe 5 and merely wait for each other. The unsigned cast keeps a
        // negative id in range: -1 falls in stripe 63. The lock comes before the connection, so a
        // batch waiting its turn holds no connection that another could use.
        if (request.has_user())
            turn = std::unique_lock<std::mutex>(m_accountStripes[uint64_t(request.user().userid()) % kAccountStripes]);
        ConnectionPool::Lease db = m_pool->Take();
        try {
            Exec(db, mayWrite ? "BEGIN IMMEDIATE" : "BEGIN");
            answer = Answer(db, request, faults, scenario, league);
            Exec(db, "COMMIT");
        } catch (const std::exception&) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            // COMMIT can fail after Answer has filled in a success, so everything is cleared
            // before the failure is written.
            answer.Clear();
            answer.set_resultcode(pb::RESULT_FAIL_GENERIC);
            answer.set_syncid(-1);
            answer.set_lastdeviceid("");
        }
    }
    bool notProtobuf = false;
    double delay = 0;
    for (const Fault& f : faults) {
        if (f.kind == Fault::Kind::Http500) *httpStatus = 500;
        if (f.kind == Fault::Kind::NotProtobuf) notProtobuf = true;
        // Several delays add up: 0.5 and 1.5 seconds wait 2.
        if (f.kind == Fault::Kind::Delay) delay += f.seconds;
    }
    // The transaction is over and the account's lock released by now, so a delayed answer does not
    // hold up other batches of the same account. It still counts as being worked on.
    if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    std::string out;
    // 0xFF starts no valid field: the body cannot be read as a message.
    if (notProtobuf) out = "\xff\xff\xff\xff not a message";
    else answer.SerializeToString(&out);
    --m_concurrent;
    return out;
}

// Runs inside the transaction Handle opened and leaves commit and rollback to it. An error found
// in the user or the sync id skips the messages, but the faults are applied in every case.
pb::BaseResponse LoopbackBackend::Answer(sqlite3* db, const pb::BaseRequest& request, std::vector<Fault>& faults,
                                         const Scenario& scenario, const LeagueScript& league) {
    pb::BaseResponse response;
    response.set_resultcode(pb::RESULT_SUCCESS);
    Account account;

    if (request.has_user()) {
        if (!LoadAccount(db, request.user().userid(), account)) {
            account = Account{};
            response.set_resultcode(pb::RESULT_NO_SUCH_USER);
        } else if (account.token != request.user().token()) {
            response.set_resultcode(pb::RESULT_INVALID_TOKEN);
            // Drops the loaded account, so that a wrong token does not get its sync id and last
            // device in the answer.
            account = Account{};
        }
    } else {
        // Only a login can come without a user.
        bool hasLogin = false;
        for (const auto& m : request.messages()) hasLogin |= m.type() == pb::LOGIN_MSG;
        if (!hasLogin) response.set_resultcode(pb::RESULT_NO_SUCH_USER);
    }
    // The state before any message is answered, compared at the end to see whether the row needs
    // storing.
    const Account stored = account;

    if (response.resultcode() == pb::RESULT_SUCCESS && account.exists) {
        // Writes based on an older state than the account's are refused.
        bool writes = false;
        for (const auto& m : request.messages()) writes |= IsWrite(m.type());
        // Any difference refuses the whole batch, its reads included: with 7 stored, both 6 and 8
        // are out of sync.
        if (writes && request.syncid() != account.syncId) response.set_resultcode(pb::RESULT_OUT_OF_SYNC);
    }

    if (response.resultcode() == pb::RESULT_SUCCESS) {
        // The messages share one account object, so a later one sees what an earlier one changed.
        // One that fails is marked in its own answer and the rest go on.
        for (const auto& in : request.messages()) {
            pb::GenericMessage* out = response.add_messages();
            out->set_id(in.id());
            // A type N is answered by N + 1; the largest type has no answer type, so it is
            // refused under its own type rather than overflowing.
            if (in.type() == std::numeric_limits<int32_t>::max()) {
                out->set_type(in.type());
                out->set_resultcode(pb::RESULT_FAIL_GENERIC);
                continue;
            }
            out->set_type(in.type() + 1);
            out->set_resultcode(pb::RESULT_SUCCESS);
            Exchange x{db, account, request, in, *out, scenario, league, *m_script};
            if (!AnswerMessage(x)) out->set_resultcode(pb::RESULT_FAIL_GENERIC);
        }
        // Goes up once for a batch, not for each message: two writes at sync id 7 give 8. It must
        // happen before the account is stored and the sync id put in the answer.
        if (account.exists && account.wrote) {
            account.syncId += 1;
            account.lastDevice = request.deviceid();
        }
        if (account.exists && !account.SameRow(stored)) StoreAccount(db, account);
    }
    response.set_syncid(account.exists ? account.syncId : -1);
    response.set_lastdeviceid(account.lastDevice);

    // Applied after the account is stored, so the client can be told of a failure while the
    // database keeps what the batch wrote. Faults act in queue order on what the earlier ones
    // left: once the messages are cleared, those with an index do nothing.
    for (const Fault& f : faults) {
        auto at = [&](int index) -> pb::GenericMessage* {
            return index >= 0 && index < response.messages_size() ? response.mutable_messages(index) : nullptr;
        };
        switch (f.kind) {
            case Fault::Kind::ResultCode:
                response.clear_messages();
                response.set_resultcode(f.code);
                break;
            case Fault::Kind::OutOfSyncSame:
            case Fault::Kind::OutOfSyncOther:
                response.clear_messages();
                response.set_resultcode(pb::RESULT_OUT_OF_SYNC);
                response.set_lastdeviceid(f.kind == Fault::Kind::OutOfSyncSame ? request.deviceid() : "another-device");
                break;
            case Fault::Kind::DeletedUser:
                response.clear_messages();
                response.set_resultcode(pb::RESULT_DELETED_USER);
                break;
            case Fault::Kind::MissingId:
                // Later answers move down, so for the next fault in the queue index 0 is the
                // answer that was at 1.
                if (at(f.index)) response.mutable_messages()->DeleteSubrange(f.index, 1);
                break;
            case Fault::Kind::WrongType:
                if (auto* m = at(f.index)) m->set_type(m->type() + 2);
                break;
            case Fault::Kind::DuplicateId:
                if (auto* m = at(f.index)) {
                    // The copy goes to the end of the list: with three answers and index 0 it
                    // becomes the fourth.
                    pb::GenericMessage copy = *m;
                    copy.set_data("\xff\xff");
                    *response.add_messages() = copy;
                }
                break;
            case Fault::Kind::BadData:
                if (auto* m = at(f.index)) m->set_data("\xff\xff\xff");
                break;
            case Fault::Kind::MissingData:
                if (auto* m = at(f.index)) m->clear_data();
                break;
            case Fault::Kind::EmptyData:
                if (auto* m = at(f.index)) m->set_data("");
                break;
            // The remaining kinds concern the HTTP status, the raw body or the timing, and Handle
            // carries them out after this returns.
            default: break;
        }
    }
    return response;
}

}  // namespace loopback
