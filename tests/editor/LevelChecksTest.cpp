/*
 * Checks the rules a level must meet before it counts as well made, by comparing the exact report
 * lines that LevelChecks returns. Each test starts from a fixture that passes, changes a few
 * values and expects just the lines those values cause. Whole lists are compared, so the order of
 * the lines and repeated lines matter too. A change to a limit, a message or the order of the
 * checks therefore shows up here.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "editor/LevelChecks.h"

using namespace tamrik;

namespace {

// A level, its chapter entry and its path, filled so that no rule objects as long as the level
// number suits the type. A test can then put one value out of range and know that the reported
// line comes from it.
struct Fixture {
    WLevel level;
    LevelData entry;
    LevelElements path;

    explicit Fixture(int L, LevelType type = LevelType::DESTROY_ALL) {
        level.levelIndex = L;
        // Integer division gives twenty levels to a background: level 40 gets 39 / 20 + 1 = 2 and
        // level 41 gets 40 / 20 + 1 = 3.
        level.backgroundIndex = (L - 1) / 20 + 1;
        level.timeForInsertingBalls = 60;
        level.speedOfBallShot = 7;
        // Within the range for later levels as well: at level 11 both 15 and 22 are refused.
        level.speedOfBallInPath = 18;
        level.chakraSpeedIncrease = 1.0f;
        entry.levelType = type;
        // Both gaps are 4000; a third star of 8999 would already be reported.
        entry.scoreStars = {1000, 5000, 9000};
        path.flowerCoordinates = {{100, 100}};
        if (type == LevelType::VADUVOR) {
            level.vaduvorPositionUsed = std::vector<bool>{true, true};
            level.timeForInsertingBalls = 200;
        }
        // Timed levels need more balls than the default 60, since even 150 is reported as too few,
        // and they need a time, which other types must not have.
        if (type == LevelType::TIMED) {
            level.timeForInsertingBalls = 200;
            level.timeToCompleteLevel = 90.0f;
        }
        if (type == LevelType::DRAGONFLY) level.dragonflyToCollect = 4;
    }
    std::vector<std::string> Check() const { return LevelChecks::CheckLevel(level.levelIndex, level, entry, &path); }
};

// The boss type sits on level 40 because it is refused off a boss place, such as 41.
TEST(LevelChecksTest, AWellMadeLevelOfEachTypePasses) {
    EXPECT_TRUE(Fixture(7).Check().empty());
    EXPECT_TRUE(Fixture(8, LevelType::TIMED).Check().empty());
    EXPECT_TRUE(Fixture(9, LevelType::DRAGONFLY).Check().empty());
    EXPECT_TRUE(Fixture(40, LevelType::VADUVOR).Check().empty());
    EXPECT_EQ(LevelChecks::CheckBackground(41, Fixture(41).level), "");
}

TEST(LevelChecksTest, StarSpacing) {
    struct Case {
        std::vector<int> stars;
        std::vector<std::string> lines;
    };
    const std::string err = "ScoreStars Error =======>";
    // Two rules can print the same text for one set of stars, so a line listed twice means that
    // both fired. In the set ending in 141000, the line for the third star comes before the one
    // for the first.
    const Case cases[] = {
        {{1000, 5000, 9000}, {}},
        {{1000, 5000, 8999}, {err + "1000,5000,8999 Level:7"}},                                    // rule 7 only
        {{1000, 6000, 20000}, {err + "1000,6000,20000 Level:7"}},                                  // rule 9 only
        {{1000, 5000, 30000}, {err + "1000,5000,30000 Level:7", err + "1000,5000,30000 Level:7"}},  // 8 and 9
        {{30000, 70000, 141000}, {"ScoreStars Too Much =======>141000 Level:7", "ScoreStars Too Much =======>30000 Level:7"}},
        {{1000, 5000}, {err + "1000,5000 Level:7", err + "1000,5000 Level:7"}},  // a missing third star is 0
    };
    for (const auto& c : cases) {
        Fixture f(7);
        f.entry.scoreStars = c.stars;
        // Enough balls for the high scores in the table, so that the score budget adds no line of
        // its own.
        f.level.timeForInsertingBalls = 200;
        EXPECT_EQ(f.Check(), c.lines) << ::testing::PrintToString(c.stars);
    }
    // The same first star of 30000 that is reported at level 7 passes here, while 40000 is still
    // too much.
    Fixture late(250);
    late.entry.scoreStars = {30000, 70000, 120000};
    late.level.timeForInsertingBalls = 200;
    late.level.backgroundIndex = 13;
    EXPECT_TRUE(late.Check().empty());  // the 30000 cap holds only up to level 199
    late.entry.scoreStars = {40000, 80000, 130000};
    EXPECT_EQ(late.Check(), std::vector<std::string>{"ScoreStars Too Much =======>40000 Level:250"});
}

TEST(LevelChecksTest, BallBudgetsByLevelType) {
    Fixture destroy(7);
    // Twenty balls are just enough, so only the score is reported: 6001 is one point over 20 x
    // 300.
    destroy.level.timeForInsertingBalls = 20;
    destroy.entry.scoreStars = {6001, 11000, 16000};
    EXPECT_EQ(destroy.Check(), std::vector<std::string>{"score is too much =======>6001 Level:7 Balls: 20"});
    destroy.level.timeForInsertingBalls = 19;
    // Back to low stars, so that the ball count is the only thing left to report.
    destroy.entry.scoreStars = {1000, 5000, 9000};
    EXPECT_EQ(destroy.Check(), std::vector<std::string>{"ball is too few =======>19 Level:7"});
    destroy.level.timeForInsertingBalls = 241;
    EXPECT_EQ(destroy.Check(), std::vector<std::string>{"ball is too much=======>241 Level:7 Balls: 241"});

    Fixture timed(8, LevelType::TIMED);
    EXPECT_TRUE(timed.Check().empty());
    // Both budgets are broken at once, and the ball line comes first. The score is measured
    // against the time here: 12001 is one point over 60 x 200.
    timed.level.timeForInsertingBalls = 150;
    timed.level.timeToCompleteLevel = 60.0f;
    timed.entry.scoreStars = {12001, 17000, 22000};
    EXPECT_EQ(timed.Check(), (std::vector<std::string>{"ball is too few=======>150 Level:8 Balls: 150",
                                                       "score is too much =======>12001 Level:8 timeToCompleteLevel: 60"}));

    // A time on a level of another type is an error in itself, whatever its length.
    Fixture notTimed(7);
    notTimed.level.timeToCompleteLevel = 45.5f;
    EXPECT_EQ(notTimed.Check(),
              std::vector<std::string>{"time is error=======>45.5 Level:7 timeToCompleteLevel: 45.5"});

    Fixture dragonfly(9, LevelType::DRAGONFLY);
    dragonfly.level.dragonflyToCollect = 1;
    dragonfly.entry.scoreStars = {16001, 24000, 32000};
    EXPECT_EQ(dragonfly.Check(),
              (std::vector<std::string>{"dragonfly ball is too few =======>1 Level:9 dragonflyToCollect: 1",
                                        "score is too much =======>16001 Level:9 dragonflyToCollect: 1"}));
    // One dragonfly is too few, but none at all also brings the separate collect line. The low
    // stars keep the score line out.
    dragonfly.level.dragonflyToCollect = 0;
    dragonfly.entry.scoreStars = {1000, 5000, 9000};
    EXPECT_EQ(dragonfly.Check(), (std::vector<std::string>{"dragonfly ball is too few =======>0 Level:9 dragonflyToCollect: 0",
                                                           "Collect Error Level====>9"}));

    // Level 60 is a boss place, so the missing field is the only complaint.
    Fixture boss(60, LevelType::VADUVOR);
    boss.level.vaduvorPositionUsed.reset();
    EXPECT_EQ(boss.Check(), std::vector<std::string>{"vaduvorPositionUsed is missing =======> Level:60"});
}

TEST(LevelChecksTest, SpeedsChakraFlowersAndBossPlaces) {
    // The lower limit on path speed tightens after level 10: 15 passes there and is refused at
    // level 11.
    Fixture early(10);
    early.level.speedOfBallInPath = 15;
    EXPECT_TRUE(early.Check().empty());
    Fixture later(11);
    later.level.speedOfBallInPath = 15;
    EXPECT_EQ(later.Check(), std::vector<std::string>{"speedOfBallInPath Error =======>15 Level:11"});
    later.level.speedOfBallInPath = 22;
    EXPECT_EQ(later.Check(), std::vector<std::string>{"speedOfBallInPath Error =======>22 Level:11"});

    for (int shot : {5, 9, 0}) {
        Fixture f(7);
        f.level.speedOfBallShot = shot;
        EXPECT_EQ(f.Check(), std::vector<std::string>{"speedOfBallShot Error =======>" + std::to_string(shot) + " Level:7"});
    }
    Fixture chakra(7);
    chakra.level.chakraSpeedIncrease = 6.5f;
    EXPECT_EQ(chakra.Check(), std::vector<std::string>{"chakraSpeedIncrease Error =======>6.5 Level:7"});

    Fixture noFlower(7);
    noFlower.path.flowerCoordinates.clear();
    EXPECT_EQ(noFlower.Check(), std::vector<std::string>{"NO FLOWER =======> Level:7"});
    // A missing path is reported just like a path without flowers, and must not crash the check.
    EXPECT_EQ(LevelChecks::CheckLevel(7, noFlower.level, noFlower.entry, nullptr),
              std::vector<std::string>{"NO FLOWER =======> Level:7"});

    // The rule works both ways with the same text: a boss place needs the boss type, and the boss
    // type needs a boss place.
    Fixture plainOnBossPlace(40);
    EXPECT_EQ(plainOnBossPlace.Check(), std::vector<std::string>{"Boss Level====>40"});
    Fixture bossOffPlace(41, LevelType::VADUVOR);
    EXPECT_EQ(bossOffPlace.Check(), std::vector<std::string>{"Boss Level====>41"});

    Fixture wrongBackground(41);
    wrongBackground.level.backgroundIndex = 2;
    EXPECT_EQ(LevelChecks::CheckBackground(41, wrongBackground.level), "==============>backgroundId error!2");
    // The level number passed in decides, not the one stored in the level: background 2 is wrong
    // for 41 but right for 40.
    EXPECT_EQ(LevelChecks::CheckBackground(40, wrongBackground.level), "");
}

TEST(LevelChecksTest, ImportModeSkipsTheBudgetAndStarRules) {
    // Level 11, where the stricter path speed rule would otherwise apply. Balls, path speed and
    // stars are all set far too low and must go unreported, while the shot speed is still checked.
    Fixture f(11);
    f.level.timeForInsertingBalls = 5;
    f.level.speedOfBallInPath = 3;
    f.entry.scoreStars = {1, 2, 3};
    f.level.speedOfBallShot = 12;
    EXPECT_EQ(LevelChecks::CheckLevel(11, f.level, f.entry, &f.path, true),
              std::vector<std::string>{"speedOfBallShot Error =======>12 Level:11"});
}

}  // namespace
