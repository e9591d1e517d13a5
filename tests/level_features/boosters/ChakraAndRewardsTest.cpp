// The chakra meter in the level scene: charges flowing in and replacing each other, the full
// meter's hold and its fire ball from the crystal into the shooter, the drain once it is shot,
// and a fire ball that goes back unfired; and the rewards of watched adverts flying to their
// places.
#include <vector>

#include "level_features/boosters/BoosterTest.h"
#include "content/level/BoosterArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/WEndLevel.h"
#include "level/WLevelTimer.h"
#include "level_features/WChakraBallHandlerl.h"
#include "level_features/WChakraScreenShadows.h"

namespace boosters_test {
namespace {

// Every draw gives the same number.
class FixedDraw : public RandomSource {
public:
    // Both Next overloads ignore the bounds they are given, so a test must choose a value that
    // fits the range the caller asks for. NextDouble ignores the value too and stays at 0.0.
    explicit FixedDraw(int value) : m_value(value) {}
    int Next(int) override { return m_value; }
    int Next(int, int) override { return m_value; }
    double NextDouble() override { return 0.0; }

private:
    int m_value;
};

// The meter's progress and state are static members, so they outlive a scene. OpenMeter puts them
// back to empty; a test that opens the level itself sets the progress it needs.
class ChakraScene : public BoosterScene {
protected:
    // Opens a level with a meter and takes its frames by hand: no charge but the test's.
    void OpenMeter() {
        // The helper has to stay void, because gtest's ASSERT macros return without a value.
        OpenLevel(10);
        meter = WChakraNew::instance();
        ASSERT_TRUE(meter);
        // At speed 10 one ball is worth a tenth of the meter: AddCharge(3) brings 0.3 and
        // AddCharge(1) brings 0.1. The expected sums in the tests below rest on this.
        meter->speedIncrease = 10.0f;
        Main()->IsInSpeedUpMode(false);
        WChakraNew::currentProgress = 0.0f;
        WChakraNew::currentState = WChakraNew::ChakraStates::NOCHAKRA;
    }
    // Calls the meter's own step and runs no frame of the level, so the counts are exact and no
    // ball moves in between.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) meter->Step();
    }
    WChakraNew* meter = nullptr;
};

TEST_F(ChakraScene, ChargesFlowInOverSevenFramesAndANewOneReplacesTheRest) {
    OpenMeter();
    meter->AddCharge(3);
    EXPECT_EQ(WChakraNew::currentState, WChakraNew::ChakraStates::INCREASING);
    Steps(7);
    // A charge is cut into seven shares, but the seventh step ends the flow without adding one. A
    // charge of 0.3 therefore brings 6/7 of itself, about 0.257.
    EXPECT_NEAR(WChakraNew::currentProgress, 0.3f * 6.0f / 7.0f, 1e-4f) << "a match of three at speed 10";
    EXPECT_EQ(WChakraNew::currentState, WChakraNew::ChakraStates::NOMOVING);

    WChakraNew::currentProgress = 0.0f;
    meter->AddCharge(3);
    Steps(2);
    // Two shares of 0.3 / 7 are in when the second charge arrives. It starts seven steps of its
    // own: 0.0857 from the first charge plus 0.1 * 6 / 7 = 0.0857 makes 0.1714. The ten steps run
    // past its end, to show that nothing more follows.
    meter->AddCharge(1);
    Steps(10);
    EXPECT_NEAR(WChakraNew::currentProgress, 2.0f * 0.3f / 7.0f + 0.1f * 6.0f / 7.0f, 1e-4f)
        << "the rest of the first charge is dropped";

    // Nothing moves while the game is paused.
    const float before = WChakraNew::currentProgress;
    meter->AddCharge(5);
    WMain::isGamePaused = true;
    Steps(7);
    EXPECT_FLOAT_EQ(WChakraNew::currentProgress, before);
    // The pause flag is static, so it has to be cleared here or it would hold up whatever runs
    // next.
    WMain::isGamePaused = false;
}

TEST_F(ChakraScene, AFullMeterHoldsTheLevelUntilItsFireBallIsShotThenDrains) {
    OpenMeter();
    WChakraNew::currentProgress = 0.95f;
    // The charge of 0.5 flows in shares of about 0.071, so the first share already lifts 0.95 past
    // the full mark. Three steps are enough to see the meter stop the level.
    meter->AddCharge(5);
    Steps(3);
    ASSERT_EQ(WChakraNew::currentState, WChakraNew::ChakraStates::WAITINGFORSHOT);
    EXPECT_EQ(WMain::GF(), WMain::GameFlow::STANDING);
    EXPECT_TRUE(Main()->TimerInstance()->SpecialBlock);
    EXPECT_FALSE(Hud()->BoosterBtns[0]->interactable());
    const float full = WChakraNew::currentProgress;
    // Worth five full meters at this speed, so even one share of it slipping through would show in
    // the progress.
    meter->AddCharge(50);
    Steps(7);
    EXPECT_FLOAT_EQ(WChakraNew::currentProgress, full) << "a full meter takes no charge";

    // Stands in for the real shot: the waiting meter watches this static flag and starts to drain
    // when it sees it.
    WChakraNew::ShootHappened = true;
    int frames = 0;
    // The limit of 100 frames ends the loop if the meter never empties; the frame check below then
    // fails instead of the test hanging.
    while (WChakraNew::currentState != WChakraNew::ChakraStates::NOCHAKRA && frames < 100) {
        meter->Step();
        ++frames;
    }
    EXPECT_EQ(WChakraNew::currentProgress, 0.0f);
    EXPECT_NEAR(frames, 36, 2) << "about 34 frames of draining after the shot is seen";
}

TEST_F(ChakraScene, AtTheLevelsEndAFullMeterLetsTheChainsGo) {
    OpenMeter();
    WChakraNew::currentProgress = 0.95f;
    meter->AddCharge(5);
    Steps(3);
    ASSERT_EQ(WMain::GF(), WMain::GameFlow::STANDING);
    // The last balls must be able to reach the hole.
    WEndLevel::endReached = true;
    meter->Step();
    EXPECT_NE(WMain::GF(), WMain::GameFlow::STANDING);
    // The game flow is set by hand so that a new stop by the meter would show. The charge that
    // follows is far more than a full meter, which would bring STANDING back if the level were not
    // ending.
    WMain::GF(WMain::GameFlow::FORWARD);
    meter->AddCharge(50);
    Steps(10);
    EXPECT_EQ(WMain::GF(), WMain::GameFlow::FORWARD) << "the meter holds nothing while the level ends";
    WEndLevel::endReached = false;
}

TEST_F(ChakraScene, TheFireBallFliesIntoTheShooterAndTheLevelGoesOnOnceItHits) {
    OpenLevel(10);
    ASSERT_TRUE(WChakraNew::instance());
    // This test runs real frames and leaves speedIncrease as the level has it, so a nearly full
    // meter and a very large charge make sure it fills.
    WChakraNew::currentProgress = 0.99f;
    WChakraNew::instance()->AddCharge(100);
    ASSERT_TRUE(RunUntil([] { return Loaded() && Loaded()->type == WBallType::firechakra_ball; }, 400))
        << "the crystal's fire ball lands on the shooter's ball";
    EXPECT_TRUE(Loaded()->GetComponentInChildren<WChakraBallHandlerl>(true)) << "the fire ball carries its handler";
    EXPECT_FALSE(Shooter()->boosterBlocking);
    EXPECT_TRUE(engine::FindObjectOfType<WChakraScreenShadows>()) << "the screen's corners darken";
    // Landing in the shooter is not enough to release the level: the chains stand until the fire
    // ball hits something.
    EXPECT_EQ(WMain::GF(), WMain::GameFlow::STANDING);

    WBall* target = FrontBall();
    ASSERT_TRUE(target);
    // The fire ball can be loaded before the shooter is ready, so the test waits for CanShoot
    // before it fires. The chains are still standing, so the aim taken at the front ball holds.
    ASSERT_TRUE(RunUntil([&] { return Shooter()->CanShoot(); }, 200));
    ASSERT_TRUE(FireAt(target->transform()->position()));
    ASSERT_TRUE(RunUntil([] { return WMain::GF() != WMain::GameFlow::STANDING; }, 300)) << "the hit gives the game back";
    EXPECT_TRUE(RunUntil([] { return WChakraNew::currentState == WChakraNew::ChakraStates::NOCHAKRA; }, 100));
    // Two more seconds of play give a delayed call the time to stop the chains again, which the
    // check right after the hit could not notice.
    Wait(2.0);
    EXPECT_NE(WMain::GF(), WMain::GameFlow::STANDING) << "no late stop leaves the chains standing";
    EXPECT_TRUE(RunUntil([] { return !engine::FindObjectOfType<WChakraScreenShadows>(); }, 100));
}

TEST_F(ChakraScene, AFireBallReturnedUnfiredReleasesTheShadowsWithoutABurst) {
    OpenLevel(10);
    // Stopped by hand, so that the explosion call has something to release and the change can be
    // seen.
    WMain::GF(WMain::GameFlow::STANDING);
    const engine::Template* shadowsTmpl = engine::Templates::Find(BoosterArt::kChakraShadows);
    const engine::Template* ballTmpl = engine::Templates::Find(BoosterArt::kChakraBall);
    ASSERT_TRUE(shadowsTmpl && ballTmpl);
    // The reference turns false once its object is destroyed, which is how the last check sees
    // that the shadows are gone.
    engine::Ref<engine::GameObject> shadows = engine::Instantiate(*shadowsTmpl);
    auto* handler = engine::Instantiate(*ballTmpl)->GetComponent<WChakraBallHandlerl>();
    ASSERT_TRUE(handler);
    handler->chakraScreenShadows = shadows;

    // The argument true means the ball goes back unfired. The release of the shadows and of the
    // game flow is checked at once; the shadow object itself takes up to half a second to go.
    handler->DoChakraExplosion(true);
    EXPECT_TRUE(handler->shadowsReleased);
    EXPECT_NE(WMain::GF(), WMain::GameFlow::STANDING);
    EXPECT_TRUE(engine::FindObjectsOfType<BurstFade>().empty()) << "no burst when it goes back unfired";
    Wait(0.5);
    EXPECT_FALSE(shadows) << "the shadows close and go";
}

// The last draw that gives the twister is 45 on levels divisible by 20 and 35 on others. The cases
// sit on both sides of each limit, and draw 40 on level 7 lies between the two: it gives the ball
// there but would give the twister on level 20.
TEST(FreeBoosterDraw, TheTwisterComesMoreOftenOnEveryTwentiethLevel) {
    struct Case {
        int draw, level;
        InventoryItemType expected;
    };
    const Case cases[] = {
        {0, 20, InventoryItemType::ZorbelTwister},  {45, 20, InventoryItemType::ZorbelTwister},
        {46, 20, InventoryItemType::ZorbelBall},    {35, 21, InventoryItemType::ZorbelTwister},
        {36, 21, InventoryItemType::ZorbelBall},    {45, 40, InventoryItemType::ZorbelTwister},
        {99, 60, InventoryItemType::ZorbelBall},    {40, 7, InventoryItemType::ZorbelBall},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HudWatchAds::FreeBoosterFor(c.draw, c.level), c.expected) << c.draw << " on level " << c.level;
}

TEST_F(BoosterScene, TheFreeBoosterFliesIntoItsButtonAsAFreeCharge) {
    OpenLevel(30);
    // Put in place before SendFreeBooster draws. Level 30 is not a twentieth level, so its limit
    // is 35, and a draw of 10 gives the twister.
    Hud()->boosterRandom = std::make_unique<FixedDraw>(10);
    Hud()->SendFreeBooster();
    EXPECT_EQ(WMetaData::WatchAdsRewardType, InventoryItemType::ZorbelTwister);
    // The index counts from 0 and the booster numbers from 1, so index 2 and number 3 are the same
    // booster. Its free charge is booked at once, while the icon is still on its way.
    EXPECT_EQ(Hud()->watchAds.freeBoosterIndex, 2);
    EXPECT_EQ(Hud()->boosters.GeFreeBoostersNumber(3), 1);
    EXPECT_TRUE(Hud()->watchAds.WatchAdsReward->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(Indicator(3)->FreeImage)) << "the badge waits for the icon";
    Wait(0.9);
    EXPECT_FALSE(Hud()->watchAds.WatchAdsReward->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(Indicator(3)->FreeImage));
}

TEST_F(BoosterScene, WatchedAdvertBoostersReachTheirPlacesAfterTheBanner) {
    WMetaData::HasWatchAdsBooster1 = true;
    WMetaData::HasWatchAdsBooster2 = true;
    WMetaData::HasWatchAdsBooster3 = true;
    // A level with two paths, each with its slow marker.
    OpenLevel(36);
    ASSERT_GE(Main()->levelPaths.size(), 2u);
    // The third reward's place showing is taken as the sign that the whole sequence is over; the
    // other two rewards are checked straight after it without a further wait.
    ASSERT_TRUE(RunUntil([] { return Shown(Hud()->watchAds.WatchAdsBooster3Target); }, 400));
    EXPECT_TRUE(Main()->hasShowSlowBall);
    EXPECT_TRUE(Main()->SlowBoosterBall1->activeSelf()) << "first path's marker";
    EXPECT_TRUE(Main()->SlowBoosterBall2->activeSelf()) << "second path's marker";
    EXPECT_FALSE(Shown(Hud()->watchAds.WatchAdsBooster1));
    EXPECT_FALSE(Shown(Hud()->watchAds.WatchAdsBooster2));
    ASSERT_TRUE(WChakraNew::instance());
    EXPECT_TRUE(WChakraNew::instance()->SpeedUpIcon->activeSelf());
    EXPECT_GE(WChakraNew::currentProgress, 0.5f) << "the speed-up's half meter";

    // The free revive, when used, shows its effect for a second.
    Hud()->WatchAdsBooster3Actived();
    EXPECT_FALSE(Shown(Hud()->watchAds.WatchAdsBooster3Target));
    // Taken before the wait, so that the same effect object can be seen first shown and then
    // destroyed.
    engine::Ref<engine::GameObject> effect = Hud()->watchAds.WatchAdsBooster3Active;
    EXPECT_TRUE(Shown(effect));
    Wait(1.1);
    EXPECT_FALSE(effect);
}

TEST_F(BoosterScene, WithoutWatchedAdvertsNothingFlies) {
    OpenLevel(34);
    // More than twice the 0.9 seconds in which the free booster's icon reaches its button, so a
    // reward set off by mistake would have shown itself.
    host().AdvanceSeconds(2.0);
    EXPECT_FALSE(Shown(Hud()->watchAds.WatchAdsGroup));
    EXPECT_FALSE(Hud()->watchAds.WatchAdsReward->gameObject()->activeSelf());
    EXPECT_FALSE(Main()->hasShowSlowBall);
    for (int b = 1; b <= WHUD::BoosterCount; ++b) EXPECT_EQ(Hud()->boosters.GeFreeBoostersNumber(b), 0);
}

}  // namespace
}  // namespace boosters_test
