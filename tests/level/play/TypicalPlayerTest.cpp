// The level runner's typical player: the runs it sees from a chain's front and the one it picks,
// its lead, when it swaps, its knobs on the command line, and in play its pace, its seed and the
// bomb it fires when a chain nears the hole.
#include "LevelPlayTest.h"

#include <algorithm>

#include "data/InventoryHelper.h"

namespace level_play_test {
namespace {

// Checks the typical player in two ways. The rule tests call its static functions with small
// hand-made inputs: finding runs of a colour, picking one, leading the aim, deciding on a swap and
// reading knobs. The fixture tests play whole levels with the knobs set in the run's options, then
// judge the result: shots against play time, equal traces for equal seeds, and the bomb gone from
// the inventory.
constexpr WBallType R = WBallType::red, B = WBallType::blue, G = WBallType::green;

TEST(TypicalPlayerRules, RunsAreCountedFromTheFrontWithinTheWindowAndEndAtGaps) {
    struct Case {
        const char* what;
        std::vector<WBallType> balls;
        // Indices of the balls that have a gap right behind them in the list; the loop below turns
        // them into one flag per ball.
        std::vector<int> gapsAfter;
        // How many balls from the front are looked at; 99 is more than any case here has.
        int window;
        std::vector<std::pair<int, int>> runs;  // first, length
    };
    // In the second case the window of 6 covers balls 0 to 5, so the reds at 5, 6 and 7 count as a
    // run of 1. In the third, the gap after ball 1 ends the first run there and a new one starts
    // at ball 2 with length 2.
    const Case cases[] = {
        {"runs of red", {R, R, B, R, G, R, R, R}, {}, 99, {{0, 2}, {3, 1}, {5, 3}}},
        {"the window cuts the last run", {R, R, B, R, G, R, R, R}, {}, 6, {{0, 2}, {3, 1}, {5, 1}}},
        {"a gap between chains splits a run", {B, R, R, R, B}, {1}, 99, {{1, 1}, {2, 2}}},
        {"a red power-up ball is red", {WBallType::red_slow, R, B}, {}, 99, {{0, 2}}},
        {"no red", {B, G, B}, {}, 99, {}},
    };
    for (const Case& c : cases) {
        std::vector<bool> gaps(c.balls.size(), false);
        for (int g : c.gapsAfter) gaps[size_t(g)] = true;
        const std::vector<TypicalPlayer::Run> runs = TypicalPlayer::RunsFromFront(c.balls, gaps, R, c.window);
        std::vector<std::pair<int, int>> got;
        // Copied into pairs, which compare and print without help from the Run type.
        for (const TypicalPlayer::Run& r : runs) got.emplace_back(r.first, r.length);
        EXPECT_EQ(got, c.runs) << c.what;
    }
}

// The answer is an index into the list of runs, not a ball's place in the chain: here 1 stands for
// the run that starts at ball 4. With no run of two or more the first single wins, and an empty
// list gives -1.
TEST(TypicalPlayerRules, PicksTheFrontmostRunOfTwoElseTheFrontmostSingleBall) {
    EXPECT_EQ(TypicalPlayer::PickRun({{0, 1}, {4, 2}, {9, 3}}), 1) << "not the longest, the frontmost of two or more";
    EXPECT_EQ(TypicalPlayer::PickRun({{2, 1}, {5, 1}}), 0);
    EXPECT_EQ(TypicalPlayer::PickRun({}), -1);
}

TEST(TypicalPlayerRules, LeadsByTheWatchedSpeedOverTheFlightWithItsMisjudgement) {
    const engine::Vector3 at{1, 2, 0}, v{0.5f, -1, 0};
    const engine::Vector3 exact = TypicalPlayer::LeadPoint(at, v, 0.4, 0.0);
    EXPECT_NEAR(exact.x, 1.2, 1e-5);
    EXPECT_NEAR(exact.y, 1.6, 1e-5);
    const engine::Vector3 far = TypicalPlayer::LeadPoint(at, v, 0.4, 0.5);
    EXPECT_NEAR(far.x, 1.3, 1e-5) << "half as far again";
    const engine::Vector3 none = TypicalPlayer::LeadPoint(at, v, 0.4, -1.0);
    EXPECT_NEAR(none.x, 1.0, 1e-5) << "no lead at all";
}

// The flags say in turn whether the current ball has a use, whether the next one has, and whether
// a swap was already made since the last shot. Just one of the combinations tried here allows a
// swap.
TEST(TypicalPlayerRules, SwapsOnlyWhenOnlyTheNextBallHasAUseAndNotTwiceBeforeAShot) {
    EXPECT_TRUE(TypicalPlayer::Swaps(false, true, false));
    EXPECT_FALSE(TypicalPlayer::Swaps(true, true, false));
    EXPECT_FALSE(TypicalPlayer::Swaps(false, false, false));
    EXPECT_FALSE(TypicalPlayer::Swaps(false, true, true)) << "a person does not swap back and forth";
}

TEST(TypicalPlayerRules, KnobsAreReadFromTheCommandLineWithinTheirBounds) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* error;  // part of the message, when refused
    };
    const Case cases[] = {
        {{"--reaction", "0.8", "1.5"}, true, ""},
        {{"--reaction", "1.5", "0.8"}, false, "shortest time first"},
        {{"--reaction", "0.8"}, false, "needs a number"},
        {{"--wrong-picks", "0.25"}, true, ""},
        {{"--wrong-picks", "1.5"}, false, "from 0 to 1"},
        {{"--front-balls", "0"}, false, "from 1 to 100"},
        {{"--boosters", "0"}, true, ""},
        {{"--aim-error", "x"}, false, "not \"x\""},
        {{"--booster-at", "0.9"}, true, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> all = {"level-runner"};
        all.insert(all.end(), c.args.begin(), c.args.end());
        // ParseKnob takes arguments in the shape main gets them, so these point into the strings
        // of all, which must stay unchanged meanwhile.
        std::vector<char*> argv;
        for (std::string& s : all) argv.push_back(s.data());
        TypicalPlayer::Knobs knobs;
        std::string error;
        // The index starts at the knob's name and must end on its last value, so that a caller's
        // own loop step moves to the next option. For "--reaction 0.8 1.5" it goes from 1 to 3.
        int i = 1;
        const bool ok = TypicalPlayer::ParseKnob(int(argv.size()), argv.data(), i, knobs, error);
        EXPECT_EQ(ok, c.ok) << c.args[0] << ": " << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else if (ok) {
            EXPECT_EQ(i, int(argv.size()) - 1) << "moved past its values";
        }
    }
    TypicalPlayer::Knobs knobs;
    char a0[] = "x", a1[] = "--reaction", a2[] = "0.7", a3[] = "1.4";
    char* argv[] = {a0, a1, a2, a3};
    std::string error;
    int i = 1;
    ASSERT_TRUE(TypicalPlayer::ParseKnob(4, argv, i, knobs, error));
    EXPECT_EQ(knobs.reactionMin, 0.7);
    EXPECT_EQ(knobs.reactionMax, 1.4);
    char b1[] = "--human";
    char* other[] = {a0, b1};
    i = 1;
    // A false return has two meanings, told apart by the message: empty for an option that is no
    // knob, filled for a knob with a bad value.
    EXPECT_FALSE(TypicalPlayer::ParseKnob(2, other, i, knobs, error));
    EXPECT_EQ(error, "") << "not a knob: left to the other options";
}

TEST_F(LevelPlayTest, TheTypicalPlayerTakesAPersonsTimeBetweenShotsAndItsSeedRepeatsTheRun) {
    auto play = [this](uint32_t seed) {
        LevelRunOptions options;
        options.level = 5;
        options.trace = true;
        options.typical = TypicalPlayer::Knobs{};
        options.typical->seed = seed;
        return Play(options);
    };
    const LevelRunResult first = play(4);
    ASSERT_TRUE(first.finished) << first.Line();
    // Without some shots the upper limit below would hold for a player that never fires. That
    // limit allows 102 shots in 60 seconds of play: 60 / 0.6, plus 2 for rounding and the start.
    ASSERT_GT(first.ballsShot, 3);
    // No faster than one press every 0.6 s (its quickest look) of play.
    EXPECT_LE(first.ballsShot, int(first.playSeconds / 0.6) + 2) << first.Line();
    // Static state left by the first run could change the second, so it is cleared and the game
    // restarted before the frames are compared. The frame length is set again after the restart,
    // since the traces match only if time advances alike.
    ResetLevelStatics();
    Restart();
    host().SetFrameSeconds(0.02);
    const LevelRunResult again = play(4);
    ASSERT_TRUE(again.finished) << again.Line();
    EXPECT_EQ(again.trace, first.trace) << "the same seed plays the same frames";
    EXPECT_EQ(again.ballsShot, first.ballsShot);
}

TEST_F(LevelPlayTest, TheTypicalPlayerFiresItsBombWhenAChainIsNearTheHole) {
    LevelRunOptions options;
    options.level = 21;
    options.typical = TypicalPlayer::Knobs{};
    options.typical->boosters = 1;
    // Every chain counts as near the hole: the bomb goes at the first chance.
    options.typical->boosterAt = 0.0;
    const LevelRunResult r = Play(options);
    ASSERT_TRUE(r.finished) << r.Line();
    // An empty inventory alone would also fit a bomb that was never handed out, so the booked
    // boosters are counted below as well.
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::ZorbelBall), 0) << "the bomb was used";
    ASSERT_NE(WHUD::instance(), nullptr);
    const auto& booked = WHUD::instance()->boosters.boostersBooked;
    EXPECT_EQ(std::count(booked.begin(), booked.end(), 1), 1) << "one bomb, as it held one";
}

}  // namespace
}  // namespace level_play_test
