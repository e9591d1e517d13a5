// Fixture: the small level scene of the level-core tests (one straight path, stars at 1000,
// 2000 and 3000), optionally with the level scene's own display in place of the bare one.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/level/LevelHudView.h"
#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "level/LevelSounds.h"
#include "level/TestLevel.h"
#include "level_features/WBallsDestroyer.h"
#include "level_features/WHUD.h"
#include "support/EngineTest.h"

namespace hud_test {

using namespace tamrik;
using level_test::TestLevel;

class HudTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        level = std::make_unique<TestLevel>(&host());
        main = level->main;
        hud = level->hud;
        path = level->AddPath(TestLevel::Straight(30000));
    }
    void TearDown() override {
        level.reset();
        EngineTest::TearDown();
    }

    // The level scene's display replaces the bare one, and has started.
    void UseSceneDisplay() {
        engine::Object::Destroy(level->hud->gameObject());
        hud = LevelHudView::Build();
        level->hud = hud;
        host().RunFrame();
    }
    // Frames of 0.02 s until `seconds` more have passed.
    void Wait(double seconds) { host().AdvanceSeconds(seconds); }
    static int Sounds(const std::string& tag) { return LevelSounds::CountOf("play:" + tag); }

    std::unique_ptr<TestLevel> level;
    WMain* main = nullptr;
    WHUD* hud = nullptr;
    WLevelPath* path = nullptr;
};

}  // namespace hud_test
