// The offer popups, settings and the level's menu keys, the rating question and the update
// popup through the dialog manager.
#include "DialogTest.h"
#include "backend/SalesData.h"
#include "core/CoreLinks.h"
#include "core/WLocalization.h"
#include "data/DatabaseManager.h"
#include "data/EventDAO.h"
#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/UserSettings.h"
#include "engine/Input.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/OfferDialogs.h"
#include "ui/RateUsDialogs.h"
#include "ui/RateUsLogicHelper.h"
#include "ui/SettingsDialogScript.h"
#include "ui/WeeklyVipHelper.h"

namespace dialogs_test {

namespace {
// Sets a process-wide value that outlasts the test. A test may go offline and leave it so, because
// SetUp puts every test of this fixture back online.
void SetOnline(bool on) {
    engine::Application::setInternetReachability(on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : engine::NetworkReachability::NotReachable);
}
// Gives null both when no object has that name and when the object lacks the component. Several
// callers use the result unchecked, so call it after an asserted Open.
template <class T>
T* Shown(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}
class MetaOffersTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The result is dropped; the call is here to reach the database singleton before a test
        // body uses the helpers and DAOs.
        DatabaseManager::Instance();
        SetOnline(true);
    }
    // The lambda holds its own copy of the name. The result says whether the dialog was revealed
    // before the limit of 120 ran out, so it has to be asserted.
    bool Open(const std::string& name) { return host().RunUntil([name] { return Revealed(name); }, 120); }
};
// Adds nothing to the fixture; it gives the key test a suite name of its own.
class LevelKeysTest : public MetaOffersTest {};
}  // namespace

TEST_F(MetaOffersTest, VipClaimIsTakenOnceEvenWithRepeatedTaps) {
    // The purchase has to be recorded before the dialog opens, so that it comes up with Claim in
    // place of Buy.
    WeeklyVipHelper::RecordPurchase();
    Dialogs()->ShowWeeklyVipDialog(nullptr, "test");
    ASSERT_TRUE(Open("WeeklyVipDialog"));
    host().RunFrames(2);
    auto* vip = Shown<WeeklyVipDialog>("WeeklyVipDialog");
    ASSERT_NE(vip, nullptr);
    EXPECT_TRUE(vip->ClaimButton->activeSelf());
    EXPECT_FALSE(vip->BuyButton->activeSelf());
    // Read before the first claim, so the check is on the difference: three calls must add 500
    // coins, not 1500.
    const int before = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
    vip->OnClaimButtonClicked();
    EXPECT_FALSE(vip->ClaimButton->activeSelf()) << "the button goes at once";
    // Calling the handler directly bypasses the hidden button, so the handler itself must refuse a
    // second claim.
    vip->OnClaimButtonClicked();
    vip->OnClaimButtonClicked();
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins), before + 500);
    ASSERT_TRUE(host().RunUntil([] { return !Exists("WeeklyVipDialog"); }, 120)) << "away from the map it closes";
}

TEST_F(MetaOffersTest, VipClaimButtonFollowsTheCooldown) {
    WeeklyVipHelper::RecordPurchase();
    // The stored value is the second at which the cooldown ends, here one hour ahead. The division
    // drops the fraction, so it can't lie past the hour: at 1000.7 s it stores 4600, and an hour
    // later the clock reads 4600.7.
    CoreLinks::Properties().UpdateOrCreateValueByKey(
        WeeklyVipHelper::KEY_WEEKLY_VIP_CLAIM_COINS,
        std::to_string(engine::WallClock::UtcNowMicros() / 1000000 + 3600));  // claimed 23 h ago
    Dialogs()->ShowWeeklyVipDialog(nullptr, "test");
    ASSERT_TRUE(Open("WeeklyVipDialog"));
    auto* vip = Shown<WeeklyVipDialog>("WeeklyVipDialog");
    host().RunFrames(2);
    EXPECT_FALSE(vip->ClaimButton->activeSelf());
    EXPECT_TRUE(vip->DisableClaimButton->activeSelf());
    // The clock counts microseconds. An hour is 3,600,000,000 of them, too many for a 32-bit int,
    // hence the LL.
    engine::WallClock::Advance(3600LL * 1000000);
    // The jump of the wall clock is followed by 1.1 s of running time, because the open dialog
    // updates its buttons as it runs.
    host().AdvanceSeconds(1.1);
    EXPECT_TRUE(vip->ClaimButton->activeSelf()) << "within a second of the cooldown's end";
}

TEST_F(MetaOffersTest, VipBuyWithoutConnectionComesBackToTheVipOffer) {
    Dialogs()->ShowWeeklyVipDialog(nullptr, "test");
    ASSERT_TRUE(Open("WeeklyVipDialog"));
    // The connection goes after the dialog is open, so it is the Buy click that has to notice it.
    SetOnline(false);
    Shown<WeeklyVipDialog>("WeeklyVipDialog")->OnBuyButtonClicked();
    ASSERT_TRUE(Open("NoConnectionDialog"));
    ASSERT_TRUE(ui().Click("NoConnectionDialog/TopSection/OkButton"));
    // The count includes the showing at the top of the test, so 2 means the offer came back once
    // after OK.
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("WeeklyVip") == 2; }, 120));
    EXPECT_EQ(Dialogs()->CountOf("SpecialPackage"), 0);
    EXPECT_FALSE(WeeklyVipHelper::IsWeeklyVip());
}

TEST_F(MetaOffersTest, VipPurchaseResultsSetTheWeekOrSayTheStoresText) {
    // The product tables must be built before WeeklyVipSKU is read below.
    SalesData::EnsureBuilt();
    Dialogs()->ShowWeeklyVipDialog(nullptr, "test");
    ASSERT_TRUE(Open("WeeklyVipDialog"));
    auto* vip = Shown<WeeklyVipDialog>("WeeklyVipDialog");
    // The second argument depends on the first: the text to show on a failure, the product id on a
    // success.
    vip->OnPurchaseFinished(false, "Payment cancelled");
    EXPECT_EQ(Dialogs()->lastAlert, "Payment cancelled");
    EXPECT_FALSE(WeeklyVipHelper::IsWeeklyVip());
    EXPECT_TRUE(Exists("WeeklyVipDialog")) << "a failure leaves the offer open";
    vip->OnPurchaseFinished(true, SalesData::WeeklyVipSKU);
    // Checked before any time is run, while the full week is still left.
    EXPECT_EQ(WeeklyVipHelper::Duration(), WeeklyVipHelper::WeeklyVipDurationTime);
    host().AdvanceSeconds(1.1);
    EXPECT_FALSE(vip->BuyButton->activeSelf());
    EXPECT_TRUE(vip->ClaimButton->activeSelf());
}

TEST_F(MetaOffersTest, SpecialPackageWithoutAnOfferClosesAndABoughtBundleGrantsEverything) {
    // No event row exists yet, so the dialog closes by itself. It must be gone before the second
    // showing, since dialogs are looked up by name.
    Dialogs()->ShowSpecailPackageDialog();
    ASSERT_TRUE(host().RunUntil([] { return !Exists("SpecialPackageDialog"); }, 120)) << "no offer runs";

    SalesData::EnsureBuilt();
    // An assertion that stops the test, because the next line indexes the vector.
    ASSERT_GE(SalesData::Packages.size(), 2u);
    const BundlePackage bundle = SalesData::Packages[0];
    // The end time is in seconds: now plus 43200, which is 12 hours and appears as "12:00:00" in
    // the time left.
    EventEntity row(SpecialPackageDialog::ZorbelGiftPackageId, 2,
                    int32_t(engine::WallClock::UtcNowMicros() / 1000000 + 43200), 1, 10000, 15, 1, 1, std::nullopt);
    // The row has to be stored before the dialog is shown, or it would close as it did above.
    EventDAO().CreateEntity(row);
    Dialogs()->ShowSpecailPackageDialog();
    ASSERT_TRUE(Open("SpecialPackageDialog"));
    auto* offer = Shown<SpecialPackageDialog>("SpecialPackageDialog");
    EXPECT_EQ(offer->ProductId(), bundle.BundleId);
    EXPECT_EQ(offer->CoinRewardText->text(), std::to_string(bundle.Coins));
    EXPECT_EQ(offer->TimeLeftText->text(), "12:00:00");
    // Row 5 stands for the unlimited lives and shows just when the bundle has some.
    EXPECT_EQ(offer->BoosterRows[5]->gameObject()->activeSelf(), bundle.UnlimitedLivesDuration > 0);

    InventoryHelper& inv = InventoryHelper::Instance();
    const int coins = inv.GetItemAmount(InventoryItemType::Coins);
    const int twisters = inv.GetItemAmount(InventoryItemType::ZorbelTwister);
    offer->OnPurchaseFinished(true, bundle.BundleId);
    EXPECT_EQ(inv.GetItemAmount(InventoryItemType::Coins), coins + bundle.Coins);
    EXPECT_EQ(inv.GetItemAmount(InventoryItemType::ZorbelTwister), twisters + bundle.BoosterCount) << "the boosters too";
    // Conditional, so the test holds for a bundle with or without unlimited lives.
    if (bundle.UnlimitedLivesDuration > 0) {
        EXPECT_GT(LifeStatusHelper::Instance().GetUnlimitedLifeTime(), 0);
    }
    // A missing key becomes an empty text and fails as a plain mismatch with the bundle id.
    EXPECT_EQ(CoreLinks::Properties().FindValueByKey(SpecialPackageDialog::KEY_GIFT_BOUGHT).value_or(""), bundle.BundleId);
    // Buying ends the offer although its event still has nearly 12 hours to run.
    EXPECT_FALSE(SpecialPackageOffers::Get().Current()) << "the offer ended";
    ASSERT_TRUE(host().RunUntil([] { return !Exists("SpecialPackageDialog"); }, 300));
}

TEST_F(MetaOffersTest, SettingsVersionLineMusicToggleAndHeight) {
    Dialogs()->ShowSettingsDialog();
    ASSERT_TRUE(Open("SettingsDialog"));
    auto* settings = Shown<SettingsDialogScript>("SettingsDialog");
    ASSERT_NE(settings, nullptr);
    // The version line needs a sixth tap: it is still hidden after these five and appears with the
    // next.
    for (int i = 0; i < 5; ++i) settings->OnSettingsHeaderClick();
    EXPECT_FALSE(settings->VersionText->gameObject()->activeSelf()) << "five taps";
    settings->OnSettingsHeaderClick();
    EXPECT_TRUE(settings->VersionText->gameObject()->activeSelf());
    EXPECT_EQ(settings->VersionText->text(), SettingsDialogScript::VersionLine());
    // A prefix test: rfind from position 0 can match at the very start or not at all.
    EXPECT_EQ(SettingsDialogScript::VersionLine().rfind("v", 0), 0u);

    // The starting state is read, not assumed, and the second toggle restores it. The off picture
    // is the opposite of the setting: if music was on, the first toggle shows the picture.
    const bool music = UserSettings::Instance().IsMusicEnabled();
    settings->ToggleMusic();
    EXPECT_EQ(UserSettings::Instance().IsMusicEnabled(), !music);
    EXPECT_EQ(settings->MusicOffImage->activeSelf(), music);
    settings->ToggleMusic();
    EXPECT_EQ(UserSettings::Instance().IsMusicEnabled(), music);
    EXPECT_EQ(settings->MusicOffImage->activeSelf(), !music);

    struct Case {
        float content;
        bool portrait;
        float height;
    };
    // The margin round the content is not fixed. In portrait, 500 gives 670, 600 gives 718 and 800
    // gives 900, which is 170, 118 and 100 more. The same 800 gives 860 in landscape.
    for (const Case c : {Case{500, true, 670}, Case{800, true, 900}, Case{800, false, 860}, Case{600, true, 718}})
        EXPECT_EQ(SettingsDialogScript::TargetHeight(c.content, c.portrait), c.height) << c.content;
    // Without the social network the connect button is offered and connecting says so.
    EXPECT_TRUE(settings->FacebookLoginButton->activeSelf());
    EXPECT_FALSE(settings->FacebookLogoutButton->activeSelf());
    settings->OnFacebookConnectClick();
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(Dialogs()->CountOf("FacebookFailed"), 1);
}

TEST_F(MetaOffersTest, RatingAnswersAreCountedAndTheComingSoonPopupHasNoCancel) {
    int done = 0;
    // Level 10 asks nothing and calls back before RunFlow returns, so no frames are run before the
    // check.
    RateUsDialogScript::RunFlow(*Dialogs(), 10, [&] { ++done; });
    EXPECT_EQ(done, 1) << "not a rating level";
    RateUsDialogScript::RunFlow(*Dialogs(), 9, [&] { ++done; });
    ASSERT_TRUE(Open("RateUsDialog"));
    ASSERT_TRUE(ui().Click("RateUsDialog/TopSection/CloseButton"));
    ASSERT_TRUE(host().RunUntil([&] { return done == 2; }, 120));
    // One cancel, from the close button on level 9; passing level 10 counted none.
    EXPECT_EQ(RateUsLogicHelper::CancelCount(), 1);
    // The callback can come before the dialog is gone. Without this wait the next Open could find
    // the old dialog by its name.
    ASSERT_TRUE(host().RunUntil([] { return !Exists("RateUsDialog"); }, 60));
    RateUsDialogScript::RunFlow(*Dialogs(), 28, [&] { ++done; });
    ASSERT_TRUE(Open("RateUsDialog"));
    ASSERT_TRUE(ui().Click("RateUsDialog/TopSection/OkButton"));
    ASSERT_TRUE(host().RunUntil([&] { return done == 3; }, 120));
    EXPECT_EQ(RateUsLogicHelper::ConfirmedCount(), 1);

    Dialogs()->ShowComingSoonDialog(nullptr, nullptr);
    ASSERT_TRUE(Open("ComingSoonDialog"));
    // Both update popups use the same script, and the cancel button tells them apart: hidden here,
    // shown for a new version.
    auto* soon = Shown<UpdateDialogScript>("ComingSoonDialog");
    EXPECT_FALSE(soon->CancelButton->activeSelf());
    EXPECT_EQ(soon->TitleHolder->GetComponent<engine::ui::RectTransform>()->anchoredPosition(), engine::Vector2(0, 36));
    Dialogs()->ShowNewVersionDialog(nullptr, nullptr);
    ASSERT_TRUE(host().RunUntil([] { return Exists("NewVersionDialog"); }, 120));
    EXPECT_TRUE(Shown<UpdateDialogScript>("NewVersionDialog")->CancelButton->activeSelf());
}

TEST_F(LevelKeysTest, EscapeInALevelAnswersTheTopDialogOrTogglesTheMenuAndNothingWhileDisabled) {
    auto* keys = engine::GameObject::Find("DialogRoot")->AddComponent<SettingsManager>();
    // A frame for the newly added component before the first key.
    host().RunFrames(1);
    // No menu in this level: Escape with no dialog open does nothing.
    PressBack();
    host().RunFrames(1);
    EXPECT_EQ(keys->toggles(), 0);
    EXPECT_EQ(Dialogs()->CountOf("QuitLevel"), 0);
    // With the menu panel showing and its button usable, Escape and Menu toggle it.
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("LevelMenu");
    // The component is added by hand, so its button and panel are set by hand too. Until here they
    // were unset, which is the case without a menu above.
    keys->MenuButton = engine::ui::UiFactory::CreateButton("MenuButton", canvas->transform(), "Menu", {0, 0}, {80, 80});
    keys->MenuPanel = engine::ui::UiFactory::CreateRect("MenuPanel", canvas->transform())->gameObject();
    PressBack();
    host().RunFrames(1);
    EXPECT_EQ(keys->toggles(), 1);
    ui().Key(engine::KeyCode::Menu);
    host().RunFrames(1);
    EXPECT_EQ(keys->toggles(), 2);
    // A full-screen page holds the back key.
    DialogManager::BackButtonDisabled = true;
    PressBack();
    host().RunFrames(1);
    EXPECT_EQ(keys->toggles(), 2);
    // The flag is static and would outlast this test, and the dialog below needs the back key. The
    // check before it is an EXPECT, so a failure there still reaches this reset.
    DialogManager::BackButtonDisabled = false;
    // A dialog on top gets the key instead.
    Dialogs()->ShowRateUsDialog(nullptr, nullptr);
    ASSERT_TRUE(Open("RateUsDialog"));
    PressBack();
    // The key closes the dialog and is used up by it: the toggle count stays at 2.
    ASSERT_TRUE(host().RunUntil([] { return !Exists("RateUsDialog"); }, 120));
    EXPECT_EQ(keys->toggles(), 2);
}

}  // namespace dialogs_test
