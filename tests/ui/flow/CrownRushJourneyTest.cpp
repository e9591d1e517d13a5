// A crown rush from the back end, played through: the game starts against the loopback back end,
// which sends the event; two new levels won from the map raise the crown stage; the next level
// starts with the stage's start bombs and rockets; and leaving the game plans the rush's
// reminders in the reminders file.
#include "LoopbackUiFlowTest.h"
#include "data/LevelHelper.h"
#include "meta/events/CrownRushEventManager.h"
#include "startup/GameStarter.h"
#include "support/EventRows.h"
#include "support/Reminders.h"

namespace ui_flow_test {
namespace {

class CrownRushJourneyTest : public LoopbackUiFlowTest {
protected:
    void Configure(loopback::LoopbackBackend& backend) override {
        // Six hours before the end falls outside the quiet night hours.
        backend.SetEvents({testing_support::EventRow(601, GeneralEventManager::CROWN_RUSH, 3 * 86400 + 6 * 3600)});
    }
    // Wins the level in play and goes on from its panel until the next level's pre-level
    // dialog is up, closing whatever the map shows on the way (the crown popup, rewards).
    void WinAndGoOn(int next) {
        ASSERT_NO_FATAL_FAILURE(WinLevel());
        ASSERT_TRUE(ui().Click("LevelCompletedDialog/TopSection/ContinueButton"));
        ASSERT_TRUE(WallUntil(OnMap, 20));
        const bool up = WallUntil(
            [next] {
                DialogScript* active = Dialogs()->ActiveDialog();
                if (!active || !active->revealed()) return false;
                if (Dialogs()->CountOf("Prelevel") == 1 && WMetaData::currentLevel == next) return true;
                active->OkClicked();
                return false;
            },
            30);
        ASSERT_TRUE(up) << "level " << next << "'s dialog did not open";
        Dialogs()->ActiveDialog()->OkClicked();
        ASSERT_TRUE(WallUntil([next] { return InLevel(next); }, 20)) << "level " << next << " did not open";
    }
};

TEST_F(CrownRushJourneyTest, TheServersCrownRushRisesWithWonLevelsArmsTheNextLevelAndPlansItsReminders) {
    // Two levels won before, so the game starts on the map.
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(1, 2000, 3));
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(2, 2000, 3));
    auto starter = std::make_shared<GameStarter>(GameStarterType::Initial, RefreshingType::None);
    starter->StartGame();
    ASSERT_TRUE(WallUntil(OnMap, 20)) << "the start leads to the map";
    ASSERT_TRUE(WallUntil([] { return GeneralEventManager::Instance().CrownRush() != nullptr; }, 20))
        << "the game-start batch brought the server's crown rush";
    CrownRushEventManager* rush = GeneralEventManager::Instance().CrownRush();
    EXPECT_EQ(rush->EventId, 601);
    EXPECT_EQ(rush->CrownStage(), 0);
    // The new crown rush is announced once the map can show it, whenever the events came.
    ASSERT_TRUE(WallUntil(
        [] { return Dialogs()->CountOf("CrownInfo") == 1 && Dialogs()->ActiveDialog() && Dialogs()->ActiveDialog()->revealed(); },
        20))
        << "the crown rush's news";
    Dialogs()->ActiveDialog()->CancelClicked();
    ASSERT_TRUE(WallUntil([] { return !Dialogs()->ActiveDialog(); }, 20)) << "and it goes";

    ASSERT_NO_FATAL_FAILURE(PlayFromMap(3));
    EXPECT_EQ(WMain::Instance()->currentLevel.startBombCount, 0) << "no stage yet";
    ASSERT_NO_FATAL_FAILURE(WinAndGoOn(4));
    ASSERT_NO_FATAL_FAILURE(WinAndGoOn(5));
    // The stage counts the two new wins; level 5 starts with two start bombs and two rockets.
    EXPECT_EQ(GeneralEventManager::Instance().CrownRush(), rush);
    EXPECT_EQ(rush->CrownStage(), 2);
    EXPECT_EQ(WMain::Instance()->currentLevel.startBombCount, 2);
    EXPECT_EQ(WMain::Instance()->currentLevel.startRocketCount, 2);

    const std::string plan = testing_support::PlannedRemindersOnFocusLoss(host(), dataDir());
    EXPECT_NE(plan.find("NotifCrown1DayLeft"), std::string::npos) << plan;
    EXPECT_NE(plan.find("NotifCrown6HoursLeft"), std::string::npos) << plan;
    engine::Application::SimulateFocus(true);
    host().RunFrames(1);
}

}  // namespace
}  // namespace ui_flow_test
