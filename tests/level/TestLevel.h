// A small level scene for driving balls and chains tick by tick: the loop object with its ball
// template, the display, the shooter, paths laid out from samples, chains built ball by ball,
// and one fixed tick of play in the level loop's order. Used by the tests and the benchmark.
#pragma once

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/HeadlessHost.h"
#include "engine/Template.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WChain.h"
#include "level/WChainChecker.h"
#include "level/WChainOfChains.h"
#include "level/WEndLevel.h"
#include "level/WGap.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WRechainer.h"
#include "level/BallRenderer.h"
#include "level/WShooter.h"
#include "level/WTextureResources.h"
#include "level/WballTrailScaler.h"
#include "level_features/WChakraNew.h"
#include "level_features/WDetachableBall.h"
#include "level_features/WDragonfly.h"
#include "level_features/WHUD.h"
#include "level_features/WSkull.h"
#include "engine/StaticState.h"
#include "engine/Math.h"

namespace level_test {

using namespace tamrik;

// Draws that a test scripts: doubles and ints in the order given, then zeros.
class ScriptedRandom : public RandomSource {
public:
    std::vector<double> doubles;
    std::vector<int> ints;
    int Next(int max) override { return max <= 0 ? 0 : Take(ints) % max; }
    int Next(int min, int max) override { return min + (max > min ? Take(ints) % (max - min) : 0); }
    double NextDouble() override {
        if (doubles.empty()) return 0.0;
        double v = doubles.front();
        doubles.erase(doubles.begin());
        return v;
    }

private:
    static int Take(std::vector<int>& v) {
        if (v.empty()) return 0;
        int x = v.front();
        v.erase(v.begin());
        return x;
    }
};

class TestLevel {
public:
    // Every class-wide value of the game back to its start; the test level's chains count as
    // rolled in from the first tick.
    static void ResetStatics() {
        engine::StaticState::ResetAll();
        WChain::ballsEntered = true;
    }

    // Runs one tick of play from its fixed-tick step, as the level loop's object does.
    class TickDriver : public engine::Component {
    public:
        TestLevel* level = nullptr;
        int ticks = 0;
        void FixedUpdate() override {
            ++ticks;
            level->TickNow();
        }
    };

    // `host` runs the frames; each frame is one fixed tick.
    explicit TestLevel(engine::HeadlessHost* host, LevelType type = LevelType::DESTROY_ALL)
        : ballTemplate("Ball", [] { return WBall::MakeBallObject(); }), m_host(host) {
        if (m_host) m_host->SetFrameSeconds(0.02);
        ResetStatics();
        WMetaData::currentLevel = 1;
        LevelData data;
        data.levelType = type;
        data.scoreStars = {1000, 2000, 3000};
        std::map<int, LevelData> table{{1, data}};
        WMetaData::SetAllLevelsData(&table);

        engine::GameObject* root = engine::GameObject::Create("LevelLoop");
        main = root->AddComponent<WMain>();
        main->ballTemplate = &ballTemplate;
        main->BallsRoot = engine::GameObject::Create("BallsRoot")->transform();
        main->currentLevel.typeOfballs = std::vector<WBallType>{WBallType::red, WBallType::blue, WBallType::green};
        main->currentLevel.randomesFactorForBallsInPath = std::vector<int>{1, 2, 3};
        main->currentLevel.speedOfBallShot = 10;
        main->currentLevel.timeForInsertingBalls = 600;
        main->currentLevel.percentageForStartingSpeedUp = 15.0f;
        main->currentLevel.percentageForEndingSpeedUp = 15.0f;
        main->gameIsStarted = true;
        WMain::GF(WMain::GameFlow::FORWARD);

        hud = engine::GameObject::Create("HUD")->AddComponent<WHUD>();
        shooter = engine::GameObject::Create("Shooter")->AddComponent<WShooter>();
        shooter->transform()->setPosition({0.0f, -3.0f, 0.0f});
        StopInsertion(true);
        driver = root->AddComponent<TickDriver>();
        driver->level = this;
    }

    // New balls stop entering (the level time is past the insertion time) or enter again.
    void StopInsertion(bool stop) { hud->tempTimeInLevel = stop ? 1e6f : 0.0f; }

    // Samples every 0.001 world units along the x axis from `start`.
    static PathSamples Straight(int count, engine::Vector2 start = {-5.0f, 0.0f}) {
        PathSamples s(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) s[static_cast<size_t>(i)] = {start.x + 0.001f * static_cast<float>(i + 1), start.y, 0.0f};
        return s;
    }

    // A full circle of the radius, anticlockwise from its lowest point.
    static PathSamples Loop(float radius, engine::Vector2 centre = {0.0f, 0.0f}) {
        const int count = static_cast<int>(2.0f * engine::kPi * radius / 0.001f);
        PathSamples s(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const float a = -1.5707963f + static_cast<float>(i) * 0.001f / radius;
            s[static_cast<size_t>(i)] = {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a),
                                         (a + 1.5707963f) * 57.29578f};
        }
        return s;
    }

    WLevelPath* AddPath(PathSamples samples, std::vector<int> crossings = {}) {
        engine::GameObject* go = engine::GameObject::Create("LevelPath" + std::to_string(main->levelPaths.size() + 1));
        WLevelPath* path = go->AddComponent<WLevelPath>();
        path->pathCordinatesArray = std::move(samples);
        path->pathCrosses = std::move(crossings);
        main->levelPaths.push_back(path);
        return path;
    }

    // A ball of the kind lying in a path at the index (not yet in a chain).
    WBall* PathBall(WLevelPath* path, WBallType type, int index) {
        WBall* ball = WBallPool::InstancePath()->Remove();
        ball->type = type;
        ball->ballState = WBall::BallState::INPATH;
        ball->positionInPath = index;
        const auto& s = path->pathCordinatesArray[static_cast<size_t>(index)];
        ball->transform()->setPosition({s[0], s[1], -3.0f});
        return ball;
    }

    // A chain at the path's hole end, its first ball at `firstIndex`, one ball size apart.
    std::shared_ptr<WChain> AddChain(WLevelPath* path, int firstIndex, std::initializer_list<int> types,
                                     int speed = 0, int cause = WChain::NOMOVEMENT) {
        auto chain = WChain::Make(path->chainOfAllBalls.get());
        int index = firstIndex;
        for (int t : types) {
            chain->AddLast(PathBall(path, ToBallType(t), index));
            index += WMain::GetBallSizeInPath();
        }
        chain->Speed(speed);
        chain->causeOfMovement = cause;
        path->chainOfAllBalls->AddLast(chain);
        return chain;
    }

    // A shot ball flying from `from` toward `to`.
    WBall* Shoot(WBallType type, engine::Vector3 from, engine::Vector2 to) {
        WBall* ball = WBallPool::InstanceShooter()->Remove();
        ball->type = type;
        ball->ballState = WBall::BallState::FLYING;
        ball->transform()->setPosition(from);
        const float angle = std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
        ball->transform()->setLocalRotation(engine::Quaternion::AngleAxis(angle, {0, 0, 1}));
        main->shooterFlyingBall = ball;
        return ball;
    }

    // Runs frames until one more fixed tick has run.
    void Tick() {
        const int before = driver->ticks;
        for (int i = 0; i < 4 && driver->ticks == before; ++i) m_host->RunFrame();
    }

    // One fixed tick of play, in the level loop's order.
    void TickNow() {
        if (WMain::isGamePaused || !main->gameIsStarted) return;
        for (size_t p = 0; p < main->levelPaths.size(); ++p) {
            WLevelPath* path = main->levelPaths[p];
            const bool firstPath = p == 0;
            for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) cn->Value->MyFixedUpdateBefore();
            if (!WEndLevel::IsEndGame()) path->ControlInsertingBalls(firstPath);
            path->chainOfAllBalls->MoveAllBalls();
            if (WBall* shot = main->shooterFlyingBall.get()) {
                if (shot->ballState == WBall::BallState::FLYINGINPATH && main->collidedLevelPath == path)
                    path->chainOfAllBalls->CheckIfFlyingBallEndedFitting();
                else if (shot->ballState == WBall::BallState::FLYING)
                    path->chainOfAllBalls->CheckIfFlyingBallStartedColiding(firstPath);
            }
            WMain::collisionHandled.assign(static_cast<size_t>(path->chainOfAllBalls->Count()), false);
            path->chainOfAllBalls->CheckComboAndCollision(false);
            for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) cn->Value->MyFixedUpdateAfter();
            WChainChecker::CheckEverything(path->chainOfAllBalls.get());
        }
        WRechainer::RechainWithoutDestroyedBalls_All();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) Tick();
    }

    // The chains of a path as lists of ball kinds.
    static std::vector<std::vector<int>> Kinds(WLevelPath* path) {
        std::vector<std::vector<int>> out;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
            std::vector<int> chain;
            for (auto* bn = cn->Value->First(); bn; bn = bn->Next()) chain.push_back(ToInt(bn->Value->type));
            out.push_back(chain);
        }
        return out;
    }
    static WChain* ChainAt(WLevelPath* path, int i) {
        auto* cn = path->chainOfAllBalls->First();
        while (cn && i-- > 0) cn = cn->Next();
        return cn ? cn->Value.get() : nullptr;
    }
    static int FirstIndex(WChain* chain) { return chain->First()->Value->positionInPath; }
    static int LastIndex(WChain* chain) { return chain->Last()->Value->positionInPath; }

    engine::Template ballTemplate;
    engine::HeadlessHost* m_host = nullptr;
    TickDriver* driver = nullptr;
    WMain* main = nullptr;
    WHUD* hud = nullptr;
    WShooter* shooter = nullptr;
};

}  // namespace level_test
