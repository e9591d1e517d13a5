// The bonus flowers on a small field: a straight path along y = 0 from x = -5 to 5 with the
// shooter below it at (0, -3), flower places above the path (hidden behind a chain that lies
// across x = 0) and one beside the shooter that no chain can hide.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content/level/FlowerArt.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "level/WLevelTimer.h"
#include "level/WTextureResources.h"
#include "level/TestLevel.h"
#include "level_features/WChakraBallHandlerl.h"
#include "level_features/WFlowerNew.h"
#include "level_features/WFlowers.h"
#include "support/EngineTest.h"
#include "engine/Math.h"

namespace hud_flow_test {

using namespace tamrik;
using level_test::ScriptedRandom;
using level_test::TestLevel;

class FlowersTest : public testing_support::EngineTest {
protected:
    static constexpr float kLifetime = 8.0f;

    void SetUp() override {
        EngineTest::SetUp();
        FlowerArt::Register();
        level = std::make_unique<TestLevel>(&host());
        main = level->main;
        resources = engine::GameObject::Create("Resources")->AddComponent<WTextureResources>();
        FlowerArt::AddToLevelScene(resources);
        path = level->AddPath(TestLevel::Straight(10000));
        path->chainOfAllBalls = WChainOfChains::Make(path);
        main->currentLevel.flowerAppearanceTimeInLevel = std::vector<float>{10.0f, 20.0f, kLifetime};
        auto draws = std::make_unique<ScriptedRandom>();
        random = draws.get();
        WFlowers::random = std::move(draws);
    }
    void TearDown() override {
        level.reset();
        EngineTest::TearDown();
    }

    // Flower places in world units.
    static void Places(std::initializer_list<engine::Vector3> places) { WMetaData::flowerCordinates = places; }
    // A chain of five balls across x = 0 (indices 4000 to 6560).
    void ChainAcrossTheMiddle() { level->AddChain(path, 4000, {1, 2, 3, 1, 2}); }
    void SetTime(float seconds) {
        WLevelTimer* timer = main->TimerInstance();
        timer->Step(seconds - timer->Time());
    }
    static std::vector<WFlowerNew*> Flowers() { return engine::FindObjectsOfType<WFlowerNew>(); }
    // A shot flying straight up from just below the flower.
    WBall* ShotAt(engine::Vector3 flower, WBallType type = WBallType::red) {
        return level->Shoot(type, flower - engine::Vector3{0.0f, 0.5f, 0.0f}, {flower.x, flower.y + 5.0f});
    }

    std::unique_ptr<TestLevel> level;
    WMain* main = nullptr;
    WTextureResources* resources = nullptr;
    WLevelPath* path = nullptr;
    ScriptedRandom* random = nullptr;
};

TEST_F(FlowersTest, TheFirstFlowerWaitsItsDrawnTimeThenOpensAtTheNextPlaceThatAChainHides) {
    Places({{-1, 2, 0}, {1, 2, 0}, {4.5f, -2.5f, 0}});
    ChainAcrossTheMiddle();
    random->doubles = {0.5, 0.25};  // first wait 15 s, then 12.5 s
    random->ints = {2, 0};          // start after place 2; sprite 0
    WFlowers::StartInit();
    EXPECT_FLOAT_EQ(WFlowers::nextFlowerTime, 15.0f);
    EXPECT_EQ(WFlowers::currentSlot, 2);
    EXPECT_EQ(WFlowers::occupiedSlots, (std::vector<bool>{false, false, false}));

    SetTime(15.0f);
    WFlowers::CheckFlowers();
    EXPECT_TRUE(Flowers().empty()) << "not before the time has passed";
    SetTime(15.01f);
    WFlowers::CheckFlowers();
    ASSERT_EQ(Flowers().size(), 1u);
    EXPECT_EQ(Flowers()[0]->positionIndexOnLevel, 0) << "after place 2 comes place 0";
    EXPECT_EQ(Flowers()[0]->transform()->position(), (engine::Vector3{-1, 2, 0}));
    EXPECT_EQ(WFlowers::occupiedSlots, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(WFlowers::flowersShown, 1);
    EXPECT_NEAR(WFlowers::nextFlowerTime, 15.01f + 12.5f, 1e-4f);
    EXPECT_EQ(LevelSounds::CountOf("play:FlowerAppear"), 1);

    // The next place is taken once the next wait is over.
    SetTime(27.6f);
    WFlowers::CheckFlowers();
    ASSERT_EQ(Flowers().size(), 2u);
    EXPECT_EQ(WFlowers::occupiedSlots, (std::vector<bool>{true, true, false}));
}

TEST_F(FlowersTest, WithNoChainOnTheFieldEveryPlaceMissesAndTheSchedulerRestsThreeTicksAPlace) {
    Places({{-1, 2, 0}, {1, 2, 0}, {0, 3, 0}});
    WFlowers::StartInit();
    SetTime(100.0f);
    for (int i = 1; i <= 2; ++i) {
        WFlowers::CheckFlowers();
        EXPECT_EQ(WFlowers::blockedTries, i);
    }
    WFlowers::CheckFlowers();
    EXPECT_EQ(WFlowers::blockedTries, -9) << "a whole round of misses";
    EXPECT_FLOAT_EQ(WFlowers::nextFlowerTime, 10.0f) << "a miss keeps the time";
    for (int i = 0; i < 9; ++i) WFlowers::CheckFlowers();
    EXPECT_EQ(WFlowers::blockedTries, 0) << "rested nine ticks";
    // A chain comes in: the next tick opens a flower.
    ChainAcrossTheMiddle();
    WFlowers::CheckFlowers();
    EXPECT_EQ(Flowers().size(), 1u);
    EXPECT_EQ(WFlowers::blockedTries, 0);
}

// Whether a chain hides a place: the chain is followed along its path in pieces of 3000
// samples, so a curved chain hides what lies behind its bend, not only behind its chord.
struct HiddenCase {
    const char* name;
    std::vector<int> chainBalls;  // ball kinds; empty for no chain
    int firstIndex;
    engine::Vector3 place;
    bool hidden;
};

class FlowerPlaceHidden : public FlowersTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(FlowerPlaceHidden, ByTheChainsOnThePath) {
    const HiddenCase c = GetParam();
    // A half circle of radius 2 round the shooter's column, bulging up: from (-2, 0) over (0, 2)
    // to (2, 0); samples every 0.001 along it.
    PathSamples arc;
    const int count = static_cast<int>(engine::kPi * 2.0f / 0.001f);
    for (int i = 0; i < count; ++i) {
        const float a = engine::kPi - static_cast<float>(i) * 0.001f / 2.0f;
        arc.push_back({2.0f * std::cos(a), 2.0f * std::sin(a), 0.0f});
    }
    WLevelPath* curved = level->AddPath(arc);
    curved->chainOfAllBalls = WChainOfChains::Make(curved);
    if (!c.chainBalls.empty()) {
        auto chain = WChain::Make(curved->chainOfAllBalls.get());
        int index = c.firstIndex;
        for (int t : c.chainBalls) {
            chain->AddLast(level->PathBall(curved, ToBallType(t), index));
            index += WMain::GetBallSizeInPath();
        }
        curved->chainOfAllBalls->AddLast(chain);
    }
    Places({c.place});
    EXPECT_EQ(WFlowers::IsSlotBehindChain(0), c.hidden) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlowerPlaceHidden,
    ::testing::Values(
        // Ten balls from index 0 cover the arc to 5760 samples, past its top at 3141: the
        // chord from (-2, 0) would pass under (0, 3), the pieces along the arc do not.
        HiddenCase{"behind the bend", {1, 2, 3, 1, 2, 3, 1, 2, 3, 1}, 0, {0, 3, 0}, true},
        HiddenCase{"in front of the chain", {1, 2, 3, 1, 2, 3, 1, 2, 3, 1}, 0, {0, 1, 0}, false},
        HiddenCase{"a single ball hides nothing", {1}, 2800, {0, 3, 0}, false},
        HiddenCase{"a chain beside the line", {1, 2, 3}, 0, {0, 3, 0}, false},
        HiddenCase{"no chain", {}, 0, {0, 3, 0}, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(FlowersTest, AShotFlyingByCollectsTheFlowerAndEachFlowerOfTheLevelPaysMore) {
    const engine::Vector3 at{0.5f, 2, 0};
    Places({at});
    std::vector<int> bonuses;
    for (int k = 0; k < 7; ++k) {
        ChainAcrossTheMiddle();
        // Each round opens one flower afresh; the level's count goes on.
        WFlowers::StartInit();
        WFlowers::hittedFlowersCounter = k;
        SetTime(WFlowers::nextFlowerTime + 0.1f);
        WFlowers::CheckFlowers();
        ASSERT_EQ(Flowers().size(), 1u) << k;
        WBall* shot = ShotAt(at);
        const size_t labelsBefore = level->hud->score.labels.size();
        const int scoreBefore = main->scoreInCurrentLevel;
        host().RunFrame();
        EXPECT_EQ(main->shooterFlyingBall.get(), nullptr) << "the ball is spent on the flower";
        EXPECT_TRUE(shot->InPool);
        ASSERT_EQ(level->hud->score.labels.size(), labelsBefore + 2) << k;
        const WHUD::ScoreLabel& charm = level->hud->score.labels[labelsBefore];
        EXPECT_EQ(charm.points, 0);
        EXPECT_EQ(charm.comboIndex, -4);
        EXPECT_EQ(charm.position, (at - engine::Vector3{0.5f, 0, 0}));
        EXPECT_EQ(level->hud->score.labels[labelsBefore + 1].position, at);
        bonuses.push_back(main->scoreInCurrentLevel - scoreBefore);
        EXPECT_EQ(WFlowers::flowersShown, 0);
        EXPECT_EQ(WFlowers::occupiedSlots, (std::vector<bool>{false}));
        host().RunFrame();
        EXPECT_TRUE(Flowers().empty());
        // The chain goes for the next round.
        main->DestroyAllBalls();
    }
    EXPECT_EQ(bonuses, (std::vector<int>{500, 750, 1000, 1250, 1500, 1500, 1500}));
    EXPECT_EQ(main->stats.collectedFlowers, 7);
    EXPECT_EQ(LevelSounds::CountOf("play:FlowerHit"), 7);
}

TEST_F(FlowersTest, AShotThatTouchedAChainOrAPausedGamePassesTheFlowerBy) {
    const engine::Vector3 at{0.5f, 2, 0};
    Places({at});
    ChainAcrossTheMiddle();
    WFlowers::StartInit();
    SetTime(30.0f);
    WFlowers::CheckFlowers();
    ASSERT_EQ(Flowers().size(), 1u);
    WBall* shot = ShotAt(at);
    // The loop's tick stands still, so the collision mark stays for the flower to see and the
    // shot stays where it is put.
    main->gameIsStarted = false;
    WChainOfChains::isBallCollided = true;
    host().RunFrame();
    EXPECT_EQ(main->shooterFlyingBall.get(), shot);
    EXPECT_EQ(Flowers().size(), 1u);
    WChainOfChains::isBallCollided = false;
    WMain::isGamePaused = true;
    host().RunFrame();
    EXPECT_EQ(Flowers().size(), 1u);
    EXPECT_EQ(main->stats.collectedFlowers, 0);
    // Out of reach: 0.6 away in the x-y plane is not close enough.
    WMain::isGamePaused = false;
    shot->transform()->setPosition(at + engine::Vector3{0.6f, 0, -3.0f});
    host().RunFrame();
    EXPECT_EQ(Flowers().size(), 1u);
    shot->transform()->setPosition(at + engine::Vector3{0.59f, 0, -3.0f});
    host().RunFrame();
    EXPECT_EQ(main->stats.collectedFlowers, 1) << "depth does not count";
}

TEST_F(FlowersTest, AChakraFireBallIsSpentOnTheFlowerWithItsBlastAndTakesNoBall) {
    const engine::Vector3 at{0.5f, 2, 0};
    Places({at});
    ChainAcrossTheMiddle();
    WFlowers::StartInit();
    SetTime(30.0f);
    WFlowers::CheckFlowers();
    WBall* shot = ShotAt(at, WBallType::firechakra_ball);
    // The handler goes with the shot, so it is held by a reference that tests false once it has.
    engine::Ref<WChakraBallHandlerl> handler(
        engine::GameObject::Create("CakraFireBomb", shot->transform())->AddComponent<WChakraBallHandlerl>());
    const int balls = static_cast<int>(main->GetAllBallsOnScreen().size());
    host().RunFrame();
    EXPECT_FALSE(handler) << "the handler went with its shot once it had exploded";
    EXPECT_EQ(LevelSounds::CountOf("play:CakraExplode"), 1);
    EXPECT_EQ(static_cast<int>(main->GetAllBallsOnScreen().size()), balls);
    EXPECT_EQ(main->scoreInCurrentLevel, 500);
    EXPECT_EQ(engine::GameObject::Find("flowerBlow(Clone)"), nullptr) << "no petal burst for the fire ball";
}

TEST_F(FlowersTest, AFlowerWithersAfterItsLifetimeAndFreesItsPlaceOnce) {
    const engine::Vector3 at{0.5f, 2, 0};
    Places({at});
    ChainAcrossTheMiddle();
    WFlowers::StartInit();
    SetTime(30.0f);
    WFlowers::CheckFlowers();
    ASSERT_EQ(Flowers().size(), 1u);
    engine::Ref<WFlowerNew> flower(Flowers()[0]);
    host().AdvanceSeconds(kLifetime - 0.1f);
    EXPECT_EQ(WFlowers::flowersShown, 1);
    host().AdvanceSeconds(0.15f);
    EXPECT_EQ(WFlowers::flowersShown, 0) << "the place is free as the withering starts";
    EXPECT_EQ(WFlowers::occupiedSlots, (std::vector<bool>{false}));
    ASSERT_TRUE(flower) << "it withers first";
    EXPECT_TRUE(flower->animator->GetCurrentAnimatorStateInfo(0).IsName(WFlowerNew::kExpireState));
    // Collected while it withers: it still pays, but its place is not freed a second time.
    ShotAt(at);
    host().RunFrame();
    EXPECT_EQ(main->scoreInCurrentLevel, 500);
    EXPECT_EQ(WFlowers::flowersShown, 0);
    host().RunFrame();
    EXPECT_FALSE(flower);
}

TEST_F(FlowersTest, AFlowerNotCollectedIsGoneWhenItsWitheringEnds) {
    Places({{0.5f, 2, 0}});
    ChainAcrossTheMiddle();
    WFlowers::StartInit();
    SetTime(30.0f);
    WFlowers::CheckFlowers();
    ASSERT_EQ(Flowers().size(), 1u);
    engine::Ref<WFlowerNew> flower = Flowers()[0];
    host().AdvanceSeconds(kLifetime + FlowerArt::kExpireSeconds - 0.05f);
    EXPECT_TRUE(flower);
    host().AdvanceSeconds(0.1f);
    EXPECT_FALSE(flower);
    EXPECT_EQ(WFlowers::flowersShown, 0);
}

TEST_F(FlowersTest, ALineCrossingTheChainExactlyAtTheWorldOriginDoesNotHideThePlace) {
    // The chain lies along y = 0: the line from the shooter at (0, -3) to (0, 2) crosses it at
    // the origin, which the crossing test reads as no crossing; a little to the side it hides.
    ChainAcrossTheMiddle();
    Places({{0, 2, 0}, {0.5f, 2, 0}});
    EXPECT_FALSE(WFlowers::IsSlotBehindChain(0));
    EXPECT_TRUE(WFlowers::IsSlotBehindChain(1));
}

TEST_F(FlowersTest, ALevelWithoutAllThreeTimingsHasNoFlowers) {
    Places({{0.5f, 2, 0}});
    ChainAcrossTheMiddle();
    for (const auto& timings : {std::optional<std::vector<float>>{}, std::optional<std::vector<float>>{{10.0f, 20.0f}}}) {
        main->currentLevel.flowerAppearanceTimeInLevel = timings;
        WFlowers::StartInit();
        EXPECT_FALSE(WFlowers::LevelHasFlowers());
        SetTime(1000.0f);
        WFlowers::CheckFlowers();
        EXPECT_TRUE(Flowers().empty());
    }
}

}  // namespace hud_flow_test
