// The map's numbers: where pages stand, which page the camera is on, the window of live pages
// and the glide after a release.
#include <gtest/gtest.h>

#include "map/MapGeometry.h"
#include "map/MapJobList.h"

namespace map_test {

using tamrik::MapGeometry;

TEST(MapGeometryTest, PagesStandOnePageApartWithAGapAfterEveryFifth) {
    struct Case {
        int index;
        float y;
    };
    // Pages step by 20.48, so index 4 is at 4 x 20.48 = 81.92. Index 5 adds the first gap of 3.72
    // (102.4 + 3.72 = 106.12), and index 116 lies past 23 gaps: 2375.68 + 85.56 = 2461.24.
    for (Case c : {Case{0, 0.0f}, Case{4, 81.92f}, Case{5, 106.12f}, Case{116, 2461.24f}})
        EXPECT_NEAR(MapGeometry::GetPageY(c.index), c.y, 1e-3f) << "page index " << c.index;
}

TEST(MapGeometryTest, TheCameraHeightGivesThePageIndexWithItsBoundaries) {
    struct Case {
        float y;
        int index;
    };
    // The index changes between 19.1 and 19.2, before page 1's own position at 20.48. Below the
    // map's foot it becomes -1 instead of stopping at 0, so the result needs a range check before
    // it picks a page.
    for (Case c : {Case{19.1f, 0}, Case{19.2f, 1}, Case{-2.1f, 0}, Case{-2.2f, -1}, Case{0.0f, 0}, Case{2461.24f, 116}})
        EXPECT_EQ(MapGeometry::GetMapIndexFromPosition(c.y), c.index) << "camera y " << c.y;
}

TEST(MapGeometryTest, TheLiveWindowHoldsFivePagesAndStopsAtBothEnds) {
    struct Case {
        int centre, first, last;
    };
    // Near an end the window shifts instead of shrinking: centre 115 gives 112 to 116, not 113 to
    // 117. Centre 117, one past the last page index, is accepted as well.
    for (Case c : {Case{0, 0, 4}, Case{1, 0, 4}, Case{2, 0, 4}, Case{3, 1, 5}, Case{58, 56, 60}, Case{115, 112, 116},
                   Case{116, 112, 116}, Case{117, 112, 116}}) {
        const MapGeometry::Window w = MapGeometry::WindowAround(c.centre);
        EXPECT_EQ(w.first, c.first) << "centre " << c.centre;
        EXPECT_EQ(w.last, c.last) << "centre " << c.centre;
    }
}

TEST(MapGeometryTest, ALevelIsShownAroundItsChapter) {
    EXPECT_EQ(MapGeometry::CentreIndexForLevel(0), 1);
    EXPECT_EQ(MapGeometry::CentreIndexForLevel(1), 1);
    EXPECT_EQ(MapGeometry::CentreIndexForLevel(20), 1);
    EXPECT_EQ(MapGeometry::CentreIndexForLevel(21), 2);
    // This centre counts from 1, so the last chapter gives 117 although page indices end at 116.
    EXPECT_EQ(MapGeometry::CentreIndexForLevel(2340), 117);
    // Pages count from 1 and stops from 0: (2 - 1) x 20 + 0 + 1 = 21.
    EXPECT_EQ(MapGeometry::LevelOfStop(2, 0), 21);
    EXPECT_EQ(MapGeometry::LevelOfStop(117, 19), 2340);
}

TEST(MapGeometryTest, TheGlideFollowsTheLastDragStep) {
    struct Case {
        float lastDelta;
        bool starts;
        float travel, duration;
    };
    // Travel is 15 times the last step, capped at 13 with the sign kept: 0.5 gives 7.5, while 2.0
    // would give 30 and is held to 13. A step smaller than 0.01 in either direction starts
    // nothing.
    for (Case c : {Case{0.005f, false, 0, 0}, Case{-0.0099f, false, 0, 0}, Case{0.01f, true, 0.15f, 0.3934f},
                   Case{2.0f, true, 13.0f, 2.0f}, Case{-2.0f, true, -13.0f, 2.0f}, Case{0.5f, true, 7.5f, 1.5672f},
                   Case{40.0f, true, 13.0f, 2.0f}}) {
        const MapGeometry::Glide g = MapGeometry::GlideFor(c.lastDelta);
        EXPECT_EQ(g.starts, c.starts) << "last delta " << c.lastDelta;
        // The zeros in the rows that start no glide are only fillers, so they are not compared.
        if (!c.starts) continue;
        EXPECT_NEAR(g.travel, c.travel, 1e-4f) << "last delta " << c.lastDelta;
        EXPECT_NEAR(g.duration, c.duration, 1e-3f) << "last delta " << c.lastDelta;
    }
}

// What a return from a level runs, in order.
TEST(MapJobListTest, TheAfterLevelListDependsOnHowTheLevelEnded) {
    using K = tamrik::MapJobKind;
    const auto first = tamrik::MapJobList::AfterLevel(40, true, true);
    EXPECT_TRUE(first.won);
    // A wrong size ends the test here, before jobs[11] could read past the end of a shorter list.
    ASSERT_EQ(first.jobs.size(), 17u);
    EXPECT_EQ(first.jobs.front(), K::MapSceneLoading);
    EXPECT_EQ(first.jobs[11], K::PlayerLevelUpAnimation) << "the walk comes before the treasure and league news";
    EXPECT_EQ(first.jobs.back(), K::PreLevelDialog) << "the next level's dialog comes last";

    const auto again = tamrik::MapJobList::AfterLevel(40, true, false);
    EXPECT_EQ(again.jobs, (std::vector<K>{K::MapSceneLoading, K::TimeInterval, K::PushNotificationPrompt, K::StarChestCollect,
                                           K::TournamentStarCollect, K::TournamentListingDialog, K::LeagueInfoDialog,
                                           K::NewLevelsDialog}))
        << "a repeated win only adds the tournament, league and new-levels news";

    const auto lost = tamrik::MapJobList::AfterLevel(40, false, false);
    EXPECT_TRUE(lost.lost);
    EXPECT_EQ(lost.jobs, (std::vector<K>{K::MapSceneLoading, K::TournamentListingDialog, K::TournamentInfoDialog, K::TreasureDialog}));

    // Level 0 with the same two false flags as the loss above counts as neither won nor lost.
    const auto none = tamrik::MapJobList::AfterLevel(0, false, false);
    EXPECT_FALSE(none.won);
    EXPECT_FALSE(none.lost);
    EXPECT_TRUE(none.jobs.empty());
}

}  // namespace map_test
