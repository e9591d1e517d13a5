// The star chest: every star newly won on an ordinary or league level goes into the chest
// (the inventory's Stars balance, kept between 0 and 22); at 20 it can be opened, which draws
// and grants a reward table and starts the next chest with the stars beyond 20.
#pragma once

#include <optional>

#include "app/EventHelpers.h"
#include "app/LevelProgressType.h"
#include "app/NotificationCenter.h"
#include "meta/chests/RewardTable.h"
#include "engine/StaticState.h"

namespace tamrik {

struct StarChestDto {
    int StarCount = 0;
    int LevelNo = 0;
    LevelProgressType LevelType = LevelProgressType::Default;
};

class StarChestHelper : public IStarChestHelper {
public:
    static constexpr int StarChestCollectCount = 20;
    static constexpr int StarCap = StarChestCollectCount + 2;

    ~StarChestHelper() override;
    void Init() override;
    void Reset();

    int StarCount();
    bool IsStarChestClaimable() { return StarCount() >= StarChestCollectCount; }
    void ChestSeen() {
        if (IsStarChestClaimable()) ClaimableChestSeen = true;
    }
    bool IsClaimableChestSeen() const { return ClaimableChestSeen; }
    bool ShouldSetNotification() { return NotificationPending && IsStarChestClaimable(); }
    void NotificationHasSet() { NotificationPending = false; }
    void ResetAnimation() { Dto = StarChestDto{}; }
    // The stars of one won level (new minus previous best).
    void HandleNewStarWon(int level, int previousStars, int newStars);
    void AddStars(int stars, int level, LevelProgressType type);
    RewardTable ShuffleRewards();
    void ClaimStarChest(const RewardTable& table);
    // Grants every entry of the table (what a claim grants, without closing the chest).
    static void GrantRewards(const RewardTable& table);

    StarChestDto Dto;
    bool DontShowAnim = false;
    bool IsInitialized = false;
    bool NotificationPending = false;
    bool ClaimableChestSeen = false;

private:
    void SetStarCount(int count);
    void ResetStarCount();
    NotificationCenter::Token m_token{};
    bool m_subscribed = false;
};

// The chest state kept with the back end: the Mirl chest level and the back end's chest value.
class ChestHelper {
public:
    static constexpr int MirlChestInterval = 10;
    static ChestHelper& Instance();
    static void ResetStatics();

    void RemoveUnusedEntries();
    int GetCurrentMirlChestLevel();
    int GetNextMirlChestLevel() { return (GetCurrentMirlChestLevel() / MirlChestInterval) * MirlChestInterval + MirlChestInterval; }
    bool UserHasMirlChest();
    void UpdateLevelMirlChestId();
    bool StarChestAvailable();
    // The server holds the current chest level.
    bool IsMirlChestSynced();
    // The server accepted the chest level `sent`.
    void ChestUploaded(int32_t sent);
    // The back end's chest value (the device takes it over), or the current Mirl chest level
    // when none came; both count as on the server.
    void SyncChestsFromBackend(std::optional<int32_t> chest);
    void Reset();

    // Further reward builders of the chests (coins, then boosters by the highest won level).
    RewardTable GetStarChestRewards();
    RewardTable GetMirlChestRewards();
    RewardTable GetTeamChestRewards();

private:
    ChestHelper();
};

TAMRIK_RESET_STATICS(ChestHelper);

}  // namespace tamrik
