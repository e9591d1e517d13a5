// Fixture: the small level scene of the level-core tests on one straight path, with the
// scene's mine, firework, start bomb and rocket templates, a stand-in flyer for the fireworks
// and a shooter holding a ball, so a blast can be set off by hand or by a shot.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content/level/FireworkRocketArt.h"
#include "content/level/MineBombArt.h"
#include "core/LogManager.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "level/LevelSounds.h"
#include "level/WRechainer.h"
#include "level/WTextureResources.h"
#include "level/TestLevel.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/VyxBallStartBomb.h"
#include "level_features/VyxBallStartRocket.h"
#include "level_features/WDetachableFF.h"
#include "level_features/WFireworkBall.h"
#include "level_features/WMine.h"
#include "support/EngineTest.h"

namespace blast_test {

using namespace tamrik;
using level_test::TestLevel;

class BlastTest : public testing_support::EngineTest {
protected:
    static constexpr int kBall = 640;
    static constexpr int kStart = 5000;

    void SetUp() override {
        EngineTest::SetUp();
        MineBombArt::Register();
        FireworkRocketArt::Register();
        level = std::make_unique<TestLevel>(&host());
        main = level->main;
        WMain::GF(WMain::GameFlow::STANDING);
        resources = engine::GameObject::Create("Resources")->AddComponent<WTextureResources>();
        MineBombArt::AddToLevelScene(resources);
        FireworkRocketArt::AddToLevelScene(resources);
        resources->GemBallDetachableParticle = &m_gemFlyer;
        path = level->AddPath(TestLevel::Straight(30000));
        // Every kind is in the level, so the seam checks look.
        main->currentLevel.mineAverageShow = 5.0f;
        main->currentLevel.fireworkPercent = 2.0f;
        main->currentLevel.startBombCount = 1;
        main->currentLevel.startRocketCount = 1;
        waiting = WBallPool::InstanceShooter()->Remove();
        waiting->type = WBallType::green;
        level->shooter->currentBallToShoot = waiting;
    }
    void TearDown() override {
        level.reset();
        EngineTest::TearDown();
    }

    // A chain of kinds from `first` (sample index), each special dressed as the ball entry
    // dresses it: 651 mine, 700 start bomb, 701 start rocket, 800 firework.
    std::shared_ptr<WChain> Chain(std::initializer_list<int> types, int first = kStart) {
        auto chain = level->AddChain(path, first, types);
        for (auto* bn = chain->First(); bn; bn = bn->Next()) Dress(bn->Value);
        return chain;
    }
    void Dress(WBall* ball) {
        const engine::Template* graphic = nullptr;
        switch (ball->type) {
            case WBallType::mine_ball: graphic = resources->mineGraphic; break;
            case WBallType::ball_startBomb: graphic = resources->startBombGraphic; break;
            case WBallType::ball_startRocket: graphic = resources->startRocketGraphic; break;
            case WBallType::ball_firework: graphic = resources->FireworkBall; break;
            default: return;
        }
        ball->IsSpecialEffectAttached = true;
        engine::Instantiate(*graphic, ball->transform())->transform()->setLocalPosition({0, 0, 0});
    }
    // The ball at `i` of the chain.
    static WBall* At(const std::shared_ptr<WChain>& chain, int i) {
        auto* n = chain->First();
        while (n && i-- > 0) n = n->Next();
        return n ? n->Value : nullptr;
    }
    static WChain::NodePtr NodeAt(const std::shared_ptr<WChain>& chain, int i) {
        auto* n = chain->First();
        while (n && i-- > 0) n = n->Next();
        return n ? n->shared_from_this() : nullptr;
    }
    // A plain (or other) shot ball in flight, far above the path and flying away from it, so
    // that only the call under test sees it.
    WBall* Flying(WBallType type = WBallType::red) { return level->Shoot(type, {0.0f, 8.0f, -3.0f}, {0.0f, 20.0f}); }
    // A shot aimed straight down at the chain's ball `i`, taken through the collision step.
    WBall* ShootAt(const std::shared_ptr<WChain>& chain, int i, WBallType type = WBallType::red) {
        const engine::Vector3 p = At(chain, i)->transform()->position();
        WBall* shot = level->Shoot(type, {p.x, p.y + 0.5f, -3.0f}, {p.x, p.y});
        path->chainOfAllBalls->CheckIfFlyingBallStartedColiding(true);
        return shot;
    }
    // Gone or going: marked for destruction or already back in its pool.
    static bool Gone(const WBall* ball) { return ball->IsForDestroying || ball->InPool; }
    template <typename T>
    static int Count() {
        return static_cast<int>(engine::FindObjectsOfType<T>().size());
    }
    // Flyers taken away before they reach a ball, so only the blast destroys.
    void DropFlyers() {
        for (WDetachableFF* f : engine::FindObjectsOfType<WDetachableFF>()) engine::Object::Destroy(f->gameObject());
        host().RunFrames(1);
    }
    static int SpecialTally() { return WRechainer::talliedCounts[WRechainer::SpecialCategory]; }

    std::unique_ptr<TestLevel> level;
    WMain* main = nullptr;
    WTextureResources* resources = nullptr;
    WLevelPath* path = nullptr;
    WBall* waiting = nullptr;

private:
    engine::Template m_gemFlyer{"GemBallDetachableParticle", [] {
        engine::GameObject* go = engine::GameObject::Create("GemBallDetachableParticle");
        go->AddComponent<WDetachableFF>();
        return go;
    }};
};

}  // namespace blast_test
