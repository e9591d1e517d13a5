// Fixture: a fresh headless engine per test with the game's services up, every class-wide
// value of the level and its neighbours put back to its start, the start screen and the level
// scene registered, and one fixed tick of play per frame. The helpers press the screens'
// buttons through the real input path.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "app/HelperLocator.h"
#include "app/SceneLoading.h"
#include "app/SceneManager.h"
#include "app/StartUp.h"
#include "content/StartScreen.h"
#include "content/level/LevelScene.h"
#include "data/LifeStatusHelper.h"
#include "data/PlayerData.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "LevelRun.h"
#include "level/LevelManager.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WEndLevel.h"
#include "level/WGameSettings.h"
#include "level/WLevelBalanceSystem.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WRechainer.h"
#include "level/WSceneGame.h"
#include "level/WShooter.h"
#include "level/WTextureResources.h"
#include "level_features/WChakraNew.h"
#include "level_features/WHUD.h"
#include "meta/ChampionsLeagueHelper.h"
#include "meta/GeneralEventManager.h"
#include "support/EngineTest.h"
#include "ui/DialogManager.h"
#include "engine/StaticState.h"

namespace ui_flow_test {

using namespace tamrik;

class UiFlowTest : public testing_support::EngineTest {
protected:
    static constexpr int kFrames = 60 * 60 * 3;  // three minutes of play at one tick a frame

    // The same reset the headless level runner does before each level.
    static void ResetStatics() { engine::StaticState::ResetAll(); }

    void SetUp() override {
        EngineTest::SetUp();
        ResetStatics();
        host().SetFrameSeconds(0.02);
        engine::Application::setSystemLanguage(engine::SystemLanguage::English);
        StartUp::InitServices();
        StartScreen::Register();
        LevelScene::Register();
    }
    void TearDown() override {
        ResetStatics();
        EngineTest::TearDown();
    }

    engine::ui::UiDriver ui() { return engine::ui::UiDriver(host()); }

    // The start screen as the game opens it, its first frame run.
    void OpenStartScreen() {
        host().LoadScene(StartScreen::kName);
        host().RunFrames(2);
    }
    static bool OnStartScreen() {
        return SceneManager::CurrentSceneName() == SceneName::Map && engine::GameObject::Find("StartCanvas/PlayButton");
    }
    // The level scene of `level` with its first chains rolling.
    static bool InLevel(int level) {
        return SceneManager::CurrentSceneName() == SceneName::GamePlay && WMetaData::currentLevel == level &&
               WMain::Instance() && WMain::Instance()->gameIsStarted;
    }
    static std::string TextOf(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : "<no text at " + path + ">";
    }
    static int Lives() { return LifeStatusHelper::Instance().CurrentLifeData().LivesCount; }
    static DialogManager* Dialogs() { return DialogManager::Instance(); }

    // Presses Play and waits for the level scene to play `level`.
    void PlayFromStartScreen(int level) {
        ASSERT_TRUE(ui().Click("StartCanvas/PlayButton"));
        ASSERT_TRUE(host().RunUntil([level] { return InLevel(level); }, 600)) << "level " << level << " did not open";
    }
    // The level counts as passed; waits for the level-won panel.
    void WinLevel() {
        WSceneGame::PassLevel();
        ASSERT_TRUE(host().RunUntil([] { return Revealed("LevelCompletedDialog/TopSection/ContinueButton"); }, kFrames));
    }
    // Runs frames until `pred` holds; a tutorial overlay met on the way is confirmed, as a
    // new player confirms it.
    template <typename Pred>
    bool RunUntilPastTutorials(Pred pred, int frames) {
        for (int i = 0; i < frames && !pred(); ++i)
            if (!PressTutorialOverlayButton([this] { host().RunFrame(); })) host().RunFrame();
        return pred();
    }
    // Nobody shoots (past the tutorial's confirm): a ball reaches the hole, the offer is
    // declined, and the level-failed panel comes up.
    void LoseLevel() {
        for (int i = 0; i < kFrames && !FailedPanelShown(); ++i)
            if (!PressRewindOfferButton(false, [this] { host().RunFrame(); }) &&
                !PressTutorialOverlayButton([this] { host().RunFrame(); }))
                host().RunFrame();
        ASSERT_TRUE(FailedPanelShown());
    }
    // The panel has popped up and takes presses.
    static bool Revealed(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* dialog = go ? go->GetComponentInParent<DialogScript>() : nullptr;
        return dialog && dialog->revealed() && !DialogManager::BackButtonDisabled;
    }
    static bool FailedPanelShown() { return Revealed("LevelFailedDialog/TopSection/RetryButton"); }
};

}  // namespace ui_flow_test
