// The meta features' rules: the weekly VIP periods and daily coins, when the game asks for a
// rating, and the daily bonus's availability, table and claim record.
#include <algorithm>
#include <map>

#include "DialogTest.h"
#include "core/CoreLinks.h"
#include "data/DatabaseManager.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/SimpleSyncPropertiesDAO.h"
#include "data/UserIdHelper.h"
#include "engine/WallClock.h"
#include "level/WGameSettings.h"
#include "ui/DailyBonusHelper.h"
#include "ui/RateUsLogicHelper.h"
#include "ui/WeeklyVipHelper.h"

namespace dialogs_test {

namespace {
// Drives the rule helpers directly, without opening a dialog, and checks what they answer as
// stored properties, the clock or a flag change. Within a test the steps build on each other,
// because the helpers remember earlier calls. Time moves by WallClock::Advance instead of by
// waiting, and the VIP and edition flags are set back before their tests end.
constexpr int64_t kDay = 86400;
// Integer division drops the fraction, so a time of 5,999,999 microseconds counts as second 5.
// Purchase times are passed and stored in these whole seconds.
int64_t NowSeconds() { return engine::WallClock::UtcNowMicros() / 1000000; }
void WinLevelsUpTo(int level) {
    for (int l = 1; l <= level; ++l) LevelHelper::Instance().SaveOrUpdateLevel(l, 1000, 1);
}
void SetOnline(bool on) {
    engine::Application::setInternetReachability(on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : engine::NetworkReachability::NotReachable);
}
}  // namespace

// The player database is open from the start, as the loading screen opens it.
class MetaRulesTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        DatabaseManager::Instance();
    }
};

TEST_F(MetaRulesTest, VipReportsEndAtTheCurrentWeeklyPeriodAndNeverMoreThanAWeekAhead) {
    struct Case {
        int64_t purchaseAgo;
        int64_t expectedLeft;
    };
    // Periods of seven days run on from the purchase. Bought 10 days ago, the second period is 3
    // days old and has 4 left; at exactly 14 days a new full period has begun. A purchase 3 days
    // in the future would reach 10 days ahead, but is held to 7.
    for (const Case c : {Case{10 * kDay, 4 * kDay}, Case{14 * kDay, 7 * kDay}, Case{0, 7 * kDay},
                         Case{-3 * kDay, 7 * kDay} /* a purchase time ahead of the clock */}) {
        WeeklyVipHelper::SubsItemStateUpdate(false, NowSeconds() - c.purchaseAgo);
        EXPECT_EQ(WeeklyVipHelper::Duration(), c.expectedLeft) << "bought " << c.purchaseAgo << " s ago";
        EXPECT_TRUE(WeeklyVipHelper::IsWeeklyVip());
    }
    // The platform's word counts even when the stored end has passed.
    CoreLinks::Properties().UpdateOrCreateValueByKey(WeeklyVipHelper::KEY_WEEKLY_VIP_BUY_TIME,
                                                       std::to_string(NowSeconds() - 10));
    // The value under this key works as the end of the period, whatever the key is called: ten
    // seconds ago means lapsed, while a purchase made ten seconds ago would still have almost a
    // week to run.
    EXPECT_FALSE(WeeklyVipHelper::IsWeeklyVip());
    WeeklyVipHelper::SubscriptionActive = true;
    EXPECT_TRUE(WeeklyVipHelper::IsWeeklyVip());
    // The flag is static and overrides the stored end, so it must be off again or the unreadable
    // value below would still read as VIP.
    WeeklyVipHelper::SubscriptionActive = false;
    CoreLinks::Properties().UpdateOrCreateValueByKey(WeeklyVipHelper::KEY_WEEKLY_VIP_BUY_TIME, "garbage");
    EXPECT_EQ(WeeklyVipHelper::Duration(), 0);
    EXPECT_FALSE(WeeklyVipHelper::IsWeeklyVip());
}

TEST_F(MetaRulesTest, VipDailyCoinsAreGrantedOnceADay) {
    WeeklyVipHelper::RecordPurchase();
    const int before = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
    // The return value is the new coin balance, not the amount granted; -1 is the answer when
    // nothing may be claimed.
    EXPECT_EQ(WeeklyVipHelper::ClaimDailyCoins(), before + 500);
    EXPECT_EQ(WeeklyVipHelper::ClaimDailyCoins(), -1) << "a second tap grants nothing";
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins), before + 500);
    EXPECT_EQ(WeeklyVipHelper::ClaimCoinsLeftDuration(), kDay);
    // Advance takes microseconds. This stops at 86,399 s, one second short of the full day, and
    // the next step completes it, so both sides of the limit are checked.
    engine::WallClock::Advance((kDay - 1) * 1000000LL);
    EXPECT_FALSE(WeeklyVipHelper::CanClaimDailyCoins());
    engine::WallClock::Advance(1000000LL);
    EXPECT_TRUE(WeeklyVipHelper::CanClaimDailyCoins());
    EXPECT_EQ(WeeklyVipHelper::VipPrice(100), 70);
}

TEST_F(MetaRulesTest, RateUsIsAskedAtItsLevelsUntilTwoOksOrFiveCancels) {
    SetOnline(true);
    EXPECT_TRUE(RateUsLogicHelper::ShouldDisplay(9));
    EXPECT_FALSE(RateUsLogicHelper::ShouldDisplay(10));
    EXPECT_TRUE(RateUsLogicHelper::ShouldDisplay(1593));
    EXPECT_FALSE(RateUsLogicHelper::ShouldDisplay(1594));
    RateUsLogicHelper::RateUsConfirm();
    EXPECT_TRUE(RateUsLogicHelper::ShouldDisplay(28)) << "asked again after one OK";
    RateUsLogicHelper::RateUsConfirm();
    EXPECT_FALSE(RateUsLogicHelper::ShouldDisplay(28)) << "never after two";

    // Clears the two OKs, which alone would block the question, so that the cancel limit can be
    // tested by itself.
    CoreLinks::Properties().RemoveKey(RateUsLogicHelper::KeyConfirmed);
    for (int i = 0; i < 4; ++i) RateUsLogicHelper::RateUsCancel();
    RateUsLogicHelper::RateUsConfirm();
    EXPECT_TRUE(RateUsLogicHelper::ShouldDisplay(52)) << "four cancels and one OK";
    RateUsLogicHelper::RateUsCancel();
    EXPECT_EQ(RateUsLogicHelper::CancelCount(), 5);
    EXPECT_FALSE(RateUsLogicHelper::ShouldDisplay(52));

    CoreLinks::Properties().UpdateOrCreateValueByKey(RateUsLogicHelper::KeyCancelCount, "x");
    EXPECT_EQ(RateUsLogicHelper::CancelCount(), 0) << "unreadable counts as 0";
    SetOnline(false);
    // Level 9 qualifies, the cancels read as 0 and only one OK is stored, so the lost connection
    // is the one thing left that can refuse here.
    EXPECT_FALSE(RateUsLogicHelper::ShouldDisplay(9));
    EXPECT_EQ(RateUsLogicHelper::ConfirmedCount(), 1) << "no counter changes offline";
    SetOnline(true);
}

TEST_F(MetaRulesTest, DailyBonusIsOfferedAboveLevel25WhenTheServerSaysSoAndNoClaimWaits) {
    DailyBonusHelper& bonus = DailyBonusHelper::Instance();
    WinLevelsUpTo(25);
    bonus.InformDailyBonusAvailability(true);
    EXPECT_FALSE(bonus.IsDailyBonusAvailable()) << "level 25";
    // The availability reported above is remembered: passing the level limit is enough, without a
    // second report.
    LevelHelper::Instance().SaveOrUpdateLevel(26, 1000, 1);
    EXPECT_TRUE(bonus.IsDailyBonusAvailable()) << "level 26";

    bonus.WaitForClaim();
    EXPECT_TRUE(bonus.IsDailyBonusWaitingForClaim());
    // Level and availability still qualify, so it is the waiting claim that hides the offer and
    // prevents a second pick.
    EXPECT_FALSE(bonus.IsDailyBonusAvailable());
    bonus.InformDailyBonusAvailability(false);
    bonus.ClaimDailyBonus(false);  // the back end's answer: claimed, none until tomorrow
    EXPECT_FALSE(bonus.IsDailyBonusWaitingForClaim());
    EXPECT_FALSE(bonus.IsDailyBonusAvailable());
}

TEST_F(MetaRulesTest, DailyBonusTableFollowsLevelInboxAndEdition) {
    DailyBonusHelper& bonus = DailyBonusHelper::Instance();
    WinLevelsUpTo(15);
    // Collecting into a map keyed by type makes the comparisons independent of the shuffled order.
    auto table = [&] {
        std::map<InventoryItemType, int> m;
        for (auto [type, amount] : bonus.GetDailyBonusRewards()) m[type] = amount;
        return m;
    };
    for (int i = 0; i < 3; ++i) InboxDAO::Instance().AddEntry("x", "m" + std::to_string(i), 0, 1);
    const std::map<InventoryItemType, int> expected{{InventoryItemType::Coins, 50},     {InventoryItemType::Life, 5},
                                                    {InventoryItemType::StartBomb, 1},  {InventoryItemType::StartRocket, 1},
                                                    {InventoryItemType::ZorbelBall, 1}};
    EXPECT_EQ(table(), expected);
    for (int i = 3; i < 6; ++i) InboxDAO::Instance().AddEntry("x", "m" + std::to_string(i), 0, 1);
    EXPECT_EQ(table().count(InventoryItemType::Life), 0u) << "six inbox entries: no lives";

    WGameSettings::isMainland = true;
    // The same six entries that removed the lives above are still below this edition's limit; the
    // six added next bring the inbox to twelve, where the lives go here too.
    EXPECT_EQ(table().count(InventoryItemType::Life), 1u) << "mainland: up to twelve";
    EXPECT_EQ(table().count(InventoryItemType::StartBomb), 0u);
    for (int i = 6; i < 12; ++i) InboxDAO::Instance().AddEntry("x", "m" + std::to_string(i), 0, 1);
    EXPECT_EQ(table().count(InventoryItemType::Life), 0u);
    WGameSettings::isMainland = false;

    // The order is shuffled, yet every entry stays; a pick names the entry at its index.
    bool moved = false;
    // One shuffle may leave the coins in front by chance, so up to twenty are tried. With four
    // entries and a fair shuffle, twenty such results in a row have a chance of about one in
    // 10^12.
    for (int round = 0; round < 20 && !moved; ++round) moved = bonus.GetDailyBonusRewards().front().first != InventoryItemType::Coins;
    EXPECT_TRUE(moved) << "the coins do not always come first";
    // Rewards() gives the order of the last shuffle. Calling GetDailyBonusRewards() here instead
    // could reorder the entries between showing and picking.
    const auto& shown = bonus.Rewards();
    EXPECT_EQ(bonus.PickDailyBonusReward(1), shown[1]);
    // An index past the end gives the None type instead of an entry.
    EXPECT_EQ(bonus.PickDailyBonusReward(99).first, InventoryItemType::None);
}

TEST_F(MetaRulesTest, DailyBonusLivesGoToTheInboxAndTheClaimKnowsItsAge) {
    DailyBonusHelper& bonus = DailyBonusHelper::Instance();
    const int lives = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Life);
    bonus.WaitForClaim();
    bonus.ClaimDailyBonusClicked(InventoryItemType::Life, 5);
    // Five lives become five inbox entries of type 1, and the life count in the inventory stays as
    // it was.
    EXPECT_EQ(InboxDAO::Instance().GetCountByType(1), 5);
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Life), lives);
    engine::WallClock::Advance(90 * 1000000LL);
    EXPECT_EQ(bonus.GetClaimDuration(), 90);
    EXPECT_TRUE(bonus.IsDailyBonusWaitingForClaim()) << "offline: the claim waits for the next batch";
}

}  // namespace dialogs_test
