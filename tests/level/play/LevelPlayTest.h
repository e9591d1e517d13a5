// Fixture: a fresh headless engine per test, every class-wide value of the level put back to
// its start, the level scene registered and one fixed tick of play per frame.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "LevelRun.h"
#include "app/HelperLocator.h"
#include "app/SceneManager.h"
#include "app/SceneLoading.h"
#include "data/PlayerData.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/StaticState.h"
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
#include "support/RunAnsweringOffers.h"
#include "ui/DialogManager.h"

namespace level_play_test {

using namespace tamrik;

class LevelPlayTest : public testing_support::EngineTest {
protected:
    // A fresh start of the game's state, with the level scene registered again (the reset
    // forgets every scene).
    static void ResetLevelStatics() {
        engine::StaticState::ResetAll();
        HeadlessLevel::RegisterScenes();
    }
    void SetUp() override {
        EngineTest::SetUp();
        ResetLevelStatics();
        host().SetFrameSeconds(0.02);
    }
    void TearDown() override {
        engine::StaticState::ResetAll();
        EngineTest::TearDown();
    }

    LevelRunResult Play(LevelRunOptions options) {
        return HeadlessLevel::Play(options, [this] { host().RunFrame(); });
    }
    // Opens the level scene and runs until the first chains roll. The tests that open a level
    // this way drive its balls and shooter by hand, so the level's tutorial page (whose overlay
    // would stop play and shoot on its confirm) stays shut; whole runs through Play meet it.
    void OpenLevel(int level) {
        WGameSettings::tutorialLevels.erase(level);
        WMetaData::currentLevel = level;
        SceneManager::LoadLevel(SceneName::GamePlay);
        ASSERT_TRUE(host().RunUntil([] { return WMain::Instance() && WMain::Instance()->gameIsStarted; }, 600));
    }
    // Shoots the shooter's ball, coloured to match, at a pair on the path: a match of three.
    void ShootAtAPair() {
        ASSERT_TRUE(RunUntil([] { return WShooter::instance()->CanShoot(); }, 1500));
        std::optional<ScriptedPlayer::Target> target;
        WBallType colour = WBallType::any;
        auto findPair = [&] {
            for (WBallType c : *Main()->currentLevel.typeOfballs)
                if (auto t = ScriptedPlayer::FindTarget(c); t && t->runLength >= 3) {
                    target = t;
                    colour = c;
                    return true;
                }
            return false;
        };
        ASSERT_TRUE(RunUntil(findPair, 600));
        WShooter* shooter = WShooter::instance();
        shooter->currentBallToShoot->type = colour;
        shooter->currentBallToShoot->SetBallTexture(colour);
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(target->point);
        engine::Input::QueuePointerMove({s.x, s.y});
        engine::Input::QueuePointerDown({s.x, s.y});
        host().RunFrame();
        engine::Input::QueuePointerUp({s.x, s.y});
        host().RunFrame();
    }
    template <typename Pred>
    bool RunUntil(Pred pred, int frames) {
        return testing_support::RunAnsweringOffers(host(), pred, frames, acceptOffers);
    }
    // Rewind offers met in RunUntil are taken.
    bool acceptOffers = false;
    static WMain* Main() { return WMain::Instance(); }
    static DialogManager* Dialogs() { return DialogManager::Instance(); }
    static WChain* FirstChain(int path = 0) {
        WLevelPath* p = Main()->levelPaths[static_cast<size_t>(path)];
        auto* cn = p->chainOfAllBalls->First();
        return cn ? cn->Value.get() : nullptr;
    }
    static int BallsOnPaths() { return static_cast<int>(Main()->GetAllBallsOnScreen().size()); }
};

}  // namespace level_play_test
