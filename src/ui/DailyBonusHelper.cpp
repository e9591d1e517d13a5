/*
 * Decides whether the daily bonus may be shown, deals its rewards and carries a pick through to
 * the back end's answer. A deal replaces the kept table, and a pick is an index into that table,
 * so both must come from the same deal. WaitForClaim marks the claim record unsynced,
 * ClaimDailyBonusClicked grants and sends the command, and ClaimDailyBonus marks the record synced
 * and takes the next availability. While the record is unsynced, no bonus is offered and
 * availability news is dropped.
 */
#include "ui/DailyBonusHelper.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string>

#include "app/PindleGame.h"
#include "backend/BackendCaller.h"
#include "backend/SalesData.h"
#include "core/DateTimeExtensions.h"
#include "core/LogManager.h"
#include "core/Statistics.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/SimpleSyncPropertiesDAO.h"
#include "data/UserIdHelper.h"
#include "level/WGameSettings.h"

namespace tamrik {

namespace {
std::unique_ptr<DailyBonusHelper>& Holder() {
    static std::unique_ptr<DailyBonusHelper> holder;
    return holder;
}
// The whole text must be a number: "120" gives 120, while "120s", an out-of-range value or a
// missing one gives 0.
int64_t ParseSeconds(const std::optional<std::string>& text) {
    if (!text) return 0;
    int64_t v = 0;
    const char* end = text->data() + text->size();
    auto [p, ec] = std::from_chars(text->data(), end, v);
    return ec == std::errc() && p == end ? v : 0;
}
// Coin value of a booster for the analytics report.
double BoosterValue(InventoryItemType type, int32_t amount) {
    const Package p = SalesData::GetBoosterPackage(type);
    // Multiplying as a double first keeps fractions: 2 items from a pack of 3 costing 100 coins
    // give about 66.7. The zero test avoids dividing by an empty package.
    return p.Count != 0 ? double(amount) * p.CostInCoins / p.Count : 0.0;
}
}  // namespace

DailyBonusHelper& DailyBonusHelper::Instance() {
    if (!Holder()) Holder() = std::make_unique<DailyBonusHelper>();
    return *Holder();
}

// Destroys the instance, so references taken earlier from Instance are dead. The next Instance
// call builds a new one with no availability and no table.
void DailyBonusHelper::ResetStatics() {
    Holder().reset();
}

std::string DailyBonusHelper::ClaimKey() {
    return std::string(kClaimKeyPrefix) + std::to_string(UserIdHelper::Instance().UserId());
}

bool DailyBonusHelper::IsDailyBonusAvailable() {
    // The level test is strict: 25 is not enough, 26 is.
    return LevelHelper::Instance().GetHighestLevelUserWon() > kMinimumWonLevel && m_available &&
           !IsDailyBonusWaitingForClaim();
}

bool DailyBonusHelper::IsDailyBonusWaitingForClaim() {
    return !SimpleSyncPropertiesDAO::Instance().IsKeySynced(ClaimKey());
}

void DailyBonusHelper::InformDailyBonusAvailability(bool available) {
    const bool waiting = IsDailyBonusWaitingForClaim();
    LogManager::Debug(LogTags::DailyBonus, "Daily Bonus availability: {0}, Waiting for old Daily Bonus to claim: {1}",
                      available, waiting);
    // While a claim waits, the old m_available is kept rather than overwritten.
    if (!waiting) m_available = available;
}

// The map's button row asks IsDailyBonusAvailable once a second and shows or closes the daily
// bonus button itself, so a claim's answer reaches it without a push from here.
void DailyBonusHelper::PrepareDailyBonusDisplay() {}

const std::vector<DailyBonusReward>& DailyBonusHelper::GetDailyBonusRewards() {
    std::vector<DailyBonusReward> table{{InventoryItemType::Coins, kCoins}};
    const int inbox = InboxDAO::Instance().GetCount();
    // The doubled limit is compared with the count of the whole inbox, not of lives alone.
    const int lifeLimit = WGameSettings::maxCanRewardLifeInboxCount * (WGameSettings::isMainland ? 2 : 1);
    if (inbox < lifeLimit) table.emplace_back(InventoryItemType::Life, kLives);
    const int won = LevelHelper::Instance().GetHighestLevelUserWon();
    if (!WGameSettings::isMainland) {
        if (won > WGameSettings::BoosterStartBombUnlockLevel) table.emplace_back(InventoryItemType::StartBomb, kBoosterCount);
        if (won > WGameSettings::BoosterStartRocketUnlockLevel)
            table.emplace_back(InventoryItemType::StartRocket, kBoosterCount);
    }
    // These thresholds differ in form: at level 26 the table gets ZorbelBall and ZorbelFire, and
    // ZorbelTwister joins from 30 on. Coins are always present, so the table is never empty.
    if (won > 9) table.emplace_back(InventoryItemType::ZorbelBall, kBoosterCount);
    if (won >= 20) table.emplace_back(InventoryItemType::ZorbelFire, kBoosterCount);
    if (won >= 30) table.emplace_back(InventoryItemType::ZorbelTwister, kBoosterCount);
    // Runs from the last entry down, swapping each with a drawn one; the bound p + 1 shrinks so
    // that placed entries stay put.
    for (int p = int(table.size()) - 1; p >= 0; --p) std::swap(table[size_t(p)], table[size_t(Statistics::Next(p + 1))]);
    // The returned reference is to this member, so the next deal changes what an earlier caller
    // sees.
    m_rewards = std::move(table);
    return m_rewards;
}

DailyBonusReward DailyBonusHelper::PickDailyBonusReward(int index) {
    if (index < 0 || index >= int(m_rewards.size())) return {InventoryItemType::None, 0};
    LogManager::Debug(LogTags::DailyBonus, "Daily Bonus Reward: {0}", InventoryItemTypeName(m_rewards[size_t(index)].first));
    return m_rewards[size_t(index)];
}

void DailyBonusHelper::WaitForClaim() {
    // Refused (logged): the pick still goes on to its claim.
    StoreSyncProperty(ClaimKey(), std::to_string(DateTimeExtensions::NowInTotalSeconds()), 0);
}

void DailyBonusHelper::ClaimDailyBonusClicked(InventoryItemType type, int32_t amount) {
    // The grant comes first and does not depend on the reply to the command sent below.
    GrantReward(type, amount);
    PrepareDailyBonusDisplay();
    BackendCaller::Instance().Send(CommandList{std::make_shared<DailyClaimCommand>()});
    PindleGame::instance().Event("DailyBonusClaim", InventoryItemTypeName(type) + "_" + std::to_string(amount));
}

int64_t DailyBonusHelper::GetClaimDuration() {
    // With no readable record the start counts as 0, and the duration is then the full current
    // time in seconds.
    const int64_t claimed = ParseSeconds(SimpleSyncPropertiesDAO::Instance().FindValueByKey(ClaimKey()));
    const int64_t duration = DateTimeExtensions::NowInTotalSeconds() - claimed;
    LogManager::Debug(LogTags::DailyBonus, "Claim request sent, Claim Time: {0}, Duration: {1}", claimed, duration);
    return duration;
}

void DailyBonusHelper::ClaimDailyBonus(bool available) {
    // Refused (logged): the claim stays waiting and is sent again with the next claim.
    StoreSyncProperty(ClaimKey(), std::to_string(DateTimeExtensions::NowInTotalSeconds()), 1);
    // Must follow the write above: once the record is synced, the new availability is accepted. If
    // the write was refused, the claim still waits and m_available stays as it was.
    InformDailyBonusAvailability(available);
}

void DailyBonusHelper::GrantReward(InventoryItemType type, int32_t amount) {
    PindleGame& plugin = PindleGame::instance();
    InventoryHelper& inventory = InventoryHelper::Instance();
    if (type == InventoryItemType::Coins) {
        plugin.UMBonus(double(amount), 2);
        inventory.AddItemAmount(InventoryItemType::Coins, amount, true);
        // Adds to the delayed amount instead of setting it, so coins from an earlier grant stay
        // counted.
        inventory.SetDelayedCoins(inventory.DelayedCoins() + amount);
        return;
    }
    if (type == InventoryItemType::Life) {
        plugin.UMBonus("Life", amount, double(SalesData::Life.CostInCoins), 2);
        InboxDAO& inbox = InboxDAO::Instance();
        const std::string now = std::to_string(DateTimeExtensions::NowInTotalSeconds());
        for (int i = 0; i < amount; ++i) {
            // One entry per life, with the loop counter appended to the time so that entries of
            // one grant differ: at second 1000, five lives get 10000 to 10004.
            inbox.AddEntry("Daily Bonus", now + std::to_string(i), int64_t(MessageOriginType::FromDailyBonus),
                           InboxDAO::DAILY_BONUS_LIVES_TYPE);
            LogManager::Debug(LogTags::FillInboxAction,
                              "Adding life from daily bonus. Current counts are: Daily:{0} Social:{1}",
                              inbox.GetCountByType(1), inbox.GetCountByType(0));
        }
        return;
    }
    plugin.UMBonus(InventoryItemTypeName(type), amount, BoosterValue(type, amount), 2);
    inventory.AddItemAmount(type, amount, true);
}

}  // namespace tamrik
