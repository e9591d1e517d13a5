// The level's dialogs never pile up: Space (the pause) opens nothing over another dialog or
// once the level has ended, the end panel and the pre-level panel show one at a time, and a
// tap on a dialog that is still popping in does nothing.
#include "UiFlowTest.h"
#include "app/EndLevelData.h"
#include "data/LevelHelper.h"
#include "engine/ui/Button.h"
#include "level_features/CanvasManager.h"
#include "ui/LevelEndFlow.h"

namespace ui_flow_test {

class DialogPileUpTest : public UiFlowTest {
protected:
    void SetUp() override {
        UiFlowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(PlayLevelFourFromTheMap());
        // The goal banner has gone and the level plays.
        ASSERT_TRUE(host().RunUntil(
            [] { return Dialogs()->ActiveDialogCounter == -1 && !Dialogs()->AnyDialogUpOrQueued(); }, 600));
    }
    // The open dialogs of a name (closing ones do not count).
    static int OpenCopies(const std::string& name) {
        int n = 0;
        for (DialogScript* d : engine::FindObjectsOfType<DialogScript>())
            n += d->isOpen() && d->gameObject()->activeInHierarchy() && d->name() == name;
        return n;
    }
    void Space(int frames = 5) {
        ui().Key(engine::KeyCode::Space);
        host().RunFrames(frames);
    }
};

TEST_F(DialogPileUpTest, SpaceOpensThePauseOnlyWhileTheLevelPlays) {
    Space();
    Space();
    ASSERT_TRUE(host().RunUntil([] { return Revealed("PausedDialog/TopSection/QuitButton"); }, 120));
    EXPECT_EQ(Dialogs()->CountOf("Paused"), 1) << "a second Space while the pause is up opens nothing";
    ASSERT_TRUE(ui().Click("PausedDialog/TopSection/QuitButton"));
    // Space between the pause's hide and the question's reveal, and while the question is up.
    host().RunFrames(1);
    Space(1);
    ASSERT_TRUE(host().RunUntil([] { return Revealed("QuitLevelDialog/TopSection/QuitButton"); }, 120));
    Space();
    EXPECT_EQ(OpenCopies("PausedDialog"), 0) << "no pause over the question to leave";
    EXPECT_EQ(Dialogs()->CountOf("Paused"), 1);
    ASSERT_TRUE(ui().Click("QuitLevelDialog/TopSection/QuitButton"));
    ASSERT_TRUE(host().RunUntil([] { return FailedPanelShown(); }, 120));
    // The level has ended: neither Space nor the pause's exit opens anything over its panel.
    Space();
    CanvasManager::Instance()->OnOpenLoaderLevelClicked();
    host().RunFrames(30);
    EXPECT_EQ(Dialogs()->CountOf("Paused"), 1);
    EXPECT_EQ(Dialogs()->CountOf("QuitLevel"), 1);
    EXPECT_EQ(Dialogs()->CountOf("LevelFailed"), 1);
    EXPECT_EQ(OpenCopies("LevelFailedDialog"), 1);
}

TEST_F(DialogPileUpTest, TheEndPanelAndThePreLevelPanelShowOnceEach) {
    int failures = 0;
    HelperLocator::GetNotificationCenter().AddLevelFailedObserver([&](const EndLevelData&) { ++failures; });
    // A loss reported by the level and a leave confirmed at the same time book one loss.
    for (int i = 0; i < 2; ++i)
        Dialogs()->ShowLevelFailedDialog([] { LevelEndFlow::RetryLevel(); }, [] { LevelEndFlow::LevelExitConfirmed(); },
                                         true);
    ASSERT_TRUE(host().RunUntil([] { return FailedPanelShown(); }, 120));
    host().RunFrames(30);
    EXPECT_EQ(OpenCopies("LevelFailedDialog"), 1);
    EXPECT_EQ(failures, 1);
    // Retry: the level's pre-level panel, once however often it is asked for.
    LifeStatusHelper::Instance().Refill();
    ASSERT_TRUE(ui().Click("LevelFailedDialog/TopSection/RetryButton"));
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("Prelevel") == 1; }, 120));
    Dialogs()->ShowPrelevelDialog(4, [] {}, [] {});
    host().RunFrames(60);
    EXPECT_EQ(OpenCopies("PrelevelDialog"), 1);
    EXPECT_EQ(Dialogs()->CountOf("Prelevel"), 1);
}

TEST_F(DialogPileUpTest, ATapOnADialogThatIsStillPoppingInDoesNothing) {
    ASSERT_TRUE(ui().Click("SettingsButton"));
    // The pause's reveal has started (it counts as open) and its pop is still running.
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->ActiveDialog() != nullptr; }, 120));
    DialogScript* paused = Dialogs()->ActiveDialog();
    ASSERT_FALSE(paused->revealed());
    ASSERT_TRUE(ui().Click("PausedDialog/TopSection/QuitButton"));
    EXPECT_TRUE(paused->isOpen()) << "the tap during the pop was not taken";
    ASSERT_TRUE(host().RunUntil([paused] { return paused->revealed(); }, 120));
    ASSERT_TRUE(ui().Click("PausedDialog/TopSection/QuitButton"));
    EXPECT_FALSE(paused->isOpen());
}

}  // namespace ui_flow_test
