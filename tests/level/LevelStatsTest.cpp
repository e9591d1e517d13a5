/*
 * Feeds destroyed balls into a fresh `LevelStatsForQuest` and checks the tallies read back. Plain
 * kills go through `AddDestroyedBall` into an ordered list, which `CleanUp` turns into counts by
 * colour and by power-up kind. Kills by a special ball are counted separately, under the current
 * `destroyerBallType`.
 */
#include <gtest/gtest.h>

#include "level/LevelStatsForQuest.h"

using tamrik::LevelStatsForQuest;
using tamrik::WBallType;

namespace {

TEST(LevelStatsTest, MegaFireBallReplacesOneColourBomb) {
    LevelStatsForQuest s;
    s.AddDestroyedBall(WBallType::red);
    s.AddDestroyedBall(WBallType::colorBomb_ball);
    s.AddDestroyedBall(WBallType::blue);
    s.AddDestroyedBall(WBallType::colorBomb_ball);
    s.AddDestroyedBall(WBallType::megaplomfire_ball);
    // The earliest bomb goes and the later one keeps its place: red, bomb, blue, bomb becomes red,
    // blue, bomb, then the mega ball.
    EXPECT_EQ(s.allDestroyedBalls, (std::vector<WBallType>{WBallType::red, WBallType::blue, WBallType::colorBomb_ball,
                                                           WBallType::megaplomfire_ball}));
    LevelStatsForQuest none;
    none.AddDestroyedBall(WBallType::megaplomfire_ball);
    // With no bomb to replace, the mega ball is still recorded.
    EXPECT_EQ(none.allDestroyedBalls.size(), 1u);
}

TEST(LevelStatsTest, CleanUpCountsColoursAndPowerUpKinds) {
    LevelStatsForQuest s;
    for (WBallType t : {WBallType::green_reverse, WBallType::red_reverse, WBallType::blue, WBallType::orange_plus5,
                        WBallType::skull_ball})
        s.AddDestroyedBall(t);
    s.CleanUp();
    EXPECT_EQ(s.ballsDestroyedByType.at(WBallType::green), 1);
    EXPECT_EQ(s.ballsDestroyedByType.at(WBallType::red), 1);
    EXPECT_EQ(s.ballsDestroyedByType.at(WBallType::blue), 1);
    EXPECT_EQ(s.ballsDestroyedByType.at(WBallType::orange), 1);
    EXPECT_EQ(s.ballsDestroyedByType.at(WBallType::skull_ball), 1);
    // Power-ups are pooled under the red variant whatever their colour, so green_reverse and
    // red_reverse give 2.
    EXPECT_EQ(s.powerupsDestroyed.at(WBallType::red_reverse), 2);
    EXPECT_EQ(s.powerupsDestroyed.at(WBallType::red_plus5), 1);
    // The skull ball adds no power-up entry.
    EXPECT_EQ(s.powerupsDestroyed.size(), 2u);
    EXPECT_EQ(s.GetNumberOf(WBallType::red_reverse), 2);
    EXPECT_EQ(s.GetNumberOf(WBallType::blue), 1);
    EXPECT_EQ(s.GetNumberOf(WBallType::yellow), 0);
}

TEST(LevelStatsTest, WhatTheChakraDestroyed) {
    LevelStatsForQuest s;
    s.destroyerBallType = WBallType::firechakra_ball;
    s.AdToDictWithChackra(WBallType::red);
    s.AdToDictWithChackra(WBallType::red);
    s.AdToDictWithChackra(WBallType::blue);
    s.destroyerBallType = WBallType::any;
    s.AdToDictWithChackra(WBallType::green);
    // As the second argument, `any` sums over victims: two reds and one blue. The green came after
    // the destroyer changed, so it stays out.
    EXPECT_EQ(s.GetNumberOf(WBallType::firechakra_ball, WBallType::any), 3);
    EXPECT_EQ(s.GetNumberOf(WBallType::firechakra_ball, WBallType::red), 2);
    EXPECT_EQ(s.GetNumberOf(WBallType::firechakra_ball, WBallType::yellow), 0);
    EXPECT_EQ(s.GetNumberOf(WBallType::fire_ball, WBallType::any), 0);
    EXPECT_EQ(s.GetNumberOf(WBallType::any, WBallType::green), 1);
}

}  // namespace
