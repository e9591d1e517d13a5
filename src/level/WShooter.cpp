#include "level/WShooter.h"

#include <algorithm>

#include "core/RandomExtension.h"
#include "engine/GameObject.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WChainOfChains.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"

namespace tamrik {

void WShooter::Awake() { s_instance = this; }

void WShooter::Start() {
    tutorialAcitve = false;
    boosterBlocking = false;
    auto it = WGameSettings::predefinedFirstShooterBalls.find(WMetaData::currentLevel);
    if (it != WGameSettings::predefinedFirstShooterBalls.end()) predefinedShooterBalls = it->second;
    else predefinedShooterBalls.reset();
    ballsShooted = 0;
}

void WShooter::Hold(WBall* ball, engine::Transform* root, engine::Vector3 scale) {
    engine::Transform* t = ball->transform();
    t->SetParent(root ? root : transform(), false);
    t->setLocalPosition({0.0f, 0.0f, -3.0f});
    t->setLocalScale(scale);
}

void WShooter::CreateBallForShooter() {
    if (!nextBallToShoot) CreateNextBallForShooter();
    WBall* ball = nextBallToShoot.get();
    if (!ball) return;
    currentBallToShoot = ball;
    Hold(ball, currentBallToShootRoot, {1.0f, 1.0f, 1.0f});
    nextBallToShoot = nullptr;
    CreateNextBallForShooter();
    if (ball->type == WBallType::firechakra_ball) WMain::GF(WMain::GameFlow::STANDING);
}

void WShooter::CreateNextBallForShooter() {
    WBallPool* pool = WBallPool::InstanceShooter();
    WBall* ball = pool ? pool->Remove() : nullptr;
    if (!ball) return;
    WBallType type = WBallType::any;
    std::vector<WBallType> onScreen;
    if (predefinedShooterBalls && !predefinedShooterBalls->empty()) {
        type = predefinedShooterBalls->front();
        predefinedShooterBalls->erase(predefinedShooterBalls->begin());
    } else if (!(onScreen = GetBallsOnScreen()).empty()) {
        Random fresh;
        RandomExtension::Shuffle(fresh, onScreen);
        type = onScreen.front();
    } else if (!typeOfballsLeft.empty()) {
        RandomExtension::Shuffle(random, typeOfballsLeft);
        type = typeOfballsLeft.front();
    } else if (WMain* main = WMain::Instance(); main && main->currentLevel.typeOfballs && !main->currentLevel.typeOfballs->empty()) {
        type = main->currentLevel.typeOfballs->front();
    }
    ball->type = type;
    ball->transform()->setRotation(transform()->rotation());
    Hold(ball, nextBallToShootRoot, {0.75f, 0.75f, 1.0f});
    ball->SetBallTexture(type);
    nextBallToShoot = ball;
}

std::vector<WBallType> WShooter::GetBallsOnScreen() const {
    std::vector<WBallType> out;
    WMain* main = WMain::Instance();
    if (!main) return out;
    for (WLevelPath* path : main->levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
            if (!cn->Value) continue;
            for (auto* bn = cn->Value->First(); bn; bn = bn->Next()) {
                if (!bn->Value || ToInt(bn->Value->type) >= 180) continue;
                const WBallType plain = WBall::UnspecialType(bn->Value->type);
                if (std::find(out.begin(), out.end(), plain) == out.end()) out.push_back(plain);
            }
        }
    }
    return out;
}

void WShooter::CheckIsMyBallInBallsLeft() {
    if (typeOfballsLeft.empty()) return;
    auto missing = [this](const WBall* ball) {
        return ToInt(ball->type) <= 200 &&
               std::find(typeOfballsLeft.begin(), typeOfballsLeft.end(), ball->type) == typeOfballsLeft.end();
    };
    // A replaced ball goes back to the shooter pool (it is parked there), so it can be loaded
    // again later instead of being lost.
    if (WBall* current = currentBallToShoot.get(); current && missing(current)) {
        currentBallToShoot = nullptr;
        if (WBallPool* pool = WBallPool::InstanceShooter()) pool->Add(current);
        CreateBallForShooter();
    }
    if (WBall* next = nextBallToShoot.get(); next && missing(next)) {
        nextBallToShoot = nullptr;
        if (WBallPool* pool = WBallPool::InstanceShooter()) pool->Add(next);
        CreateNextBallForShooter();
    }
}

bool WShooter::CarriesBooster() const {
    WBall* ball = currentBallToShoot.get();
    if (!ball) return false;
    for (const char* name : {"ZorbelBallBomb", "TwisterBall", "ZorbelFireBomb"})
        if (ball->transform()->Find(name)) return true;
    return false;
}

bool WShooter::IsShotInFlight() const {
    WMain* main = WMain::Instance();
    WBall* shot = main ? main->shooterFlyingBall.get() : nullptr;
    return shot && shot->ballState != WBall::BallState::INPATH;
}

}  // namespace tamrik
