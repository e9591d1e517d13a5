// The level runner's human-like player: it swaps only when the next ball plainly fits better,
// its aim is turned about the shooter, it waits its reaction time between shots, and a seed
// makes its runs repeat.
#include "LevelPlayTest.h"

#include <cmath>
#include <numbers>

namespace level_play_test {
namespace {

TEST(HumanPlayerRules, SwapsOnlyWhenTheNextBallMakesARunOfThreeAndTheCurrentNone) {
    using T = ScriptedPlayer::Target;
    const std::optional<T> none;
    const std::optional<T> two = T{{}, 2}, three = T{{}, 3}, four = T{{}, 4};
    struct Case {
        std::optional<T> mine, other;
        bool swaps;
    };
    const Case cases[] = {
        {none, three, true}, {two, three, true},  {two, four, true},    {three, four, false},
        {none, two, false},  {two, two, false},   {none, none, false},  {three, none, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptedPlayer::HumanSwaps(c.mine, c.other), c.swaps)
            << (c.mine ? c.mine->runLength : 0) << " against " << (c.other ? c.other->runLength : 0);
}

TEST(HumanPlayerRules, TheAimIsTurnedAboutTheShooterKeepingItsDistance) {
    const engine::Vector3 from{1, 2, 0}, aim{4, 2, 5};
    const engine::Vector3 quarter = ScriptedPlayer::TurnAim(from, aim, 90);
    EXPECT_NEAR(quarter.x, 1, 1e-5);
    EXPECT_NEAR(quarter.y, 5, 1e-5);
    EXPECT_EQ(quarter.z, 5) << "the depth stays";
    const engine::Vector3 small = ScriptedPlayer::TurnAim(from, aim, -3);
    EXPECT_NEAR(std::hypot(small.x - from.x, small.y - from.y), 3, 1e-5);
    EXPECT_NEAR(std::atan2(small.y - from.y, small.x - from.x) * 180 / std::numbers::pi, -3, 1e-4);
}

TEST_F(LevelPlayTest, TheHumanLikePlayerWaitsItsReactionTimeAndItsSeedRepeatsTheRun) {
    auto play = [this](uint32_t seed) {
        LevelRunOptions options;
        options.level = 5;
        options.trace = true;
        options.human = ScriptedPlayer::Human{};
        options.human->seed = seed;
        return Play(options);
    };
    const LevelRunResult first = play(3);
    ASSERT_TRUE(first.finished) << first.Line();
    ASSERT_GT(first.ballsShot, 3);
    // A shot at most every 0.3 s of play, the shortest reaction.
    EXPECT_LE(first.ballsShot, int(first.playSeconds / 0.3) + 1) << first.Line();
    // A new run of the game, as the runner starts one per level.
    ResetLevelStatics();
    Restart();
    host().SetFrameSeconds(0.02);
    const LevelRunResult again = play(3);
    ASSERT_TRUE(again.finished) << again.Line() << " " << again.unfinishedReason;
    EXPECT_EQ(again.trace, first.trace) << "the same seed plays the same frames";
    EXPECT_EQ(again.ballsShot, first.ballsShot) << first.Line() << " / " << again.Line();
    EXPECT_EQ(again.score, first.score);
}

}  // namespace
}  // namespace level_play_test
