// The weekly VIP subscription: whether the player is VIP now, when the current weekly period
// ends, the cooldown of the daily free coins, and the privileges other features read (the
// discounted price of the level-flow offers, the extra spins of each new fortune wheel).
// Times are whole Unix seconds of the device's UTC clock, kept as decimal text in the
// property store.
#pragma once

#include <cstdint>

#include "engine/StaticState.h"

namespace tamrik {

class WeeklyVipHelper {
public:
    static constexpr const char* KEY_WEEKLY_VIP_BUY_TIME = "KeyWeeklyVipBuyTime";
    static constexpr const char* KEY_WEEKLY_VIP_CLAIM_COINS = "KeyWeeklyVipClaimCoins";
    static constexpr int FreeClaimeCoins = 500;
    static constexpr int FreeSpinWheelTimes = 2;
    static constexpr int VipDiscount = 70;
    static constexpr int64_t WeeklyVipDurationTime = 604800;
    static constexpr int64_t WeeklyVipFreeClaimTime = 86400;

    // The state the platform last reported; false until it reports in this run.
    static inline bool SubscriptionActive = false;

    static int64_t Now();
    // Seconds left of the VIP period, never below 0 (a missing or unreadable end counts as 0).
    static int64_t Duration();
    // Seconds until the next daily claim is allowed, never below 0.
    static int64_t ClaimCoinsLeftDuration();
    static bool IsWeeklyVip();
    static bool CanClaimDailyCoins() { return IsWeeklyVip() && ClaimCoinsLeftDuration() <= 0; }
    // The map's VIP button shows from the unlock level on.
    static bool IsMapIconActive();
    // The price a VIP pays in the lives and continue offers.
    static int VipPrice(int price) { return price * VipDiscount / 100; }

    // The platform's report of the subscription. The end is that of the weekly period running
    // since the purchase; a purchase time ahead of the device clock counts as now, so a report
    // never gives more than one period.
    static void SubsItemStateUpdate(bool active, int64_t purchaseTime);
    // A purchase of the subscription in this run: one period from now.
    static void RecordPurchase();
    // The daily coins: granted only while VIP and out of cooldown, then the cooldown starts.
    // Returns the new coin balance, or -1 when nothing was granted.
    static int ClaimDailyCoins();

    static void ResetStatics() { SubscriptionActive = false; }
};

TAMRIK_RESET_STATICS(WeeklyVipHelper);

}  // namespace tamrik
