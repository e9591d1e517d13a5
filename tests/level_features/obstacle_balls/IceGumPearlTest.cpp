// Ice, gum and pearls: the four cumulative ice chances on new balls (an entry of 100 falls to 10
// once used), the gum chance, the holes' snow and gum throws (their turns, their quiet times and
// which hole a level gets), flakes adding ice up to 4, and pearls taking a destroyed
// neighbour's colour.
#include <cmath>
#include <tuple>

#include "SpecialBallsTest.h"
#include "engine/render/ParticleSystem.h"
#include "level/WBallPool.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level_features/WFlyingGummy.h"
#include "level_features/WFlyingSnow.h"

namespace special_balls_test {
namespace {

// Fixture for ice and gum on single new balls. Most tests call the dressing functions directly on
// balls outside any chain, so the outcome depends only on the percentages and the draws.
class Ice : public SpecialBallsTest {
protected:
    void SetUp() override {
        SpecialBallsTest::SetUp();
        path = level->AddPath(TestLevel::Straight(20000));
    }
    // Initialize() has to follow the assignment because the draws work on freezePercents, a
    // separate working list. That list changes as balls are iced, so calling this again also
    // restores an entry that had fallen to 10.
    void Percents(std::vector<float> entries) {
        main->currentLevel.freezeAveragePercents = std::move(entries);
        WFrozen::Initialize();
    }
    // The ball joins no chain, so several can share position 3000 without affecting each other.
    WBall* NewBall(WBallType type = WBallType::red) { return level->PathBall(path, type, 3000); }

    WLevelPath* path = nullptr;
};

// With {30, 20, 0, 0}, a draw of 0.30 is 30 of 100 and not below 30, so level 1 is passed over.
// The next draw counts against the 70 left: 0.28 is 19.6, below 20, giving level 2, while 0.3 is
// 21 and gives none. Entries of 0 or less count as no chance, so for {0, 0, 0, 25} the single draw
// of 0.2 decides level 4.
TEST_F(Ice, EachEntryIsItsShareOfAllEligibleBalls) {
    // Draws are fractions of what remains of 100 after the entries before.
    // (entries, draws, ice level or 0)
    for (auto [entries, draws, expected] : {
             std::tuple{std::vector<float>{30, 20, 0, 0}, std::vector<double>{0.29}, 1},
             std::tuple{std::vector<float>{30, 20, 0, 0}, std::vector<double>{0.30, 0.28}, 2},
             std::tuple{std::vector<float>{30, 20, 0, 0}, std::vector<double>{0.5, 0.3}, 0},
             std::tuple{std::vector<float>{0, 0, 0, 25}, std::vector<double>{0.2}, 4},
             std::tuple{std::vector<float>{-5, 100, 0, 0}, std::vector<double>{0.99}, 2},
         }) {
        Percents(entries);
        Script(WFrozen::random)->doubles = draws;
        WBall* ball = NewBall();
        EXPECT_EQ(WFrozen::AddFrozenSprite(ball), expected > 0);
        EXPECT_EQ(ball->frozen, expected) << entries[0] << " " << entries[1] << " first draw " << draws[0];
        if (expected > 0) {
            // Ice levels run from 1 to 4 and the sprites are indexed from 0, hence the minus one.
            EXPECT_EQ(ball->specialOverlay.sprite, SpecialBallArt::kIce[expected - 1]);
        }
    }
}

// Checks the shares over many draws. A plain 20 percent chance on the 70 percent left by the first
// entry would give level 2 only 0.14 of the time, outside the tolerance. For 20000 independent
// draws, 0.02 is about six standard deviations, so chance alone hardly ever fails this.
TEST_F(Ice, ThirtyAndTwentyPercentOfManyNewBallsStartAtLevelsOneAndTwo) {
    Percents({30, 20, 0, 0});
    int levels[5] = {};
    const int n = 20000;
    WBall* ball = NewBall();
    for (int i = 0; i < n; ++i) {
        // One ball is reused for the whole run, so its ice is cleared first; otherwise the level
        // of an earlier round would be counted again.
        ball->frozen = 0;
        WFrozen::AddFrozenSprite(ball);
        levels[ball->frozen] += 1;
    }
    EXPECT_NEAR(levels[1] / double(n), 0.30, 0.02);
    EXPECT_NEAR(levels[2] / double(n), 0.20, 0.02);
    EXPECT_EQ(levels[3] + levels[4], 0);
}

TEST_F(Ice, ACertainEntryMakesOnlyTheFirstBallCertainThenFallsToTen) {
    Percents({100, 0, 0, 0});
    // The first draw is 99 of 100 and still hits the certain entry. Against the lowered entry of
    // 10, 0.099 is 9.9 and hits, while 0.1 is exactly 10 and misses, because the comparison is
    // strict.
    Script(WFrozen::random)->doubles = {0.99, 0.099, 0.1};
    WBall* a = NewBall();
    EXPECT_TRUE(WFrozen::AddFrozenSprite(a));
    EXPECT_EQ((*WFrozen::freezePercents)[0], 10.0f);
    EXPECT_TRUE(WFrozen::AddFrozenSprite(NewBall()));
    EXPECT_FALSE(WFrozen::AddFrozenSprite(NewBall()));
}

TEST_F(Ice, NoIceWithoutExactlyFourEntriesNorOnSpecialBalls) {
    Percents({100, 0, 0});
    // A list of the wrong length leaves the working list empty rather than partly filled, and an
    // empty list means no ball gets ice.
    EXPECT_FALSE(WFrozen::freezePercents.has_value());
    EXPECT_FALSE(WFrozen::AddFrozenSprite(NewBall()));
    Percents({100, 0, 0, 0});
    // A refused ball must not use up the certain entry. The power-up that follows still meets the
    // full 100, so its success does not depend on a lucky draw.
    EXPECT_FALSE(WFrozen::AddFrozenSprite(NewBall(WBallType::skull_ball)));
    EXPECT_TRUE(WFrozen::AddFrozenSprite(NewBall(ToBallType(141)))) << "power-ups can be iced";
}

TEST_F(Ice, GumFallsOnTwentyOneOfEveryHundredBallsAtTwenty) {
    main->currentLevel.gummyAverageShow = 20.0f;
    ScriptedRandom* draws = Script(WGummy::random);
    // Each value from 0 to 99 is drawn once. A ball gets gum when its draw is at or below the
    // average, so at 20 the draws 0 to 20 hit, which makes 21.
    for (int i = 0; i < 100; ++i) draws->ints.push_back(i);
    int gummy = 0;
    for (int i = 0; i < 100; ++i) {
        WBall* ball = NewBall();
        ball->gummy = true;  // whatever it had is replaced by the draw
        if (WGummy::AddGummySprite(ball)) gummy += 1;
        EXPECT_EQ(ball->gummy, i <= 20);
    }
    EXPECT_EQ(gummy, 21);
    // An average of 0 means no gum at all, although the at-or-below rule alone would still let a
    // draw of 0 through.
    main->currentLevel.gummyAverageShow = 0.0f;
    EXPECT_FALSE(WGummy::AddGummySprite(NewBall()));
}

TEST_F(Ice, AHitTakesTheGumOffAndTheFadedBreakIsLeftAloneWhenTheBallGoesBackToItsPool) {
    auto chain = level->AddChain(path, 2000, {1, 2});
    WBall* ball = chain->First()->Value;
    ball->gummy = true;
    ball->gummyInPath = false;
    ball->SetGummySprite(false);
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(ball->specialOverlay.sprite, SpecialBallArt::kGum);

    // False means the ball was not destroyed: the hit is spent on the gum, and the ball stays in
    // its chain without it.
    EXPECT_FALSE(ball->Match3DestroyBall(false, 0.0f)) << "the gum takes the hit";
    EXPECT_FALSE(ball->gummy);
    EXPECT_EQ(ball->specialOverlay.sprite, "");
    ASSERT_TRUE(ball->attachedGummyEffect);
    host().AdvanceSeconds(1.5);
    EXPECT_FALSE(ball->attachedGummyEffect) << "the break has faded";
    chain->RemoveFirst();
    // By now the break effect has destroyed itself while the ball still holds its reference. Going
    // back to the pool must cope with that empty reference.
    WBallPool::InstancePath()->Add(ball);
    EXPECT_TRUE(ball->InPool);
}

// Fixture for the throwers at the end of a path. Snow is configured by default here; tests that
// want gum or nothing change the level's values before they create the hole.
class Holes : public SpecialBallsTest {
protected:
    void SetUp() override {
        SpecialBallsTest::SetUp();
        main->currentLevel.SnowBallHoleAverage = 4.0f;
        main->currentLevel.SnowBallHoleLevel = 2;
    }
    // A hole with both throwers, as the scene's paths have; they start on the next frame.
    engine::GameObject* Hole() {
        engine::GameObject* hole = engine::GameObject::Create("EndHole");
        hole->transform()->setPosition({4.0f, 0.0f, 0.0f});
        SpecialBallArt::AddHoleThrowers(hole);
        // The throwers read the level's values when they start, in this frame. Changes to the
        // level that should decide which thrower is enabled must therefore be made before calling
        // this.
        host().RunFrames(1);
        return hole;
    }
};

TEST_F(Holes, ALevelGetsTheSnowHoleOrElseTheGummyHole) {
    main->currentLevel.GummyHoleAverage = 3.0f;
    engine::GameObject* snowy = Hole();
    EXPECT_TRUE(snowy->GetComponent<WSnowBallHole>()->enabled());
    EXPECT_FALSE(snowy->GetComponent<WGummyHole>()->enabled());
    EXPECT_EQ(snowy->GetComponent<WSnowBallHole>()->snowLevel, 2);

    // A level of 0 is enough to rule the snow out even though its average is still 4. Only then
    // does the gum thrower get the hole, so the two never share it here.
    main->currentLevel.SnowBallHoleLevel = 0;
    engine::GameObject* gummy = Hole();
    EXPECT_FALSE(gummy->GetComponent<WSnowBallHole>()->enabled());
    EXPECT_TRUE(gummy->GetComponent<WGummyHole>()->enabled());
}

TEST_F(Holes, APathWithoutChainsSkipsTheTurnAPathWithoutPlainBallsTriesAgainNextTick) {
    // Creation order fixes the scripted path draws used below: 0 is the path without chains and 1
    // the path with iced balls.
    WLevelPath* empty = level->AddPath(TestLevel::Straight(20000));
    WLevelPath* iced = level->AddPath(TestLevel::Straight(20000));
    auto chain = level->AddChain(iced, 2000, {1, 2});
    for (auto* bn = chain->First(); bn; bn = bn->Next()) bn->Value->frozen = 1;
    (void)empty;
    ScriptedRandom* draws = Script(WSnowBallHole::random);
    auto* hole = Hole()->GetComponent<WSnowBallHole>();

    // Due, and the empty path drawn: no flake, the next throw is scheduled.
    draws->ints = {0};
    draws->doubles = {0.5};
    // A time in the past makes the throw due on the next tick, whatever the level clock shows.
    hole->nextCreationTime = -1.0f;
    level->Tick();
    EXPECT_EQ(Live<WFlyingSnow>(), 0);
    EXPECT_GT(hole->nextCreationTime, 0.0f) << "0 to twice the mean from now";

    // Due, and the path of iced balls drawn: nothing to throw at, it stays due.
    draws->ints = {1, 1, 1};
    hole->nextCreationTime = -1.0f;
    level->Tick();
    EXPECT_EQ(Live<WFlyingSnow>(), 0);
    // The time is unchanged, so no new wait was scheduled. This is what separates a path with no
    // suitable ball from one without chains, whose turn is given up.
    EXPECT_EQ(hole->nextCreationTime, -1.0f);

    // A plain ball appears: the next tick throws at it.
    chain->First()->Value->frozen = 0;
    draws->ints = {1};
    level->Tick();
    ASSERT_EQ(Live<WFlyingSnow>(), 1);
    EXPECT_EQ(engine::FindObjectsOfType<WFlyingSnow>()[0]->FlyToBall.get(), chain->First()->Value);
    // The flake carries the hole's snow level, which comes from the level's setting of 2.
    EXPECT_EQ(engine::FindObjectsOfType<WFlyingSnow>()[0]->levelToAdd, 2);
    EXPECT_GT(hole->nextCreationTime, 0.0f);
}

TEST_F(Holes, HolesAreQuietDuringARewindAndInSpeedUpMode) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(20000));
    level->AddChain(path, 2000, {1, 2, 3});
    auto* hole = Hole()->GetComponent<WSnowBallHole>();
    hole->nextCreationTime = -1.0f;
    WMain::rewindActive(true);
    level->Ticks(3);
    EXPECT_EQ(Live<WFlyingSnow>(), 0);
    WMain::rewindActive(false);
    main->IsInSpeedUpMode(true);
    level->Ticks(3);
    EXPECT_EQ(Live<WFlyingSnow>(), 0);
    main->IsInSpeedUpMode(false);
    // The throw stayed due through both quiet periods, so it happens on the first free tick. Six
    // skipped ticks still yield a single flake; missed turns do not pile up.
    level->Tick();
    EXPECT_EQ(Live<WFlyingSnow>(), 1);
}

TEST_F(Holes, AFlakeAddsItsIceUpToFourAndGumMakesItsTargetGummy) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(20000));
    auto chain = level->AddChain(path, 2000, {1, 2});
    WBall* iced = chain->First()->Value;
    WBall* plain = chain->Last()->Value;
    iced->frozen = 3;
    auto* flake = engine::Instantiate(*resources->flyingSnow, {2.0f, 2.0f, 0.0f}, engine::Quaternion::identity())
                      ->GetComponent<WFlyingSnow>();
    flake->FlyToBall = iced;
    // The ball has 3 levels and the flake brings 2, so the plain sum would be 5. The cap holds it
    // at 4, which is also the last ice sprite there is.
    flake->levelToAdd = 2;
    auto* gum = engine::Instantiate(*resources->flyingGummy, {2.0f, -2.0f, 0.0f}, engine::Quaternion::identity())
                    ->GetComponent<WFlyingGummy>();
    gum->FlyToBall = plain;
    ASSERT_TRUE(TickUntil([&] { return flake->hit && gum->hit; }, 200));
    EXPECT_EQ(iced->frozen, 4);
    EXPECT_EQ(iced->specialOverlay.sprite, SpecialBallArt::kIce[3]);
    EXPECT_EQ(LevelSounds::CountOf("play:FlySnowFrozen"), 1);
    EXPECT_NE(iced->transform()->Find("snowHIT(Clone)"), nullptr);
    EXPECT_TRUE(plain->gummy);
    EXPECT_FALSE(plain->gummyInPath);
    // A flyer that has hit stays alive while it fades, so the live count reaches 0 only after this
    // wait.
    host().AdvanceSeconds(1.5);
    EXPECT_EQ(Live<WFlyingSnow>() + Live<WFlyingGummy>(), 0) << "both fade out";
}

TEST_F(Holes, AFlyerWhoseTargetWasPooledTurnsToAnotherPlainBall) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(20000));
    auto chain = level->AddChain(path, 2000, {1, 2});
    WBall* gone = chain->First()->Value;
    WBall* other = chain->Last()->Value;
    auto* flake = engine::Instantiate(*resources->flyingSnow, {2.0f, 2.0f, 0.0f}, engine::Quaternion::identity())
                      ->GetComponent<WFlyingSnow>();
    flake->FlyToBall = gone;
    chain->RemoveFirst();
    WBallPool::InstancePath()->Add(gone);
    // The flyer notices within one tick that its target is pooled. The only other ball on the path
    // is plain, so the new choice is certain.
    level->Tick();
    EXPECT_EQ(flake->FlyToBall.get(), other);
    ASSERT_TRUE(TickUntil([&] { return flake->hit; }, 200));
    // levelToAdd is not set in this test; a flake left at its default adds one level.
    EXPECT_EQ(other->frozen, 1);
    EXPECT_EQ(gone->frozen, 0);
}

// Fixture for pearl colouring, which is run directly on a path's chains without ticking the level.
class Pearl : public SpecialBallsTest {
protected:
    // Chains of kinds (a negative kind is that ball destroyed this tick), each after a gap of
    // `gap` path steps beyond one ball; returns the kinds after the pearls were coloured.
    std::vector<std::vector<int>> Fix(std::vector<std::vector<int>> chains, int gap = 0) {
        // Each call gets its own path, so the cases of a table cannot act on one another.
        WLevelPath* path = level->AddPath(TestLevel::Straight(40000));
        int index = 2000;
        for (const auto& kinds : chains) {
            auto chain = level->AddChain(path, index, {});
            for (int k : kinds) {
                WBall* ball = level->PathBall(path, ToBallType(std::abs(k)), index);
                // The sign only marks the ball as destroyed; its kind is the absolute value. No
                // tick removes it before the result is read, so -1 comes back as 1 in its old
                // place.
                ball->IsForDestroying = k < 0;
                chain->AddLast(ball);
                index += WMain::GetBallSizeInPath();
            }
            // With a gap of 0 the next chain starts exactly one ball size after the last ball, so
            // the two chains touch while remaining separate objects.
            index += gap;
        }
        WPearl::FixTypes(path->chainOfAllBalls.get());
        return TestLevel::Kinds(path);
    }
    using Kinds = std::vector<std::vector<int>>;
};

// The colour runs through a whole row of pearls, not just the nearest one. Between two destroyed
// balls the one at the lower position wins: -2, 605, 605, -1 turns both pearls into 2. A power-up
// passes on its plain colour, so 101 gives 1. A skull has no colour to give, and an intact ball in
// between blocks the spread.
TEST_F(Pearl, PearlsBesideADestroyedBallTakeItsColour) {
    // (before, after)
    for (auto [before, after] : {
             std::pair{Kinds{{605, -1, 605}}, Kinds{{1, 1, 1}}},
             std::pair{Kinds{{-1, 605, 605, 2}}, Kinds{{1, 1, 1, 2}}},
             std::pair{Kinds{{605, 605, -3}}, Kinds{{3, 3, 3}}},
             std::pair{Kinds{{-2, 605, 605, -1}}, Kinds{{2, 2, 2, 1}}},
             std::pair{Kinds{{-101, 605}}, Kinds{{101, 1}}},
             std::pair{Kinds{{-604, 605}}, Kinds{{604, 605}}},
             std::pair{Kinds{{-1, 3, 605}}, Kinds{{1, 3, 605}}},
             std::pair{Kinds{{-1}, {605}}, Kinds{{1}, {1}}},
         }) {
        EXPECT_EQ(Fix(before), after);
    }
}

TEST_F(Pearl, AGapWiderThanOneBallBreaksTheConnection) {
    // One step beyond touching is enough to separate the chains, and the second line shows the
    // same in the other direction.
    EXPECT_EQ(Fix({{-1}, {605}}, 1), (Kinds{{1}, {605}}));
    EXPECT_EQ(Fix({{605}, {-2}}, 1), (Kinds{{605}, {2}}));
}

TEST_F(Pearl, AColouredPearlCountsPlaysAndBurstsAndTakesTheNewTextures) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(40000));
    auto chain = level->AddChain(path, 2000, {1, 2});
    WBall* pearl = chain->Last()->Value;
    main->currentLevel.pearlAverageShow = 100.0f;
    // The type is set before dressing, because the pearl look is given to a ball that already is a
    // pearl.
    pearl->type = WBallType::pearl_ball;
    ASSERT_TRUE(WPearl::AddPearlSprite(pearl));
    EXPECT_TRUE(pearl->IsSpecialEffectAttached);
    EXPECT_EQ(LevelSounds::CountOf("play:PearBallExplode"), 0) << "becoming a pearl is no colour change";

    chain->First()->Value->IsForDestroying = true;
    WPearl::FixTypes(path->chainOfAllBalls.get());
    EXPECT_EQ(pearl->type, WBallType::red);
    EXPECT_TRUE(pearl->IsSpecialEffectAttached) << "no flyer picks a former pearl";
    // The tally records the ball as a pearl although its type is red by now, so it has to be taken
    // before the type changes.
    EXPECT_EQ(main->stats.allDestroyedBalls, std::vector<WBallType>{WBallType::pearl_ball});
    EXPECT_EQ(LevelSounds::CountOf("play:PearBallExplode"), 1);
    EXPECT_NE(pearl->transform()->Find("PearlColorChangeFX(Clone)"), nullptr);
    EXPECT_EQ(pearl->material.mainTexture, resources->GetTextureByBallType("ball_red"));
    EXPECT_EQ(pearl->material.shadow, resources->GetShadowBall(WBallType::red));
}

}  // namespace
}  // namespace special_balls_test
