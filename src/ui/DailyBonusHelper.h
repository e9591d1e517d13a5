// The daily bonus: whether one is offered (the back end's word, above level 25, and no claim
// still waiting), the shuffled table of rewards the page deals as cards, and the claim record
// "DailyBonus"+user id in the sync-property table (synced 0 while the back end has not
// answered). A claim is granted on the device at once and told to the back end with the
// seconds since it was taken.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backend/SupportCommands.h"
#include "data/InventoryItemType.h"
#include "engine/StaticState.h"

namespace tamrik {

using DailyBonusReward = std::pair<InventoryItemType, int32_t>;

class DailyBonusHelper : public IDailyBonusLink {
public:
    static constexpr int kMinimumWonLevel = 25;
    static constexpr int32_t kCoins = 50;
    static constexpr int32_t kLives = 5;
    static constexpr int32_t kBoosterCount = 1;
    static constexpr const char* kClaimKeyPrefix = "DailyBonus";

    static DailyBonusHelper& Instance();
    static void ResetStatics();

    bool IsDailyBonusAvailable();
    bool IsDailyBonusWaitingForClaim() override;
    void InformDailyBonusAvailability(bool available) override;
    void PrepareDailyBonusDisplay() override;
    // Builds, keeps and returns a new shuffled table.
    const std::vector<DailyBonusReward>& GetDailyBonusRewards();
    const std::vector<DailyBonusReward>& Rewards() const { return m_rewards; }
    // The entry at `index` of the kept table; (None, 0) outside it.
    DailyBonusReward PickDailyBonusReward(int index);
    // The pick is recorded as a claim waiting for the back end.
    void WaitForClaim();
    // Grants the reward, then tells the back end.
    void ClaimDailyBonusClicked(InventoryItemType type, int32_t amount);
    int64_t GetClaimDuration() override;
    void ClaimDailyBonus(bool available) override;
    void Reset() { m_available = false; }

private:
    static std::string ClaimKey();
    void GrantReward(InventoryItemType type, int32_t amount);
    bool m_available = false;
    std::vector<DailyBonusReward> m_rewards;
};

TAMRIK_RESET_STATICS(DailyBonusHelper);

}  // namespace tamrik
