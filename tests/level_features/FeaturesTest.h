// Fixture: the small level scene of the level-core tests, with the scene's dragonfly and
// firefly templates, the dragonflies' collection point and fresh special-ball schedules.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content/level/DragonflyArt.h"
#include "core/LogManager.h"
#include "data/LevelHelper.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "level/LevelSounds.h"
#include "level/WLevelTimer.h"
#include "level/WTextureResources.h"
#include "level/TestLevel.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WDragonFlyBall.h"
#include "level_features/WDragonfly.h"
#include "level_features/WFirefly.h"
#include "level_features/WFlyingFirefly.h"
#include "support/EngineTest.h"

namespace features_test {

using namespace tamrik;
using level_test::ScriptedRandom;
using level_test::TestLevel;

class FeaturesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DragonflyArt::Register();
        level = std::make_unique<TestLevel>(&host(), Type());
        main = level->main;
        resources = engine::GameObject::Create("Resources")->AddComponent<WTextureResources>();
        DragonflyArt::AddToLevelScene(resources, main);
    }
    void TearDown() override {
        level.reset();
        EngineTest::TearDown();
    }
    virtual LevelType Type() const { return LevelType::DRAGONFLY; }

    // The level clock (forward flow) moved on to `seconds`.
    void SetClock(float seconds) {
        WLevelTimer* timer = main->TimerInstance();
        WMain::GF(WMain::GameFlow::FORWARD);
        timer->Step(seconds - (timer->TimeFORWARD() + timer->TimeSLOW()));
    }
    // A generator with scripted draws in the slot.
    static ScriptedRandom* Script(std::unique_ptr<RandomSource>& slot) {
        auto scripted = std::make_unique<ScriptedRandom>();
        ScriptedRandom* raw = scripted.get();
        slot = std::move(scripted);
        return raw;
    }
    // New balls entering the path one after another (each moved on to make room).
    std::vector<WBall*> Enter(WLevelPath* path, int count) {
        std::vector<WBall*> made;
        for (int i = 0; i < count; ++i) {
            WBall* ball = path->CreateNewBallInPath(0);
            ball->positionInPath = 5000;
            made.push_back(ball);
        }
        return made;
    }
    static WDragonFlyBall* DragonflyOn(WBall* ball) {
        for (engine::Transform* c : ball->transform()->children())
            if (auto* d = c->gameObject()->GetComponent<WDragonFlyBall>()) return d;
        return nullptr;
    }
    // A chain of kinds, each 1001 made a dragonfly ball with its visual.
    std::shared_ptr<WChain> DragonflyChain(WLevelPath* path, int firstIndex, std::initializer_list<int> types, int speed) {
        WDragonfly::dragonflyAverageShow = 10.0f;
        auto chain = level->AddChain(path, firstIndex, types, speed, speed > 0 ? WChain::FORWARD : WChain::NOMOVEMENT);
        for (auto* bn = chain->First(); bn; bn = bn->Next()) {
            if (bn->Value->type == WBallType::ball_dragonFly) {
                EXPECT_TRUE(WDragonfly::AddDragonifySprite(bn->Value));
            }
        }
        return chain;
    }
    // A ball of the chain made a firefly carrier, as the ball entry dresses one.
    void MakeCarrier(WBall* ball) {
        ball->IsSpecialEffectAttached = true;
        ball->fireflySprite = engine::Instantiate(*resources->fireflyBallGraphic, ball->transform());
        ball->fireflySprite->transform()->setLocalPosition({0, 0, -0.01f});
    }
    WFlyingFirefly* Flyer(engine::Vector3 at, WBall* target) {
        engine::GameObject* go = engine::Instantiate(*resources->flyingFirefly, at, engine::Quaternion::identity());
        auto* flyer = go->GetComponent<WFlyingFirefly>();
        flyer->FlyToBall = target;
        return flyer;
    }
    template <typename Pred>
    bool TickUntil(Pred pred, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            if (pred()) return true;
            level->Tick();
        }
        return pred();
    }

    std::unique_ptr<TestLevel> level;
    WMain* main = nullptr;
    WTextureResources* resources = nullptr;
};

}  // namespace features_test
