// The boss on a small field: its stands from the level files, the points a hit is worth, hits
// and what they do, destroyed stands and the last one, the jumps between stands (timed and on
// hits) and the teleport's landing, the idle jump, the defeat and the tutorial's second showing.
#include "BossTest.h"

#include <cmath>

#include "data/InventoryHelper.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/ui/Image.h"
#include "level/LevelStatsForQuest.h"
#include "level/WGameSettings.h"
#include "level/WEndLevel.h"
#include "level/WSceneGame.h"
#include "level_features/BoosterInGameBomb.h"

namespace level_boss_test {

namespace {
// Compares the two axes separately, so a failure shows which one is off; the text tells apart the
// many calls in one test.
void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}
}  // namespace

using BossDataTest = BossFieldTest;

TEST_F(BossDataTest, OnlyStandsInUseWithHealthAreMadeInLevelFileOrder) {
    // Of these five, the second is not in use, the third has no health and the fifth has less than
    // none. The first and the fourth remain and are numbered 0 and 1 without gaps, so a stand's
    // index is not its place in the level file.
    WVaduvor* boss = MakeBoss({{426, 373, true, 3}, {879, 395, false, 2}, {1035, 220, true, 0}, {700, 600, true, 1},
                               {300, 500, true, -2}});
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(WVaduvor::GetNumerOfStandsLeft(), 2);
    ExpectNear(WVaduvor::vaduvorData->instances[0].position, World(426, 373), "first stand");
    ExpectNear(WVaduvor::vaduvorData->instances[1].position, World(700, 600), "second stand");
    EXPECT_EQ(Health(0), 3);
    EXPECT_EQ(Health(1), 1);
    ASSERT_EQ(boss->InstancesStandInGame.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const engine::Vector3 p = boss->InstancesStandInGame[static_cast<size_t>(i)]->transform()->position();
        ExpectNear({p.x, p.y}, WVaduvor::vaduvorData->instances[static_cast<size_t>(i)].position, "stand object");
        EXPECT_FLOAT_EQ(StandAt(i)->HealthFill(), 1.0f);
        EXPECT_FLOAT_EQ(StandAt(i)->vaduvorHPBar->fillAmount(), 1.0f);
    }
    // The share of the bar that one hit takes off is 1 / health: a third for the stand with 3, the
    // whole bar for the stand with 1.
    EXPECT_FLOAT_EQ(boss->initialHealthIncrement[0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(boss->initialHealthIncrement[1], 1.0f);
    // The boss starts on the first stand, in front of it.
    EXPECT_EQ(WVaduvor::currentVaduvorInstanceIndex, 0);
    const engine::Vector3 c = CharacterPosition();
    ExpectNear({c.x, c.y}, World(426, 373), "the boss");
    EXPECT_FLOAT_EQ(c.z, WVaduvor::kBossDepth);
}

TEST_F(BossDataTest, TheLevelHasNoBossOutsideBossLevelsOrWithoutItsLists) {
    const std::vector<Vector2Serializer> places = {{426, 373}, {879, 395}};
    struct Case {
        std::string what;
        int level;
        std::vector<Vector2Serializer> places;
        std::optional<std::vector<bool>> used;
        std::optional<std::vector<int>> healths;
    };
    const std::vector<Case> cases = {
        {"a level that is not a boss level", 1, places, std::vector<bool>{true, true}, std::vector<int>{1, 1}},
        {"no stand places", kBossLevel, {}, std::vector<bool>{true, true}, std::vector<int>{1, 1}},
        {"no used flags", kBossLevel, places, std::nullopt, std::vector<int>{1, 1}},
        {"empty used flags", kBossLevel, places, std::vector<bool>{}, std::vector<int>{1, 1}},
        {"no healths", kBossLevel, places, std::vector<bool>{true, true}, std::nullopt},
    };
    for (const Case& c : cases) {
        // A boss of an earlier level must not linger.
        WVaduvor::vaduvorData = WVaduvor::VaduvorData{{{{0, 0}, 1}}, 0.0f, false};
        // LoadData takes no level number, so the static current level decides whether a boss is
        // allowed. The stale data planted just above has to be gone after the call in every case,
        // even though the load makes nothing.
        WMetaData::currentLevel = c.level;
        WVaduvor::LoadData(c.places, c.used, c.healths, 10, false);
        EXPECT_FALSE(WVaduvor::vaduvorData.has_value()) << c.what;
        EXPECT_EQ(WVaduvor::GetNumerOfStandsLeft(), 0) << c.what;
    }
    // Two frames let anything queued by the loads take effect before the test concludes that no
    // boss exists.
    host().RunFrames(2);
    EXPECT_EQ(WVaduvor::Instance(), nullptr) << "no boss was made";
}

TEST_F(BossDataTest, FlagsOrHealthsShorterThanThePlacesLeaveTheRestOut) {
    // Three places and healths but two flags: the third place has no flag to read and counts as
    // not in use, so two stands are made and the mismatch goes to the log.
    WVaduvor::LoadData({{426, 373}, {879, 395}, {1035, 220}}, std::vector<bool>{true, true}, std::vector<int>{2, 2, 2},
                       0, false);
    ASSERT_TRUE(WVaduvor::vaduvorData.has_value());
    EXPECT_EQ(WVaduvor::GetNumerOfStandsLeft(), 2);
    EXPECT_TRUE(m_log->Contains("stand places")) << "the short list is reported";
}

TEST_F(BossDataTest, AHitIsWorthTheFirstStarOverTheTotalHealthInThousandsPlusAThousand) {
    struct Case {
        int passMark;
        std::vector<int> healths;
        int points;
    };
    // Worked through: 25000 over 12 health is 2083, cut to 2000, plus 1000 makes 3000. 1400 over 4
    // is 350, cut to 0, which leaves the added 1000. 9400 over 3 is 3133, which makes 4000. A pass
    // mark of 0 still gives 1000 a hit.
    for (const Case& c : {Case{25000, {5, 4, 3}, 3000}, Case{1400, {2, 2}, 1000}, Case{9400, {3}, 4000},
                          Case{0, {2, 2}, 1000}}) {
        // Has to be in place before MakeBoss, because the boss reads the pass mark once, when it
        // starts.
        WMetaData::GetAllLevelsData()[kBossLevel].scoreStars = {c.passMark, c.passMark * 2, c.passMark * 3};
        std::vector<StandSpec> stands;
        for (size_t i = 0; i < c.healths.size(); ++i) stands.push_back({300.0f + 200.0f * float(i), 300, true, c.healths[i]});
        WVaduvor* boss = MakeBoss(stands);
        ASSERT_NE(boss, nullptr);
        EXPECT_TRUE(boss->started);
        EXPECT_EQ(boss->pointsPerHit, c.points) << c.passMark;
        // The old boss must be gone before the next round makes its own; the frame lets the
        // destruction finish.
        engine::Object::Destroy(boss->gameObject());
        host().RunFrame();
    }
}

// ---- Hits ------------------------------------------------------------------------------------

using BossHitTest = BossFieldTest;

TEST_F(BossHitTest, AHitTakesAHealthPointScoresAtTheStandAndTakesTheBall) {
    WMetaData::GetAllLevelsData()[kBossLevel].scoreStars = {1400, 5400, 9400};
    WVaduvor* boss = MakeBoss({{426, 373, true, 2}, {879, 395, true, 2}});
    ASSERT_NE(boss, nullptr);
    // Given a value other than 0 so that the hit can be seen to reset the count of shots.
    shooter->ballsShooted = 3;
    const int before = main->scoreInCurrentLevel;
    // The offset is measured from the boss. 0.86 is just within its reach, while the next test
    // shows that 0.88 is not.
    WBall* ball = Shoot({0.86f, 0.0f, 0.0f});
    host().RunFrame();

    EXPECT_EQ(Health(0), 1);
    EXPECT_EQ(Health(1), 2);
    EXPECT_EQ(WVaduvor::vaduvorHitCounter, 1);
    EXPECT_EQ(shooter->ballsShooted, 0);
    EXPECT_EQ(main->shooterFlyingBall.get(), nullptr) << "the level has no flying ball";
    EXPECT_LT((ball->transform()->position() - WGameSettings::positionOfDeadBalls).magnitude(), 1e-3f)
        << "the ball is back in the shooter pool";
    // The pass mark of 1400 over a total health of 4 is 350, which is cut to 0, so the hit is
    // worth the added thousand alone. The label has to show the same number.
    EXPECT_EQ(main->scoreInCurrentLevel - before, 1000);
    ASSERT_FALSE(hud->score.labels.empty());
    const WHUD::ScoreLabel& label = hud->score.labels.back();
    EXPECT_EQ(label.points, 1000);
    ExpectNear({label.position.x, label.position.y}, World(426, 373) + engine::Vector2{0.0f, 1.0f}, "label above the stand");
    EXPECT_EQ(label.color, 0x00FF00FFu);
    EXPECT_EQ(label.comboIndex, -1);
    // One of two health points is left, so the bar is half full. The other stand's bar stays
    // whole: a hit costs the stand the boss is on, wherever else there is health.
    EXPECT_FLOAT_EQ(StandAt(0)->vaduvorHPBar->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(StandAt(1)->vaduvorHPBar->fillAmount(), 1.0f);
    EXPECT_EQ(LevelSounds::CountOf("play:VaduvorHit"), 1);
    EXPECT_EQ(CharacterState(), WVaduvor::kHitState);
    EXPECT_EQ(boss->BossCahracterAnimation->CurrentAnimationName(0), WVaduvor::BossHitAnimationId);
    host().AdvanceSeconds(0.4);
    EXPECT_EQ(boss->BossCahracterAnimation->CurrentAnimationName(0), WVaduvor::BossIdleAnimationId)
        << "the skeleton goes back to its idle loop 0.3 s after the hit";
    EXPECT_EQ(boss->moveState, WVaduvor::BossMoveState::STANDING) << "no jump on hits on this level";
    EXPECT_EQ(WVaduvor::currentVaduvorInstanceIndex, 0);
}

TEST_F(BossHitTest, OnlyABallInFreeFlightWithinReachOfAStandingBossIsCaught) {
    WVaduvor* boss = MakeBoss({{426, 373, true, 5}, {879, 395, true, 5}});
    ASSERT_NE(boss, nullptr);
    struct Case {
        std::string what;
        engine::Vector3 offset;
        WBall::BallState state;
        bool paused;
        bool flying;
        bool caught;
    };
    // The diagonal case is 0.62 on both axes, which is 0.877 away: a box test would catch the
    // ball, a true distance does not. Depth is left out of the distance, so the ball 30 units away
    // in z is caught. The last three are well within reach and fail on state alone.
    const std::vector<Case> cases = {
        {"just out of reach", {0.88f, 0.0f, 0.0f}, WBall::BallState::FLYING, false, false, false},
        {"out of reach on a diagonal", {0.62f, 0.62f, 0.0f}, WBall::BallState::FLYING, false, false, false},
        {"far in depth but over the boss", {0.0f, 0.5f, 30.0f}, WBall::BallState::FLYING, false, false, true},
        {"fitting into a chain", {0.1f, 0.0f, 0.0f}, WBall::BallState::FLYINGINPATH, false, false, false},
        {"while play stands", {0.1f, 0.0f, 0.0f}, WBall::BallState::FLYING, true, false, false},
        {"while the boss teleports", {0.1f, 0.0f, 0.0f}, WBall::BallState::FLYING, false, true, false},
    };
    for (const Case& c : cases) {
        // Measured anew in each round, since the caught ball lowers the total for the rounds after
        // it.
        const int health = Health(0) + Health(1);
        boss->moveState = c.flying ? WVaduvor::BossMoveState::FLYING : WVaduvor::BossMoveState::STANDING;
        WBall* ball = Shoot(c.offset, c.state);
        WMain::isGamePaused = c.paused;
        // The boss's own frame step, without the rest of the frame.
        boss->Update();
        WMain::isGamePaused = false;
        EXPECT_EQ(Health(0) + Health(1), c.caught ? health - 1 : health) << c.what;
        EXPECT_EQ(main->shooterFlyingBall.get() == nullptr, c.caught) << c.what;
        boss->moveState = WVaduvor::BossMoveState::STANDING;
        // Puts the boss back to standing with its target where it already is, so that no leftover
        // teleport carries into the next case. The flying ball is cleared too, because a missed
        // one stays registered with the level.
        boss->targetPosition = CharacterPosition();
        main->shooterFlyingBall = nullptr;
        engine::Object::Destroy(ball->gameObject());
    }
}

TEST_F(BossHitTest, ABombShotBooksTheBombBoosterWhenTheBossTakesIt) {
    ASSERT_NE(MakeBoss({{426, 373, true, 3}}), nullptr);
    // The bomb armed from the player's stock: its use spends it.
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::ZorbelBall, 1, false, false);
    WBall* ball = Shoot({0.2f, 0.0f, 0.0f});
    // The bomb is a component on a child of the ball, and the boss has to find it there when it
    // takes the ball. Booking it must both count the use and spend the one in stock.
    engine::GameObject::Create("ZorbelBallBomb", ball->transform())->AddComponent<BoosterInGameBomb>();
    host().RunFrame();
    EXPECT_EQ(hud->boosters.boostersBooked, std::vector<int>{1});
    EXPECT_EQ(main->boosterUsedCounter, 1);
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::ZorbelBall), 0);
    EXPECT_EQ(Health(0), 2);
}

TEST_F(BossHitTest, AStandOutOfHealthIsDestroyedAndTheBossTeleportsToAnother) {
    WVaduvor* boss = MakeBoss({{426, 373, true, 1}, {879, 395, true, 2}, {1035, 220, true, 2}});
    ASSERT_NE(boss, nullptr);
    ScriptedRandom* draws = ScriptDraws();
    // With the first stand gone, the list holds the level file's second and third as 0 and 1. A
    // draw of 1 therefore sends the boss to the stand at 1035, 220.
    draws->ints = {1};
    // Kept before the shot, since the hit moves the stand from the live list to the removed one.
    // The object itself lives on to play its destruction.
    engine::GameObject* first = boss->InstancesStandInGame[0].get();
    Shoot({0.0f, 0.3f, 0.0f});
    host().RunFrame();

    EXPECT_EQ(WVaduvor::GetNumerOfStandsLeft(), 2);
    EXPECT_EQ(main->stats.vaduvorStandsDestroyed, 1);
    EXPECT_EQ(boss->InstancesStandInGame.size(), 2u);
    ASSERT_EQ(boss->InstancesRemovedStandInGame.size(), 1u);
    EXPECT_EQ(boss->InstancesRemovedStandInGame[0].get(), first);
    // The bar shares move up with the stands. If the first entry stayed behind, the next hit on
    // stand 0 would take off a whole bar where half is due.
    EXPECT_EQ(boss->initialHealthIncrement, (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(first->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name, WVaduvor::kStandDestroyState);
    // Any stand of the two left: the draw picks the second of them, the level file's third.
    EXPECT_EQ(draws->maxima.back(), 2);
    EXPECT_EQ(WVaduvor::currentVaduvorInstanceIndex, 1);
    EXPECT_EQ(boss->moveState, WVaduvor::BossMoveState::FLYING);
    ExpectNear({boss->targetPosition.x, boss->targetPosition.y}, World(1035, 220), "target");

    ASSERT_TRUE(host().RunUntil([boss] { return boss->moveState == WVaduvor::BossMoveState::STANDING; }, 120));
    ExpectNear({CharacterPosition().x, CharacterPosition().y}, World(1035, 220), "the boss arrived");
    host().AdvanceSeconds(1.0);
    EXPECT_FALSE(first->transform()->Find("HealthBar")->gameObject()->activeSelf()) << "the broken stand's bar goes";
}

TEST_F(BossHitTest, TheLastStandLeavesNoneAndTheBossWhereItStood) {
    WVaduvor* boss = MakeBoss({{426, 373, true, 1}});
    ASSERT_NE(boss, nullptr);
    const engine::Vector3 where = CharacterPosition();
    Shoot({0.5f, 0.0f, 0.0f});
    host().RunFrame();
    EXPECT_EQ(WVaduvor::GetNumerOfStandsLeft(), 0);
    EXPECT_TRUE(WEndLevel::AllVaduvorStandsCleared());
    EXPECT_EQ(main->stats.vaduvorStandsDestroyed, 1);
    // Time enough for a teleport to begin and land if one had been started; with no stand left the
    // boss must stay exactly where it was.
    host().AdvanceSeconds(3.0);
    EXPECT_EQ(boss->moveState, WVaduvor::BossMoveState::STANDING);
    EXPECT_EQ((CharacterPosition() - where).magnitude(), 0.0f);
    // Nothing is left to hit.
    const int score = main->scoreInCurrentLevel;
    // Aimed straight at the boss, yet the ball flies on and scores nothing: with no stands left
    // the boss no longer catches.
    Shoot({0.1f, 0.0f, 0.0f});
    host().RunFrame();
    EXPECT_NE(main->shooterFlyingBall.get(), nullptr);
    EXPECT_EQ(main->scoreInCurrentLevel, score);
}

// ---- Jumps -----------------------------------------------------------------------------------

using BossJumpTest = BossFieldTest;

TEST_F(BossJumpTest, AJumpOnEveryHitGoesToAnotherStandUntilOnlyOneIsLeft) {
    WVaduvor* boss = MakeBoss({{426, 373, true, 3}, {879, 395, true, 1}, {1035, 220, true, 4}}, 0, true);
    ASSERT_NE(boss, nullptr);
    ScriptedRandom* draws = ScriptDraws();
    // Another stand: a draw below the count less one, stepped over the current stand.
    struct Step {
        int draw;
        int to;
    };
    // The hit sets the boss to FLYING within the frame that is run here, so waiting for STANDING
    // afterwards means waiting for the landing. The result is false if it does not land within 120
    // frames.
    const auto hitAndLand = [&] {
        Shoot({0.3f, 0.0f, 0.0f});
        host().RunFrame();
        return host().RunUntil([boss] { return boss->moveState == WVaduvor::BossMoveState::STANDING; }, 120);
    };
    // Three stands with the boss on 0: the draw is taken below 2, and a draw of 0 is stepped over
    // the current stand to 1. Without that step the boss could pick the stand it is on.
    for (const Step& s : {Step{0, 1}}) {
        draws->ints = {s.draw};
        ASSERT_TRUE(hitAndLand());
        EXPECT_EQ(WVaduvor::currentVaduvorInstanceIndex, s.to);
        EXPECT_EQ(draws->maxima.back(), 2);
    }
    // The second stand goes with this hit; then any of the two left.
    draws->ints = {1};
    // The healths are now 2, 1 and 4, and this hit finishes the middle stand. Its place in the
    // list is gone, so nothing has to be stepped over, and a draw of 1 picks the former third
    // stand, now number 1.
    ASSERT_TRUE(hitAndLand());
    EXPECT_EQ(WVaduvor::GetNumerOfStandsLeft(), 2);
    EXPECT_EQ(WVaduvor::currentVaduvorInstanceIndex, 1);
    // With two stands the other one is the sole choice, which is why the draw is asked for below
    // 1. These three hits take the healths from 2 and 4 to 1 and 2.
    for (const Step& s : {Step{0, 0}, Step{0, 1}, Step{1, 0}}) {
        draws->ints = {s.draw};
        ASSERT_TRUE(hitAndLand());
        EXPECT_EQ(WVaduvor::currentVaduvorInstanceIndex, s.to) << s.draw;
        EXPECT_EQ(draws->maxima.back(), 1);
    }
    // Stand 0 had 3 and took two hits; its last hit leaves one stand, which takes hits in place.
    ASSERT_TRUE(hitAndLand());
    ASSERT_EQ(WVaduvor::GetNumerOfStandsLeft(), 1);
    const engine::Vector3 where = CharacterPosition();
    // The count of draws so far; it must not grow with the next hit, which proves that no stand
    // was picked at all, not merely that the same one came out.
    const size_t drawsBefore = draws->maxima.size();
    Shoot({0.3f, 0.0f, 0.0f});
    host().RunFrame();
    EXPECT_EQ(Health(0), 1);
    EXPECT_EQ(boss->moveState, WVaduvor::BossMoveState::STANDING) << "not even a teleport on the spot";
    host().AdvanceSeconds(1.0);
    EXPECT_NE(CharacterState(), WVaduvor::kTeleportOutState);
    EXPECT_EQ((CharacterPosition() - where).magnitude(), 0.0f);
    EXPECT_EQ(draws->maxima.size(), drawsBefore) << "no stand is picked with one left";
}

TEST_F(BossJumpTest, TimedJumpsFollowForwardPlayBetweenHalfAndOneAndAHalfTheirMean) {
    ScriptedRandom* draws = ScriptDraws();
    // The first arrival schedules the first jump: mean 10, draw 0 gives 5 s.
    draws->doubles = {0.0};
    WVaduvor* boss = MakeBoss({{426, 373, true, 3}, {879, 395, true, 3}}, 10);
    ASSERT_NE(boss, nullptr);
    // Keep the idle jump, which draws too, out of the way.
    boss->vaduvorJumpInterval = 1000.0f;
    const float first = boss->nextJumpTime;
    EXPECT_NEAR(first - main->TimerInstance()->TimeFORWARD(), 5.0f, 1e-4f);
    // Play that does not go forward does not bring the jump nearer.
    WMain::GF(WMain::GameFlow::STANDING);
    // Longer than the 5 seconds to the jump, but the jump is timed on the clock of forward play,
    // which does not run while the game flow is STANDING.
    host().AdvanceSeconds(8.0);
    EXPECT_EQ(boss->moveState, WVaduvor::BossMoveState::STANDING);
    EXPECT_EQ(WVaduvor::currentVaduvorInstanceIndex, 0);
    WMain::GF(WMain::GameFlow::FORWARD);
    // The highest kind of value a draw below 1 can give. It is set before the jump, because the
    // following one is scheduled at the landing: 10 * (0.5 + 1) is 15 seconds.
    draws->doubles = {1.0 - 1e-9};
    ASSERT_TRUE(host().RunUntil([boss] { return boss->moveState == WVaduvor::BossMoveState::FLYING; }, 400));
    // The jump can come up to a frame late, since the time is checked once a frame; the tolerance
    // covers that.
    EXPECT_NEAR(main->TimerInstance()->TimeFORWARD(), first, 0.05f);
    EXPECT_EQ(WVaduvor::currentVaduvorInstanceIndex, 1);
    ASSERT_TRUE(host().RunUntil([boss] { return boss->moveState == WVaduvor::BossMoveState::STANDING; }, 120));
    // The next one: the top of the range, 15 s of forward play after the arrival.
    EXPECT_NEAR(boss->nextJumpTime - main->TimerInstance()->TimeFORWARD(), 15.0f, 0.05f);
}

TEST_F(BossJumpTest, NoTimedJumpWithoutAMeanOrWithOneStand) {
    struct Case {
        std::string what;
        std::vector<StandSpec> stands;
        int mean;
    };
    // In the second case the mean of 2 would bring a jump after 3 seconds at the latest, but the
    // other stand is not in use. Eight seconds of forward play cover that, and a mean of 0 must
    // mean no jumps rather than constant ones.
    for (const Case& c : {Case{"mean 0", {{426, 373, true, 3}, {879, 395, true, 3}}, 0},
                          Case{"one stand", {{426, 373, true, 3}, {879, 395, false, 3}}, 2}}) {
        WVaduvor* boss = MakeBoss(c.stands, c.mean);
        ASSERT_NE(boss, nullptr) << c.what;
        WMain::GF(WMain::GameFlow::FORWARD);
        const engine::Vector3 where = CharacterPosition();
        host().AdvanceSeconds(8.0);
        EXPECT_EQ((CharacterPosition() - where).magnitude(), 0.0f) << c.what;
        EXPECT_NE(CharacterState(), WVaduvor::kTeleportOutState) << c.what;
        engine::Object::Destroy(boss->gameObject());
        host().RunFrame();
    }
}

TEST_F(BossJumpTest, TheTeleportLandsOnItsAnimationEventAndTheFirstOneBringsTheBossIn) {
    std::vector<Vector2Serializer> places = {{426, 373}, {879, 395}};
    // Loads the boss directly, to follow its arrival from the first moment: the teleport is
    // already playing while the skeleton is still hidden, and the landing shows it.
    WVaduvor::LoadData(places, std::vector<bool>{true, true}, std::vector<int>{2, 2}, 0, false);
    WVaduvor* boss = WVaduvor::Instance();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->BossCahracterAnimation, nullptr);
    EXPECT_FALSE(boss->BossCahracterAnimation->gameObject()->activeSelf()) << "hidden until its first teleport in";
    host().RunFrames(3);
    EXPECT_FALSE(boss->bossShown);
    EXPECT_EQ(CharacterState(), WVaduvor::kTeleportOutState);
    ASSERT_TRUE(host().RunUntil([boss] { return boss->bossShown; }, 60));
    EXPECT_TRUE(boss->BossCahracterAnimation->gameObject()->activeSelf());
    EXPECT_EQ(LevelSounds::CountOf("play:VaduvorTPin"), 1);
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(CharacterState(), WVaduvor::kIdleState);

    // A jump: the boss leaves only when its teleport lands.
    ScriptedRandom* draws = ScriptDraws();
    draws->ints = {0};
    // Makes the jump due almost at once; the game flow has to be FORWARD for the boss to act on
    // it. With two stands a draw of 0 leads to the other one.
    boss->nextJumpTime = 0.01f;
    WMain::GF(WMain::GameFlow::FORWARD);
    ASSERT_TRUE(host().RunUntil([boss] { return boss->moveState == WVaduvor::BossMoveState::FLYING; }, 30));
    const engine::Vector3 from = CharacterPosition();
    // Stops a tenth of a second short of the landing. The boss changes place at the landing event
    // and not when the jump starts, so it must not have moved yet.
    host().AdvanceSeconds(BossTemplates::kTeleportLandsAt - 0.1);
    EXPECT_EQ((CharacterPosition() - from).magnitude(), 0.0f) << "still where it was while it vanishes";
    // A shot through the old place meanwhile passes.
    Shoot({0.1f, 0.0f, 0.0f});
    host().RunFrame();
    EXPECT_NE(main->shooterFlyingBall.get(), nullptr);
    EXPECT_EQ(Health(0) + Health(1), 4);
    // The missed ball is taken away so that it plays no part in the landing that follows.
    main->shooterFlyingBall = nullptr;
    ASSERT_TRUE(host().RunUntil([boss] { return boss->moveState == WVaduvor::BossMoveState::STANDING; }, 60));
    ExpectNear({CharacterPosition().x, CharacterPosition().y}, World(879, 395), "landed on the other stand");
    // The count includes the arrival at the start: one landing then, one now.
    EXPECT_EQ(LevelSounds::CountOf("play:VaduvorTPin"), 2);
}

TEST_F(BossJumpTest, TheIdleJumpComesEveryFiveToTenSecondsWithAWinkASecondLater) {
    ScriptedRandom* draws = ScriptDraws();
    WVaduvor* boss = MakeBoss({{426, 373, true, 2}});
    ASSERT_NE(boss, nullptr);
    // The time to the next idle jump runs from 5 to 10 seconds, so a draw of 0.5 gives 5 + 0.5 * 5
    // = 7.5.
    draws->doubles = {0.5};
    ASSERT_TRUE(host().RunUntil([] { return CharacterState() == WVaduvor::kJumpState; }, 400));
    EXPECT_NEAR(boss->vaduvorJumpInterval, 7.5f, 1e-4f);
    EXPECT_EQ(LevelSounds::CountOf("play:VaduvorWink"), 0);
    // The wink is due a second after the jump starts; the extra 0.05 allows for the frame in which
    // it falls.
    host().AdvanceSeconds(1.05);
    EXPECT_EQ(LevelSounds::CountOf("play:VaduvorWink"), 1);
    // Not while it loses: the defeat stays.
    WVaduvor::ShowDefeat();
    // Longer than the longest wait of 10 seconds, so at least one idle jump would have come due
    // and replaced the lose state.
    host().AdvanceSeconds(12.0);
    EXPECT_EQ(CharacterState(), WVaduvor::kLoseState);
}

// ---- The end and the tutorial ----------------------------------------------------------------

using BossEndTest = BossFieldTest;

TEST_F(BossEndTest, TheDefeatOpensTheWinPopupNearItsEnd) {
    WVaduvor* boss = MakeBoss({{426, 373, true, 1}});
    ASSERT_NE(boss, nullptr);
    // The result tells the caller whether there is a defeat to wait for. It is true here because
    // the character is present and shown.
    ASSERT_TRUE(WVaduvor::ShowDefeat());
    host().RunFrame();
    EXPECT_EQ(CharacterState(), WVaduvor::kLoseState);
    EXPECT_EQ(boss->BossCahracterAnimation->CurrentAnimationName(0), WVaduvor::BossHitAnimationId);
    // The two waits lie on either side of the popup's moment: 0.2 seconds before it the level is
    // still open, 0.1 seconds after it the end has begun.
    host().AdvanceSeconds(BossTemplates::kWinPopupAt - 0.2);
    EXPECT_FALSE(WSceneGame::isEndGame);
    host().AdvanceSeconds(0.3);
    EXPECT_TRUE(WSceneGame::isEndGame) << "the level-complete popup opened";
}

TEST_F(BossEndTest, AnIdleJumpDueInTheFrameOfTheDefeatDoesNotReplaceIt) {
    WVaduvor* boss = MakeBoss({{426, 373, true, 1}});
    ASSERT_NE(boss, nullptr);
    // Makes the idle jump due in the very frame that starts the defeat. If the jump won, the lose
    // animation would be cut off, and the popup that opens near its end would not come.
    boss->time = boss->vaduvorJumpInterval;
    ASSERT_TRUE(WVaduvor::ShowDefeat());
    host().RunFrame();
    EXPECT_EQ(CharacterState(), WVaduvor::kLoseState);
    host().AdvanceSeconds(BossTemplates::kLoseLength);
    EXPECT_TRUE(WSceneGame::isEndGame) << "the level-complete popup opened";
}

TEST_F(BossEndTest, NoBossCharacterMeansNoDefeatToWaitFor) {
    // No boss has been made yet, so the call has to cope with a missing instance and answer false.
    // Otherwise the level's end would wait for an animation that cannot play.
    EXPECT_FALSE(WVaduvor::ShowDefeat());
    ASSERT_NE(MakeBoss({{426, 373, true, 1}}), nullptr);
    Character()->SetActive(false);
    EXPECT_FALSE(WVaduvor::ShowDefeat()) << "a hidden boss cannot play its defeat";
}

TEST_F(BossEndTest, TheTutorialIsAskedForAgainOnceAfterAShortWait) {
    WVaduvor* boss = MakeBoss({{426, 373, true, 2}});
    ASSERT_NE(boss, nullptr);
    boss->CreateTutorialAgain();
    // The second request comes while the first is still waiting and must not open a second
    // overlay. The wait ends between 0.4 and 0.5 seconds.
    boss->CreateTutorialAgain();
    host().AdvanceSeconds(0.4);
    EXPECT_TRUE(hud->overlays.overlaysOpened.empty());
    host().AdvanceSeconds(0.1);
    EXPECT_EQ(hud->overlays.overlaysOpened, std::vector<std::string>{"ShootVaduvor"});
    // Asked once more after the overlay has opened: the repeat is granted a single time for this
    // boss, so the count stays at one even after a full second.
    boss->CreateTutorialAgain();
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(hud->overlays.overlaysOpened.size(), 1u);
}

}  // namespace level_boss_test
