// Fixture: a fresh headless engine per test with the game's services up, every class-wide
// value of the level and its neighbours put back to its start, the map and the level
// scene registered, and one fixed tick of play per frame. The helpers press the screens'
// buttons through the real input path.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "app/HelperLocator.h"
#include "app/SceneLoading.h"
#include "app/SceneManager.h"
#include "app/StartUp.h"
#include "content/map/MapScene.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "map/MapLevelStop.h"
#include "map/MapManager.h"
#include "map/MapPageManager.h"
#include "map/MapPlayer.h"
#include "map/MapTouch.h"
#include "content/level/LevelScene.h"
#include "data/LevelHelper.h"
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
#include "meta/events/GeneralEventManager.h"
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
        MapScene::Register();
        LevelScene::Register();
    }
    void TearDown() override {
        ResetStatics();
        EngineTest::TearDown();
    }

    engine::ui::UiDriver ui() { return engine::ui::UiDriver(host()); }

    // The map as the game opens it, its first frames run.
    void OpenMap() {
        host().LoadScene(MapScene::kName);
        host().RunFrames(2);
    }
    static bool OnMap() {
        return SceneManager::CurrentSceneName() == SceneName::Map && MapManager::GetCurrentMapManager();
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

    // Levels 1 to 3 won, and level 4 (no tutorial page) opened from the map.
    void PlayLevelFourFromTheMap() {
        for (int level = 1; level <= 3; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 2000, 1));
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        ASSERT_NO_FATAL_FAILURE(PlayFromMap(4));
    }
    // Taps the stop of `level` on the map, presses play in its pre-level dialog and waits for
    // the level scene to play it.
    void PlayFromMap(int level) {
        // After a first win the map walks the avatar on and opens the next level's dialog itself.
        ASSERT_TRUE(host().RunUntil([] { return OnMap() && (!Busy() || Dialogs()->ActiveDialog()); }, 600)) << "the map is busy";
        if (!Dialogs()->ActiveDialog()) {
            ASSERT_TRUE(TapStop(level)) << "no stop of level " << level << " on the map";
        }
        ASSERT_TRUE(host().RunUntil([] { return Dialogs()->ActiveDialog() && Dialogs()->ActiveDialog()->revealed(); }, 600))
            << "no pre-level dialog";
        Dialogs()->ActiveDialog()->OkClicked();
        ASSERT_TRUE(host().RunUntil([level] { return InLevel(level); }, 600)) << "level " << level << " did not open";
    }
    // The map runs its after-level jobs or holds its touch block.
    static bool Busy() {
        MapManager* map = MapManager::GetCurrentMapManager();
        return !map || map->IsTouchesCancelled() || map->CurrentMapPageManager->afterLevelQueue();
    }
    // The level of the stop the avatar stands on; 0 when it stands on none.
    static int AvatarLevel() {
        MapManager* map = MapManager::GetCurrentMapManager();
        MapPlayer* avatar = map ? map->CurrentMapPageManager->CurrentMapPlayer.get() : nullptr;
        return avatar && avatar->CurrentLevelStop ? avatar->CurrentLevelStop->Level : 0;
    }
    // A press and a release on the stop of `level`, where the map camera shows it.
    bool TapStop(int level) {
        MapManager* map = MapManager::GetCurrentMapManager();
        RouteStop* stop = map ? map->CurrentMapPageManager->GetLevelStopForLevel(level) : nullptr;
        if (!stop) return false;
        map->CurrentMapPageManager->AdjustCameraPositionToPlayer(level);
        host().RunFrame();
        const engine::Vector3 at = map->MapCamera()->WorldToScreenPoint(stop->transform()->position());
        // A closed dialog's dim layer goes a moment after the dialog.
        if (!host().RunUntil([map, at] { return !MapTouchHelper(map).IsDialogHit(at); }, 120)) return false;
        engine::Input::QueuePointerDown({at.x, at.y});
        host().RunFrame();
        engine::Input::QueuePointerUp({at.x, at.y});
        host().RunFrame();
        return true;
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
