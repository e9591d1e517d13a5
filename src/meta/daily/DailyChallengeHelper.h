// The daily challenge: a one-day task (three-star wins or first-try wins, by weekday) made on
// the device as a timed event that ends at local midnight; won levels add to its progress, and
// its reward waits once the target is reached.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/EndLevelData.h"
#include "app/EventHelpers.h"
#include "app/NotificationCenter.h"
#include "meta/daily/DailyChallengeData.h"

namespace tamrik {

enum class DailyChallengeState : int { None = 0, Playing = 1, Claim = 2 };

struct DailyChallengeConfig {
    DailyChallengeType ChallengeType = DailyChallengeType::None;
    std::vector<int> TargetBySegment;
};

struct DailyChallengeMainConfig {
    int Version = 0;
    std::vector<int> SegmentLevels;
    // By day of week, Sunday 0 .. Saturday 6.
    std::array<std::optional<DailyChallengeConfig>, 7> ConfigMap;
};

class DailyChallengeHelper : public IDailyChallengeHelper {
public:
    static constexpr int UnlockLevel = 23;
    static constexpr int RewardCoins = 50;
    static constexpr int FirstWinLimit = 20;
    static constexpr int64_t LastHalfHour = 1800;
    static constexpr int32_t LocalEventId = -40;
    static constexpr const char* KeyTutorial = "daily_challenge_tutorial";
    static constexpr const char* KeyFirstWinDialog = "daily_challenge_first_win_dialog";

    ~DailyChallengeHelper() override;
    void Init() override;
    void ClearLocalData();
    DailyChallengeState GetState();
    DailyChallengeType GetChallengeType();
    int GetTargetAmount();
    int GetCurrentAmount();
    bool IsPlayable() { return GetState() == DailyChallengeState::Playing; }
    bool IsClaimable() { return GetState() == DailyChallengeState::Claim; }
    bool ShouldShowMapButton() { return GetState() != DailyChallengeState::None; }
    int64_t LeftDuration();
    int GetUnsyncedBalance();

    void OnLevelStarted();
    void OnLevelWon(const EndLevelData& d);
    void OnLevelFailed(const EndLevelData& d);

    // Makes today's challenge when none runs (or it has run out); returns whether it did.
    bool ShouldCreateNewDailyChallenge();
    std::optional<DailyChallengeData> CreateNewChallengeData();
    void UpdateChallengeData(const DailyChallengeData& data);
    // False (logged) when the database refused it; the challenge then stays as stored.
    static bool SaveChallengeData(const std::optional<DailyChallengeData>& data);
    void ClearChallengeData();
    // Marks the challenge claimed; false when that could not be stored.
    bool Claim();

    bool ShouldShowTutorial();
    void SetTutorialShowed();
    // While a map shows, puts the idle tutorial's job on the map's dialog queue.
    void TryToShowTutorial();
    bool ShouldOpenDialogAfterLevel() { return GetState() != DailyChallengeState::None && m_openDialogAfterLevel; }
    void SetDialogAsShownAfterLevel() { m_openDialogAfterLevel = false; }
    bool ShouldShowEgoWarning(LevelProgressType type, int level, int starsReached);
    bool ShouldShowOldLevelWarning() { return GetState() == DailyChallengeState::Playing; }

    bool ShouldPlayMapButtonCollectAnimation = false;
    int LastGainedAmount = 0;
    int LastGainedAmountUncapped = 0;
    int LastWonLevel = 0;
    LevelProgressType LastWonLevelType = LevelProgressType::Default;
    const DailyChallengeMainConfig& MainConfig() const { return m_config; }

private:
    bool IsUnlocked();
    void BuildMainConfig();
    std::optional<DailyChallengeConfig> GetTodayConfig();
    int GetSegmentIndex();
    bool CountsLevel(const EndLevelData& d);
    void CountLevelProgress(const EndLevelData& d, DailyChallengeData& data);
    bool ShouldShowFirstWinDialog(const DailyChallengeData& data);
    bool CreateLocalDailyChallengeEvent();
    void Unsubscribe();

    DailyChallengeMainConfig m_config;
    bool m_built = false;
    bool m_openDialogAfterLevel = false;
    bool m_subscribed = false;
    NotificationCenter::Token m_started{}, m_won{}, m_failed{};
};

}  // namespace tamrik
