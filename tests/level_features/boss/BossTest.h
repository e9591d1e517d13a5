// Fixtures of the boss tests: a small field with the level loop, the display, the shooter and
// the boss made from its real templates (so its timelines and events run as in the game), and
// the level scene itself for whole boss levels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelRun.h"
#include "content/level/BossTemplates.h"
#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/anim/Animator.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WGap.h"
#include "level/WLevelTimer.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"
#include "level/WTextureResources.h"
#include "level_features/WHUD.h"
#include "level_features/WVaduvor.h"
#include "level_features/WVaduvorStand.h"
#include "support/EngineTest.h"
#include "engine/StaticState.h"

namespace level_boss_test {

using namespace tamrik;

// Draws a test scripts: ints and doubles in the order given, then zeros.
class ScriptedRandom : public RandomSource {
public:
    std::vector<int> ints;
    std::vector<double> doubles;
    std::vector<int> maxima;  // the bound of every int draw, in order
    int Next(int max) override {
        maxima.push_back(max);
        return max <= 0 ? 0 : Take(ints) % max;
    }
    int Next(int min, int max) override { return min + (max > min ? Take(ints) % (max - min) : 0); }
    double NextDouble() override {
        if (doubles.empty()) return 0.0;
        const double v = doubles.front();
        doubles.erase(doubles.begin());
        return v;
    }

private:
    static int Take(std::vector<int>& v) {
        if (v.empty()) return 0;
        const int x = v.front();
        v.erase(v.begin());
        return x;
    }
};

// Every class-wide value the boss and the level touch back to its start.
inline void ResetBossStatics() {
    engine::StaticState::ResetAll();
}

// A stand of the boss as the level files give it: an editor place, its flag and its health.
struct StandSpec {
    float x = 0.0f, y = 0.0f;
    bool used = true;
    int health = 1;
};

class BossFieldTest : public testing_support::EngineTest {
protected:
    // Level 20 is a boss level in the shipped chapters.
    static constexpr int kBossLevel = 20;

    void SetUp() override {
        EngineTest::SetUp();
        ResetBossStatics();
        host().SetFrameSeconds(0.02);
        LogManager::SetLogToConsole(true);  // so the capture sees the game's lines
        BossTemplates::Register();
        WMetaData::currentLevel = kBossLevel;
        // The level table learns the level's chapter, so its entry can be changed.
        WMetaData::GetCurrentLevelType();
        engine::GameObject* loop = engine::GameObject::Create("LevelLoop");
        main = loop->AddComponent<WMain>();
        loop->AddComponent<WLevelTimer>();
        hud = engine::GameObject::Create("HUD")->AddComponent<WHUD>();
        engine::GameObject* shooterGo = engine::GameObject::Create("Shooter");
        shooterGo->transform()->setPosition({0.0f, -3.0f, 0.0f});
        shooter = shooterGo->AddComponent<WShooter>();
        engine::GameObject::Create("Textures")->AddComponent<WTextureResources>()->vaduvorTemplate =
            engine::Templates::Find(BossTemplates::kBoss);
    }
    void TearDown() override {
        ResetBossStatics();
        EngineTest::TearDown();
    }

    // Makes the boss of these stands and runs until it has teleported in and stands.
    WVaduvor* MakeBoss(const std::vector<StandSpec>& stands, int jumpTime = 0, bool jumpOnEveryHit = false) {
        std::vector<Vector2Serializer> places;
        std::vector<bool> used;
        std::vector<int> healths;
        for (const StandSpec& s : stands) {
            places.push_back({s.x, s.y});
            used.push_back(s.used);
            healths.push_back(s.health);
        }
        WVaduvor::LoadData(places, used, healths, jumpTime, jumpOnEveryHit);
        WVaduvor* boss = WVaduvor::Instance();
        if (boss) host().RunUntil([boss] { return boss->bossShown && boss->moveState == WVaduvor::BossMoveState::STANDING; }, 200);
        return boss;
    }

    // Scripts the boss's draws; the source stays owned by the boss.
    ScriptedRandom* ScriptDraws() {
        auto source = std::make_unique<ScriptedRandom>();
        ScriptedRandom* raw = source.get();
        WVaduvor::random = std::move(source);
        return raw;
    }

    // A shot ball in free flight at `offset` from the boss.
    WBall* Shoot(engine::Vector3 offset, WBall::BallState state = WBall::BallState::FLYING) {
        WBall* ball = WBall::MakeBallObject()->GetComponent<WBall>();
        ball->type = WBallType::red;
        ball->ballState = state;
        ball->transform()->setPosition(Character()->transform()->position() + offset + engine::Vector3{0.0f, 0.0f, -4.0f});
        main->shooterFlyingBall = ball;
        return ball;
    }

    static WVaduvor* Boss() { return WVaduvor::Instance(); }
    static engine::GameObject* Character() { return Boss()->VaduvorCharactedInGame.get(); }
    static engine::Vector3 CharacterPosition() { return Character()->transform()->localPosition(); }
    static int Health(int i) { return WVaduvor::vaduvorData->instances[static_cast<size_t>(i)].health; }
    static WVaduvorStand* StandAt(int i) {
        return Boss()->InstancesStandInGame[static_cast<size_t>(i)]->GetComponent<WVaduvorStand>();
    }
    static std::string CharacterState() { return Boss()->VaduvorCahracterAnimator->GetCurrentAnimatorStateInfo(0).name; }
    // World units of an editor place, as the boss keeps it.
    static engine::Vector2 World(float x, float y) { return {3.84f - y * 0.01f, 6.83f - x * 0.01f}; }

    WMain* main = nullptr;
    WHUD* hud = nullptr;
    WShooter* shooter = nullptr;
};

}  // namespace level_boss_test
