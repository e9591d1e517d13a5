// Gap segments between chains and the gap bonus of a shot that passed through one.
#include "LevelCoreTest.h"

namespace level_test {
namespace {

class Gap : public LevelCoreTest {
protected:
    void SetUp() override {
        LevelCoreTest::SetUp();
        path = level->AddPath(TestLevel::Straight(40000));
    }
    WLevelPath* path = nullptr;
};

TEST(GapKey, BallLengthsMissingRoundToTheTableKeys) {
    struct Case {
        float distance;
        const char* key;
    };
    for (Case c : {Case{1280, "1.5"}, Case{1600, "1.5"}, Case{1664, "2"}, Case{2240, "2"}, Case{2304, "3"},
                   Case{3520, "4"}, Case{7040, "10"}, Case{7680, "10"}, Case{50000, "10"}, Case{640, "1.5"}}) {
        EXPECT_EQ(WGap::GapSizeKeyText(WGap::GapSizeKey(c.distance)), c.key) << c.distance;
    }
}

TEST_F(Gap, OneMissingBallGivesOneSegmentBetweenTheFacingBalls) {
    level->AddChain(path, 1000, {1, 2});
    level->AddChain(path, 1640 + 1280, {3});
    WGap::PopupateGaps();
    ASSERT_EQ(WGap::gapSegments.size(), 1u);
    const auto& s = WGap::gapSegments[0];
    EXPECT_EQ(s.distance, 1280);
    EXPECT_FLOAT_EQ(s.left.x, path->pathCordinatesArray[1640][0]);
    EXPECT_FLOAT_EQ(s.right.x, path->pathCordinatesArray[2920][0]);
}

TEST_F(Gap, ALongGapIsCutIntoPiecesOfAtMost3000Steps) {
    level->AddChain(path, 1000, {1});
    level->AddChain(path, 8000, {2});
    WGap::PopupateGaps();
    ASSERT_EQ(WGap::gapSegments.size(), 3u);
    const float step = 0.001f;
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(WGap::gapSegments[i].distance, 7000);
    EXPECT_NEAR(WGap::gapSegments[0].right.x - WGap::gapSegments[0].left.x, 3000 * step, 1e-3);
    EXPECT_NEAR(WGap::gapSegments[1].right.x - WGap::gapSegments[1].left.x, 3000 * step, 1e-3);
    EXPECT_NEAR(WGap::gapSegments[2].right.x - WGap::gapSegments[2].left.x, 1000 * step, 1e-3);
}

TEST_F(Gap, NoChainsOrOneChainGiveNoSegments) {
    WGap::PopupateGaps();
    EXPECT_TRUE(WGap::gapSegments.empty());
    level->AddChain(path, 1000, {1, 2, 3});
    WGap::PopupateGaps();
    EXPECT_TRUE(WGap::gapSegments.empty());
    WGap::CheckGapNew({0, 1, 0}, {0, -1, 0});
    EXPECT_EQ(main->scoreInCurrentLevel, 0);
}

TEST_F(Gap, OnlyTheFirstCrossedSegmentScoresAndTheShotsOwnGapDoesNot) {
    // One ball missing on the first path (key 1.5: 10020 points); three missing on a second path
    // above it (key 3: 7020 points), over the same stretch.
    WLevelPath* upper = level->AddPath(TestLevel::Straight(40000, {-5.0f, 0.8f}));
    level->AddChain(path, 1000, {1});
    level->AddChain(path, 2280, {2});
    level->AddChain(upper, 1000, {3});
    level->AddChain(upper, 1000 + 2560, {4});
    WGap::PopupateGaps();
    ASSERT_EQ(WGap::gapSegments.size(), 2u);
    const float x = path->pathCordinatesArray[1640][0];
    // The line from the shot down to the shooter's ball crosses both gaps; the first path's comes
    // first in the list.
    WGap::CheckGapNew({x, 1.5f, 0.0f}, {x, -1.0f, 0.0f});
    EXPECT_EQ(main->scoreInCurrentLevel, 10020);
    ASSERT_EQ(level->hud->score.labels.size(), 1u);
    EXPECT_EQ(level->hud->score.labels[0].comboIndex, -2);
    EXPECT_EQ(LevelSounds::CountOf("play:GapBonusScore"), 1);
    // A shot sitting in the first gap: that crossing lies within a ball radius and is skipped,
    // the next segment still counts.
    WGap::CheckGapNew({x, 0.1f, 0.0f}, {x, 1.5f, 0.0f});
    EXPECT_EQ(main->scoreInCurrentLevel, 10020 + 7020);
}

}  // namespace
}  // namespace level_test
