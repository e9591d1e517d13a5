/*
 * Keeps two moments in the property store, the end of the VIP period and the time of the next coin
 * claim. What is left of each is worked out from the clock on every call, so no timer runs and
 * both survive a restart.
 */
#include "ui/WeeklyVipHelper.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "core/DateTimeExtensions.h"
#include "core/LogManager.h"
#include "core/CoreLinks.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "level/WGameSettings.h"

namespace tamrik {

namespace {
int64_t StoredSeconds(const char* key) {
    const std::optional<std::string> text = CoreLinks::Properties().FindValueByKey(key);
    if (!text || text->empty()) return 0;
    int64_t v = 0;
    const char* end = text->data() + text->size();
    auto [p, ec] = std::from_chars(text->data(), end, v);
    // The whole text must be one number in range; something like "12x" counts as 0, the same as no
    // stored time.
    return ec == std::errc() && p == end ? v : 0;
}
void StoreSeconds(const char* key, int64_t value) {
    CoreLinks::Properties().UpdateOrCreateValueByKey(key, std::to_string(value));
}
}  // namespace

int64_t WeeklyVipHelper::Now() { return DateTimeExtensions::NowInTotalSeconds(); }

int64_t WeeklyVipHelper::Duration() {
    // The value under this key is the end of the period, not the moment of purchase.
    const int64_t end = StoredSeconds(KEY_WEEKLY_VIP_BUY_TIME);
    return end > 0 ? std::max<int64_t>(0, end - Now()) : 0;
}

int64_t WeeklyVipHelper::ClaimCoinsLeftDuration() {
    const int64_t next = StoredSeconds(KEY_WEEKLY_VIP_CLAIM_COINS);
    return next > 0 ? std::max<int64_t>(0, next - Now()) : 0;
}

// Either one is enough: a stored period still running counts even before the platform has reported
// in this run.
bool WeeklyVipHelper::IsWeeklyVip() { return SubscriptionActive || Duration() > 0; }

bool WeeklyVipHelper::IsMapIconActive() {
    return LevelHelper::Instance().GetMaxReachedCoreLevel() >= WGameSettings::WeelyVipUnlockLevel;
}

void WeeklyVipHelper::SubsItemStateUpdate(bool active, int64_t purchaseTime) {
    SubscriptionActive = active;
    const int64_t now = Now();
    if (purchaseTime > now) {
        LogManager::Warning(LogTags::SondryPurchases, "Weekly VIP reported with a purchase time {0} ahead of the clock {1}",
                            purchaseTime, now);
        purchaseTime = now;
    }
    // Steps back to the start of the running week, then adds one week. For a purchase 10 days ago
    // the remainder is 3 days, so the end lies 4 days from now.
    const int64_t end = now - ((now - purchaseTime) % WeeklyVipDurationTime) + WeeklyVipDurationTime;
    StoreSeconds(KEY_WEEKLY_VIP_BUY_TIME, end);
}

// Replaces the stored end, so time left from an earlier period is not added.
void WeeklyVipHelper::RecordPurchase() { StoreSeconds(KEY_WEEKLY_VIP_BUY_TIME, Now() + WeeklyVipDurationTime); }

int WeeklyVipHelper::ClaimDailyCoins() {
    if (!CanClaimDailyCoins()) {
        LogManager::Warning(LogTags::SondryPurchases, "Weekly VIP daily coins asked for while not allowed ({0} s left)",
                            ClaimCoinsLeftDuration());
        return -1;
    }
    // The cooldown is stored first, so a second tap in the same frame finds it running.
    StoreSeconds(KEY_WEEKLY_VIP_CLAIM_COINS, Now() + WeeklyVipFreeClaimTime);
    return InventoryHelper::Instance().AddItemAmount(InventoryItemType::Coins, FreeClaimeCoins, true);
}

}  // namespace tamrik
