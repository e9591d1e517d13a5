// Leaving a level: the "don't give up" warning by what is at stake, the second Quit that
// leaves, the held Quit button, and the quit-game question that never warns.
#include "UiFlowTest.h"
#include "app/ShellLinks.h"
#include "core/WLocalization.h"
#include "data/LifeStatusHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/QuitLevelDialogScript.h"

namespace ui_flow_test {

// Each row runs both steps: StakeKey turns the two flags into a key, and WarningKey weighs that
// key against the lives left. Crown with challenge gets a joint key. The row {true, false, 0}
// gives CrownGiveUp, so a stake outranks the last-life warning; LastLifeWarning needs no stake and
// 0 lives, and with 1 life the key is empty.
TEST(GiveUpWarning, TheKeyNamesWhatAGiveUpWouldLose) {
    struct Case {
        bool crown, challenge;
        int lives;
        const char* key;
    };
    const Case cases[] = {
        {true, true, 3, "WarningCrownAndAchievements"},
        {false, true, 3, "WarningAchievements"},
        {true, false, 0, "CrownGiveUp"},
        {false, false, 1, ""},
        {false, false, 0, "LastLifeWarning"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WarningPopup::WarningKey(WarningPopup::StakeKey(c.crown, c.challenge), c.lives), c.key) << c.key;
}

class QuitLevelTest : public UiFlowTest {
protected:
    // The running events' word on a give-up, as the test sets it; the level asked about is kept.
    struct StakeMeta : IShellMeta {
        std::string stake;
        // Starts at 0, which is no level the test plays, so reading 4 later proves that the
        // question was asked.
        int askedLevel = 0;
        std::string GiveUpWarningKey(LevelProgressType, int level, int) override {
            askedLevel = level;
            return stake;
        }
    } meta;
    void SetUp() override {
        UiFlowTest::SetUp();
        // Hands out a pointer to a fixture member, so TearDown has to clear it before the fixture
        // is destroyed.
        ShellLinks::SetMeta(&meta);
        ASSERT_NO_FATAL_FAILURE(PlayLevelFourFromTheMap());
    }
    void TearDown() override {
        ShellLinks::SetMeta(nullptr);
        UiFlowTest::TearDown();
    }
    // Ends with the quit dialog open and its Quit button revealed but not yet clicked. Callers
    // wrap it in ASSERT_NO_FATAL_FAILURE because a failed ASSERT here returns from this helper
    // only. A test's stake must be set before that button is clicked.
    void OpenQuit() {
        // The goal banner has gone and the level plays.
        ASSERT_TRUE(host().RunUntil([] { return Dialogs()->ActiveDialogCounter == -1; }, 600));
        ASSERT_TRUE(ui().Click("SettingsButton"));
        ASSERT_TRUE(host().RunUntil([] { return Revealed("PausedDialog/TopSection/QuitButton"); }, 120));
        ASSERT_TRUE(ui().Click("PausedDialog/TopSection/QuitButton"));
        ASSERT_TRUE(host().RunUntil([] { return Revealed("QuitLevelDialog/TopSection/QuitButton"); }, 120));
    }
    // Searches afresh on each call and can give null, so check the result once the dialog may have
    // closed.
    static QuitLevelDialogScript* Quit() { return engine::FindObjectOfType<QuitLevelDialogScript>(); }
};

TEST_F(QuitLevelTest, WithNothingAtStakeTheFirstQuitLeaves) {
    ASSERT_NO_FATAL_FAILURE(OpenQuit());
    ASSERT_TRUE(ui().Click("QuitLevelDialog/TopSection/QuitButton"));
    ASSERT_TRUE(host().RunUntil([] { return FailedPanelShown(); }, 120));
    EXPECT_EQ(Dialogs()->CountOf("QuitLevel"), 1);
}

TEST_F(QuitLevelTest, AStakeOfTheRunningEventsWarnsOnceAndHoldsQuitForASecond) {
    meta.stake = "CrownGiveUp";
    ASSERT_NO_FATAL_FAILURE(OpenQuit());
    ASSERT_TRUE(ui().Click("QuitLevelDialog/TopSection/QuitButton"));
    QuitLevelDialogScript* quit = Quit();
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(meta.askedLevel, 4) << "the events are asked about the level in play";
    EXPECT_TRUE(quit->warningShown());
    EXPECT_EQ(quit->warningKey(), "CrownGiveUp");
    EXPECT_EQ(quit->WarningText->text(), WLocalization::Get("CrownGiveUp"));
    EXPECT_FALSE(quit->QuitButton->interactable());
    // The two waits straddle the one-second hold: at 0.5 s the button is still held, and at 0.5 +
    // 0.6 = 1.1 s it is free.
    host().AdvanceSeconds(0.5);
    EXPECT_FALSE(quit->QuitButton->interactable()) << "held for a second";
    EXPECT_FALSE(FailedPanelShown());
    host().AdvanceSeconds(0.6);
    ASSERT_TRUE(quit->QuitButton->interactable());
    ASSERT_TRUE(ui().Click("QuitLevelDialog/TopSection/QuitButton"));
    ASSERT_TRUE(host().RunUntil([] { return FailedPanelShown(); }, 120));
}

TEST_F(QuitLevelTest, TheQuitGameQuestionNeverWarns) {
    // Sets up both grounds for a warning, an event stake and no lives left, so the absence of one
    // must come from the kind of question asked.
    meta.stake = "CrownGiveUp";
    while (Lives() > 0) LifeStatusHelper::Instance().UseLife();
    bool quitting = false;
    Dialogs()->ShowQuitLevelDialog([&quitting] { quitting = true; }, nullptr, true);
    ASSERT_TRUE(host().RunUntil([] { return Revealed("QuitLevelDialog/TopSection/QuitButton"); }, 120));
    EXPECT_EQ(Quit()->Title->text(), WLocalization::Get("Quit"));
    EXPECT_EQ(Quit()->OkButtonText->text(), WLocalization::Get("QuitGame"));
    EXPECT_EQ(Quit()->CancelButtonText->text(), WLocalization::Get("PlayOn"));
    ASSERT_TRUE(ui().Click("QuitLevelDialog/TopSection/QuitButton"));
    // A fixed run of frames, not a wait for quitting, also gives a wrongly raised warning time to
    // show.
    host().RunFrames(30);
    EXPECT_TRUE(quitting);
    // The null test comes first because the dialog may be gone by now, which also counts as no
    // warning.
    EXPECT_FALSE(Quit() && Quit()->warningShown());
}

}  // namespace ui_flow_test
