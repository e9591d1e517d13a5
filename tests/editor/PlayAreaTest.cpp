// The shipped levels keep to the play area of the reference screen: every path sample with its
// entry and hole (each hole drawn whole), every flower, boss stand and shooter lies inside it, no path enters a
// shooter's circle and no boss stand stands by a shooter. The check itself finds each fault.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "PlayArea.h"
#include "engine/Resources.h"
#include "level/WGameSettings.h"
#include "level/WLevel.h"
#include "level/WMetaData.h"

using namespace tamrik;
using contentgen::PlayArea;

namespace {

TEST(PlayAreaTest, EveryShippedLevelKeepsToThePlayArea) {
    std::map<int, std::string> problems;
    std::set<int> checked;
    for (int L = 1; L <= WGameSettings::maxLevel; ++L) {
        const auto level = WLevel::LoadLevel(L);
        ASSERT_TRUE(level.has_value()) << L;
        if (!checked.insert(level->pathIndex).second) continue;
        const auto elements = WMetaData::LoadLevelElements(level->pathIndex);
        ASSERT_TRUE(elements.has_value()) << "path " << level->pathIndex;
        if (std::string why = PlayArea::Check(*elements); !why.empty()) problems[level->pathIndex] = why;
    }
    EXPECT_GT(checked.size(), 200u);
    EXPECT_TRUE(problems.empty()) << problems.size() << " path files, the first: path " << problems.begin()->first
                                  << ": " << problems.begin()->second;
}

TEST(PlayAreaTest, TheAreaLeavesTheHeaderAndTheBoosterRowFree) {
    // Shown world units of the 720 x 1280 screen: 7.68 wide, 13.65 high.
    EXPECT_NEAR(PlayArea::Right() - PlayArea::Left(), 7.68f - 0.64f, 1e-3f);
    EXPECT_LT(PlayArea::Top(), 6.8266664f - 1.5f) << "under the header and the score bar";
    EXPECT_GT(PlayArea::Bottom(), -6.8266664f + 1.5f) << "above the booster buttons";
    for (engine::Vector2 shown : {engine::Vector2{-3.0f, 4.0f}, {2.5f, -4.0f}, {0.0f, 0.0f}})
        EXPECT_NEAR((PlayArea::Shown(PlayArea::EditorPixel(shown)) - shown).magnitude(), 0.0f, 1e-4f);
}

// A small layout that keeps every rule, then broken one way at a time.
LevelElements GoodLayout() {
    LevelElements e;
    const auto px = [](float x, float y) {
        const engine::Vector2 p = PlayArea::EditorPixel({x, y});
        return Vector2Serializer{p.x, p.y};
    };
    // A path along the left edge from near the top to near the bottom, in shown units, with a
    // slight zigzag (three points on one line have no measurable curve between them).
    BallPath path;
    int k = 0;
    for (float y = 4.2f; y >= -4.3f; y -= 0.9f) path.points.push_back(px(k++ % 2 ? -2.95f : -3.0f, y));
    e.paths.push_back(path);
    e.shooterPositions.push_back(px(0.5f, 0.0f));
    e.flowerCoordinates.push_back(px(1.5f, 3.0f));
    e.vaduvorCoordinates.push_back(px(2.0f, -3.5f));
    return e;
}

TEST(PlayAreaTest, TheCheckFindsEachKindOfFault) {
    ASSERT_EQ(PlayArea::Check(GoodLayout()), "");
    struct Case {
        const char* name;
        void (*breakIt)(LevelElements&, Vector2Serializer (*)(float, float));
        const char* expected;
    };
    static Vector2Serializer (*P)(float, float) = [](float x, float y) {
        const engine::Vector2 p = PlayArea::EditorPixel({x, y});
        return Vector2Serializer{p.x, p.y};
    };
    const Case cases[] = {
        {"entry under the header", [](LevelElements& e, auto p) { e.paths[0].points.front() = p(-3.0f, 4.95f); }, "entry of path 0 at (-3.00, 4.95)"},
        {"hole under the boosters", [](LevelElements& e, auto p) { e.paths[0].points.back() = p(-3.0f, -5.1f); }, "of path 0 at (-3.00, -4.8"},
        {"cut off at the edge", [](LevelElements& e, auto p) { e.paths[0].points[3] = p(-3.75f, 1.5f); }, "sample of path 0 at (-3.5"},
        {"hole cut by the edge", [](LevelElements& e, auto p) { e.paths[0].points.back() = p(-3.4f, -4.3f); }, "hole of path 0 at (-3.40, -4.30) is cut"},
        {"entry cut by the edge", [](LevelElements& e, auto p) { e.paths[0].points.front() = p(-3.5f, 4.2f); }, "entry of path 0 at (-3.50, 4.20) is cut"},
        {"through the shooter", [](LevelElements& e, auto p) { e.shooterPositions[0] = p(-2.2f, 0.0f); }, "shooter's circle"},
        {"flower off screen", [](LevelElements& e, auto p) { e.flowerCoordinates[0] = p(3.7f, 3.0f); }, "flower 0"},
        {"stand behind the buttons", [](LevelElements& e, auto p) { e.vaduvorCoordinates[0] = p(2.0f, -5.0f); }, "boss stand 0"},
        {"stand by the shooter", [](LevelElements& e, auto p) { e.vaduvorCoordinates[0] = p(1.5f, -1.0f); }, "stands by a shooter"},
        {"shooter at the edge", [](LevelElements& e, auto p) { e.shooterPositions[0] = p(3.0f, 0.0f); }, "shooter 0"},
        {"chain beside a stand", [](LevelElements& e, auto p) { e.vaduvorCoordinates[0] = p(-2.2f, 2.0f); }, "runs over a boss stand"},
    };
    for (const Case& c : cases) {
        LevelElements e = GoodLayout();
        c.breakIt(e, P);
        const std::string why = PlayArea::Check(e);
        EXPECT_NE(why.find(c.expected), std::string::npos) << c.name << ": " << why;
    }
}

TEST(PlayAreaTest, AChainKeepsOffWhatAStandDraws) {
    // The boss above the point, the island and its health bar under it: a ball just inside
    // each edge lies on the stand, one just outside does not.
    struct Case {
        engine::Vector2 ball;
        bool on;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, true},   {{0.0f, -1.65f}, true}, {{0.0f, -1.75f}, false}, {{0.95f, -1.0f}, true},
        {{-1.05f, 0.0f}, false}, {{0.0f, 0.88f}, true},  {{0.0f, 0.96f}, false},  {{1.05f, -1.0f}, false},
    };
    const engine::Vector2 stand{1.0f, -2.0f};
    for (const Case& c : cases)
        EXPECT_EQ(PlayArea::OnStand(stand, stand + c.ball), c.on) << c.ball.x << "," << c.ball.y;
    // A stand well to the side of the chain keeps the layout good.
    LevelElements e = GoodLayout();
    e.vaduvorCoordinates[0] = Vector2Serializer{PlayArea::EditorPixel({-1.6f, 2.0f}).x, PlayArea::EditorPixel({-1.6f, 2.0f}).y};
    EXPECT_EQ(PlayArea::Check(e), "");
}

}  // namespace
