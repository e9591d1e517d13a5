/*
 * Holds the player's champions league state and keeps it in the key stores between runs.
 * Instance() builds and loads the singleton on first use; status replies, a join, won levels and a
 * claim then change it in memory and in the stores. Progress is an index into the level list plus
 * the stars not yet uploaded: a win marks it unsynced, the upload command carries it and
 * LevelSynced clears the stars. Reset ends a season and drops the singleton, so code should fetch
 * Instance() again instead of keeping the pointer.
 */
#include "meta/ChampionsLeagueHelper.h"
#include "meta/events/RewardCheck.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/SceneManager.h"
#include "backend/LifeHackHelper.h"
#include "core/DateTimeExtensions.h"
#include "core/LogManager.h"
#include "core/Task.h"
#include "core/WLocalization.h"
#include "data/DataText.h"
#include "data/DatabaseManager.h"
#include "data/LevelHelper.h"
#include "data/OnceDAO.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/SimpleSyncPropertiesDAO.h"
#include "data/UserIdHelper.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "map/MapManager.h"
#include "meta/ChampionsLeagueCommands.h"

namespace tamrik {

namespace {

SimpleDbPropertyDao& Simple() { return SimpleDbPropertyDao::Instance(); }
SimpleSyncPropertiesDAO& Sync() { return SimpleSyncPropertiesDAO::Instance(); }

// A store that cannot be read or written is logged; the league goes on with what it has.
template <typename Fn>
void Guarded(const char* what, Fn&& fn) {
    // A throw leaves in place whatever fn had already assigned and skips the rest of it, so the
    // order of steps inside fn matters.
    try {
        fn();
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::ChampionsLeague, "The league could not {0}: {1}", what, e.what());
    }
}

// Takes the fallback both for a missing key and for text that is not a number.
int StoredInt(const char* key, int fallback) {
    return ParseInt32(Simple().FindValueByKey(key)).value_or(fallback);
}

int HighestWon() { return LevelHelper::Instance().GetHighestLevelUserWon(); }

}  // namespace

// These names are also the stored form of the status, read back by ClStatusFromName: changing one
// would make seasons already stored load as CLOSED.
const char* ClStatusName(ClStatusType status) {
    switch (status) {
        case ClStatusType::OPEN: return "OPEN";
        case ClStatusType::CONNECTED: return "CONNECTED";
        case ClStatusType::FINISHED: return "FINISHED";
        case ClStatusType::CLOSED: break;
    }
    return "CLOSED";
}

// Any text other than the three exact names, empty or in another case, gives CLOSED, so the loop
// need not list it.
ClStatusType ClStatusFromName(const std::string& name) {
    for (ClStatusType s : {ClStatusType::OPEN, ClStatusType::CONNECTED, ClStatusType::FINISHED})
        if (name == ClStatusName(s)) return s;
    return ClStatusType::CLOSED;
}

ClStatusType ClStatusFromNumber(int32_t value) {
    // The cast relies on the enum having the same numbers as the server's status; the range check
    // keeps a number outside 0 to 3 from becoming an invalid enum value.
    if (value >= 0 && value <= 3) return static_cast<ClStatusType>(value);
    LogManager::Warning(LogTags::ChampionsLeague, "Unknown league status {0}; read as CLOSED", value);
    return ClStatusType::CLOSED;
}

// ---- Progress text --------------------------------------------------------------------------

std::string LeagueLevelProgress::ToString() const { return std::to_string(Index) + ":" + std::to_string(Stars); }

// Reads what ToString writes: 7:3 gives index 7 and 3 stars. A lone 7 sets just the index, a part
// that is not a number counts as 0, and text with more than one colon leaves the defaults.
LeagueLevelProgress LeagueLevelProgress::Parse(const std::optional<std::string>& text) {
    LeagueLevelProgress p;
    if (!text || text->empty()) return p;
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text->find(':', start);
        parts.push_back(text->substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    if (parts.size() == 2) {
        p.Index = ParseInt32(parts[0]).value_or(0);
        p.Stars = ParseInt32(parts[1]).value_or(0);
    } else if (parts.size() == 1) {
        p.Index = ParseInt32(parts[0]).value_or(0);
    }
    return p;
}

// ---- Lifetime -------------------------------------------------------------------------------

ChampionsLeagueHelper* ChampionsLeagueHelper::Instance() {
    // Load runs after the instance is in place and outside the constructor. The object must be
    // owned by a shared_ptr, because replies and the map reload hold it through shared_from_this.
    if (!s_instance) {
        s_instance = std::make_shared<ChampionsLeagueHelper>();
        s_instance->Load();
    }
    return s_instance.get();
}

// Takes the helper as it is, without calling Load. Turning the unique_ptr into a shared_ptr also
// makes shared_from_this work; passing null makes the next Instance() build a new one.
void ChampionsLeagueHelper::SetInstance(std::unique_ptr<ChampionsLeagueHelper> helper) { s_instance = std::move(helper); }

void ChampionsLeagueHelper::ResetStatics() { s_instance.reset(); }

ChampionsLeagueHelper::ChampionsLeagueHelper() {
    // Kept as text because the leaderboard's member ids are compared with it as strings.
    Guarded("read the user id", [&] { m_userId = std::to_string(UserIdHelper::Instance().UserId()); });
}

void ChampionsLeagueHelper::Load() {
    // One guard covers all the reads, so a failure partway leaves the later fields at their
    // initial values.
    Guarded("load its state", [&] {
        m_endTime = ParseInt64(Simple().FindValueByKey(KeyEndTime)).value_or(-1);
        m_leagueId = StoredInt(KeyId, -1);
        m_minLevel = StoredInt(KeyMinLevel, -1);
        const int group = StoredInt(KeyGroup, -1);
        // A running season's group comes first; without a positive one, the group Reset kept under
        // the user's own key is used, so a finished season's result can still be shown. The rank
        // below follows the same rule.
        m_groupId = group > 0 ? group : ParseInt32(Simple().FindValueByKey(UserKey(KeyGroup))).value_or(-1);
        m_status = ClStatusFromName(Simple().FindValueByKey(KeyStatus).value_or("CLOSED"));
        const int rank = OnceDAO::Instance().FindValueByKey(KeyRank);
        m_rank = rank > 0 ? rank : ParseInt32(Simple().FindValueByKey(UserKey(KeyRank))).value_or(-1);
        m_progress = LeagueLevelProgress::Parse(Sync().FindValueByKey(KeyLevelIndex));
        if (const auto levels = Simple().FindValueByKey(KeyLevels)) ParseLevels(levels->c_str());
    });
}

// KeyRewards is left out on purpose of these deletions: Reset decides whether the rewards go,
// since a kept result still needs them.
void ChampionsLeagueHelper::DeleteSeasonKeys() {
    for (const char* key : {KeyId, KeyMinLevel, KeyEndTime, KeyStatus, KeyGroup, KeyLevels}) Simple().DeleteByKey(key);
    Sync().DeleteByKey(KeyLevelIndex);
}

void ChampionsLeagueHelper::Reset() {
    // All or nothing: the season's keys go only together with the kept result being stored.
    Guarded("reset", [&] {
        // Without Commit the changes are not kept, so a throw in between leaves the old season
        // stored.
        DbTransaction tx;
        DeleteSeasonKeys();
        // Only a result with both a group and a rank is worth keeping; otherwise the stored
        // rewards have nothing to belong to and are deleted.
        if (m_groupId > 0 && m_rank > 0) {
            Simple().UpdateOrCreateValueByKey(UserKey(KeyGroup), std::to_string(m_groupId));
            Simple().UpdateOrCreateValueByKey(UserKey(KeyRank), std::to_string(m_rank));
        } else {
            Simple().DeleteByKey(KeyRewards);
        }
        tx.Commit();
    });
    // The fields are not cleared; the next Instance() loads a new helper instead. This may release
    // the last owner and destroy this object, so callers that go on afterwards must hold a
    // shared_ptr, as OnStatusReply and RewardsClaimed do.
    if (s_instance.get() == this) s_instance.reset();
}

// ---- Predicates and level queries -----------------------------------------------------------

bool ChampionsLeagueHelper::CanJoinChampionsLeague() const {
    return m_status == ClStatusType::OPEN && HighestWon() >= MaxLevel;
}

bool ChampionsLeagueHelper::ShouldCheckChampionsLeague() const { return HighestWon() >= 100; }

// One-based: index 4 is level number 5, and an index below 0 counts as the first level.
int ChampionsLeagueHelper::LevelNo() const { return m_progress.Index < 0 ? 1 : m_progress.Index + 1; }

namespace {
// The list repeats once it is played through: with 3 values, index 7 gives entry 7 % 3 = 1. The
// check for an empty list also avoids a modulo by zero; it and a negative index give 1.
int AtIndex(const std::vector<int>& values, int index) {
    if (values.empty() || index < 0) return 1;
    return values[static_cast<size_t>(index) % values.size()];
}
}  // namespace

// The three lists are parallel, so one index picks the id, moves and balls of the same level.
int ChampionsLeagueHelper::Level() const { return AtIndex(m_levelIds, m_progress.Index); }
int ChampionsLeagueHelper::MoveCount() const { return AtIndex(m_moveCounts, m_progress.Index); }
int ChampionsLeagueHelper::BallCount() const { return AtIndex(m_ballCounts, m_progress.Index); }

// Counts full rounds through the list: with 20 levels, index 45 gives 45 / 20 = 2.
int ChampionsLeagueHelper::StageNumber() const {
    if (m_levelIds.empty()) return 0;
    return m_progress.Index / static_cast<int>(m_levelIds.size());
}

// Built from the level number, not from StageNumber(): at index 4 the text ends in 5.
std::string ChampionsLeagueHelper::StageString() const { return GetStageStringWithLevel(LevelNo()); }

std::string ChampionsLeagueHelper::GetStageStringWithLevel(int number) {
    return WLocalization::Get("Stage") + std::to_string(number);
}

int64_t ChampionsLeagueHelper::Duration() const {
    // Seconds left, never below 0; an end time that was never set (-1) also gives 0.
    return std::max<int64_t>(m_endTime - DateTimeExtensions::NowInTotalSeconds(), 0);
}

// The list is "level,moves,balls" entries joined by "#". An entry without three whole numbers,
// or naming no level, cannot be played and is left out.
void ChampionsLeagueHelper::ParseLevels(const std::string& text) {
    // Empty text keeps the lists already held instead of clearing them.
    if (text.empty()) return;
    std::vector<int> ids, moves, balls;
    size_t start = 0;
    // The bound includes the end of the text, so a trailing # yields one more, empty entry, which
    // is logged and left out. After the last entry start is size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('#', start);
        if (end == std::string::npos) end = text.size();
        const std::string entry = text.substr(start, end - start);
        std::vector<std::optional<int32_t>> fields;
        size_t f = 0;
        // Stops after three fields, so 12,30,5,9 is read as level 12 with 30 moves and 5 balls.
        while (fields.size() < 3) {
            const size_t comma = entry.find(',', f);
            fields.push_back(ParseInt32(entry.substr(f, comma == std::string::npos ? std::string::npos : comma - f)));
            if (comma == std::string::npos) break;
            f = comma + 1;
        }
        if (fields.size() == 3 && fields[0] && fields[1] && fields[2] && *fields[0] > 0) {
            ids.push_back(*fields[0]);
            moves.push_back(*fields[1]);
            balls.push_back(*fields[2]);
        } else {
            LogManager::Warning(LogTags::ChampionsLeague, "League level entry \"{0}\" is not level,moves,balls; left out",
                                entry);
        }
        start = end + 1;
    }
    // Replaced together once the whole text is read, which keeps the three lists equally long. If
    // no entry was usable they end up empty, and Level(), MoveCount() and BallCount() return 1.
    m_levelIds = std::move(ids);
    m_moveCounts = std::move(moves);
    m_ballCounts = std::move(balls);
}

// ---- Progress -------------------------------------------------------------------------------

void ChampionsLeagueHelper::StoreProgress(bool synced) {
    // The last argument is the sync mark that IsLevelsSynced reads back: 0 means an upload is
    // still due.
    Guarded("store its progress",
            [&] { Sync().UpdateOrCreateValueByKey(KeyLevelIndex, m_progress.ToString(), synced ? 1 : 0); });
}

// Stars add up until an upload succeeds: wins with 3 and 2 stars leave 5, which go out in one
// command.
void ChampionsLeagueHelper::IncreaseLevelIndex(int stars) {
    m_shouldPlayLevelUnlock = true;
    m_progress.Index += 1;
    m_progress.Stars += stars;
    StoreProgress(false);
}

void ChampionsLeagueHelper::LevelSynced() {
    // The index stays, as only the stars are counted from one upload to the next. Storing with the
    // synced mark stops SyncLevelCommandIfNeeded from sending again.
    m_progress.Stars = 0;
    StoreProgress(true);
}

bool ChampionsLeagueHelper::IsLevelsSynced() const {
    // Starts as true, so a store that cannot be read counts as synced and causes no upload.
    bool synced = true;
    Guarded("read its sync state", [&] { synced = Sync().IsKeySynced(KeyLevelIndex); });
    return synced;
}

// ---- Back end -------------------------------------------------------------------------------

std::shared_ptr<Command> ChampionsLeagueHelper::CheckStatusCommandOnMapLoad() {
    // The callback owns the helper, so a late reply still finds it even if a reset has dropped the
    // singleton.
    std::shared_ptr<ChampionsLeagueHelper> self = shared_from_this();
    return std::make_shared<CLGetStatusCommand>(
        [self](bool success, const pb::ClStatusResponseMessage* reply) { self->OnStatusReply(success, reply, false); });
}

// Differs from the map-load check in one point: a season found closed does not reload the map.
std::shared_ptr<Command> ChampionsLeagueHelper::CheckStatusCommandOnTime() {
    std::shared_ptr<ChampionsLeagueHelper> self = shared_from_this();
    return std::make_shared<CLGetStatusCommand>(
        [self](bool success, const pb::ClStatusResponseMessage* reply) { self->OnStatusReply(success, reply, true); });
}

std::shared_ptr<Command> ChampionsLeagueHelper::SyncLevelCommandIfNeeded() const {
    // Null means there is nothing to send, so callers must test the result.
    if (!IsInChampionsLeague() || IsLevelsSynced()) return nullptr;
    return std::make_shared<CLSyncLevelCommand>(LevelNo(), Level(), TotalStarCountSinceLevelSync(), m_leagueId);
}

void ChampionsLeagueHelper::OnStatusReply(bool success, const pb::ClStatusResponseMessage* reply, bool onTime) {
    // A failed check changes nothing; the league goes on with the state it had.
    if (!success || !reply) return;
    // Keeps this instance for the map check below, also once the reset has dropped it.
    std::shared_ptr<ChampionsLeagueHelper> self = shared_from_this();
    const ClStatusType status = ClStatusFromNumber(reply->status());
    if (status == ClStatusType::CLOSED) Reset();
    else UpdateStatusFromBackend(*reply);
    if (SceneManager::CurrentSceneName() != SceneName::Map) return;
    const bool pageShown = engine::GameObject::Find(LeaguePageName) != nullptr;
    // The map is reloaded when it does not match the season: open but without the league page, or
    // closed with the page still shown. In the second case only the map-load check may do it.
    if (status == ClStatusType::OPEN && !pageShown) ShouldUpdateMapScene();
    else if (!onTime && status == ClStatusType::CLOSED && pageShown) ShouldUpdateMapScene();
}

void ChampionsLeagueHelper::UpdateStatusFromBackend(const pb::ClStatusResponseMessage& reply) {
    // The server sends the seconds left, kept here as a point in time: at 1000 with 600 left the
    // end is 1600, and at 1200 Duration() gives 400.
    m_endTime = DateTimeExtensions::NowInTotalSeconds() + reply.duration();
    // Saved before the new id overwrites it, because the comparison at the end tells whether this
    // is another season.
    const int oldId = m_leagueId;
    m_leagueId = reply.clid();
    m_minLevel = reply.minlevel();
    m_status = ClStatusFromNumber(reply.status());
    Guarded("store the status", [&] {
        DbTransaction tx;  // one season's fields, never half of them
        Simple().UpdateOrCreateValueByKey(KeyEndTime, std::to_string(m_endTime));
        Simple().UpdateOrCreateValueByKey(KeyId, std::to_string(m_leagueId));
        Simple().UpdateOrCreateValueByKey(KeyMinLevel, std::to_string(m_minLevel));
        Simple().UpdateOrCreateValueByKey(KeyStatus, ClStatusName(m_status));
        Simple().UpdateOrCreateValueByKey(KeyRewards, reply.rewards());
        Simple().UpdateOrCreateValueByKey(KeyLevels, reply.levels());
        tx.Commit();
    });
    // Done outside the guard, so the levels in memory follow the reply even when storing failed.
    ParseLevels(reply.levels());
    // A changed league id forces the server's progress over the local one, even if that is lower,
    // since the old index belongs to another season.
    UpdateLeaderboard(reply.has_leaderboard() ? &reply.leaderboard() : nullptr, true, m_leagueId != oldId);
}

namespace {
// Highest score first, and among equal scores the one who entered earlier: 5 (date 20), 7, 5 (date
// 10) becomes 7, 5 (10), 5 (20). The stable sort keeps the server's order where both are equal.
std::vector<pb::ClMember> Sorted(const pb::ClLeaderboard& board) {
    std::vector<pb::ClMember> members(board.members().begin(), board.members().end());
    std::stable_sort(members.begin(), members.end(), [](const pb::ClMember& a, const pb::ClMember& b) {
        if (a.score() != b.score()) return a.score() > b.score();
        return a.enterdate() < b.enterdate();
    });
    return members;
}
}  // namespace

void ChampionsLeagueHelper::UpdateLeaderboard(const pb::ClLeaderboard* leaderboard, bool applyProgress, bool force) {
    if (!leaderboard) return;
    m_groupId = leaderboard->groupid();
    Guarded("store the group", [&] { Simple().UpdateOrCreateValueByKey(KeyGroup, std::to_string(m_groupId)); });
    // The group is stored even for a board without members, but the members and rank already held
    // stay.
    if (leaderboard->members_size() == 0) return;
    m_leaderboard = Sorted(*leaderboard);
    UpdateOwnPosition(applyProgress, force);
}

// Refreshes the members and the rank only; the group id and the level progress are left alone.
void ChampionsLeagueHelper::UpdateLeaderboardFromDialog(const pb::ClLeaderboard* leaderboard) {
    if (!leaderboard || leaderboard->members_size() == 0) return;
    m_leaderboard = Sorted(*leaderboard);
    UpdateOwnPosition(false, false);
}

// Finds the user in the sorted members. Standing third with a score of 8 gives rank 3 and server
// index 7: a local index of 5 is raised to 7, while 9 stays unless the update is forced or
// IsHacked() holds.
void ChampionsLeagueHelper::UpdateOwnPosition(bool applyProgress, bool force) {
    int serverIndex = 0;
    if (m_leaderboard) {
        int position = 0;
        for (const pb::ClMember& m : *m_leaderboard) {
            ++position;
            if (m.id() != m_userId) continue;
            serverIndex = m.score() - 1;
            // Writes the rank only when it changed, sparing the store on repeated refreshes.
            if (position != m_rank) {
                m_rank = position;
                Guarded("store the rank", [&] { OnceDAO::Instance().UpdateOrCreateValueByKey(KeyRank, position); });
            }
            break;
        }
    }
    // A user not on the board leaves serverIndex at 0, so a forced update then starts the progress
    // at 0.
    if (applyProgress && (force || m_progress.Index < serverIndex || LifeHackHelper::IsHacked())) {
        m_progress.Index = serverIndex;
        m_progress.Stars = 0;
        // Stored as synced, since the value came from the server and needs no upload.
        StoreProgress(true);
    }
}

void ChampionsLeagueHelper::JoinChampionsLeague(const pb::ClLeaderboard* leaderboard) {
    // Positions start at 1, so a rank of 0 makes the new position count as changed and be stored,
    // even if it equals the previous season's.
    m_rank = 0;
    m_leagueId = 0;
    m_groupId = 0;
    m_progress = LeagueLevelProgress();
    Guarded("join", [&] {
        DeleteSeasonKeys();
        Simple().DeleteByKey(UserKey(KeyRank));
        Simple().DeleteByKey(UserKey(KeyGroup));
    });
    // The status is stored after the deletion because DeleteSeasonKeys removes its key too.
    m_status = ClStatusType::CONNECTED;
    Guarded("store the status", [&] { Simple().UpdateOrCreateValueByKey(KeyStatus, ClStatusName(m_status)); });
    UpdateLeaderboard(leaderboard, true, false);
}

// Gives nothing when no rewards are stored or the text cannot be read. A missing field in one item
// fails the whole list, while an item that IsGrantableItem refuses is skipped alone.
std::optional<CLRewardsJson> ChampionsLeagueHelper::GetRewards() const {
    std::optional<std::string> text;
    Guarded("read the rewards", [&] { text = Simple().FindValueByKey(KeyRewards); });
    if (!text) return std::nullopt;
    try {
        const nlohmann::json doc = nlohmann::json::parse(*text);
        CLRewardsJson out;
        for (const nlohmann::json& item : doc.at("rewards")) {
            CLRewardItem r;
            r.id = item.at("id").get<int>();
            r.amount = item.at("amount").get<int>();
            r.rank = item.at("rank").get<int>();
            if (!IsGrantableItem(r.id, r.amount)) {
                LogManager::Error(LogTags::ChampionsLeague, "League reward refused: item {0} amount {1}", r.id, r.amount);
                continue;
            }
            out.rewards.push_back(r);
        }
        return out;
    } catch (const std::exception& e) {
        LogManager::Warning(LogTags::ChampionsLeague, "Error parsing Error:{0} Stack:{1}", e.what(), "");
        return std::nullopt;
    }
}

void ChampionsLeagueHelper::RewardsClaimed() {
    // Reset can drop the singleton's ownership, and the map check after it still uses this object.
    std::shared_ptr<ChampionsLeagueHelper> self = shared_from_this();
    DidClaim = true;
    Reset();
    ShouldUpdateMapScene();
}

// Takes the shared_ptr by value so the coroutine's frame owns the helper during the wait.
engine::Routine ChampionsLeagueHelper::ReloadMap(std::shared_ptr<ChampionsLeagueHelper> self) {
    LogManager::Debug(LogTags::GAME_PLATFORM, " WaitGameStarter");
    co_yield engine::WaitSeconds(3.0);
    // Checked again after the wait, as the player may have left the map or another reload may have
    // run in those 3 seconds.
    if (SceneManager::CurrentSceneName() != SceneName::Map || self->m_mapReloadCount > 2) co_return;
    ++self->m_mapReloadCount;
    SceneManager::LoadLevel(SceneName::Map);
    MapManager::GamePlaySceneShown = false;
    MapManager::MapSceneShown = false;
}

void ChampionsLeagueHelper::ShouldUpdateMapScene() {
    // Needs a player at most 5 levels short of MaxLevel. Counts 0, 1 and 2 pass, so one helper
    // instance reloads the map at most three times.
    if (HighestWon() < MaxLevel - 5 || m_mapReloadCount > 2) return;
    Task(ReloadMap(shared_from_this()), true, LifeTime::App);
}

// More than a query: when there is no result to show or the player is below MaxLevel, it deletes
// the kept rank and group, so a later Load no longer finds them.
bool ChampionsLeagueHelper::ShouldShowRankAfterChampionsLeague() {
    if (m_rank > 0 && m_groupId > 0 && HighestWon() >= MaxLevel) return true;
    Guarded("clear the kept result", [&] {
        Simple().DeleteByKey(UserKey(KeyRank));
        Simple().DeleteByKey(UserKey(KeyGroup));
    });
    return false;
}

}  // namespace tamrik
