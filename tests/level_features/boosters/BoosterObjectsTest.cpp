// The in-level boosters and the shot specials in the level scene: the bomb goes off where its
// ball lands and gives the game back once its look has gone, a bomb shot that leaves the screen
// is used up, the shock wave and the twister act on the shot without a ball leaving, the
// tornado's balls spiral in to the shooter, and the colour and fire bombs riding on a shot.
#include <cmath>
#include <vector>

#include "level_features/boosters/BoosterTest.h"
#include "content/level/BoosterArt.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "level/WBallPool.h"
#include "level_features/BoosterInGameBomb.h"
#include "level_features/BoosterInGameShockWave.h"
#include "level_features/TornadoBooster.h"
#include "level_features/TornadoEffect.h"
#include "level_features/VyxBallFireBomb.h"

namespace boosters_test {
namespace {

// Closing and speed-up draws fixed at a half: the ball closes in by 3.15 a second.
class HalfRandom : public RandomSource {
public:
    int Next(int max) override { return max / 2; }
    int Next(int min, int max) override { return (min + max) / 2; }
    double NextDouble() override { return 0.5; }
};

// Balls the tornado carries that are still circling.
int CarriedBalls() {
    int n = 0;
    for (WBall* b : engine::FindObjectsOfType<WBall>()) n += b->gameObject()->name() == "tornadoBall" && !b->InPool;
    return n;
}

TEST_F(BoosterScene, TheBombGoesOffWhereItsBallLandsAndThenGivesTheGameBack) {
    SetAmount(InventoryItemType::ZorbelBall, 1);
    OpenLevel(10);
    Hud()->BoosterButtonClicked(1);
    host().RunFrame();
    EXPECT_EQ(WMain::GF(), WMain::GameFlow::STANDING) << "the chains stop while the bomb is armed";
    EXPECT_FALSE(Hud()->BoosterBtns[1]->interactable());

    WBall* target = FrontBall();
    ASSERT_TRUE(target);
    ASSERT_TRUE(FireAt(target->transform()->position()));
    ASSERT_TRUE(RunUntil([&] { return !Hud()->boosters.boostersBooked.empty(); }, 300)) << "the blast books the bomb";
    EXPECT_EQ(Hud()->boosters.boostersBooked, std::vector<int>{1});
    EXPECT_EQ(Amount(InventoryItemType::ZorbelBall), 0);
    EXPECT_FALSE(Main()->shooterFlyingBall) << "the shot went back to its pool";
    ASSERT_TRUE(RunUntil([] { return Hud()->BoosterBtns[0]->interactable(); }, 200)) << "the game comes back";
    EXPECT_GT(WBallsDestroyer::destroyedCount, 0) << "the balls round the landing went";
    EXPECT_EQ(WBallsDestroyer::areaRadius, 2.5);
    EXPECT_NE(WMain::GF(), WMain::GameFlow::STANDING);
    EXPECT_FALSE(Shown(Hud()->boosters.BoosterCancelBtn));
    host().RunFrames(2);
    EXPECT_EQ(engine::FindObjectOfType<BoosterInGameBomb>(), nullptr) << "the bomb has gone";
    EXPECT_EQ(Hud()->boosters.boostersBooked.size(), 1u) << "booked once";
}

TEST_F(BoosterScene, ABombShotThatLeavesTheScreenIsUsedUp) {
    SetAmount(InventoryItemType::ZorbelBall, 2);
    OpenLevel(10);
    Hud()->BoosterButtonClicked(1);
    host().RunFrame();
    // Carried off the field without touching a chain.
    WBall* ball = Loaded();
    ball->transform()->SetParent(nullptr, true);
    ball->transform()->setPosition({WMetaData::ScreenWorldWidth + 1.0f, 0.0f, 0.0f});
    host().RunFrames(2);
    EXPECT_EQ(Hud()->boosters.boostersBooked, std::vector<int>{1});
    EXPECT_EQ(Amount(InventoryItemType::ZorbelBall), 1);
    EXPECT_TRUE(Hud()->BoosterBtns[0]->interactable());
    EXPECT_NE(WMain::GF(), WMain::GameFlow::STANDING);
}

TEST_F(BoosterScene, TheShockWaveClearsTheWedgeAndBooksItselfWithoutFiringABall) {
    SetAmount(InventoryItemType::ZorbelFire, 1);
    OpenLevel(20);
    // A chain too short when the level opens is rushed forward first; the wave is fired once
    // the chain rolls at its own pace.
    ASSERT_TRUE(RunUntil(
        [] { return !Main()->IsInSpeedUpMode() && !Main()->SpeedUpModeCondition() && Shooter()->CanShoot(); }, 3000));
    Hud()->BoosterButtonClicked(2);
    host().RunFrame();
    EXPECT_TRUE(Carries("ZorbelFireBomb"));
    auto* wave = engine::FindObjectOfType<BoosterInGameShockWave>();
    ASSERT_TRUE(wave);
    WBall* target = FrontBall();
    ASSERT_TRUE(target);
    EXPECT_FALSE(FireAt(target->transform()->position())) << "no ball leaves";
    EXPECT_FALSE(Main()->shooterFlyingBall);
    EXPECT_TRUE(Shooter()->boosterBlocking);
    EXPECT_TRUE(wave->fired());
    EXPECT_TRUE(Shown(wave->FireWave));

    Wait(0.7);
    EXPECT_TRUE(Hud()->boosters.boostersBooked.empty()) << "the wave strikes 0.8 s after the shot";
    Wait(0.2);
    EXPECT_EQ(Hud()->boosters.boostersBooked, std::vector<int>{2});
    EXPECT_EQ(Amount(InventoryItemType::ZorbelFire), 0);
    EXPECT_GT(WBallsDestroyer::destroyedCount, 0) << "the ball the shooter aimed at is in the wedge";
    Wait(1.3);
    EXPECT_FALSE(Shooter()->boosterBlocking);
    EXPECT_TRUE(Hud()->BoosterBtns[1]->interactable());
    EXPECT_NE(WMain::GF(), WMain::GameFlow::STANDING);
    EXPECT_EQ(engine::FindObjectOfType<BoosterInGameShockWave>(), nullptr);
}

// The booster that went off is the one that frees the shooter: no timer of the shooter's own
// frees it later, in the middle of the next booster's hold.
TEST_F(BoosterScene, OnlyTheBoosterThatWentOffReleasesTheShooter) {
    SetAmount(InventoryItemType::ZorbelTwister, 1);
    OpenLevel(31);
    Hud()->BoosterButtonClicked(3);
    host().RunFrame();
    EXPECT_FALSE(FireAt({0.0f, 3.0f, 0.0f}));
    EXPECT_TRUE(Shooter()->boosterBlocking);
    Wait(3.6);
    EXPECT_FALSE(Shooter()->boosterBlocking) << "the twister let go after 3.5 s";
    Shooter()->boosterBlocking = true;  // the next booster's hold
    Wait(0.5);
    EXPECT_TRUE(Shooter()->boosterBlocking) << "nothing else lets go of the next hold";
}

TEST_F(BoosterScene, TheTwisterCarriesEverySecondBallOffToTheShooter) {
    SetAmount(InventoryItemType::ZorbelTwister, 1);
    OpenLevel(31);
    Hud()->BoosterButtonClicked(3);
    host().RunFrame();
    const int before = BallsOnPaths();
    const int score = Main()->scoreInCurrentLevel;
    ASSERT_GT(before, 3);
    EXPECT_FALSE(FireAt({0.0f, 3.0f, 0.0f})) << "no ball leaves";
    EXPECT_EQ(Hud()->boosters.boostersBooked, std::vector<int>{3});
    auto* tornado = engine::FindObjectOfType<TornadoEffect>();
    ASSERT_TRUE(tornado);
    const size_t carried = tornado->flyingTornadoBalls.size();
    EXPECT_GT(carried, 0u);
    EXPECT_LE(static_cast<int>(carried), (before + 1) / 2) << "every second ball at most";

    Wait(1.05);
    EXPECT_TRUE(tornado->rolledUp);
    EXPECT_EQ(CarriedBalls(), static_cast<int>(carried));
    EXPECT_GE(Main()->scoreInCurrentLevel - score, 1000 + 100 * static_cast<int>(carried));
    Wait(2.6);
    EXPECT_FALSE(Shooter()->boosterBlocking) << "the shooter is free 3.5 s after the shot";
    EXPECT_TRUE(Hud()->BoosterBtns[2]->interactable());
    ASSERT_TRUE(RunUntil([] { return CarriedBalls() == 0; }, 400));
    // The level core dropped the parked balls from their chains and took their carriers off.
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectsOfType<TornadoBooster>().empty(); }, 100));
    for (WBall* b : Main()->GetAllBallsOnScreen()) EXPECT_NE(b->gameObject()->name(), "tornadoBall");
}

TEST_F(BoosterScene, ACarriedBallSpiralsFromItsOwnPlaceToTheShooter) {
    OpenLevel(10);
    WBall* ball = WBallPool::InstancePath()->Remove();
    const engine::Vector3 shooter = Shooter()->transform()->position();
    ball->transform()->setPosition({shooter.x + 3.0f, shooter.y + 4.0f, 0.0f});
    auto* carried = ball->gameObject()->AddComponent<TornadoBooster>();
    carried->random = std::make_unique<HalfRandom>();
    carried->Start();
    EXPECT_FLOAT_EQ(carried->width, 5.0f);
    carried->Step(0.0f);
    const engine::Vector3 first = ball->transform()->position();
    EXPECT_NEAR(first.x, shooter.x + 3.0f, 1e-4f) << "the spiral goes on from the ball's own place";
    EXPECT_NEAR(first.y, shooter.y + 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(first.z, TornadoBooster::kDepth);

    float seconds = 0.0f;
    while (carried->width > 0.0f && seconds < 5.0f) {
        carried->Step(0.02f);
        seconds += 0.02f;
    }
    EXPECT_NEAR(seconds, 5.0f / 3.15f, 0.03f);
    carried->Step(0.02f);
    EXPECT_TRUE(ball->InPool) << "swallowed, it goes back to the path pool";
}

TEST_F(BoosterScene, AColourBombBurstsWhereItTouchedAndLastsItsBurst) {
    OpenLevel(10);
    const engine::Template* tmpl = engine::Templates::Find(BoosterArt::kColorBomb);
    ASSERT_TRUE(tmpl);
    engine::GameObject* go = engine::Instantiate(*tmpl, Loaded()->transform());
    auto* bomb = go->GetComponent<VyxBallColorBomb>();
    ASSERT_TRUE(bomb);
    host().RunFrame();
    EXPECT_TRUE(Shown(bomb->ColorBombIdle));
    EXPECT_FALSE(Shown(bomb->ColorBombBombFX));
    engine::Ref<engine::GameObject> ref = go;

    bomb->DetachAndExplode(WBallType::skull_ball);
    EXPECT_EQ(go->transform()->parent(), nullptr) << "it stays where the shot touched";
    EXPECT_FALSE(Shown(bomb->ColorBombIdle));
    EXPECT_TRUE(Shown(bomb->ColorBombBombFX));
    Wait(0.4);
    EXPECT_TRUE(ref);
    Wait(0.2);
    EXPECT_FALSE(ref) << "gone with its burst";

    // A colour bomb whose ball leaves the screen goes with it.
    engine::GameObject* gone = engine::Instantiate(*tmpl);
    engine::Ref<engine::GameObject> offRef = gone;
    gone->transform()->setPosition({0.0f, WMetaData::ScreenWorldHeight + 0.5f, 0.0f});
    host().RunFrames(2);
    EXPECT_FALSE(offRef);
}

TEST_F(BoosterScene, AFireBombBlastsAtEachChainItTouches) {
    OpenLevel(10);
    const engine::Template* tmpl = engine::Templates::Find(BoosterArt::kFireBomb);
    ASSERT_TRUE(tmpl);
    std::vector<WBall*> chainBalls = Main()->GetAllBallsOnScreen();
    ASSERT_GE(chainBalls.size(), 2u);
    WBall* shot = WBallPool::InstanceShooter()->Remove();
    engine::GameObject* go = engine::Instantiate(*tmpl, shot->transform());
    auto* bomb = go->GetComponent<VyxBallFireBomb>();
    Main()->shooterFlyingBall = shot;
    Main()->comboCounter = 3;
    WMain::isGamePaused = true;

    WBall* first = chainBalls.front();
    shot->transform()->setPosition(first->transform()->position());
    bomb->DestroyBalls();
    EXPECT_FALSE(Shown(bomb->FireBombIdle)) << "its idle look goes with the first blast";
    EXPECT_TRUE(first->IsForDestroying || first->InPool);
    EXPECT_EQ(Main()->comboCounter, 0);
    EXPECT_FALSE(WMain::isGamePaused);

    // Somewhere else on the field: a second blast there.
    WBall* far = nullptr;
    for (WBall* b : chainBalls)
        if (!b->IsForDestroying && (b->transform()->position() - first->transform()->position()).magnitude() > 4.0f) far = b;
    ASSERT_TRUE(far);
    shot->transform()->setPosition(far->transform()->position());
    bomb->DestroyBalls();
    EXPECT_TRUE(far->IsForDestroying || far->InPool);
    EXPECT_EQ(engine::FindObjectsOfType<BurstFade>().size(), 2u) << "an explosion at each contact";

    // The ball goes back to a pool: the bomb sends the shot home and goes.
    engine::Ref<engine::GameObject> ref = go;
    bomb->DestroyME();
    EXPECT_FALSE(Main()->shooterFlyingBall);
    EXPECT_TRUE(shot->InPool);
    host().RunFrame();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace boosters_test
