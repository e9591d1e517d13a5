#include "LoopbackBackend.h"

#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <random>
#include <stdexcept>

namespace loopback {

namespace {

int64_t NowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string NewToken() {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::string t;
    for (int i = 0; i < 32; ++i) t.push_back(hex[rng() % 16]);
    return t;
}

// A prepared statement with bound parameters; finalised with the object.
class Stmt {
public:
    Stmt(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("loopback back end: ") + sqlite3_errmsg(db));
    }
    ~Stmt() { sqlite3_finalize(m_st); }
    Stmt& Int(int i, int64_t v) {
        sqlite3_bind_int64(m_st, i, v);
        return *this;
    }
    Stmt& Text(int i, const std::string& v) {
        sqlite3_bind_text(m_st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& Blob(int i, const std::string& v) {
        sqlite3_bind_blob(m_st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool Row() {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) throw std::runtime_error(std::string("loopback back end: ") + sqlite3_errmsg(m_db));
        return false;
    }
    void Run() { Row(); }
    int64_t I(int col) { return sqlite3_column_int64(m_st, col); }
    std::string S(int col) {
        const void* p = sqlite3_column_blob(m_st, col);
        return p ? std::string(static_cast<const char*>(p), size_t(sqlite3_column_bytes(m_st, col))) : std::string();
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
};

bool IsWrite(int32_t type) {
    return type == pb::SYNC_LEVEL_MSG || type == pb::SYNC_INVENTORY_MSG || type == pb::SYNC_CHEST_MSG ||
           type == pb::CL_SYNC_LEVEL_MSG;
}

}  // namespace

struct LoopbackBackend::Account {
    int64_t userId = 0;
    std::string token, fbId, nickname, avatar, lastDevice;
    int32_t syncId = 0;
    std::string inventory;  // a serialized InventoryMetaData, empty when none was sent
    int32_t chest = 0, clId = 0, dailyBonus = 1;
    bool exists = false;
    bool wrote = false;
};

LoopbackBackend::LoopbackBackend(const std::string& dbPath) {
    if (sqlite3_open(dbPath.c_str(), &m_db) != SQLITE_OK) {
        std::string why = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error("loopback back end: cannot open " + dbPath + ": " + why);
    }
    Exec("PRAGMA journal_mode=WAL");
    Exec("CREATE TABLE IF NOT EXISTS accounts (user_id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL, "
         "fb_id TEXT NOT NULL DEFAULT '', nickname TEXT NOT NULL DEFAULT '', avatar TEXT NOT NULL DEFAULT '', "
         "last_device TEXT NOT NULL DEFAULT '', sync_id INTEGER NOT NULL DEFAULT 0, inventory BLOB, "
         "chest INTEGER NOT NULL DEFAULT 0, cl_id INTEGER NOT NULL DEFAULT 0, daily_bonus INTEGER NOT NULL DEFAULT 1)");
    Exec("CREATE TABLE IF NOT EXISTS levels (user_id INTEGER NOT NULL, level_no INTEGER NOT NULL, score INTEGER NOT NULL, "
         "stars INTEGER NOT NULL, PRIMARY KEY (user_id, level_no))");
    Exec("CREATE TABLE IF NOT EXISTS uploads (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, "
         "type INTEGER NOT NULL, data BLOB)");
    // Timed events with their end in Unix seconds of this server's clock; each answer sends the
    // time left.
    Exec("CREATE TABLE IF NOT EXISTS timed_events (id INTEGER PRIMARY KEY, type INTEGER NOT NULL, end_time INTEGER NOT NULL, "
         "min_level INTEGER NOT NULL, max_level INTEGER NOT NULL, filter INTEGER NOT NULL, data TEXT NOT NULL, "
         "version INTEGER NOT NULL)");
    Exec("CREATE TABLE IF NOT EXISTS cl_members (cl_id INTEGER NOT NULL, member_id TEXT NOT NULL, nickname TEXT NOT "
         "NULL DEFAULT '', score INTEGER NOT NULL DEFAULT 1, enter_date INTEGER NOT NULL DEFAULT 0, claimed INTEGER NOT "
         "NULL DEFAULT 0, PRIMARY KEY (cl_id, member_id))");
    // One running crown rush of a week, so that the game's timed events have something to show.
    Stmt seed(m_db, "INSERT OR IGNORE INTO timed_events VALUES (1, 1, ?, 1, 10000, 15, '', 1)");
    seed.Int(1, NowMillis() / 1000 + 604800);
    seed.Row();
}

LoopbackBackend::~LoopbackBackend() {
    Stop();
    sqlite3_close(m_db);
}

void LoopbackBackend::SetEvents(const std::vector<pb::EventData>& events) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Exec("DELETE FROM timed_events");
    const int64_t now = NowMillis() / 1000;
    for (const pb::EventData& e : events) {
        Stmt st(m_db, "INSERT OR REPLACE INTO timed_events VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        st.Int(1, e.id());
        st.Int(2, e.type());
        st.Int(3, now + e.duration());
        st.Int(4, e.minlevel());
        st.Int(5, e.maxlevel());
        st.Int(6, e.filter());
        st.Text(7, e.data());
        st.Int(8, e.version());
        st.Row();
    }
}

void LoopbackBackend::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("loopback back end: " + why);
    }
}

int LoopbackBackend::Start(int port, const std::string& host) {
    Stop();
    m_server = std::make_unique<httplib::Server>();
    m_server->set_tcp_nodelay(true);
    m_server->Post("/game/common.action", [this](const httplib::Request& req, httplib::Response& res) {
        int status = 200;
        std::string body = Handle(req.body, &status);
        res.status = status;
        res.set_content(body, "application/x-protobuf");
    });
    m_server->Get("/", [this](const httplib::Request&, httplib::Response& res) {
        ++m_probes;
        res.set_content("loopback back end\n", "text/plain");
    });
    m_server->Post("/sales", [](const httplib::Request& req, httplib::Response& res) {
        pb::RemoteSaleData sales;
        sales.set_version(req.has_param("version") ? std::atoi(req.get_param_value("version").c_str()) : 0);
        std::string body;
        sales.SerializeToString(&body);
        res.set_content(body, "application/x-protobuf");
    });
    m_host = host;
    m_port = port == 0 ? m_server->bind_to_any_port(host) : (m_server->bind_to_port(host, port) ? port : -1);
    if (m_port < 0) {
        m_server.reset();
        return -1;
    }
    m_running = true;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop before the loop runs would be lost: wait until it does.
    while (!m_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

void LoopbackBackend::Stop() {
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
    m_running = false;
}

std::string LoopbackBackend::RootPoint() const { return "http://" + m_host + ":" + std::to_string(m_port) + "/"; }

void LoopbackBackend::PushFault(Fault fault) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.push_back(fault);
}

void LoopbackBackend::SetLeague(LeagueScript league) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_league = std::move(league);
}

void LoopbackBackend::SetTournament(TournamentScript tournament) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tournament = std::move(tournament);
    m_tournamentBaseStars.clear();
    m_tournamentClaimed.clear();
}

void LoopbackBackend::AddLeagueMember(const std::string& id, const std::string& nickname, int32_t score,
                                      int64_t enterDate) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Stmt st(m_db, "INSERT OR REPLACE INTO cl_members (cl_id, member_id, nickname, score, enter_date) VALUES (?, ?, ?, ?, ?)");
    st.Int(1, m_league.clId).Text(2, id).Text(3, nickname).Int(4, score).Int(5, enterDate).Run();
    m_leagueEntries = std::max(m_leagueEntries, enterDate);
}

std::optional<int32_t> LoopbackBackend::LeagueScore(const std::string& id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Stmt st(m_db, "SELECT score FROM cl_members WHERE cl_id = ? AND member_id = ?");
    st.Int(1, m_league.clId).Text(2, id);
    if (!st.Row()) return std::nullopt;
    return int32_t(st.I(0));
}

void LoopbackBackend::SetScenario(Scenario scenario) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scenario = std::move(scenario);
}

void LoopbackBackend::ClearFaults() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.clear();
}

std::vector<Fault> LoopbackBackend::TakeFaults() {
    std::vector<Fault> taken;
    for (auto it = m_faults.begin(); it != m_faults.end();) {
        taken.push_back(*it);
        if (it->times > 0 && --it->times == 0) it = m_faults.erase(it);
        else ++it;
    }
    return taken;
}

std::vector<pb::BaseRequest> LoopbackBackend::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requestLog;
}

std::vector<std::string> LoopbackBackend::RawBodies() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rawLog;
}

std::vector<std::string> LoopbackBackend::Uploads(int32_t type) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> out;
    Stmt st(m_db, "SELECT data FROM uploads WHERE type = ? ORDER BY id");
    st.Int(1, type);
    while (st.Row()) out.push_back(st.S(0));
    return out;
}

int32_t LoopbackBackend::SyncIdOf(int64_t userId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Stmt st(m_db, "SELECT sync_id FROM accounts WHERE user_id = ?");
    st.Int(1, userId);
    return st.Row() ? int32_t(st.I(0)) : -1;
}

std::optional<int32_t> LoopbackBackend::StoredChest(int64_t userId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Stmt st(m_db, "SELECT chest FROM accounts WHERE user_id = ?");
    st.Int(1, userId);
    if (!st.Row()) return std::nullopt;
    return int32_t(st.I(0));
}

int64_t LoopbackBackend::AccountCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Stmt st(m_db, "SELECT COUNT(*) FROM accounts");
    return st.Row() ? st.I(0) : 0;
}

std::optional<std::pair<int32_t, int32_t>> LoopbackBackend::StoredLevel(int64_t userId, int32_t levelNo) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Stmt st(m_db, "SELECT score, stars FROM levels WHERE user_id = ? AND level_no = ?");
    st.Int(1, userId).Int(2, levelNo);
    if (!st.Row()) return std::nullopt;
    return std::make_pair(int32_t(st.I(0)), int32_t(st.I(1)));
}

void LoopbackBackend::StoreLevel(int64_t userId, int32_t levelNo, int32_t score, int32_t stars) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Stmt st(m_db,
            "INSERT INTO levels VALUES (?, ?, ?, ?) ON CONFLICT (user_id, level_no) DO UPDATE SET "
            "score = MAX(score, excluded.score), stars = MAX(stars, excluded.stars)");
    st.Int(1, userId).Int(2, levelNo).Int(3, score).Int(4, stars).Run();
}

std::string LoopbackBackend::Handle(const std::string& body, int* httpStatus) {
    const int now = ++m_concurrent;
    for (int seen = m_maxConcurrent.load(); now > seen && !m_maxConcurrent.compare_exchange_weak(seen, now);) {
    }
    ++m_requests;
    *httpStatus = 200;
    std::vector<Fault> faults;
    pb::BaseResponse answer;
    bool notProtobuf = false;
    double delay = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_rawLog.push_back(body);
        faults = TakeFaults();
        pb::BaseRequest request;
        if (!request.ParseFromString(body)) {
            answer.set_resultcode(pb::RESULT_FAIL_PARSE_ERROR);
            answer.set_syncid(-1);
            answer.set_lastdeviceid("");
        } else {
            m_requestLog.push_back(request);
            try {
                Exec("BEGIN");
                answer = Answer(request, faults);
                Exec("COMMIT");
            } catch (const std::exception&) {
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
                answer.Clear();
                answer.set_resultcode(pb::RESULT_FAIL_GENERIC);
                answer.set_syncid(-1);
                answer.set_lastdeviceid("");
            }
        }
        for (const Fault& f : faults) {
            if (f.kind == Fault::Kind::Http500) *httpStatus = 500;
            if (f.kind == Fault::Kind::NotProtobuf) notProtobuf = true;
            if (f.kind == Fault::Kind::Delay) delay += f.seconds;
        }
    }
    if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    std::string out;
    // 0xFF starts no valid field: the body cannot be read as a message.
    if (notProtobuf) out = "\xff\xff\xff\xff not a message";
    else answer.SerializeToString(&out);
    --m_concurrent;
    return out;
}

pb::BaseResponse LoopbackBackend::Answer(const pb::BaseRequest& request, std::vector<Fault>& faults) {
    pb::BaseResponse response;
    response.set_resultcode(pb::RESULT_SUCCESS);
    Account account;

    auto load = [&](int64_t userId) {
        Stmt st(m_db,
                "SELECT user_id, token, fb_id, nickname, avatar, last_device, sync_id, inventory, chest, cl_id, daily_bonus "
                "FROM accounts WHERE user_id = ?");
        st.Int(1, userId);
        if (!st.Row()) return false;
        account.userId = st.I(0);
        account.token = st.S(1);
        account.fbId = st.S(2);
        account.nickname = st.S(3);
        account.avatar = st.S(4);
        account.lastDevice = st.S(5);
        account.syncId = int32_t(st.I(6));
        account.inventory = st.S(7);
        account.chest = int32_t(st.I(8));
        account.clId = int32_t(st.I(9));
        account.dailyBonus = int32_t(st.I(10));
        account.exists = true;
        return true;
    };

    if (request.has_user()) {
        if (!load(request.user().userid())) {
            response.set_resultcode(pb::RESULT_NO_SUCH_USER);
        } else if (account.token != request.user().token()) {
            response.set_resultcode(pb::RESULT_INVALID_TOKEN);
            account = Account{};
        }
    } else {
        // Only a login can come without a user.
        bool hasLogin = false;
        for (const auto& m : request.messages()) hasLogin |= m.type() == pb::LOGIN_MSG;
        if (!hasLogin) response.set_resultcode(pb::RESULT_NO_SUCH_USER);
    }

    if (response.resultcode() == pb::RESULT_SUCCESS && account.exists) {
        // Writes based on an older state than the account's are refused.
        bool writes = false;
        for (const auto& m : request.messages()) writes |= IsWrite(m.type());
        if (writes && request.syncid() != account.syncId) response.set_resultcode(pb::RESULT_OUT_OF_SYNC);
    }

    if (response.resultcode() == pb::RESULT_SUCCESS) {
        for (const auto& in : request.messages()) {
            pb::GenericMessage* out = response.add_messages();
            out->set_id(in.id());
            out->set_type(in.type() + 1);
            out->set_resultcode(pb::RESULT_SUCCESS);
            if (!AnswerMessage(account, request, in, *out)) out->set_resultcode(pb::RESULT_FAIL_GENERIC);
        }
        if (account.exists && account.wrote) {
            account.syncId += 1;
            account.lastDevice = request.deviceid();
        }
        if (account.exists) {
            Stmt st(m_db,
                    "UPDATE accounts SET fb_id = ?, nickname = ?, avatar = ?, last_device = ?, sync_id = ?, inventory = ?, "
                    "chest = ?, cl_id = ?, daily_bonus = ? WHERE user_id = ?");
            st.Text(1, account.fbId).Text(2, account.nickname).Text(3, account.avatar).Text(4, account.lastDevice);
            st.Int(5, account.syncId).Blob(6, account.inventory).Int(7, account.chest).Int(8, account.clId);
            st.Int(9, account.dailyBonus).Int(10, account.userId).Run();
        }
    }
    response.set_syncid(account.exists ? account.syncId : -1);
    response.set_lastdeviceid(account.lastDevice);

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
                if (at(f.index)) response.mutable_messages()->DeleteSubrange(f.index, 1);
                break;
            case Fault::Kind::WrongType:
                if (auto* m = at(f.index)) m->set_type(m->type() + 2);
                break;
            case Fault::Kind::DuplicateId:
                if (auto* m = at(f.index)) {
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
            default: break;
        }
    }
    return response;
}

bool LoopbackBackend::AnswerMessage(Account& account, const pb::BaseRequest& request, const pb::GenericMessage& in,
                                    pb::GenericMessage& out) {
    auto pack = [&](const google::protobuf::MessageLite& m) {
        std::string bytes;
        m.SerializeToString(&bytes);
        out.set_data(bytes);
    };
    auto record = [&] {
        Stmt st(m_db, "INSERT INTO uploads (user_id, type, data) VALUES (?, ?, ?)");
        st.Int(1, account.userId).Int(2, in.type()).Blob(3, in.data()).Run();
    };
    auto storeLevels = [&](const auto& list) {
        for (const pb::UserLevelProgressMetaData& l : list) {
            Stmt st(m_db,
                    "INSERT INTO levels VALUES (?, ?, ?, ?) ON CONFLICT (user_id, level_no) DO UPDATE SET "
                    "score = MAX(score, excluded.score), stars = MAX(stars, excluded.stars)");
            st.Int(1, account.userId).Int(2, l.levelno()).Int(3, l.score()).Int(4, l.stars()).Run();
        }
    };
    auto levelsOf = [&](auto* target) {
        Stmt st(m_db, "SELECT level_no, score, stars FROM levels WHERE user_id = ? ORDER BY level_no");
        st.Int(1, account.userId);
        while (st.Row()) {
            pb::UserLevelProgressMetaData* l = target->Add();
            l->set_levelno(int32_t(st.I(0)));
            l->set_score(int32_t(st.I(1)));
            l->set_stars(int32_t(st.I(2)));
        }
    };
    const std::string me = std::to_string(account.userId);
    auto clLeaderboard = [&](pb::ClLeaderboard* board) {
        board->set_groupid(m_league.groupId);
        Stmt st(m_db, "SELECT member_id, nickname, score, enter_date FROM cl_members WHERE cl_id = ? ORDER BY enter_date");
        st.Int(1, m_league.clId);
        while (st.Row()) {
            pb::ClMember* m = board->add_members();
            m->set_id(st.S(0));
            m->set_nickname(st.S(1));
            m->set_score(int32_t(st.I(2)));
            m->set_enterdate(st.I(3));
        }
    };
    // -1: not a member of the season; else whether the member claimed.
    auto membership = [&]() -> int {
        Stmt st(m_db, "SELECT claimed FROM cl_members WHERE cl_id = ? AND member_id = ?");
        st.Int(1, m_league.clId).Text(2, me);
        return st.Row() ? int(st.I(0)) : -1;
    };

    if (in.type() != pb::LOGIN_MSG && !account.exists) return false;
    switch (in.type()) {
        case pb::LOGIN_MSG: {
            pb::LoginMessage login;
            if (!login.ParseFromString(in.data())) return false;
            bool restored = false;
            if (login.clouduserid() > 0) {
                Stmt st(m_db, "SELECT token FROM accounts WHERE user_id = ?");
                st.Int(1, login.clouduserid());
                restored = st.Row() && st.S(0) == login.cloudusertoken();
            }
            if (!restored && !account.exists) {
                Stmt st(m_db, "INSERT INTO accounts (token) VALUES (?)");
                st.Text(1, NewToken()).Run();
                account.userId = sqlite3_last_insert_rowid(m_db);
            } else if (restored) {
                account.userId = login.clouduserid();
            }
            {
                Stmt st(m_db, "SELECT token, sync_id, last_device FROM accounts WHERE user_id = ?");
                st.Int(1, account.userId);
                if (!st.Row()) return false;
                account.token = st.S(0);
                account.syncId = int32_t(st.I(1));
                account.lastDevice = st.S(2);
                account.exists = true;
            }
            // Reload the full record of the account now in use.
            Account loaded;
            std::swap(loaded, account);
            {
                Stmt st(m_db,
                        "SELECT user_id, token, fb_id, nickname, avatar, last_device, sync_id, inventory, chest, cl_id, "
                        "daily_bonus FROM accounts WHERE user_id = ?");
                st.Int(1, loaded.userId);
                if (!st.Row()) return false;
                account.userId = st.I(0);
                account.token = st.S(1);
                account.fbId = st.S(2);
                account.nickname = st.S(3);
                account.avatar = st.S(4);
                account.lastDevice = st.S(5);
                account.syncId = int32_t(st.I(6));
                account.inventory = st.S(7);
                account.chest = int32_t(st.I(8));
                account.clId = int32_t(st.I(9));
                account.dailyBonus = int32_t(st.I(10));
                account.exists = true;
            }
            // A new account counts as last written by the device that made it.
            if (account.lastDevice.empty()) account.lastDevice = request.deviceid();
            pb::LoginResponseMessage r;
            r.mutable_user()->set_userid(account.userId);
            r.mutable_user()->set_token(account.token);
            r.mutable_user()->set_restore(restored || m_scenario.loginRestore ? 1 : 0);
            r.set_servertime(NowMillis());
            r.set_consentaccepted(1);
            pack(r);
            return true;
        }
        case pb::PING_MSG: {
            pb::PingResponseMessage r;
            r.set_servertime(NowMillis());
            r.set_syncid(account.syncId + m_scenario.pingSyncIdOffset);
            switch (m_scenario.pingDevice) {
                case Scenario::PingDevice::Last:
                    r.set_lastdeviceid(account.lastDevice.empty() ? request.deviceid() : account.lastDevice);
                    break;
                case Scenario::PingDevice::Other: r.set_lastdeviceid("another-device"); break;
                case Scenario::PingDevice::Skip: r.set_lastdeviceid("skip"); break;
            }
            r.set_command(m_scenario.pingCommand);
            pack(r);
            return true;
        }
        case pb::SYNC_LEVEL_MSG: {
            pb::SyncLevelMessage m;
            if (!m.ParseFromString(in.data())) return false;
            storeLevels(m.progress());
            account.wrote = true;
            return true;
        }
        case pb::SYNC_INVENTORY_MSG: {
            pb::SyncInventoryMessage m;
            if (!m.ParseFromString(in.data())) return false;
            m.inventory().SerializeToString(&account.inventory);
            account.wrote = true;
            pb::SyncInventoryResponseMessage r;
            r.set_unlimitedlife(m.inventory().unlimitedlife());
            r.set_servertime(NowMillis());
            pack(r);
            return true;
        }
        case pb::SYNC_FULL_MSG: {
            pb::SyncFullMessage m;
            const bool hasBody = in.has_data() && m.ParseFromString(in.data());
            bool clientChosen = false;
            if (hasBody) {
                // The device's progress is taken when the server holds none yet.
                Stmt count(m_db, "SELECT COUNT(*) FROM levels WHERE user_id = ?");
                count.Int(1, account.userId);
                clientChosen = count.Row() && count.I(0) == 0 && account.inventory.empty();
                storeLevels(m.levelprogress());
                if (clientChosen && m.has_inventory()) m.inventory().SerializeToString(&account.inventory);
                if (m.has_chests()) account.chest = std::max(account.chest, m.chests().chest());
                account.wrote = true;
            }
            pb::SyncFullResponseMessage r;
            levelsOf(r.mutable_levelprogress());
            if (!account.inventory.empty()) r.mutable_inventory()->ParseFromString(account.inventory);
            r.mutable_chests()->set_chest(account.chest);
            r.set_starchesttime(0);
            if (m_scenario.deltaInventory) *r.mutable_deltainventory() = *m_scenario.deltaInventory;
            r.set_servertime(NowMillis());
            r.set_clientchosen(clientChosen ? 1 : 0);
            pack(r);
            return true;
        }
        case pb::SYNC_CHEST_MSG: {
            pb::SyncChestMessage m;
            if (!m.ParseFromString(in.data())) return false;
            account.chest = m.chests().chest();
            account.wrote = true;
            return true;
        }
        case pb::CL_SYNC_LEVEL_MSG: {
            account.wrote = true;
            record();
            // The member's score is the league level it plays next.
            pb::ClSyncLevelMessage m;
            if (m.ParseFromString(in.data()) && m.clid() == m_league.clId) {
                Stmt st(m_db, "UPDATE cl_members SET score = MAX(score, ?) WHERE cl_id = ? AND member_id = ?");
                st.Int(1, m.index()).Int(2, m_league.clId).Text(3, me).Run();
            }
            return true;
        }
        case pb::CL_CLAIM_MSG: {
            record();
            pb::ClClaimMessage m;
            if (m.ParseFromString(in.data()) && m.clid() == m_league.clId) {
                Stmt st(m_db, "UPDATE cl_members SET claimed = 1 WHERE cl_id = ? AND member_id = ?");
                st.Int(1, m_league.clId).Text(2, me).Run();
            }
            return true;
        }
        case pb::SEND_TICKET_MSG:
        case pb::SEND_EVENT_MSG:
            record();
            return true;
        case pb::AUTO_LOGIN_ID_MSG: {
            record();
            // 1: the login id is registered for the account.
            pb::AutoLoginIdResponseMessage r;
            r.set_status(1);
            pack(r);
            return true;
        }
        case pb::FB_CONNECT_MSG: {
            pb::FacebookConnectMessage m;
            if (!m.ParseFromString(in.data()) || m.fbid().empty()) return false;
            pb::FacebookConnectResponseMessage r;
            Stmt other(m_db, "SELECT user_id, token FROM accounts WHERE fb_id = ? AND user_id != ?");
            other.Text(1, m.fbid()).Int(2, account.userId);
            if (other.Row()) {
                // The social account already belongs to another user: the device switches to it.
                r.mutable_user()->set_userid(other.I(0));
                r.mutable_user()->set_token(other.S(1));
                r.mutable_user()->set_fbid(m.fbid());
                r.set_newfbuser(2);
            } else {
                account.fbId = m.fbid();
                r.mutable_user()->set_userid(account.userId);
                r.mutable_user()->set_token(account.token);
                r.mutable_user()->set_fbid(m.fbid());
                r.set_newfbuser(1);
            }
            r.mutable_user()->set_fbtoken(m.fbtoken());
            r.mutable_user()->set_restore(0);
            r.set_consentaccepted(1);
            pack(r);
            return true;
        }
        case pb::GET_FRIENDS_SCORES_MSG: {
            pb::GetFriendsScoresMessage m;
            if (!m.ParseFromString(in.data())) return false;
            pb::GetFriendsScoresResponseMessage r;
            for (const std::string& friendId : m.friends()) {
                Stmt st(m_db,
                        "SELECT l.score FROM accounts a JOIN levels l ON l.user_id = a.user_id WHERE a.fb_id = ? AND "
                        "l.level_no = ?");
                st.Text(1, friendId).Int(2, m.levelno());
                if (st.Row()) {
                    pb::FriendScore* s = r.add_scores();
                    s->set_facebookid(friendId);
                    s->set_score(int32_t(st.I(0)));
                }
            }
            pack(r);
            return true;
        }
        case pb::CL_STATUS_MSG: {
            pb::ClStatusResponseMessage r;
            const int member = membership();
            int32_t status = pb::CLOSED;
            if (m_league.status == pb::OPEN) status = member == -1 ? pb::OPEN : pb::CONNECTED;
            else if (m_league.status == pb::FINISHED && member == 0) status = pb::FINISHED;
            r.set_status(status);
            if (status != pb::CLOSED) {
                r.set_clid(m_league.clId);
                r.set_duration(status == pb::FINISHED ? 0 : m_league.duration);
                if (member != -1) clLeaderboard(r.mutable_leaderboard());
                r.set_levels(m_league.levels);
                r.set_rewards(m_league.rewards);
                r.set_minlevel(m_league.minLevel);
                r.set_maxlevel(10000);
            }
            pack(r);
            return true;
        }
        case pb::CL_JOIN_MSG: {
            pb::ClJoinMessage m;
            if (!m.ParseFromString(in.data())) return false;
            pb::ClJoinResponseMessage r;
            if (m.nickname().empty() && account.nickname.empty()) {
                r.set_status(pb::NO_NICKNAME);
            } else if (m_league.status != pb::OPEN || m.clid() != m_league.clId) {
                r.set_status(pb::FAILED);
            } else {
                if (!m.nickname().empty()) account.nickname = m.nickname();
                account.clId = m.clid();
                Stmt st(m_db, "INSERT OR IGNORE INTO cl_members (cl_id, member_id, nickname, score, enter_date) "
                              "VALUES (?, ?, ?, 1, ?)");
                st.Int(1, m_league.clId).Text(2, me).Text(3, account.nickname).Int(4, ++m_leagueEntries).Run();
                r.set_status(pb::SUCCESS);
                clLeaderboard(r.mutable_leaderboard());
            }
            pack(r);
            return true;
        }
        case pb::CL_GET_LEADERBOARD_MSG: {
            pb::ClGetLeaderboardResponseMessage r;
            clLeaderboard(r.mutable_leaderboard());
            pack(r);
            return true;
        }
        case pb::GET_EVENTS_MSG: {
            pb::GetEventsResponseMessage r;
            const int64_t now = NowMillis() / 1000;
            Stmt st(m_db, "SELECT id, type, end_time, min_level, max_level, filter, data, version FROM timed_events "
                          "WHERE end_time > ? ORDER BY id");
            st.Int(1, now);
            while (st.Row()) {
                pb::EventData* e = r.add_events();
                e->set_id(st.I(0));
                e->set_type(int32_t(st.I(1)));
                e->set_duration(st.I(2) - now);
                e->set_minlevel(int32_t(st.I(3)));
                e->set_maxlevel(int32_t(st.I(4)));
                e->set_filter(int32_t(st.I(5)));
                e->set_data(st.S(6));
                e->set_version(int32_t(st.I(7)));
                e->set_minclientversion(0);
                e->set_maxclientversion(0);
            }
            pack(r);
            return true;
        }
        case pb::GET_ALL_LEADERBOARDS_MSG: {
            pb::GetAllLeaderboardsResponseMessage r;
            Stmt st(m_db,
                    "SELECT a.user_id, a.nickname, COALESCE(SUM(l.score), 0) AS total FROM accounts a LEFT JOIN levels l ON "
                    "l.user_id = a.user_id GROUP BY a.user_id ORDER BY total DESC LIMIT 50");
            while (st.Row()) {
                pb::PlayersLeaderboardEntry* e = r.mutable_globalplayerleaderboard()->add_leaderboard();
                e->set_userid(st.I(0));
                e->set_nickname(st.S(1));
                e->set_score(int32_t(st.I(2)));
                e->set_clscore(0);
                e->set_teamid(0);
                e->set_updatetime(NowMillis());
            }
            r.set_nativename("Loopback");
            pack(r);
            return true;
        }
        case pb::GET_INFO_MSG: {
            pb::GetInfoResponseMessage r;
            pb::ClientInfo* info = r.mutable_clientinfo();
            info->set_clientversion(request.versionno());
            info->set_maxlevel(m_maxLevel);
            info->set_forceminandroidversion(m_forceMinVersion);
            info->set_forceminiosversion(m_forceMinVersion);
            info->set_forceminamazonversion(m_forceMinVersion);
            r.set_serverversion("loopback-1");
            r.set_dailybonus(account.dailyBonus);
            pack(r);
            return true;
        }
        case pb::DAILY_CLAIM_MSG: {
            // The answer is the word on the next bonus: today's has just been taken.
            pb::DailyClaimResponseMessage r;
            account.dailyBonus = 0;
            r.set_dailybonus(account.dailyBonus);
            pack(r);
            return true;
        }
        case pb::CHANGE_NICKNAME_MSG:
        case pb::CREATE_SOCIAL_USER_MSG: {
            pb::ChangeNicknameMessage m;  // both carry the nickname as field 1
            if (!m.ParseFromString(in.data())) return false;
            pb::ChangeNicknameResponseMessage r;
            r.set_error(m.nickname().empty() ? 1 : 0);
            if (!m.nickname().empty()) account.nickname = m.nickname();
            pack(r);
            return true;
        }
        case pb::CHANGE_USER_AVATER_MSG: {
            pb::ChangeUserAvaterMessage m;
            if (!m.ParseFromString(in.data())) return false;
            account.avatar = m.avater();
            pb::ChangeUserAvaterResponseMessage r;
            r.set_error(0);
            pack(r);
            return true;
        }
        case pb::ST_STATUS_MSG: {
            pb::StStatusMessage m;
            if (!m.ParseFromString(in.data())) return false;
            pb::StStatusResponseMessage r;
            if (m_tournament) {
                Stmt st(m_db, "SELECT COALESCE(SUM(stars), 0) FROM levels WHERE user_id = ?");
                st.Int(1, account.userId);
                const int64_t stars = st.Row() ? st.I(0) : 0;
                auto base = m_tournamentBaseStars.emplace(account.userId, stars).first;
                pb::StMemberInfo self;
                self.set_userid(account.userId);
                self.set_nickname(account.nickname);
                self.set_teamid(0);
                self.set_starcount(int32_t(stars - base->second));
                std::vector<pb::StMemberInfo> all = m_tournament->others;
                all.push_back(self);
                int rank = 1;
                for (const pb::StMemberInfo& o : m_tournament->others)
                    if (o.starcount() > self.starcount() || (o.starcount() == self.starcount() && o.userid() < self.userid()))
                        ++rank;
                r.set_status(m_tournamentClaimed[account.userId] ? 3 : 2);
                r.set_groupid(m_tournament->groupId);
                r.set_rank(rank);
                if (m.withlist() != 0)
                    for (const pb::StMemberInfo& member : all) *r.add_members() = member;
                pack(r);
                return true;
            }
            r.set_status(m.groupid() != 0 ? 2 : 1);
            r.set_groupid(m.groupid() != 0 ? m.groupid() : 1);
            r.set_rank(1);
            if (m.withlist() != 0) {
                pb::StMemberInfo* me = r.add_members();
                me->set_userid(account.userId);
                me->set_nickname(account.nickname);
                me->set_teamid(0);
                me->set_starcount(0);
            }
            pack(r);
            return true;
        }
        case pb::ST_CLAIM_MSG: {
            record();
            pb::StClaimResponseMessage r;
            if (m_tournament) {
                bool& claimed = m_tournamentClaimed[account.userId];
                r.set_success(claimed ? 0 : 1);
                if (!claimed) ++m_tournamentClaims;
                claimed = true;
                pack(r);
                return true;
            }
            r.set_success(1);
            pack(r);
            return true;
        }
        default:
            // Types the game defines but does not send.
            return false;
    }
}

}  // namespace loopback
