// The display at the level's ends in the level scene: the won closings by level type with
// their timings, the title and the won panel; the end advert gate; the failed flow with its
// wait for running animations; the rewind offer; the pause dialog's exit.
#include <string>
#include <vector>

#include "app/PindleGame.h"
#include "support/LevelCanvasFake.h"
#include "data/DataLinks.h"
#include "data/PlayerInfoManager.h"
#include "engine/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDriver.h"
#include "level/LevelManager.h"
#include "level/LevelSounds.h"
#include "level/WEndLevel.h"
#include "level/WLevelPath.h"
#include "level/WPathHole.h"
#include "level/WSceneGame.h"
#include "level_features/WinCharsAnimation.h"
#include "level_features/hud_flow/LevelFlowTest.h"

namespace hud_flow_test {

namespace {
// False also while no title object exists, so it can be polled from the very start of a closing.
bool TitleShown() {
    auto* title = engine::FindObjectOfType<WinCharsAnimation>();
    return title && title->IsTitleShown();
}

// Adverts whose loaded kinds a test chooses; each show closes at once and is recorded.
class ScriptedAdverts : public IEndLevelAdverts {
public:
    bool interstitial = false;
    bool house = false;
    // Borrowed from the test and used without a check, so it must be set before the first show.
    // Entries join kind and position, as in house@LevelFinish.
    std::vector<std::string>* shown = nullptr;
    bool IsInterstitialLoaded() override { return interstitial; }
    bool IsHouseAdLoaded() override { return house; }
    void ShowInterstitial(const std::string& position, std::function<void()> onClosed) override {
        shown->push_back("interstitial@" + position);
        // Called from within the show, so whatever waits for the advert to close goes on without a
        // frame in between.
        onClosed();
    }
    void ShowHouseAd(const std::string& position, std::function<void()> onClosed) override {
        shown->push_back("house@" + position);
        onClosed();
    }
};

class Online : public IDataBackend {
public:
    bool IsThereConnection() override { return true; }
};

std::vector<std::string> AdvertEvents() {
    std::vector<std::string> values;
    for (const auto& r : PindleGame::instance().records())
        if (r.name == "WatchInterstitialAds") values.push_back(r.values.count("value") ? r.values.at("value") : r.call);
    return values;
}
}  // namespace

TEST_F(LevelFlowTest, AClearLevelWinShowsTheTitleAfterOneSecondThenTheWonPanel) {
    OpenLevel(1);
    // The title is due at 1 s, so it is absent at 0.9 and present at 1.1. It stands for 2.4 s,
    // until 3.4, and at 3.3 the panel must still be missing.
    WSceneGame::OpenPopupLevelComplete();
    EXPECT_EQ(Dialogs()->CountOf("Block"), 1) << "input is blocked while the title shows";
    host().AdvanceSeconds(0.9);
    EXPECT_FALSE(TitleShown());
    host().AdvanceSeconds(0.2);
    EXPECT_TRUE(TitleShown());
    host().AdvanceSeconds(2.2);
    EXPECT_EQ(Dialogs()->CountOf("LevelComplete"), 0) << "the title lasts 2.4 s";
    ASSERT_TRUE(RunUntil([] { return Dialogs()->levelEnd == "LevelComplete"; }, 20));
    EXPECT_TRUE(LevelManager::LastPlayedLevelWon);
    // The won door opens once a level.
    WSceneGame::OpenPopupLevelComplete();
    // Longer than the 3.4 s a whole closing takes, so a second panel would have appeared by now.
    host().AdvanceSeconds(4.0);
    EXPECT_EQ(Dialogs()->CountOf("LevelComplete"), 1);
}

TEST_F(LevelFlowTest, ATimedLevelPopsItsBallsInOrderAndWithNoneLeftGoesStraightToTheTitle) {
    OpenLevel(8);
    // The references are taken before the closing because the list of balls on screen shrinks
    // while they pop; the kept ones still tell which have gone back to the pool.
    std::vector<engine::Ref<WBall>> balls = BallsOnScreen();
    ASSERT_GE(balls.size(), 3u);
    // The won door ends play, then the closing runs.
    WSceneGame::isEndGame = true;
    Hud()->ShowWinDialog();
    // At 0.05 s a ball, pops fall at 0.05 and 0.10, so exactly two are done by 0.11.
    host().AdvanceSeconds(0.11);
    EXPECT_EQ(InPool(balls), 2) << "one ball every 0.05 s";
    EXPECT_TRUE(balls[0]->InPool && balls[1]->InPool && !balls[2]->InPool) << "in list order";
    ASSERT_TRUE(RunUntil([&] { return InPool(balls) == static_cast<int>(balls.size()); }, 2000));
    EXPECT_TRUE(WEndLevel::NoBallsOnPath()) << "the chains are empty";
    // The last ball has only just popped. The title keeps half a second's distance from it, which
    // the next 0.54 s cover.
    EXPECT_FALSE(TitleShown());
    host().AdvanceSeconds(0.54);
    EXPECT_TRUE(TitleShown());

    // Again on a fresh level without a ball left: the title follows after half a second.
    Reset();
    Restart();
    // The restart brings a fresh engine, so the frame length and the scenes have to be given again
    // before a level can open.
    host().SetFrameSeconds(0.02);
    HeadlessLevel::RegisterScenes();
    OpenLevel(8);
    Main()->DestroyAllBalls();
    WSceneGame::isEndGame = true;
    Hud()->ShowWinDialog();
    // 0.44 s and then 0.54 s bracket the half second, and no time goes into popping.
    host().AdvanceSeconds(0.44);
    EXPECT_FALSE(TitleShown());
    host().AdvanceSeconds(0.1);
    EXPECT_TRUE(TitleShown());
}

TEST_F(LevelFlowTest, ADragonflyWinDrawsEveryBallIntoTheHoleInUnderASecond) {
    OpenLevel(3);
    std::vector<engine::Ref<WBall>> balls = BallsOnScreen();
    ASSERT_FALSE(balls.empty());
    const engine::Vector3 hole = Main()->levelPaths[0]->pathHole->transform()->position();
    float before = 0.0f;
    // Distances are measured in the x-y plane, leaving depth out, and summed, so a single ball
    // that briefly moves away does not decide the outcome.
    for (const auto& b : balls) before += (b->transform()->position() - hole).xy().magnitude();
    WSceneGame::isEndGame = true;
    Hud()->ShowWinDialog();
    host().AdvanceSeconds(0.4);
    float during = 0.0f;
    for (const auto& b : balls) during += (b->transform()->position() - hole).xy().magnitude();
    EXPECT_LT(during, before * 0.8f) << "the balls are on their way";
    // Balls on their way still count as being on the path; the chains are empty only once the
    // drawing-in is over, which is checked at 0.9 s.
    EXPECT_FALSE(WEndLevel::NoBallsOnPath());
    host().AdvanceSeconds(0.5);
    EXPECT_TRUE(WEndLevel::NoBallsOnPath());
    EXPECT_EQ(InPool(balls), static_cast<int>(balls.size())) << "back in their pool";
    ASSERT_TRUE(RunUntil([] { return TitleShown(); }, 40));
}

TEST_F(LevelFlowTest, ABossWinPopsTheBallsOneByOneAtRandom) {
    OpenLevel(20);
    std::vector<engine::Ref<WBall>> balls = BallsOnScreen();
    ASSERT_GE(balls.size(), 2u);
    WSceneGame::isEndGame = true;
    Hud()->ShowWinDialog();
    // Two frames make 0.04 s, past the first pop at 0.03 and short of a second at 0.06. Only the
    // number is checked, because which ball goes first is random.
    host().RunFrames(2);
    EXPECT_EQ(InPool(balls), 1) << "the first after 0.03 s";
    ASSERT_TRUE(RunUntil([&] { return InPool(balls) == static_cast<int>(balls.size()); }, 2000));
    EXPECT_TRUE(WEndLevel::NoBallsOnPath());
    ASSERT_TRUE(RunUntil([] { return TitleShown(); }, 40));
}

TEST_F(LevelFlowTest, TheEndAdvertShowsWhenDueAndLoadedAndItsTimeIsKeptOnlyThen) {
    struct Case {
        const char* what;
        int level;
        bool won;
        bool interstitial, house;
        std::vector<std::string> shown;
        std::vector<std::string> events;
        bool timeStored;
    };
    // The first row has both kinds loaded and shows that the interstitial is preferred. The last
    // has both loaded as well, yet shows none, because of its level alone.
    const std::vector<Case> cases{
        {"won with an interstitial", 8, true, true, true, {"interstitial@LevelFinish"}, {"1"}, true},
        {"lost with an interstitial", 8, false, true, false, {"interstitial@LevelFail"}, {"2"}, true},
        {"only the house advert", 8, true, false, true, {"house@LevelFinish"}, {"4"}, true},
        {"nothing loaded", 8, true, false, false, {}, {}, false},
        {"below the advert level", 5, true, true, true, {}, {}, false},
    };
    // Lives outside the loop because the backend is handed over by address; each round takes it
    // out again at its end.
    Online online;
    for (const Case& c : cases) {
        Reset();
        Restart();
        host().SetFrameSeconds(0.02);
        HeadlessLevel::RegisterScenes();
        // A new player: no end advert shown yet.
        engine::SettingsStore::DeleteAll();
        DataLinks::SetBackend(&online);
        OpenLevel(c.level);
        // Cleared after the level has opened, so that only what the ending itself records is
        // counted.
        PindleGame::instance().ClearRecords();
        std::vector<std::string> shown;
        auto adverts = std::make_unique<ScriptedAdverts>();
        adverts->interstitial = c.interstitial;
        adverts->house = c.house;
        adverts->shown = &shown;
        IEndLevelAdverts::Set(std::move(adverts));
        // The gate must be open beforehand; otherwise its being closed afterwards would not prove
        // that this ending stored the time.
        ASSERT_TRUE(PlayerInfoManager::CanShowFullAdsAtEndGame()) << c.what;
        // A win enters at the advert step, past the balls and the title, which is why two frames
        // are enough to see its panel.
        if (c.won) Hud()->levelEnd.OpenWinDialogWithAds();
        else Hud()->ShowLostDialog();
        host().RunFrames(2);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(AdvertEvents(), c.events) << c.what;
        EXPECT_EQ(Dialogs()->levelEnd, c.won ? "LevelComplete" : "LevelFailed") << c.what << ": the panel opens at once";
        // A stored time closes the gate for the next ending. When nothing was shown the gate stays
        // open, so a missing advert does not use up the player's turn.
        EXPECT_EQ(PlayerInfoManager::CanShowFullAdsAtEndGame(), !c.timeStored) << c.what;
        DataLinks::SetBackend(nullptr);
    }
}

TEST_F(LevelFlowTest, ALossWaitsForTheRunningAnimationsAtMostThreeSecondsAndIsTakenOnce) {
    OpenLevel(1);
    int running = 1;
    testing_support::LevelCanvasFake canvas;
    // Reads the count by reference, so the test can change what the canvas reports without
    // building a new fake.
    canvas.running = [&running] { return running; };
    canvas.Install();
    WSceneGame::OpenPopupLevelFailed();
    // Just short of the three-second limit. The count stays at 1 throughout, so the panel that
    // follows comes from the limit and not from an animation ending.
    host().AdvanceSeconds(2.9);
    EXPECT_EQ(Dialogs()->CountOf("LevelFailed"), 0) << "the animations still run";
    ASSERT_TRUE(RunUntil([] { return Dialogs()->CountOf("LevelFailed") == 1; }, 12)) << "no later than 3.1 s";
    WSceneGame::OpenPopupLevelFailed();
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(Dialogs()->CountOf("LevelFailed"), 1) << "the same loss reported again books nothing";

    // With nothing running the panel opens at once.
    Reset();
    Restart();
    host().SetFrameSeconds(0.02);
    HeadlessLevel::RegisterScenes();
    OpenLevel(1);
    running = 0;
    // Installed again once the new level is open, now reporting no running animation.
    canvas.Install();
    WSceneGame::OpenPopupLevelFailed();
    host().RunFrames(2);
    EXPECT_EQ(Dialogs()->levelEnd, "LevelFailed");
}

TEST_F(LevelFlowTest, TheRewindDoorCountsItsOffersAndEndsPlay) {
    OpenLevel(1);
    EXPECT_EQ(Hud()->EgoDialogIndex, 0);
    WSceneGame::OpenPopupLevelRewind();
    // Play ends within the call itself and the offer is counted there too, while the dialog is
    // looked for only after a frame.
    EXPECT_TRUE(WSceneGame::isEndGame);
    EXPECT_EQ(Hud()->EgoDialogIndex, 1);
    host().RunFrame();
    EXPECT_EQ(Dialogs()->CountOf("OutOfMoves"), 1);
}

TEST_F(LevelFlowTest, ThePauseExitAsksToQuitAndAConfirmedQuitIsALoss) {
    OpenLevel(1);
    CanvasManager* canvas = CanvasManager::Instance();
    ASSERT_NE(canvas, nullptr);
    int asked = 0;
    std::function<void()> confirm;
    testing_support::LevelCanvasFake quitCanvas;
    // Keeps the yes answer instead of giving it, so the test can look at the level while the
    // question is open and later answer twice. The no answer is dropped.
    quitCanvas.quit = [&](std::function<void()> yes, std::function<void()>) {
        ++asked;
        confirm = std::move(yes);
    };
    quitCanvas.Install();
    canvas->GameEnded = true;
    canvas->OnOpenLoaderLevelClicked();
    EXPECT_EQ(asked, 0) << "nothing once the level has ended";
    canvas->GameEnded = false;
    canvas->OnOpenLoaderLevelClicked();
    ASSERT_EQ(asked, 1);
    // Asking alone costs nothing; the loss is booked only through the confirmation.
    EXPECT_EQ(Dialogs()->CountOf("LevelFailed"), 0);
    confirm();
    host().RunFrame();
    EXPECT_EQ(Dialogs()->levelEnd, "LevelFailed");
    EXPECT_TRUE(canvas->GameEnded) << "the confirmed quit ends the level";
    // The kept answer is given again, as a double tap would do, and the number of failed panels
    // must stay at one.
    confirm();
    host().RunFrame();
    EXPECT_EQ(Dialogs()->CountOf("LevelFailed"), 1) << "a second confirmation leaves once";

    // Without a confirmation to ask, the exit is cancelled and the level goes on.
    canvas->GameEnded = false;
    quitCanvas.quit = nullptr;
    m_log->Clear();
    canvas->OnOpenLoaderLevelClicked();
    EXPECT_TRUE(m_log->Contains("No quit-level confirmation"));
}

}  // namespace hud_flow_test

namespace hud_flow_test {

// A player's tap on the pause button over the field, through the real input path: the button
// takes it, and its release over the field's touch area fires no ball.
TEST_F(LevelFlowTest, ATapOnThePauseButtonPausesAndShootsNothing) {
    OpenLevel(4);
    WShooter* shooter = WShooter::instance();
    // Compared with itself after the tap, so the check does not depend on how many shots the level
    // starts with.
    const int shots = shooter->ballsShooted;
    ASSERT_TRUE(engine::ui::UiDriver(host()).Click("HUD/TopBar/SettingsButton"));
    // Gives the press and the release time to pass through the input and any shot time to be
    // counted.
    host().RunFrames(3);
    EXPECT_EQ(Dialogs()->CountOf("Paused"), 1);
    EXPECT_EQ(shooter->ballsShooted, shots) << "the tap on the pause button also shot";
}

TEST_F(LevelFlowTest, TheSettingsButtonPausesTheLevel) {
    OpenLevel(1);
    engine::GameObject* go = engine::GameObject::Find("SettingsButton");
    ASSERT_NE(go, nullptr);
    // Presses the button directly, without a pointer. The dialog and the click sound come within
    // this call, whereas the pause flag is checked two frames later.
    go->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(Dialogs()->CountOf("Paused"), 1);
    EXPECT_EQ(LevelSounds::CountOf("play:UiClick"), 1);
    host().RunFrames(2);
    EXPECT_TRUE(WMain::isGamePaused) << "the level stands once the dialog's reveal has started";
}

}  // namespace hud_flow_test
