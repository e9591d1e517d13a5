// Fixture: the small level scene of the level-core tests with the scene's looks of the obstacle
// and coat balls, and fresh schedules and generators of every kind.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content/level/SpecialBallArt.h"
#include "core/LogManager.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WLevelTimer.h"
#include "level/WTextureResources.h"
#include "level/TestLevel.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WDetachableBall.h"
#include "level_features/WFrozen.h"
#include "level_features/WGummy.h"
#include "level_features/WGummyHole.h"
#include "level_features/WPearl.h"
#include "level_features/WSkull.h"
#include "level_features/WSnowBallHole.h"
#include "level_features/WSwapColor.h"
#include "support/EngineTest.h"
#include "engine/StaticState.h"

namespace special_balls_test {

using namespace tamrik;
using level_test::ScriptedRandom;
using level_test::TestLevel;

class SpecialBallsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetKinds();
        SpecialBallArt::Register();
        level = std::make_unique<TestLevel>(&host());
        main = level->main;
        resources = engine::GameObject::Create("Resources")->AddComponent<WTextureResources>();
        SpecialBallArt::AddToLevelScene(resources);
    }
    void TearDown() override {
        level.reset();
        ResetKinds();
        EngineTest::TearDown();
    }
    static void ResetKinds() { engine::StaticState::ResetAll(); }
    // A generator with scripted draws in the slot.
    static ScriptedRandom* Script(std::unique_ptr<RandomSource>& slot) {
        auto scripted = std::make_unique<ScriptedRandom>();
        ScriptedRandom* raw = scripted.get();
        slot = std::move(scripted);
        return raw;
    }
    template <typename Pred>
    bool TickUntil(Pred pred, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            if (pred()) return true;
            level->Tick();
        }
        return pred();
    }
    // The first component of the kind on a child of the ball.
    template <typename T>
    static T* OnBall(WBall* ball) {
        for (engine::Transform* c : ball->transform()->children())
            if (auto* t = c->gameObject()->GetComponent<T>()) return t;
        return nullptr;
    }
    // Every live object carrying the component.
    template <typename T>
    static int Live() {
        return static_cast<int>(engine::FindObjectsOfType<T>().size());
    }

    std::unique_ptr<TestLevel> level;
    WMain* main = nullptr;
    WTextureResources* resources = nullptr;
};

}  // namespace special_balls_test
