// The shared set-up of the map's scene tests: a fresh engine with the game's services and the
// map scene registered, reset again at the end. TAMRIK_MAP_SHOT_SIZE (WxH) and
// TAMRIK_MAP_SHOT_LANG let a person run a test at another screen size or language to look at
// its pictures.
#pragma once

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/StartUp.h"
#include "content/map/MapScene.h"
#include "engine/StaticState.h"
#include "map/MapManager.h"
#include "support/EngineTest.h"

namespace map_fixture {

class MapFixture : public testing_support::EngineTest {
protected:
    engine::EngineConfig Config() override {
        engine::EngineConfig c = EngineTest::Config();
        if (const char* size = std::getenv("TAMRIK_MAP_SHOT_SIZE")) {
            int w = 0, h = 0;
            if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
                c.width = w;
                c.height = h;
            }
        }
        if (const char* lang = std::getenv("TAMRIK_MAP_SHOT_LANG")) c.language = lang;
        return c;
    }
    void SetUp() override {
        EngineTest::SetUp();
        engine::StaticState::ResetAll();
        tamrik::StartUp::InitServices();
        tamrik::MapScene::Register();
    }
    void TearDown() override {
        engine::StaticState::ResetAll();
        EngineTest::TearDown();
    }
    // The map as the game opens it after a level was played, two frames in.
    void OpenMapAndSettle() {
        tamrik::MapManager::GamePlaySceneShown = true;
        host().LoadScene(tamrik::MapScene::kName);
        host().RunFrames(2);
        ASSERT_NE(tamrik::MapManager::GetCurrentMapManager(), nullptr);
    }
};

}  // namespace map_fixture
