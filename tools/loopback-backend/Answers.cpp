/*
 * Turns each request message of a batch into its answer: AnswerMessage looks the message type up
 * in a table and calls that type's function with an Exchange, which parses x.in and, where there
 * is something to send, packs a response into x.out. Changes to the account's own fields are made
 * in memory on x.account and reach the database through StoreAccount, while levels, league members
 * and uploads are written by SQL as the message is answered. The scripted tournament and the join
 * counter live in the ServerScript shared between batches, so they are touched under its mutex. A
 * login has to come first for a device without an account, because the other types are refused
 * until one exists.
 */
#include "Answers.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <unordered_map>
#include <vector>

#include "Sqlite.h"

namespace loopback {

// An empty function selects the system clock; a caller that passes its own clock controls the
// times the answers report and the moment timed events end.
ServerScript::ServerScript(std::function<int64_t()> clockMillis)
    : clock(clockMillis ? std::move(clockMillis) : [] {
          using namespace std::chrono;
          return int64_t(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
      }) {}

namespace {

// Makes 32 hex digits. The generator is one static object whose state changes on each draw, so the
// mutex keeps logins on different threads from advancing it at once. 16 divides the generator's
// 2^64 values evenly, so the modulo favours no digit.
std::string NewToken() {
    static std::mutex mutex;
    static std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::lock_guard<std::mutex> lock(mutex);
    std::string t;
    for (int i = 0; i < 32; ++i) t.push_back(hex[rng() % 16]);
    return t;
}

// Merges the sent levels into the account's rows and never lowers a stored value. Score and stars
// are compared separately: a row holding score 900 and 2 stars that receives 700 and 3 becomes 900
// and 3. This makes it harmless to send the same level twice or late.
template <typename List>
void StoreLevels(Exchange& x, const List& list) {
    for (const pb::UserLevelProgressMetaData& l : list) {
        // The INSERT names no columns, so the values must follow the table's own order: user,
        // level, score, stars.
        Stmt st(x.db,
                "INSERT INTO levels VALUES (?, ?, ?, ?) ON CONFLICT (user_id, level_no) DO UPDATE SET "
                "score = MAX(score, excluded.score), stars = MAX(stars, excluded.stars)");
        st.Int(1, x.account.userId).Int(2, l.levelno()).Int(3, l.score()).Int(4, l.stars()).Run();
    }
}

// Appends the account's stored levels to a repeated field, in level order; an account without
// levels adds nothing.
template <typename Target>
void LevelsOf(Exchange& x, Target* target) {
    Stmt st(x.db, "SELECT level_no, score, stars FROM levels WHERE user_id = ? ORDER BY level_no");
    st.Int(1, x.account.userId);
    while (st.Row()) {
        pb::UserLevelProgressMetaData* l = target->Add();
        l->set_levelno(int32_t(st.I(0)));
        l->set_score(int32_t(st.I(1)));
        l->set_stars(int32_t(st.I(2)));
    }
}

// ---- The account: login, social connect, names and pictures ----

bool AnswerLogin(Exchange& x) {
    // There are three ways through. A cloud id with its matching token switches to that account, a
    // failed or absent match keeps the account the batch already has, and only when there is
    // neither is a new row inserted. A wrong token is therefore not an error: the device simply
    // gets its current or a new account, with restore at 0 unless the scenario forces it.
    Account& account = x.account;
    pb::LoginMessage login;
    if (!login.ParseFromString(x.in.data())) return false;
    bool restored = false;
    if (login.clouduserid() > 0) {
        Stmt st(x.db, "SELECT token FROM accounts WHERE user_id = ?");
        st.Int(1, login.clouduserid());
        // Both parts are needed: the row must exist and its token must equal the one sent. An id
        // without a row leaves restored false.
        restored = st.Row() && st.S(0) == login.cloudusertoken();
    }
    if (!restored && !account.exists) {
        Stmt st(x.db, "INSERT INTO accounts (token) VALUES (?)");
        st.Text(1, NewToken()).Run();
        // Must be read straight after the insert, since SQLite reports the connection's latest
        // inserted row. The load below finds the account because this rowid serves as its user_id.
        account.userId = sqlite3_last_insert_rowid(x.db);
    } else if (restored) {
        account.userId = login.clouduserid();
    }
    // The full record of the account now in use.
    Account loaded;
    // Reading the row back also brings in the column defaults of a new account. It sets exists as
    // well, and x.account is shared by the batch, so the messages after this login pass the check
    // in AnswerMessage.
    if (!LoadAccount(x.db, account.userId, loaded)) return false;
    account = loaded;
    // A new account counts as last written by the device that made it.
    if (account.lastDevice.empty()) account.lastDevice = x.request.deviceid();
    pb::LoginResponseMessage r;
    r.mutable_user()->set_userid(account.userId);
    r.mutable_user()->set_token(account.token);
    // The condition groups as (restored or loginRestore), so a scenario can announce a restore
    // even for an account just created.
    r.mutable_user()->set_restore(restored || x.scenario.loginRestore ? 1 : 0);
    r.set_servertime(x.script.NowMillis());
    r.set_consentaccepted(1);
    x.Pack(r);
    return true;
}

// Keeps the raw message as an upload and never parses it, so the answer is the same whatever the
// data holds.
bool AnswerAutoLoginId(Exchange& x) {
    x.Record();
    // 1: the login id is registered for the account.
    pb::AutoLoginIdResponseMessage r;
    r.set_status(1);
    x.Pack(r);
    return true;
}

// Links a social id to the account, or tells the device which account already owns it. A message
// with an empty id is refused, as it names no social account.
bool AnswerFacebookConnect(Exchange& x) {
    pb::FacebookConnectMessage m;
    if (!m.ParseFromString(x.in.data()) || m.fbid().empty()) return false;
    pb::FacebookConnectResponseMessage r;
    // Leaving out the asking account means that connecting the same id again counts as a plain
    // link (newfbuser 1) and not as a switch.
    Stmt other(x.db, "SELECT user_id, token FROM accounts WHERE fb_id = ? AND user_id != ?");
    other.Text(1, m.fbid()).Int(2, x.account.userId);
    if (other.Row()) {
        // The social account already belongs to another user: the device switches to it.
        r.mutable_user()->set_userid(other.I(0));
        // Only the answer names the other account; x.account stays as it was for the rest of the
        // batch. The id and token given here are the pair AnswerLogin checks when the device logs
        // in with them.
        r.mutable_user()->set_token(other.S(1));
        r.mutable_user()->set_fbid(m.fbid());
        r.set_newfbuser(2);
    } else {
        x.account.fbId = m.fbid();
        r.mutable_user()->set_userid(x.account.userId);
        r.mutable_user()->set_token(x.account.token);
        r.mutable_user()->set_fbid(m.fbid());
        r.set_newfbuser(1);
    }
    r.mutable_user()->set_fbtoken(m.fbtoken());
    r.mutable_user()->set_restore(0);
    r.set_consentaccepted(1);
    x.Pack(r);
    return true;
}

// An empty nickname is answered with error 1 and the old name stays. The function still returns
// true, because the refusal is carried inside a normal answer. It serves two message types in the
// table.
bool AnswerChangeNickname(Exchange& x) {
    pb::ChangeNicknameMessage m;  // a new social user's message carries the nickname as field 1 too
    if (!m.ParseFromString(x.in.data())) return false;
    pb::ChangeNicknameResponseMessage r;
    r.set_error(m.nickname().empty() ? 1 : 0);
    if (!m.nickname().empty()) x.account.nickname = m.nickname();
    x.Pack(r);
    return true;
}

bool AnswerChangeAvatar(Exchange& x) {
    pb::ChangeUserAvaterMessage m;
    if (!m.ParseFromString(x.in.data())) return false;
    x.account.avatar = m.avater();
    pb::ChangeUserAvaterResponseMessage r;
    r.set_error(0);
    x.Pack(r);
    return true;
}

// ---- Synchronisation: ping, levels, inventory, chests, the full sync ----

bool AnswerPing(Exchange& x) {
    // Reports the account's sync id and last writing device without changing anything. The
    // scenario can shift the id to act out a server that is ahead or behind: a stored 7 with an
    // offset of 2 is sent as 9.
    const Account& account = x.account;
    pb::PingResponseMessage r;
    r.set_servertime(x.script.NowMillis());
    r.set_syncid(account.syncId + x.scenario.pingSyncIdOffset);
    switch (x.scenario.pingDevice) {
        case Scenario::PingDevice::Last:
            // With no writer stored yet, the asking device is named, so it does not take itself
            // for a second device.
            r.set_lastdeviceid(account.lastDevice.empty() ? x.request.deviceid() : account.lastDevice);
            break;
        case Scenario::PingDevice::Other: r.set_lastdeviceid("another-device"); break;
        case Scenario::PingDevice::Skip: r.set_lastdeviceid("skip"); break;
    }
    r.set_command(x.scenario.pingCommand);
    x.Pack(r);
    return true;
}

// Stores the levels and sends no data back. Setting wrote matters here because levels are not
// fields of Account, so SameRow cannot notice that they changed.
bool AnswerSyncLevel(Exchange& x) {
    pb::SyncLevelMessage m;
    if (!m.ParseFromString(x.in.data())) return false;
    StoreLevels(x, m.progress());
    x.account.wrote = true;
    return true;
}

bool AnswerSyncInventory(Exchange& x) {
    pb::SyncInventoryMessage m;
    if (!m.ParseFromString(x.in.data())) return false;
    // The device sends its unlimited lives only when they changed (seconds left, or -1 when they
    // ended): a record without them, or with 0 (the device's encoder writes every field), keeps
    // the ones the account holds, and the answer tells the device those (an answer of 0 would
    // end them). They are kept as last sent, not counted down.
    pb::InventoryMetaData kept = m.inventory();
    pb::InventoryMetaData held;
    // With 600 held, a sent 0 is stored and answered as 600, while a sent -1 replaces it and is
    // answered as -1. After that a sent 0 keeps the -1. The other inventory fields are taken from
    // the message as they are, not merged.
    if (kept.unlimitedlife() == 0 && !x.account.inventory.empty() && held.ParseFromString(x.account.inventory) &&
        held.has_unlimitedlife())
        kept.set_unlimitedlife(held.unlimitedlife());
    kept.SerializeToString(&x.account.inventory);
    x.account.wrote = true;
    pb::SyncInventoryResponseMessage r;
    r.set_unlimitedlife(kept.unlimitedlife());
    r.set_servertime(x.script.NowMillis());
    x.Pack(r);
    return true;
}

bool AnswerSyncFull(Exchange& x) {
    Account& account = x.account;
    pb::SyncFullMessage m;
    // The body is optional. Without one, or with one that does not parse, nothing is stored and
    // the answer is a plain download of what the server holds.
    const bool hasBody = x.in.has_data() && m.ParseFromString(x.in.data());
    bool clientChosen = false;
    if (hasBody) {
        // The device's progress is taken when the server holds none yet.
        Stmt count(x.db, "SELECT COUNT(*) FROM levels WHERE user_id = ?");
        count.Int(1, account.userId);
        // Must be worked out before StoreLevels, which would make the count non-zero. An account
        // counts as empty only when it has neither levels nor inventory. If it holds an inventory
        // but no levels, the sent levels are still merged while the sent inventory is ignored.
        clientChosen = count.Row() && count.I(0) == 0 && account.inventory.empty();
        StoreLevels(x, m.levelprogress());
        if (clientChosen && m.has_inventory()) m.inventory().SerializeToString(&account.inventory);
        // A full sync never lowers the chest value, whereas AnswerSyncChest sets it to whatever
        // was sent.
        if (m.has_chests()) account.chest = std::max(account.chest, m.chests().chest());
        account.wrote = true;
    }
    pb::SyncFullResponseMessage r;
    // Read after the store, so the answer holds the merged levels, including those this message
    // just brought.
    LevelsOf(x, r.mutable_levelprogress());
    if (!account.inventory.empty()) r.mutable_inventory()->ParseFromString(account.inventory);
    r.mutable_chests()->set_chest(account.chest);
    r.set_starchesttime(0);
    if (x.scenario.deltaInventory) *r.mutable_deltainventory() = *x.scenario.deltaInventory;
    r.set_servertime(x.script.NowMillis());
    r.set_clientchosen(clientChosen ? 1 : 0);
    x.Pack(r);
    return true;
}

// Overwrites the chest value, even with a lower one, and sends no data back.
bool AnswerSyncChest(Exchange& x) {
    pb::SyncChestMessage m;
    if (!m.ParseFromString(x.in.data())) return false;
    x.account.chest = m.chests().chest();
    x.account.wrote = true;
    return true;
}

// ---- The champions league ----

void ClLeaderboard(Exchange& x, pb::ClLeaderboard* board) {
    // Members come in the order they joined, not by score: enter_date holds the running number
    // given by AnswerClJoin, not a time. The group id comes from the scripted league and is the
    // same for every member listed.
    board->set_groupid(x.league.groupId);
    Stmt st(x.db, "SELECT member_id, nickname, score, enter_date FROM cl_members WHERE cl_id = ? ORDER BY enter_date");
    st.Int(1, x.league.clId);
    while (st.Row()) {
        pb::ClMember* m = board->add_members();
        m->set_id(st.S(0));
        m->set_nickname(st.S(1));
        m->set_score(int32_t(st.I(2)));
        m->set_enterdate(st.I(3));
    }
}

// -1: not a member of the season; else whether the member claimed.
int Membership(Exchange& x) {
    Stmt st(x.db, "SELECT claimed FROM cl_members WHERE cl_id = ? AND member_id = ?");
    st.Int(1, x.league.clId).Text(2, x.Me());
    return st.Row() ? int(st.I(0)) : -1;
}

// Combines the season's state with the member's. An open season is OPEN to outsiders and CONNECTED
// to members. A finished one is FINISHED only for a member who has not claimed (Membership gives
// 0); outsiders (-1) and those who claimed (1) see CLOSED.
bool AnswerClStatus(Exchange& x) {
    const LeagueScript& league = x.league;
    pb::ClStatusResponseMessage r;
    const int member = Membership(x);
    int32_t status = pb::CLOSED;
    if (league.status == pb::OPEN) status = member == -1 ? pb::OPEN : pb::CONNECTED;
    else if (league.status == pb::FINISHED && member == 0) status = pb::FINISHED;
    r.set_status(status);
    // A closed season is answered with the status alone.
    if (status != pb::CLOSED) {
        r.set_clid(league.clId);
        r.set_duration(status == pb::FINISHED ? 0 : league.duration);
        // The leaderboard goes only to members; someone who could still join sees the terms but
        // not the group.
        if (member != -1) ClLeaderboard(x, r.mutable_leaderboard());
        r.set_levels(league.levels);
        r.set_rewards(league.rewards);
        r.set_minlevel(league.minLevel);
        r.set_maxlevel(10000);
    }
    x.Pack(r);
    return true;
}

// The nickname is checked first, so a nameless player gets NO_NICKNAME even when the season is not
// open. Refusals are statuses in a normal answer, and only a message that does not parse returns
// false.
bool AnswerClJoin(Exchange& x) {
    const LeagueScript& league = x.league;
    Account& account = x.account;
    pb::ClJoinMessage m;
    if (!m.ParseFromString(x.in.data())) return false;
    pb::ClJoinResponseMessage r;
    if (m.nickname().empty() && account.nickname.empty()) {
        r.set_status(pb::NO_NICKNAME);
    } else if (league.status != pb::OPEN || m.clid() != league.clId) {
        r.set_status(pb::FAILED);
    } else {
        // A sent nickname also becomes the account's own; otherwise the stored one is used for the
        // member row.
        if (!m.nickname().empty()) account.nickname = m.nickname();
        account.clId = m.clid();
        int64_t entry = 0;
        {
            std::lock_guard<std::mutex> lock(x.script.mutex);
            // Drawn under the mutex so that two joins never share a number. Joining again uses up
            // a number too, but gaps do no harm since only the order counts.
            entry = ++x.script.leagueEntries;
        }
        // OR IGNORE leaves an existing row alone when the new one clashes with a key of the table,
        // instead of failing. A new member starts at score 1, the first league level to play.
        Stmt st(x.db, "INSERT OR IGNORE INTO cl_members (cl_id, member_id, nickname, score, enter_date) "
                      "VALUES (?, ?, ?, 1, ?)");
        st.Int(1, league.clId).Text(2, x.Me()).Text(3, account.nickname).Int(4, entry).Run();
        r.set_status(pb::SUCCESS);
        ClLeaderboard(x, r.mutable_leaderboard());
    }
    x.Pack(r);
    return true;
}

// Takes nothing from the message: the answer is always the leaderboard of the season the batch
// sees.
bool AnswerClGetLeaderboard(Exchange& x) {
    pb::ClGetLeaderboardResponseMessage r;
    ClLeaderboard(x, r.mutable_leaderboard());
    x.Pack(r);
    return true;
}

// The message is recorded before it is parsed, so it is kept even when it is malformed or names
// another season. In those cases the score stays and the function still returns true.
bool AnswerClSyncLevel(Exchange& x) {
    x.account.wrote = true;
    x.Record();
    // The member's score is the league level it plays next.
    pb::ClSyncLevelMessage m;
    if (m.ParseFromString(x.in.data()) && m.clid() == x.league.clId) {
        // MAX makes late messages harmless: a score of 5 stays 5 when index 3 arrives. For an
        // account that is not a member the update matches no row.
        Stmt st(x.db, "UPDATE cl_members SET score = MAX(score, ?) WHERE cl_id = ? AND member_id = ?");
        st.Int(1, m.index()).Int(2, x.league.clId).Text(3, x.Me()).Run();
    }
    return true;
}

// Marks the member's row, after which AnswerClStatus reports a finished season as CLOSED to that
// member. Claiming again changes nothing, though each message is recorded.
bool AnswerClClaim(Exchange& x) {
    x.Record();
    pb::ClClaimMessage m;
    if (m.ParseFromString(x.in.data()) && m.clid() == x.league.clId) {
        Stmt st(x.db, "UPDATE cl_members SET claimed = 1 WHERE cl_id = ? AND member_id = ?");
        st.Int(1, x.league.clId).Text(2, x.Me()).Run();
    }
    return true;
}

// ---- The star tournament ----

// A member's standing in the scripted tournament; false when the server runs none.
bool TournamentStanding(Exchange& x, const pb::StStatusMessage& m, pb::StStatusResponseMessage& r) {
    // The mutex is taken twice so that it is not held during the database query. The tournament
    // can be removed in between, which is why it is checked again after the second lock; without
    // that the optional could be read while empty.
    ServerScript& script = x.script;
    const Account& account = x.account;
    {
        std::lock_guard<std::mutex> lock(script.mutex);
        if (!script.tournament) return false;
    }
    Stmt st(x.db, "SELECT COALESCE(SUM(stars), 0) FROM levels WHERE user_id = ?");
    st.Int(1, account.userId);
    const int64_t stars = st.Row() ? st.I(0) : 0;
    std::lock_guard<std::mutex> lock(script.mutex);
    if (!script.tournament) return false;
    // emplace inserts only when the account has no entry, so the first status request fixes the
    // starting stars and later ones read them back. An account first seen with 120 stars counts 0
    // then, and 6 once it has 126.
    const int64_t base = script.tournamentBaseStars.emplace(account.userId, stars).first->second;
    pb::StMemberInfo self;
    self.set_userid(account.userId);
    self.set_nickname(account.nickname);
    self.set_teamid(0);
    self.set_starcount(int32_t(stars - base));
    // The rank is one more than the number of members ahead, a tie going to the lower user id.
    // With 6 stars and id 10 against 9 stars, 6 stars with id 4 and 6 stars with id 12, two are
    // ahead and the rank is 3.
    int rank = 1;
    for (const pb::StMemberInfo& o : script.tournament->others)
        if (o.starcount() > self.starcount() || (o.starcount() == self.starcount() && o.userid() < self.userid()))
            ++rank;
    // 3 means claimed, 2 still running or unclaimed. Indexing the map adds a false entry for an
    // account it has not seen.
    r.set_status(script.tournamentClaimed[account.userId] ? 3 : 2);
    r.set_groupid(script.tournament->groupId);
    r.set_rank(rank);
    // The list is not sorted: the scripted members come in script order and the account itself
    // last.
    if (m.withlist() != 0) {
        for (const pb::StMemberInfo& member : script.tournament->others) *r.add_members() = member;
        *r.add_members() = self;
    }
    return true;
}

bool AnswerStStatus(Exchange& x) {
    pb::StStatusMessage m;
    if (!m.ParseFromString(x.in.data())) return false;
    pb::StStatusResponseMessage r;
    // Without a tournament the answer is built from the message alone. A device with no group gets
    // status 1 and group 1; when it then sends group 1 it gets status 2 and the same group back.
    // It is the only member, at rank 1 with no stars.
    if (!TournamentStanding(x, m, r)) {
        r.set_status(m.groupid() != 0 ? 2 : 1);
        r.set_groupid(m.groupid() != 0 ? m.groupid() : 1);
        r.set_rank(1);
        if (m.withlist() != 0) {
            pb::StMemberInfo* me = r.add_members();
            me->set_userid(x.account.userId);
            me->set_nickname(x.account.nickname);
            me->set_teamid(0);
            me->set_starcount(0);
        }
    }
    x.Pack(r);
    return true;
}

bool AnswerStClaim(Exchange& x) {
    x.Record();
    pb::StClaimResponseMessage r;
    ServerScript& script = x.script;
    {
        std::lock_guard<std::mutex> lock(script.mutex);
        if (script.tournament) {
            // A reference into the map, so the test and the change below happen under one lock. Of
            // two claims by one account, the first gets success 1 and is counted, the second gets
            // 0. With no tournament running, each claim succeeds and none is counted.
            bool& claimed = script.tournamentClaimed[x.account.userId];
            r.set_success(claimed ? 0 : 1);
            if (!claimed) ++script.tournamentClaims;
            claimed = true;
        } else {
            r.set_success(1);
        }
    }
    x.Pack(r);
    return true;
}

// ---- Timed events, information, leaderboards and friends ----

bool AnswerGetEvents(Exchange& x) {
    pb::GetEventsResponseMessage r;
    // Read once, so that the query and the durations use the same moment. Only events ending after
    // it are selected, so a duration is at least 1: an end_time of 1000 at 940 gives 60 seconds.
    const int64_t now = x.script.NowSeconds();
    Stmt st(x.db, "SELECT id, type, end_time, min_level, max_level, filter, data, version FROM timed_events "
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
    x.Pack(r);
    return true;
}

bool AnswerGetInfo(Exchange& x) {
    pb::GetInfoResponseMessage r;
    pb::ClientInfo* info = r.mutable_clientinfo();
    // The value is atomic and may change at any time; one read gives all three platforms the same
    // minimum within an answer.
    const int32_t minVersion = x.script.forceMinVersion;
    info->set_clientversion(x.request.versionno());
    info->set_maxlevel(x.script.maxLevel);
    info->set_forceminandroidversion(minVersion);
    info->set_forceminiosversion(minVersion);
    info->set_forceminamazonversion(minVersion);
    r.set_serverversion("loopback-1");
    r.set_dailybonus(x.account.dailyBonus);
    x.Pack(r);
    return true;
}

bool AnswerDailyClaim(Exchange& x) {
    // The answer is the word on the next bonus: today's has just been taken.
    pb::DailyClaimResponseMessage r;
    // Changed on the shared account, so a later information request in the same batch already
    // reports 0.
    x.account.dailyBonus = 0;
    r.set_dailybonus(x.account.dailyBonus);
    x.Pack(r);
    return true;
}

bool AnswerGetAllLeaderboards(Exchange& x) {
    pb::GetAllLeaderboardsResponseMessage r;
    // The LEFT JOIN keeps accounts that have no levels, and COALESCE turns their missing sum into
    // 0. The 50 highest totals are sent, the asking account only if it is among them.
    Stmt st(x.db,
            "SELECT a.user_id, a.nickname, COALESCE(SUM(l.score), 0) AS total FROM accounts a LEFT JOIN levels l ON "
            "l.user_id = a.user_id GROUP BY a.user_id ORDER BY total DESC LIMIT 50");
    while (st.Row()) {
        pb::PlayersLeaderboardEntry* e = r.mutable_globalplayerleaderboard()->add_leaderboard();
        e->set_userid(st.I(0));
        e->set_nickname(st.S(1));
        e->set_score(int32_t(st.I(2)));
        e->set_clscore(0);
        e->set_teamid(0);
        e->set_updatetime(x.script.NowMillis());
    }
    r.set_nativename("Loopback");
    x.Pack(r);
    return true;
}

bool AnswerGetFriendsScores(Exchange& x) {
    pb::GetFriendsScoresMessage m;
    if (!m.ParseFromString(x.in.data())) return false;
    pb::GetFriendsScoresResponseMessage r;
    // One query per friend, answered in the order asked. A friend without an account or without a
    // score on this level is left out, so the answer can be shorter than the list; results must be
    // matched by id, not by position.
    for (const std::string& friendId : m.friends()) {
        Stmt st(x.db,
                "SELECT l.score FROM accounts a JOIN levels l ON l.user_id = a.user_id WHERE a.fb_id = ? AND "
                "l.level_no = ?");
        st.Text(1, friendId).Int(2, m.levelno());
        if (st.Row()) {
            pb::FriendScore* s = r.add_scores();
            s->set_facebookid(friendId);
            s->set_score(int32_t(st.I(0)));
        }
    }
    x.Pack(r);
    return true;
}

// ---- Uploads kept as they came: tickets and analytics events ----

bool AnswerUpload(Exchange& x) {
    x.Record();
    return true;
}

// mayWrite must be true for any function that changes an account field or a table, since a batch
// of only false ones runs without the database's write lock. Changes to ServerScript alone do not
// count, which is why the tournament status can be false although it fixes the starting stars.
struct Answerer {
    bool (*answer)(Exchange&);
    bool mayWrite;
};

// Every message type the server answers; the game defines more, which it does not send.
const std::unordered_map<int32_t, Answerer>& Answerers() {
    // Built once on first use and only read afterwards, so batches on different threads can share
    // it without a lock. A new message type needs its entry here, or AnswerMessage refuses it.
    static const std::unordered_map<int32_t, Answerer> table = {
        {pb::LOGIN_MSG, {AnswerLogin, true}},
        {pb::AUTO_LOGIN_ID_MSG, {AnswerAutoLoginId, true}},
        {pb::FB_CONNECT_MSG, {AnswerFacebookConnect, true}},
        {pb::CHANGE_NICKNAME_MSG, {AnswerChangeNickname, true}},
        {pb::CREATE_SOCIAL_USER_MSG, {AnswerChangeNickname, true}},
        {pb::CHANGE_USER_AVATER_MSG, {AnswerChangeAvatar, true}},
        {pb::PING_MSG, {AnswerPing, false}},
        {pb::SYNC_LEVEL_MSG, {AnswerSyncLevel, true}},
        {pb::SYNC_INVENTORY_MSG, {AnswerSyncInventory, true}},
        {pb::SYNC_FULL_MSG, {AnswerSyncFull, true}},
        {pb::SYNC_CHEST_MSG, {AnswerSyncChest, true}},
        {pb::CL_STATUS_MSG, {AnswerClStatus, false}},
        {pb::CL_JOIN_MSG, {AnswerClJoin, true}},
        {pb::CL_GET_LEADERBOARD_MSG, {AnswerClGetLeaderboard, false}},
        {pb::CL_SYNC_LEVEL_MSG, {AnswerClSyncLevel, true}},
        {pb::CL_CLAIM_MSG, {AnswerClClaim, true}},
        {pb::ST_STATUS_MSG, {AnswerStStatus, false}},
        {pb::ST_CLAIM_MSG, {AnswerStClaim, true}},
        {pb::GET_EVENTS_MSG, {AnswerGetEvents, false}},
        {pb::GET_INFO_MSG, {AnswerGetInfo, false}},
        {pb::DAILY_CLAIM_MSG, {AnswerDailyClaim, true}},
        {pb::GET_ALL_LEADERBOARDS_MSG, {AnswerGetAllLeaderboards, false}},
        {pb::GET_FRIENDS_SCORES_MSG, {AnswerGetFriendsScores, false}},
        {pb::SEND_TICKET_MSG, {AnswerUpload, true}},
        {pb::SEND_EVENT_MSG, {AnswerUpload, true}},
    };
    return table;
}

}  // namespace

// The numbers below are positions in the SELECT list, so a column added anywhere but at the end
// shifts those after it. When no row is found, account is left untouched.
bool LoadAccount(sqlite3* db, int64_t userId, Account& account) {
    Stmt st(db,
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
}

// The token is not written back, as it is fixed when AnswerLogin inserts the row. A new stored
// field has to be added here, in LoadAccount and in SameRow, or its changes are lost.
void StoreAccount(sqlite3* db, const Account& account) {
    Stmt st(db,
            "UPDATE accounts SET fb_id = ?, nickname = ?, avatar = ?, last_device = ?, sync_id = ?, inventory = ?, "
            "chest = ?, cl_id = ?, daily_bonus = ? WHERE user_id = ?");
    st.Text(1, account.fbId).Text(2, account.nickname).Text(3, account.avatar).Text(4, account.lastDevice);
    // The inventory is bound as a blob because serialized protobuf bytes may contain zeros.
    st.Int(5, account.syncId).Blob(6, account.inventory).Int(7, account.chest).Int(8, account.clId);
    st.Int(9, account.dailyBonus).Int(10, account.userId).Run();
}

// Replaces any data already in the answer and leaves its other fields alone.
void Exchange::Pack(const google::protobuf::MessageLite& m) {
    std::string bytes;
    m.SerializeToString(&bytes);
    out.set_data(bytes);
}

// Stores the bytes unparsed, under the id the account has at this point. It writes to the database
// at once, so a function that calls it needs mayWrite set.
void Exchange::Record() {
    Stmt st(db, "INSERT INTO uploads (user_id, type, data) VALUES (?, ?, ?)");
    st.Int(1, account.userId).Int(2, in.type()).Blob(3, in.data()).Run();
}

// Login is exempt from the account check because it is what creates or finds the account. An
// unknown type and a function that returns false give the caller the same result.
bool AnswerMessage(Exchange& x) {
    if (x.in.type() != pb::LOGIN_MSG && !x.account.exists) return false;
    const auto& table = Answerers();
    auto it = table.find(x.in.type());
    return it != table.end() && it->second.answer(x);
}

// An unknown type counts as writing, so the doubtful case takes the write lock, even though
// AnswerMessage then refuses the message.
bool MayWrite(int32_t type) {
    const auto& table = Answerers();
    auto it = table.find(type);
    return it == table.end() || it->second.mayWrite;
}

}  // namespace loopback
