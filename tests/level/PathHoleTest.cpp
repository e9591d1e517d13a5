/*
 * Places hole components under a path object, runs one frame and checks their position, rotation
 * and path link, then checks separately which hole kind a level's settings select. In the
 * placement tests a stub path component on the parent supplies the samples, and these are filled
 * in before the holes are attached, so the holes find them whenever they look. The kind test works
 * on plain level data and needs no engine host.
 */
#include <gtest/gtest.h>

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "level/WLevel.h"
#include "level/WPathHole.h"
#include "support/EngineTest.h"

using namespace tamrik;

namespace {

class FakePath : public engine::Component, public ILevelPathSamples {
public:
    PathSamples samples;
    const PathSamples& GetPathCordinatesArray() const override { return samples; }
};

class PathHoleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tamrik::LogManager::SetLogToConsole(true);
    }
    void TearDown() override {
        EngineTest::TearDown();
    }
};

TEST_F(PathHoleTest, HolesSitOnTheEndsOfTheirPath) {
    auto* pathObject = engine::GameObject::Create("LevelPath1");
    auto* path = pathObject->AddComponent<FakePath>();
    // Each sample is x, y and a direction in degrees. The end hole takes its place from the last
    // sample but its turn from the one before: 45 - 90 = -45, read back as 315. The start hole
    // stands on the second sample, yet its 270 comes from the first one's 0 - 90; the second's 10
    // would give 280.
    path->samples = {{1.0f, 2.0f, 0.0f}, {1.001f, 2.0f, 10.0f}, {1.5f, 2.5f, 45.0f}, {2.0f, 3.0f, 90.0f}};
    auto* end = engine::GameObject::Create("PathHole", pathObject->transform())->AddComponent<WPathHole>();
    auto* start = engine::GameObject::Create("StartHole", pathObject->transform())->AddComponent<VyxPathStartHole>();
    host().RunFrames(1);

    EXPECT_EQ(end->levelPath, path);
    EXPECT_EQ(end->transform()->position(), engine::Vector3(2.0f, 3.0f, 0.0f));
    // Turned by the second-to-last sample's direction minus 90 degrees.
    EXPECT_NEAR(end->transform()->eulerAngles().z, 45.0f - 90.0f + 360.0f, 1e-3f);
    EXPECT_EQ(start->levelPath, path);
    EXPECT_EQ(start->transform()->position(), engine::Vector3(1.001f, 2.0f, 0.0f));
    EXPECT_NEAR(start->transform()->eulerAngles().z, 270.0f, 1e-3f);
}

TEST_F(PathHoleTest, TooShortPathsLeaveTheHolesWhereTheyAre) {
    auto* pathObject = engine::GameObject::Create("LevelPath1");
    pathObject->AddComponent<FakePath>()->samples = {{1.0f, 2.0f, 0.0f}};
    auto* holeObject = engine::GameObject::Create("PathHole", pathObject->transform());
    // Moved away from both the origin and the only sample (1, 2), so a hole that was placed after
    // all would show up as a changed position.
    holeObject->transform()->setPosition({5, 5, 0});
    holeObject->AddComponent<WPathHole>();
    auto* loose = engine::GameObject::Create("Loose")->AddComponent<VyxPathStartHole>();
    host().RunFrames(1);
    EXPECT_EQ(holeObject->transform()->position(), engine::Vector3(5, 5, 0));
    EXPECT_TRUE(m_log->Contains("no place for its end hole"));
    EXPECT_EQ(loose->levelPath, nullptr);
    EXPECT_TRUE(m_log->Contains("has no level path on its parent"));
}

TEST(PathHoleKindTest, SnowBallHoleNeedsBothValues) {
    struct Case {
        float snowAverage;
        int snowLevel;
        float gummy;
        WPathHole::HoleKind kind;
    };
    // A non-zero average and a non-zero level are both needed for SnowBall, and -1 counts as
    // non-zero. SnowBall is chosen ahead of Gummy when both apply, while {0, 2, 9} falls through
    // to Gummy because the snow average is missing.
    const Case cases[] = {
        {0, 0, 0, WPathHole::HoleKind::Plain},     {12, 2, 0, WPathHole::HoleKind::SnowBall},
        {12, 0, 0, WPathHole::HoleKind::Plain},    {0, 2, 9, WPathHole::HoleKind::Gummy},
        {12, 2, 9, WPathHole::HoleKind::SnowBall}, {-1, 2, 0, WPathHole::HoleKind::SnowBall},
    };
    for (const auto& c : cases) {
        WLevel l;
        l.SnowBallHoleAverage = c.snowAverage;
        l.SnowBallHoleLevel = c.snowLevel;
        l.GummyHoleAverage = c.gummy;
        EXPECT_EQ(WPathHole::HoleKindFor(l), c.kind);
    }
}

}  // namespace
