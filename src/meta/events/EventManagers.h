// The managers of the star tournament, daily challenge, fortune wheel and treasure hunt: each
// holds the event row it runs and the player's state for it, keeps a copy of its row across a
// logout, and lets the hub drop it only while the player has not joined.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "meta/daily/DailyChallengeData.h"
#include "meta/events/AbstractEventManager.h"
#include "messages.pb.h"

namespace tamrik {

class StatefulEventManager : public AbstractEventManager {
public:
    static constexpr int32_t StatusError = 0;
    static constexpr int32_t StatusOpen = 1;
    static constexpr int32_t StatusJoined = 2;
    static constexpr int32_t StatusClaimed = 3;
    static constexpr int32_t StatusThrottled = 4;
    static constexpr int64_t AnnouncementTime = 10800;
    static constexpr const char* TempPrefix = "Temp";

    int64_t Duration() override;
    void ProcessData(const EventEntity& row) override;
    // Removes the state key.
    void Reset() override;
    // Not joined: reset and agree; joined or claimed: refuse.
    bool TryReset() override;
    // A copy of the row for the next login, or, once claimed, the row removed.
    void ResetAfterLogout() override;

    int32_t Status() const { return m_status; }
    int64_t GroupId() const { return m_groupId; }
    int32_t Rank() const { return m_rank; }
    bool IsThrottled() const { return m_throttled; }
    int32_t MinLevel() const { return m_row ? m_row->MinLevel : 0; }
    int32_t Id() const { return m_row ? m_row->Id.value_or(0) : 0; }
    const std::optional<EventEntity>& Row() const { return m_row; }
    std::string StateKey() const;
    void ThrottledByBackend() { m_throttled = true; }

    // Announcement and info popup flags (star tournament, daily challenge, treasure hunt).
    bool ShouldShowInfoPopup = false;
    bool ShouldShowClaimButton = false;
    bool DidShowInfoPopupAutomatically = false;
    bool ShouldShowAnnouncementPopup();
    virtual void AnnouncementPopupAnimationPlayed();
    void InfoPopupAnimationPlayed() {
        DidShowInfoPopupAutomatically = true;
        ShouldShowInfoPopup = false;
    }

    // Restores the copy the last logout kept of the type's row, for the current user, and lets
    // the hub take it up. Nothing without a copy; a copy that does not read stays.
    static void InsertTempEvents(const std::string& keyName, int32_t type);
    // The row as the copy's JSON, and back.
    static std::string RowToJson(const EventEntity& row);
    static std::optional<EventEntity> RowFromJson(const std::string& text);

protected:
    virtual const char* KeyName() const = 0;
    virtual void AfterProcess() {}
    virtual int32_t AnnouncementLevel();

    std::optional<EventEntity> m_row;
    // Computed when a row is taken over, so that a logout after the player's id was cleared
    // still writes under that player's key.
    std::string m_stateKey;
    int32_t m_status = StatusError;
    int64_t m_groupId = 0;
    int32_t m_rank = 0;
    bool m_throttled = false;
    bool m_isNewEvent = false;
};

class StarTournamentEventManager : public StatefulEventManager {
public:
    static constexpr const char* KeyName_ = "StarTournament";

    struct RewardItem {
        int32_t id = 0;
        int32_t amount = 0;
        int32_t rank = 0;
    };

    // The back end's status answer.
    void UpdateFromBackend(const zorbel::protobuf::message::StStatusResponseMessage& message);
    // Sends the claim; onResult gets the success flag first, then a success marks the claim.
    void ClaimRewards(std::function<void(bool)> onResult);
    void ContinueRewards();
    // The rewards by rank from the row's data; none when the data does not read. Entries whose
    // item type is unknown or whose amount is out of range are left out with a logged error.
    std::optional<std::vector<RewardItem>> GetRewards();
    const std::vector<zorbel::protobuf::message::StMemberInfo>& Leaderboard() const { return m_leaderboard; }
    void PrepareDisplay() {}
    void AnnouncementPopupAnimationPlayed() override;

    int OldLevelStartWarnCounter = 0;
    bool IsInfoDialogShowed = false;

    void MarkClaimed();

protected:
    const char* KeyName() const override { return KeyName_; }
    void AfterProcess() override { ParseState(); }
    int32_t AnnouncementLevel() override;

private:
    void ParseState();
    void PersistState();
    std::vector<zorbel::protobuf::message::StMemberInfo> m_leaderboard;
};

class DailyChallengeEventManager : public StatefulEventManager {
public:
    static constexpr const char* KeyName_ = "DailyChallenge";
    std::optional<DailyChallengeData> ChallengeData;
    std::optional<DailyChallengeData> GetDailyChallengeData();
    // None removes the running row; a record is written into the row's data. False (logged)
    // when the database refused it; the manager then keeps what is stored.
    bool UpdateDailyChallengeData(const std::optional<DailyChallengeData>& data);
    bool RemoveTreasureEvent();

protected:
    const char* KeyName() const override { return KeyName_; }
    void AfterProcess() override { ChallengeData = GetDailyChallengeData(); }
};

// The stage arithmetic the fortune wheel and the treasure hunt share (2340 is the last map
// level, after which levels are played in the legends arena).
class StagedEventManager : public StatefulEventManager {
public:
    int StartStage = -1;
    int TotalLevelCount = 10;
    int CoinReward = 20;
    bool ForceClosed = false;
    bool DidClaim = false;
    bool DidSeeInfoDialog = false;

    int32_t StartLevel() const { return MinLevel(); }
    bool DidJoin() const { return MinLevel() > 0 || StartStage > 0; }
    int GetTargetLevel() const;
    int GetTargetStage() const;
    bool IsTreasureInLegendsArena() const;
};

class TreasureEventManager : public StagedEventManager {
public:
    static constexpr const char* KeyName_ = "MapTreasure";
    void RemoveTreasureEvent();

protected:
    const char* KeyName() const override { return KeyName_; }
};

// The fortune wheel's event state. Its prize table and draw belong to the wheel's own rules,
// which read the row's data through PrizeData.
class FortuneWheelEventManager : public StagedEventManager {
public:
    static constexpr const char* KeyName_ = "FortuneWheel";
    // The row's data text (the wheel's prize list), as stored.
    std::string PrizeData() const { return m_row && m_row->Data ? *m_row->Data : std::string(); }
    // None removes the running row; a text replaces the row's data. False (logged) when the
    // database refused the new data; the row's data then stays as stored.
    bool UpdateFortuneWheelData(const std::optional<std::string>& prizeJson);
    void RemoveFortuneWheelEvent();

    static constexpr int64_t ShowInterval = 86400;
    static constexpr int32_t WheelMinLevel = 20;
    static constexpr const char* KeyLastShow = "KeyLastShowFortuneWheel";
    static constexpr const char* KeyLastSpinByAd = "KeyLastSpinFortuneWheelByAd";
    static constexpr const char* KeyVipSpins = "KeyLastSpinFortuneWheelByWeeklyVipTimes";
    // Makes the local wheel, carrying the rules' built-in prize table, when none runs and the
    // last one was made more than a day ago; returns whether it did.
    static bool ShouldCreatFortuneWheelChallenge();
    static void CreateLocalFortuneWheelEvent(const std::string& prizeTableJson);

protected:
    const char* KeyName() const override { return KeyName_; }
    // Each wheel row taken over starts the wheel's rules with the row's own table.
    void AfterProcess() override;
};

}  // namespace tamrik
