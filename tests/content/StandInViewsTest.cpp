// The views of the desktop stand-ins: the advert placeholder plays to its end in real time,
// and the sandbox store answers with the button the player presses.
#include <cstdlib>

#include "app/ShellTestFixture.h"
#include "app/PindleGame.h"
#include "content/platform/StandInViewsUi.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/UiDriver.h"
#include "platform/DesktopPlugin.h"

using namespace tamrik;

namespace {

class StandInViewsTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The unit id and the item list are in the environment before the first instance() call
        // and are gone right after it, so this fixture relies on both having been read by then.
        // Set any later, they would come too late for the tests below.
        setenv("TAMRIK_ANDROID_ADMOB_INTERSTITIAL_ID", "unit", 1);
        setenv("TAMRIK_STORE_SKUS", "coins_small", 1);
        StandInViewsUi::Install();
        PindleGame::instance();
        unsetenv("TAMRIK_ANDROID_ADMOB_INTERSTITIAL_ID");
        unsetenv("TAMRIK_STORE_SKUS");
    }
    void Settle() {
        // The plugin's pending work has to finish before the frame runs. The tests look at
        // callback results and at the removal of a canvas only after both steps.
        static_cast<platform::DesktopPlugin*>(PindleGame::instance().plugin())->WaitIdle();
        host().RunFrames(1);
    }
};

}  // namespace

TEST_F(StandInViewsTest, HeadlessTheStandInPlaysOnlyTheAdvertKindsWithTheirUnitIds) {
    EXPECT_TRUE(PindleGame::instance().IsInterstitialLoaded());
    // SetUp gives a unit id for interstitials and none for rewarded videos, so only the first kind
    // is ready.
    EXPECT_FALSE(PindleGame::instance().IsRewardedVideoLoaded());
}

TEST_F(StandInViewsTest, ThePlaceholderCountsDownInRealTimeThenReportsTheAdvertWatched) {
    std::optional<bool> closed;
    engine::Time::setTimeScale(0);  // a paused level under the advert
    PindleGame::instance().ShowInterstitial("LevelFinish", [&](bool c) { closed = c; });
    host().RunFrames(1);
    ASSERT_NE(engine::GameObject::Find(StandInViewsUi::kAdvertCanvas), nullptr);
    EXPECT_FALSE(PindleGame::instance().IsInterstitialLoaded());  // one advert at a time
    // The two waits bracket the end of the placeholder: at about 2.0 s it must still be running,
    // and by 2.0 + 1.2 = 3.2 s it must have ended.
    host().AdvanceSeconds(2.0);
    Settle();
    // This asks whether the optional holds a value at all: the callback must not have run yet,
    // with either answer.
    EXPECT_FALSE(closed);
    host().AdvanceSeconds(1.2);
    Settle();
    EXPECT_EQ(closed, true);
    EXPECT_EQ(engine::GameObject::Find(StandInViewsUi::kAdvertCanvas), nullptr);
    EXPECT_TRUE(PindleGame::instance().IsInterstitialLoaded());
    engine::Time::setTimeScale(1);
}

// The window's default, turned on here as the window turns it on: without a unit id the
// rewarded video plays the placeholder all the same, and its close button ends it: early,
// unrewarded; an interstitial closed early counts as seen.
namespace {
class StandInWithoutUnitIdsTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        setenv("TAMRIK_DESKTOP_ADVERT_STAND_IN", "true", 1);
        StandInViewsUi::Install();
        PindleGame::instance();
        unsetenv("TAMRIK_DESKTOP_ADVERT_STAND_IN");
    }
    void Settle() {
        static_cast<platform::DesktopPlugin*>(PindleGame::instance().plugin())->WaitIdle();
        host().RunFrames(1);
    }
};
}  // namespace

TEST_F(StandInWithoutUnitIdsTest, ARewardedVideoPlaysAndItsCloseEndsItUnrewarded) {
    engine::ui::UiDriver ui(host());
    ASSERT_TRUE(PindleGame::instance().IsRewardedVideoLoaded());
    std::vector<bool> rewarded;
    PindleGame::instance().ShowRewardedVideo("FreeLife", [&](bool r) { rewarded.push_back(r); });
    host().RunFrames(1);
    host().AdvanceSeconds(1.0);
    // The click comes after about 1 s, well before the placeholder would end by itself, so the
    // callback has to answer false.
    ASSERT_TRUE(ui.Click(std::string(StandInViewsUi::kAdvertCanvas) + "/CloseButton"));
    Settle();
    EXPECT_EQ(rewarded, std::vector<bool>{false});
    EXPECT_EQ(engine::GameObject::Find(StandInViewsUi::kAdvertCanvas), nullptr);

    // The same vector collects both showings, so {false, true} also proves that the first callback
    // was not called a second time. This time 3.2 s pass without a click, and the video counts as
    // watched.
    PindleGame::instance().ShowRewardedVideo("FreeLife", [&](bool r) { rewarded.push_back(r); });
    host().RunFrames(1);
    host().AdvanceSeconds(3.2);
    Settle();
    EXPECT_EQ(rewarded, (std::vector<bool>{false, true}));

    std::optional<bool> seen;
    PindleGame::instance().ShowInterstitial("LevelFinish", [&](bool c) { seen = c; });
    host().RunFrames(1);
    ASSERT_TRUE(ui.Click(std::string(StandInViewsUi::kAdvertCanvas) + "/CloseButton"));
    Settle();
    // The same early close that gave false for the rewarded video gives true here.
    EXPECT_EQ(seen, true);
}

TEST_F(StandInViewsTest, TheSandboxStoreAnswersWithThePressedButtonOnce) {
    engine::ui::UiDriver ui(host());
    std::vector<bool> results;
    PindleGame::instance().BuyItem("coins_small", [&](bool ok, const std::string&) { results.push_back(ok); });
    host().RunFrames(1);
    ASSERT_TRUE(ui.Click(std::string(StandInViewsUi::kStoreCanvas) + "/Panel/Cancel"));
    Settle();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(engine::GameObject::Find(StandInViewsUi::kStoreCanvas), nullptr);

    // Results keep adding up across both purchases: one press must append one entry, so a repeated
    // answer to either would make the vector longer than {false, true}.
    PindleGame::instance().BuyItem("coins_small", [&](bool ok, const std::string&) { results.push_back(ok); });
    host().RunFrames(1);
    ASSERT_TRUE(ui.Click(std::string(StandInViewsUi::kStoreCanvas) + "/Panel/Buy"));
    Settle();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(PindleGame::instance().IsPayUser());
}
