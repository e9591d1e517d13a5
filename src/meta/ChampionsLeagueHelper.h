// The champions league: the competition that opens after the last map level. This helper is
// the one holder of the player's league state: the season status, league id, group and rank,
// the sorted group leaderboard, the league level list and the player's progress through it.
// It keeps all of it in the property stores and turns the back end's replies into changes.
// One instance exists at a time; Reset drops it and the next Instance builds a fresh one
// from the stores.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/StaticState.h"
#include "backend/Command.h"

namespace tamrik {

enum class ClStatusType : int { CLOSED = 0, OPEN = 1, CONNECTED = 2, FINISHED = 3 };

const char* ClStatusName(ClStatusType status);
// The status a stored or received name or number stands for; CLOSED for anything unknown.
ClStatusType ClStatusFromName(const std::string& name);
ClStatusType ClStatusFromNumber(int32_t value);

// The player's position in the league level list and the stars won since the last sync,
// stored as "index:stars".
struct LeagueLevelProgress {
    int Index = 0;
    int Stars = 0;

    std::string ToString() const;
    static LeagueLevelProgress Parse(const std::optional<std::string>& text);
};

struct CLRewardItem {
    int id = 0;      // an inventory item type
    int amount = 0;
    int rank = 0;    // the final rank that earns it
};
struct CLRewardsJson {
    std::vector<CLRewardItem> rewards;
};

class ChampionsLeagueHelper : public std::enable_shared_from_this<ChampionsLeagueHelper> {
public:
    static constexpr const char* KeyId = "ChampionsLeagueId";
    static constexpr const char* KeyMinLevel = "ChampionsMinLevel";
    static constexpr const char* KeyEndTime = "ChampionsLeagueEndTime";
    static constexpr const char* KeyStatus = "ChampionsLeagueStatus";
    static constexpr const char* KeyGroup = "ChampionsLeagueGroup";
    static constexpr const char* KeyLevels = "ChampionsLeagueLevels";
    static constexpr const char* KeyRewards = "ChampionsLeagueRewards";
    static constexpr const char* KeyLevelIndex = "ChampionsLeagueLevelIndex";
    static constexpr const char* KeyRank = "ChampionsLeagueRank";
    // The last map level; the league opens once it is won.
    static constexpr int MaxLevel = 2340;
    // Name of the map's league page, looked for when a status reply may change the map.
    static constexpr const char* LeaguePageName = "ChampionsLeaguePage";

    // The current instance, made from the stores when there is none.
    static ChampionsLeagueHelper* Instance();
    // The current instance without making one (none before the first Instance or after a reset).
    static ChampionsLeagueHelper* Existing() { return s_instance.get(); }
    // Replaces the instance (tests).
    static void SetInstance(std::unique_ptr<ChampionsLeagueHelper> helper);
    static void ResetStatics();

    ChampionsLeagueHelper();
    virtual ~ChampionsLeagueHelper() = default;

    // Ends the league state: clears the season's keys, keeps the result of a ranked season and
    // drops the instance.
    virtual void Reset();

    // Status predicates.
    ClStatusType Status() const { return m_status; }
    bool CanSee() const { return m_status != ClStatusType::CLOSED; }
    bool CanSeeLeaderboard() const { return CanSee(); }
    bool CanSeeButton() const { return m_status == ClStatusType::CONNECTED || m_status == ClStatusType::FINISHED; }
    bool CanPlay() const { return m_status == ClStatusType::CONNECTED; }
    bool IsInChampionsLeague() const { return CanSeeButton(); }
    bool CanJoinChampionsLeague() const;
    bool CanJoin() const { return CanJoinChampionsLeague(); }
    bool CanClaimRewards() const { return m_status == ClStatusType::FINISHED; }
    bool CanSeeResults() const { return CanClaimRewards(); }
    bool CanClaim() const { return CanClaimRewards() && !DidClaim; }
    bool ShouldCheckChampionsLeague() const;

    // The league level to play next.
    int LevelNo() const;
    int Level() const;
    int MoveCount() const;
    int BallCount() const;
    int StageNumber() const;
    std::string StageString() const;
    static std::string GetStageStringWithLevel(int number);
    int TotalStarCountSinceLevelSync() const { return m_progress.Stars; }
    // Seconds left in the season, never below 0.
    int64_t Duration() const;
    // The level list's size (0 before a status reply brought one).
    int LevelCount() const { return static_cast<int>(m_levelIds.size()); }
    const LeagueLevelProgress& Progress() const { return m_progress; }

    int LeagueId() const { return m_leagueId; }
    int MinLevel() const { return m_minLevel; }
    int GroupId() const { return m_groupId; }
    int Rank() const { return m_rank; }
    int CurrentLeagueRank() const { return m_rank; }
    const std::optional<std::vector<pb::ClMember>>& Leaderboard() const { return m_leaderboard; }
    bool ShouldPlayLevelUnlock() const { return m_shouldPlayLevelUnlock; }
    void SetShouldPlayLevelUnlock(bool value) { m_shouldPlayLevelUnlock = value; }
    int MapReloadCount() const { return m_mapReloadCount; }

    bool DidClaim = false;

    // Progress.
    void IncreaseLevelIndex(int stars);
    void LevelSynced();
    bool IsLevelsSynced() const;
    void ResetTotalStarCount() { m_progress.Stars = 0; }
    void LevelStart() { m_shouldPlayLevelUnlock = false; }

    // Back end. The status commands' replies go to this instance.
    std::shared_ptr<Command> CheckStatusCommandOnMapLoad();
    std::shared_ptr<Command> CheckStatusCommandOnTime();
    // The league-progress upload, when the player is in the league and it is not synced.
    std::shared_ptr<Command> SyncLevelCommandIfNeeded() const;
    void UpdateStatusFromBackend(const pb::ClStatusResponseMessage& reply);
    void JoinChampionsLeague(const pb::ClLeaderboard* leaderboard);
    void UpdateLeaderboardFromDialog(const pb::ClLeaderboard* leaderboard);
    std::optional<CLRewardsJson> GetRewards() const;
    void RewardsClaimed();
    void ShouldUpdateMapScene();
    bool ShouldShowRankAfterChampionsLeague();

    // A status reply of either command (onTime: the timed variant).
    void OnStatusReply(bool success, const pb::ClStatusResponseMessage* reply, bool onTime);

private:
    void Load();
    void ParseLevels(const std::string& text);
    void UpdateLeaderboard(const pb::ClLeaderboard* leaderboard, bool applyProgress, bool force);
    void UpdateOwnPosition(bool applyProgress, bool force);
    void StoreProgress(bool synced);
    void DeleteSeasonKeys();
    static engine::Routine ReloadMap(std::shared_ptr<ChampionsLeagueHelper> self);
    std::string UserKey(const char* key) const { return std::string(key) + m_userId; }

    ClStatusType m_status = ClStatusType::CLOSED;
    int m_leagueId = -1;
    int m_minLevel = -1;
    int m_groupId = -1;
    int m_rank = -1;
    int64_t m_endTime = -1;
    std::string m_userId;
    std::optional<std::vector<pb::ClMember>> m_leaderboard;
    bool m_shouldPlayLevelUnlock = false;
    LeagueLevelProgress m_progress;
    std::vector<int> m_levelIds, m_moveCounts, m_ballCounts;
    int m_mapReloadCount = 0;

    // Shared: a reply or a map reload in flight keeps the instance it belongs to alive after a
    // reset dropped it.
    static inline std::shared_ptr<ChampionsLeagueHelper> s_instance;
};

TAMRIK_RESET_STATICS(ChampionsLeagueHelper);

}  // namespace tamrik
