// Fixture: the level scene played headless with one fixed tick a frame of 0.02 s, every
// class-wide value of the level put back to its start.
#pragma once

#include <gtest/gtest.h>

#include "LevelRun.h"
#include "app/SceneManager.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"
#include "level_features/CanvasManager.h"
#include "level_features/EndLevelAdverts.h"
#include "level_features/WHUD.h"
#include "support/EngineTest.h"
#include "support/RunAnsweringOffers.h"
#include "ui/DialogManager.h"
#include "engine/StaticState.h"

namespace hud_flow_test {

using namespace tamrik;

class LevelFlowTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        host().SetFrameSeconds(0.02);
        HeadlessLevel::RegisterScenes();
        LogManager::SetLogToConsole(true);
    }
    void TearDown() override {
        Reset();
        EngineTest::TearDown();
    }
    static void Reset() {
        engine::StaticState::ResetAll();
    }
    // Opens the level scene and runs until the chains have rolled in and the shooter may shoot.
    void OpenLevel(int level) {
        WMetaData::currentLevel = level;
        SceneManager::LoadLevel(SceneName::GamePlay);
        ASSERT_TRUE(host().RunUntil([] { return WMain::Instance() && WMain::Instance()->gameIsStarted; }, 600));
        ASSERT_TRUE(host().RunUntil([] { return WChain::ballsEntered && WShooter::instance()->CanShoot(); }, 3000));
    }
    template <typename Pred>
    bool RunUntil(Pred pred, int frames) {
        return testing_support::RunAnsweringOffers(host(), pred, frames, acceptOffers);
    }
    // Rewind offers met in RunUntil are taken.
    bool acceptOffers = false;
    static WMain* Main() { return WMain::Instance(); }
    static WHUD* Hud() { return WHUD::instance(); }
    static DialogManager* Dialogs() { return DialogManager::Instance(); }
    static int InPool(const std::vector<engine::Ref<WBall>>& balls) {
        int n = 0;
        for (const auto& b : balls) n += b && b->InPool ? 1 : 0;
        return n;
    }
    static std::vector<engine::Ref<WBall>> BallsOnScreen() {
        std::vector<WBall*> balls = Main()->GetAllBallsOnScreen();
        return {balls.begin(), balls.end()};
    }
};

}  // namespace hud_flow_test
