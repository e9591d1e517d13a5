// The level maker's path view: the same samples as the game, degenerate pieces, crossings,
// and the bridges laid over them.
#include <cmath>

#include <gtest/gtest.h>

#include "core/LogManager.h"
#include "editor/BridgeCheck.h"
#include "editor/EditorPathSampler.h"
#include "level/WMetaData.h"
#include "support/EngineTest.h"

using namespace tamrik;
using engine::Vector2;

namespace {

class EditorPathsTest : public ::testing::Test {
protected:
    void SetUp() override { LogManager::SetLogToConsole(true); }
    void TearDown() override { LogManager::SetLogToConsole(false); }
    testing_support::LogCapture log;
};

BallPath PathOf(std::initializer_list<Vector2> pixels) {
    BallPath p;
    for (Vector2 v : pixels) p.points.push_back({v.x, v.y});
    return p;
}

// Runs right, climbs, turns back over the top and comes down across its own start.
BallPath OneLoop() {
    return PathOf({{100, 500}, {400, 510}, {700, 480}, {900, 380}, {950, 250}, {850, 150}, {700, 180}, {650, 320},
                   {700, 560}, {730, 700}});
}

// The same idea twice along a longer path.
BallPath TwoLoops() {
    return PathOf({{60, 600},  {250, 610}, {420, 590}, {560, 500}, {600, 380}, {530, 290}, {420, 320}, {380, 450},
                   {410, 640}, {520, 710}, {760, 700}, {950, 640}, {1090, 520}, {1130, 390}, {1060, 300},
                   {950, 330}, {920, 480}, {960, 690}, {1000, 740}});
}

TEST_F(EditorPathsTest, SamplesMatchTheGameUpToTheQuarterTurn) {
    const BallPath path = TwoLoops();
    const PathSamples game = WMetaData::SampleBallPath(path);
    const auto editor = EditorPathSampler::SampleRotatedPath(path, 0, -90.0f);
    ASSERT_EQ(editor.degenerateSegment, -1);
    EXPECT_EQ(editor.samples, game);
    const auto flat = EditorPathSampler::SamplePath(EditorPathSampler::ConvertPathPoints(path, 0.0f), 0);
    ASSERT_EQ(flat.samples.size(), game.size());
    // Unturned, sample k lies where the game's sample k lies before its quarter turn.
    for (size_t k : {size_t(0), game.size() / 2, game.size() - 1}) {
        EXPECT_NEAR(flat.samples[k][0], -game[k][1], 2e-3f);
        EXPECT_NEAR(flat.samples[k][1], game[k][0], 2e-3f);
    }
}

TEST_F(EditorPathsTest, TwoPointsGiveNothing) {
    const auto view = EditorPathSampler::AnalysePath(PathOf({{100, 100}, {500, 400}}), 0);
    EXPECT_TRUE(view.sampled.samples.empty());
    EXPECT_EQ(view.sampled.degenerateSegment, -1);
    ASSERT_TRUE(view.crossings.has_value());
    EXPECT_TRUE(view.crossings->empty());
}

TEST_F(EditorPathsTest, AnOverlongPieceEndsTheSamplingAndIsReported) {
    // The first piece is about 17 world units long, beyond the 10000 steps the editor accepts.
    const auto r = EditorPathSampler::SamplePath(
        EditorPathSampler::ConvertPathPoints(PathOf({{20, 20}, {1340, 380}, {20, 740}, {400, 700}}), 0.0f), 1);
    EXPECT_EQ(r.degenerateSegment, 0);
    EXPECT_TRUE(r.samples.empty());
    EXPECT_TRUE(log.Contains("steps=====>"));
    EXPECT_TRUE(log.Contains("points are in a line: Index:0"));

    // A later piece keeps the samples gathered before it.
    const auto later = EditorPathSampler::SamplePath(
        EditorPathSampler::ConvertPathPoints(PathOf({{20, 20}, {200, 30}, {400, 20}, {1340, 740}, {20, 740}}), 0.0f), 0);
    EXPECT_EQ(later.degenerateSegment, 2);
    EXPECT_GT(later.samples.size(), 1000u);
}

TEST_F(EditorPathsTest, CrossingsAsDrawnAndTurnedAgree) {
    const auto one = EditorPathSampler::AnalysePath(OneLoop(), 0);
    ASSERT_TRUE(one.crossings.has_value());
    EXPECT_EQ(one.crossings->size(), 1u);
    const auto two = EditorPathSampler::AnalysePath(TwoLoops(), 0);
    ASSERT_TRUE(two.crossings.has_value());
    ASSERT_EQ(two.crossings->size(), 2u);
    EXPECT_LT((*two.crossings)[0], (*two.crossings)[1]);
    // The game's finder on its own samples sees the same two.
    EXPECT_EQ(WMetaData::FindPathCrossings(WMetaData::SampleBallPath(TwoLoops())).earlier.size(), 2u);
}

TEST_F(EditorPathsTest, SplineAnchorsKeepEveryThirdPoint) {
    const std::vector<Vector2> points = {{0, 0}, {9, 9}, {9, 9}, {1, 0.3f}, {9, 9}, {9, 9}, {3, 0}};
    EXPECT_EQ(EditorPathSampler::SampleSplineAnchors(points),
              PathSampling::Sample({{0, 0}, {1, 0.3f}, {3, 0}}, {}));
    EXPECT_TRUE(EditorPathSampler::SampleSplineAnchors({{0, 0}, {1, 1}, {2, 0}}).empty());
}

TEST_F(EditorPathsTest, BridgesAreLaidOnEveryCrossing) {
    const std::vector<EditorPathSampler::PathView> views = {EditorPathSampler::AnalysePath(TwoLoops(), 0)};
    const std::vector<std::string> palette = {"Bridge1", "Bridge2", "Bridge3", "Bridge4", "Bridge5"};
    std::vector<VyxLevelAddonsData> records;
    auto r = BridgeCheck::Check(12, 40, 1, views, palette, records);
    EXPECT_TRUE(r.bridgesRegenerated);
    EXPECT_TRUE(r.hasCrossings);
    EXPECT_TRUE(log.Contains("Brigeds Not Cover=========addonsCount 0"));
    EXPECT_TRUE(log.Contains("Brigeds Not Cover=========crossCount 2"));
    ASSERT_EQ(records.size(), 2u);
    const PathSample& at = views[0].sampled.samples[views[0].crossings->at(1)];
    EXPECT_EQ(records[1].name, "Bridge3");  // background 1 takes the third image
    EXPECT_EQ(records[1].layer, "BallOver");
    EXPECT_EQ(records[1].order, 1);
    EXPECT_EQ(records[1].position.x, at[0]);
    EXPECT_EQ(records[1].position.y, at[1]);
    EXPECT_EQ(records[1].position.z, 1.0f);
    EXPECT_EQ(records[1].scale.y, 1.0f);

    // Counts agree now; a bridge 0.3 off to the right is put back on its crossing.
    log.Clear();
    records[1].position.x += 0.3f;
    r = BridgeCheck::Check(12, 40, 1, views, palette, records);
    EXPECT_FALSE(r.bridgesRegenerated);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].rfind("x error====>", 0), 0u);
    EXPECT_EQ(records[1].position.x, at[0]);
    EXPECT_EQ(records.size(), 2u);

    // One of the listed path files always gets its bridges again, after the existing ones.
    r = BridgeCheck::Check(12, 1135, 4, views, palette, records);
    EXPECT_TRUE(r.bridgesRegenerated);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3].name, "Bridge1");

    // No crossings and no records: nothing to say.
    std::vector<VyxLevelAddonsData> none;
    const std::vector<EditorPathSampler::PathView> plain = {
        EditorPathSampler::AnalysePath(PathOf({{100, 100}, {400, 150}, {700, 100}}), 0)};
    r = BridgeCheck::Check(12, 40, 1, plain, palette, none);
    EXPECT_TRUE(r.errors.empty());
    EXPECT_FALSE(r.hasCrossings);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(BridgeCheck::PaletteIndex(1), 2);
    EXPECT_EQ(BridgeCheck::PaletteIndex(2), 1);
    EXPECT_EQ(BridgeCheck::PaletteIndex(3), 3);
    EXPECT_EQ(BridgeCheck::PaletteIndex(4), 0);
    EXPECT_EQ(BridgeCheck::PaletteIndex(5), 4);
    EXPECT_EQ(BridgeCheck::PaletteIndex(0), 0);
}

}  // namespace
