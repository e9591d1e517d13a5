// Start bombs and rockets chosen before a level: they are spent, ride into the level dressed
// as bomb and rocket balls, and the level still plays to its end.
#include <gtest/gtest.h>

#include <set>

#include "LevelRun.h"
#include "data/InventoryHelper.h"
#include "level/WBall.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level_features/VyxBallStartBomb.h"
#include "level_features/VyxBallStartRocket.h"
#include "support/EngineTest.h"

namespace {

using namespace tamrik;

// Plays level 1 without a display, with two start bombs and one start rocket chosen, and watches
// the balls while it runs. The stock and the selection are set before the run. A hook before each
// frame then walks the chains of each path, collecting the bomb and rocket balls it meets and
// noting any that lacks its graphic. After the level has finished, those sightings are compared
// with the level's own counters and with what is left in the inventory.
class StartBoostersLevel : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host().SetFrameSeconds(0.02);
        HeadlessLevel::RegisterScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
    }
};

TEST_F(StartBoostersLevel, ChosenBombsAndRocketsEnterTheLevelDressedAndTheLevelEnds) {
    InventoryHelper& inventory = InventoryHelper::Instance();
    // The amounts match the selection below, two bombs and one rocket. The closing checks for 0
    // also rely on the stock starting at 0: 0 + 2 - 2 = 0.
    inventory.AddItemAmount(InventoryItemType::StartBomb, 2, false);
    inventory.AddItemAmount(InventoryItemType::StartRocket, 1, false);
    WMetaData::SelectedInGameBoosters = {InventoryItemType::StartBomb, InventoryItemType::StartBomb,
                                         InventoryItemType::StartRocket};
    // Sets, because the same ball is met again on frame after frame and must count once.
    std::set<const WBall*> bombs, rockets;
    bool undressed = false;
    LevelRunOptions options;
    options.level = 1;
    options.beforeFrame = [&] {
        WMain* main = WMain::Instance();
        if (!main) return;
        for (WLevelPath* path : main->levelPaths)
            for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next())
                for (auto* bn = cn->Value->First(); bn; bn = bn->Next()) {
                    const WBall* ball = bn->Value;
                    if (ball->type == WBallType::ball_startBomb) {
                        bombs.insert(ball);
                        // The flag only ever goes from false to true, so a single frame with a
                        // bare ball fails the run.
                        undressed |= ball->transform()->Find(VyxBallStartBomb::kGraphicName) == nullptr;
                    } else if (ball->type == WBallType::ball_startRocket) {
                        rockets.insert(ball);
                        undressed |= ball->transform()->Find(VyxBallStartRocket::kGraphicName) == nullptr;
                    }
                }
    };
    const LevelRunResult r = HeadlessLevel::Play(options, [this] { host().RunFrame(); });
    ASSERT_TRUE(r.finished) << r.Line();
    WMain* main = WMain::Instance();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->currentLevel.startBombCount, 2);
    EXPECT_EQ(main->currentLevel.startRocketCount, 1);
    // Bombs are held to a lower bound, so one entering is enough, while the rocket must enter
    // exactly once.
    EXPECT_GE(main->startBombEnterd, 1);
    EXPECT_EQ(main->startRocketEnterd, 1);
    EXPECT_GE(bombs.size(), 1u);
    EXPECT_EQ(rockets.size(), 1u);
    EXPECT_FALSE(undressed) << "every bomb and rocket ball carries its graphic";
    EXPECT_EQ(inventory.GetItemAmount(InventoryItemType::StartBomb), 0) << "both chosen bombs were spent";
    EXPECT_EQ(inventory.GetItemAmount(InventoryItemType::StartRocket), 0);
}

}  // namespace
