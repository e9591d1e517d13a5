// Fixtures: the level scene opened on a level (its display, booster row, chakra meter and
// shooter as the game builds them), with one fixed tick of play per frame; and helpers to
// fill the inventory, aim the shooter and find what rides on its ball.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LevelRun.h"
#include "app/SceneManager.h"
#include "core/LogManager.h"
#include "data/InventoryHelper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "level/WBall.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"
#include "level_features/AdvertBridge.h"
#include "level_features/BoosterIndicator.h"
#include "level_features/VyxBallColorBomb.h"
#include "level_features/WBallsDestroyer.h"
#include "level_features/WChakraNew.h"
#include "level_features/WHUD.h"
#include "support/EngineTest.h"
#include "support/RunAnsweringOffers.h"
#include "ui/DialogManager.h"

namespace boosters_test {

using namespace tamrik;

// An advert network whose answers a test sets.
class ScriptedAdverts : public IAdvertBridge {
public:
    bool video = false;
    bool interstitial = false;
    bool rewarded = true;
    int loadRequests = 0;
    int shown = 0;
    bool IsRewardedVideoLoaded() override { return video; }
    bool IsInterstitialLoaded() override { return interstitial; }
    void LoadAllAds() override { ++loadRequests; }
    void ShowRewardedVideo(const std::string&, std::function<void(bool)> onClosed) override {
        ++shown;
        onClosed(rewarded);
    }
    void ShowInterstitial(const std::string&, std::function<void(bool)> onClosed) override {
        ++shown;
        onClosed(rewarded);
    }
};

class BoosterScene : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        IAdvertBridge::Set(nullptr);
        host().SetFrameSeconds(0.02);
        HeadlessLevel::RegisterScenes();
        LogManager::SetLogToConsole(true);
    }
    void TearDown() override {
        IAdvertBridge::Set(nullptr);
        EngineTest::TearDown();
    }

    // Opens the level scene and runs until play has begun and the shooter holds a ball.
    // The boosters are pressed by hand here: the level's tutorial page, whose overlay would
    // stop play and press a booster itself, stays shut.
    void OpenLevel(int level) {
        WGameSettings::tutorialLevels.erase(level);
        WMetaData::currentLevel = level;
        SceneManager::LoadLevel(SceneName::GamePlay);
        ASSERT_TRUE(host().RunUntil(
            [] {
                WMain* m = WMain::Instance();
                WShooter* s = WShooter::instance();
                return m && m->gameIsStarted && s && s->currentBallToShoot && s->CanShoot();
            },
            1500));
    }
    static WMain* Main() { return WMain::Instance(); }
    static WHUD* Hud() { return WHUD::instance(); }
    static WShooter* Shooter() { return WShooter::instance(); }
    static WBall* Loaded() { return Shooter()->currentBallToShoot.get(); }
    static DialogManager* Dialogs() { return DialogManager::Instance(); }
    static int Amount(InventoryItemType type) { return InventoryHelper::Instance().GetItemAmount(type); }
    static void SetAmount(InventoryItemType type, int amount) {
        InventoryHelper::Instance().SetItemAmount(type, amount, false, false);
    }
    static BoosterIndicator* Indicator(int booster) { return Hud()->boosters.BoosterIndicators[size_t(booster - 1)].get(); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    // Whether the shooter's ball carries an object of that name.
    static bool Carries(const std::string& name) { return Loaded() && Loaded()->transform()->Find(name); }
    static int BallsOnPaths() { return static_cast<int>(Main()->GetAllBallsOnScreen().size()); }
    // The chain ball nearest its hole.
    static WBall* FrontBall() {
        WBall* best = nullptr;
        for (WBall* b : Main()->GetAllBallsOnScreen())
            if (!best || b->positionInPath > best->positionInPath) best = b;
        return best;
    }
    // Turns the shooter toward a world point and fires.
    static bool FireAt(engine::Vector3 world) {
        engine::Camera* camera = engine::Camera::main();
        Shooter()->SetRotationOfShooter(camera->WorldToScreenPoint(world));
        return Shooter()->ShotCurentBall();
    }
    template <typename Pred>
    bool RunUntil(Pred pred, int frames) {
        return testing_support::RunAnsweringOffers(host(), pred, frames, acceptOffers);
    }
    // Rewind offers met in RunUntil are taken.
    bool acceptOffers = false;
    void Wait(double seconds) { host().AdvanceSeconds(seconds); }
};

}  // namespace boosters_test
