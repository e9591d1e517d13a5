#include "level/WMain.h"

#include <algorithm>

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "level/LevelSounds.h"
#include "core/WLocalization.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"
#include "level/WLevelTimer.h"
#include "level/WMaths.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"
#include "level/WTextureResources.h"
#include "level_features/WBallsDestroyer.h"
#include "level_features/WChakraNew.h"
#include "level_features/WHUD.h"

namespace tamrik {

namespace {
bool ChakraWaitsForShot() { return WChakraNew::currentState == WChakraNew::ChakraStates::WAITINGFORSHOT; }

WBall* CurrentShooterBall() {
    WShooter* shooter = WShooter::instance();
    return shooter ? shooter->currentBallToShoot.get() : nullptr;
}

void SetFirstChildrenActive(WBall* ball, bool active) {
    const auto& children = ball->transform()->children();
    for (size_t i = 0; i < children.size() && i < 4; ++i) children[i]->gameObject()->SetActive(active);
}
}  // namespace

void WMain::ResetStatics() {
    isGamePaused = false;
    startRocketBoosterNextTime = 0.0f;
    startBombBoosterNextTime = 0.0f;
    lastSpecialArenaItemsSet = 0;
    powerUpActive = PowerUpType::NO;
    PopupTimeIsUpShown = false;
    collisionHandled.clear();
    ballSizeInPath = -1;
    ForwardSpeed = 30;
    BackwardSpeed = -30;
    SlowSpeed = 15;
    RewindSpeed = -120;
    StartGameSpeed = 500;
    SpeedUpSpeed = 750;
    EndGameSpeed = 250;
    NoComboIncrease = 20;
    ComboBackwardDecreaseSpeed = 20;
    ComboBackwardMinSpeed = -275;
    s_gameFlow = GameFlow::STANDING;
    s_rewindActive = false;
    s_instance = nullptr;
}

WMain* WMain::Instance() {
    if (!s_instance) s_instance = engine::FindObjectOfType<WMain>();
    return s_instance.get();
}

void WMain::GF(GameFlow flow) {
    s_gameFlow = flow;
    if (flow == GameFlow::FORWARD) powerUpActive = PowerUpType::NO;
}

void WMain::SetGameFlowByPowerUpActive() {
    switch (powerUpActive) {
        case PowerUpType::NO: GF(GameFlow::FORWARD); break;
        case PowerUpType::REVERSE: GF(GameFlow::BACKWARD); break;
        case PowerUpType::SLOW: GF(GameFlow::SLOW); break;
        case PowerUpType::STOP: GF(GameFlow::STANDING); break;
        case PowerUpType::PLUS5: break;
    }
    if (WMain* main = Instance())
        if (WLevelTimer* timer = main->TimerInstance()) timer->SpecialBlock = false;
}

void WMain::rewindActive(bool value) {
    const bool was = s_rewindActive;
    s_rewindActive = value;
    if (value) LevelSounds::PlaySoundLoop(AudioTag::BallRollIn);
    else if (was) LevelSounds::StopSoundLoop();
}

int WMain::GetBallSizeInPath() {
    if (ballSizeInPath < 0) ballSizeInPath = engine::Mathf::RoundToInt(WMaths::GetDubleRadiusOfBall() / 0.001f);
    return ballSizeInPath;
}

WLevelTimer* WMain::TimerInstance() {
    if (!m_timer) {
        m_timer = GetComponent<WLevelTimer>();
        if (!m_timer) m_timer = gameObject()->AddComponent<WLevelTimer>();
        m_timer->ResetTimer();
    }
    return m_timer;
}

void WMain::IsInSpeedUpMode(bool value) {
    const bool was = m_speedUpMode;
    m_speedUpMode = value;
    if (value && !was) LevelSounds::PlaySoundLoop(AudioTag::BallRollIn);
    else if (!value && was) LevelSounds::StopSoundLoop();
}

void WMain::SetDefaultForwardMovement() {
    GF(GameFlow::FORWARD);
    powerUpActive = PowerUpType::NO;
    rewindActive(false);
    IsInSpeedUpMode(false);
}

void WMain::SetSpeedByGameFlow() {
    if (!WChain::ballsEntered) return;
    bool comboRolling = false;
    for (WLevelPath* path : levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        path->chainOfAllBalls->SetSpeedByGameFlow();
    }
    for (WLevelPath* path : levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn && !comboRolling; cn = cn->Next())
            if (cn->Value && cn->Value->causeOfMovement == WChain::COMBOBACKWARD) comboRolling = true;
    }
    if (!comboRolling) {
        if (comboCounter > 2) HandleComboConunter();
        comboCounter = 0;
    }
}

void WMain::HandleComboConunter() {
    if (ChakraWaitsForShot()) return;
    if (comboCounter > 3) {
        DeactivateColorBomb();
        CreateFireBall();
        comboCounter = 0;
    } else if (comboCounter == 3) {
        CreateColorBomb();
        comboCounter = 0;
    }
}

void WMain::IncrementStrikeBonus(engine::Vector3 point) {
    strikeCounter += 1;
    const auto& table = WGameSettings::strikeBonus;
    for (const auto& entry : table) {
        if (entry.count != strikeCounter) continue;
        if (WHUD* hud = WHUD::instance())
            hud->IncreseScore(entry.bonusPoints, point + engine::Vector3{1.0f, 0.4f, 0.0f}, WLocalization::Get(entry.label),
                              0xFFFFFFFFu, "", -3);
        break;
    }
    if (!table.empty() && strikeCounter >= table.back().count) strikeCounter = 0;
}

void WMain::CheckShouldResetStrikeBonus() {
    somethingDestroyedSB = false;
    auto body = [](WMain* self) -> engine::Routine {
        co_yield engine::WaitSeconds(0.1);
        if (!self->somethingDestroyedSB) self->strikeCounter = 0;
    };
    StartRoutine(body(this));
}

std::vector<WBall*> WMain::GetAllBallsOnScreen() const {
    std::vector<WBall*> out;
    for (WLevelPath* path : levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next())
            if (cn->Value)
                for (auto* bn = cn->Value->First(); bn; bn = bn->Next()) out.push_back(bn->Value);
    }
    return out;
}

void WMain::DestroyAllBalls() {
    for (WLevelPath* path : levelPaths) {
        if (!path) continue;
        if (path->chainOfAllBalls) {
            for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
                if (!cn->Value) continue;
                for (auto* bn = cn->Value->First(); bn; bn = bn->Next()) WBallPool::InstancePath()->Add(bn->Value);
                cn->Value->Clear();
            }
            path->chainOfAllBalls->Clear();
        }
        path->reversedBalls.clear();
    }
    WShooter* shooter = WShooter::instance();
    for (WBall* ball : {shooterFlyingBall.get(), shooter ? shooter->currentBallToShoot.get() : nullptr,
                        shooter ? shooter->nextBallToShoot.get() : nullptr})
        if (ball) WBallPool::InstanceShooter()->Add(ball);
    shooterFlyingBall = nullptr;
    if (shooter) {
        shooter->currentBallToShoot = nullptr;
        shooter->nextBallToShoot = nullptr;
    }
}

int WMain::GetForwardSpeed() const { return m_speedUpMode ? SpeedUpModeSpeed : ForwardSpeed; }

// ---- Reward and booster objects on the shooter's ball --------------------------------------

engine::GameObject* WMain::AttachToCurrentBall(engine::GameObject* obj, const std::string& name, engine::Vector3 localPos) {
    WBall* ball = CurrentShooterBall();
    obj->setName(name);
    if (ball) obj->transform()->SetParent(ball->transform(), false);
    obj->transform()->setLocalRotation(engine::Quaternion::identity());
    obj->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    obj->transform()->setLocalPosition(localPos);
    return obj;
}

namespace {
engine::GameObject* Make(const engine::Template* tmpl) {
    // Without its art the object still carries its name, which the shot and the pools look for.
    return tmpl ? engine::Instantiate(*tmpl) : engine::GameObject::Create("");
}
}  // namespace

void WMain::CreateColorBomb() {
    if (ChakraWaitsForShot()) return;
    WBall* ball = CurrentShooterBall();
    if (!ball) return;
    AttachToCurrentBall(Make(WTextureResources::Current().NewColorBomb), "ColorBomb", {0, 0, -1});
    stats.AddDestroyedBall(WBallType::colorBomb_ball);
    ball->type = WBallType::colorBomb_ball;
    SetFirstChildrenActive(ball, false);
}

void WMain::DeactivateColorBomb() {
    WBall* ball = CurrentShooterBall();
    if (!ball) return;
    engine::Transform* bomb = ball->transform()->Find("ColorBomb");
    if (!bomb || !bomb->gameObject()->alive()) return;
    engine::Object::Destroy(bomb->gameObject());
    bomb->SetParent(nullptr, true);
    SetFirstChildrenActive(ball, true);
}

void WMain::CreateFireBall() {
    if (ChakraWaitsForShot()) return;
    WBall* ball = CurrentShooterBall();
    if (!ball) return;
    listOfCreatedBoosters.push_back(
        AttachToCurrentBall(Make(WTextureResources::Current().NewFireBallAnimation), "MegaPlomFireBomb", {0, 0, -4}));
    stats.AddDestroyedBall(WBallType::megaplomfire_ball);
    ball->type = WBallType::megaplomfire_ball;
}

void WMain::CreateBombBallNew() {
    WBall* ball = CurrentShooterBall();
    if (!ball) return;
    listOfCreatedBoosters.push_back(
        AttachToCurrentBall(Make(WTextureResources::Current().BoosterBombBallNew), "ZorbelBallBomb", {0, 0, 0}));
    if (ball->ballRollTexture) ball->ballRollTexture->SetActive(false);
    ball->type = WBallType::fire_ball;
}

void WMain::CreateShockWave() {
    if (!CurrentShooterBall()) return;
    listOfCreatedBoosters.push_back(AttachToCurrentBall(engine::GameObject::Create(""), "ZorbelFireBomb", {0, 0, -1}));
}

void WMain::CreateTwisterBall() {
    if (!CurrentShooterBall()) return;
    listOfCreatedBoosters.push_back(
        AttachToCurrentBall(Make(WTextureResources::Current().TwisterBall), "TwisterBall", {0, 0, -1}));
}

engine::GameObject* WMain::CreateChakraFireBall() {
    DestroyMegaPloms("CakraFireBomb");
    engine::GameObject* obj = Make(WTextureResources::Current().fireBallChakraAnimation);
    obj->setName("CakraFireBomb");
    obj->transform()->setLocalRotation(engine::Quaternion::identity());
    obj->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    obj->transform()->setLocalPosition({0, 0, -5});
    return obj;
}

void WMain::DestroyMegaPloms(const std::string& keep) {
    WBall* ball = CurrentShooterBall();
    if (!ball) return;
    std::vector<engine::GameObject*> doomed;
    for (engine::Transform* c : ball->transform()->children()) {
        const std::string& n = c->gameObject()->name();
        if (n != keep && std::find(boosterObjectNames.begin(), boosterObjectNames.end(), n) != boosterObjectNames.end())
            doomed.push_back(c->gameObject());
    }
    for (engine::GameObject* go : doomed) {
        engine::Object::Destroy(go);
        go->transform()->SetParent(nullptr, true);
    }
}

void WMain::Booster3anim(engine::GameObject* effect) {
    WBall* shot = shooterFlyingBall.get();
    const engine::Vector3 at = shot ? shot->transform()->position() : engine::Vector3::zero();
    if (effect) {
        effect->transform()->SetParent(nullptr, true);
        effect->transform()->setPosition({at.x, at.y, 0.0f});
    }
    if (shot) WBallsDestroyer::DestroyInRadius(at, 2.5);
    WHUD* hud = WHUD::instance();
    if (hud) hud->ActivateBoosterCancelButton(false);
    if (shot) WBallPool::InstanceShooter()->Add(shot);
    shooterFlyingBall = nullptr;
    comboCounter = 0;
    if (hud) hud->BoosterCountersFix(1);
    isGamePaused = false;
}

// ---- Speed-up mode tests -------------------------------------------------------------------

float WMain::GetMaxPositionOfLastBallInPathPercentage() const {
    float running = 2.0f;
    for (WLevelPath* path : levelPaths) {
        if (!path) continue;
        const float count = static_cast<float>(path->pathCordinatesArray.size());
        const float value = count > 0.0f ? static_cast<float>(path->GetPositionOfLastBallInPath()) * 100.0f / count : 0.0f;
        running = running == 2.0f ? value : std::max(running, value);
    }
    return running;
}

bool WMain::AreAllChainsSimpleMovement() const {
    for (WLevelPath* path : levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next())
            if (cn->Value && !cn->Value->IsSimpleMovement()) return false;
    }
    return true;
}

bool WMain::SpeedUpModeCondition() {
    if (GetMaxPositionOfLastBallInPathPercentage() >= currentLevel.percentageForStartingSpeedUp) return false;
    const LevelType type = WMetaData::GetCurrentLevelType();
    if (type != LevelType::DESTROY_ALL && type != LevelType::DRAGONFLY) return true;
    WLevelTimer* timer = TimerInstance();
    const float forward = timer ? timer->TimeFORWARD() : 0.0f;
    return static_cast<float>(currentLevel.timeForInsertingBalls) - forward > 3.0f;
}

}  // namespace tamrik
