#include "level/WRechainer.h"

#include "engine/GameObject.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WEndLevel.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"
#include "level/WLevelTimer.h"
#include "level/WMetaData.h"
#include "level/WTextureResources.h"
#include "level_features/TornadoBooster.h"
#include "level_features/VyxBallStartBomb.h"
#include "level_features/VyxBallStartRocket.h"
#include "level_features/WFirefly.h"
#include "level_features/WFireworkBall.h"
#include "level_features/WHUD.h"
#include "level_features/WMine.h"
#include "level_features/WPearl.h"
#include "level_features/WSkull.h"

namespace tamrik {

void WRechainer::ResetStatics() {
    destroyedThisTick = false;
    destroyedCount = 0;
    pendingBallType = WBallType::any;
    pendingBallPosition = engine::Vector3::zero();
    ResetTallies();
    talliedPositions = {};
}

void WRechainer::SomethingDestroyed(int normalCount, int specialCount, int boosterCount, engine::Vector3 position) {
    destroyedThisTick = true;
    TallyDestroyed(normalCount, specialCount, boosterCount, position);
}

void WRechainer::TallyDestroyed(int normalCount, int specialCount, int boosterCount, engine::Vector3 position) {
    int category = -1, count = 0;
    if (normalCount != 0) category = NormalCategory, count = normalCount;
    else if (specialCount != 0) category = SpecialCategory, count = specialCount;
    else if (boosterCount != 0) category = BoosterCategory, count = boosterCount;
    if (category < 0) return;
    talliedCounts[category] += count;
    talliedPositions[category] = position;
}

void WRechainer::ResetTallies() {
    talliedCounts = {0, 0, 0};
    destroyedPositionSum = engine::Vector3::zero();
}

void WRechainer::RechainWithoutDestroyedBalls_All() {
    WMain* main = WMain::Instance();
    if (!destroyedThisTick) {
        if (main) main->SetSpeedByGameFlow();
        return;
    }
    destroyedPositionSum = engine::Vector3::zero();
    destroyedCount = 0;
    if (main)
        for (WLevelPath* path : main->levelPaths) RechainPath(path);
    AwardTalliedScore();
}

void WRechainer::RechainPath(WLevelPath* path) {
    if (!path) return;
    WMain* main = WMain::Instance();
    auto rebuilt = WChainOfChains::Make(path);
    if (path->chainOfAllBalls) WPearl::FixTypes(path->chainOfAllBalls.get());
    const int length = static_cast<int>(path->pathCordinatesArray.size());

    std::shared_ptr<WChain> previous;
    if (path->chainOfAllBalls) {
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
            const std::shared_ptr<WChain>& old = cn->Value;
            if (!old || old->Count() == 0) continue;
            std::shared_ptr<WChain> current;
            bool firstPart = true;
            for (auto* bn = old->First(); bn; bn = bn->Next()) {
                WBall* ball = bn->Value;
                if (!ball) continue;
                if (!ball->IsForDestroying) {
                    if (!current) {
                        if (firstPart && old->causeOfMovement != WChain::BALLINSERTED) {
                            current = std::make_shared<WChain>(rebuilt.get(), *old, previous);
                            if (main && main->collidedBallsChain == old) main->collidedBallsChain = current;
                        } else {
                            current = WChain::Make(rebuilt.get());
                        }
                        firstPart = false;
                        rebuilt->AddLast(current);
                    }
                    current->AddLast(ball);
                    continue;
                }
                // A marked ball leaves the path here.
                if (auto* tornado = ball->GetComponent<TornadoBooster>()) {
                    engine::Object::Destroy(tornado);
                    WBallPool::InstancePath()->Add(ball);
                } else if (ball->positionInPath < 0 || ball->positionInPath >= length) {
                    WBallPool::InstancePath()->Add(ball);
                } else {
                    destroyedCount += 1;
                    if (WBall::IsSpecial(ball)) {
                        pendingBallType = ball->type;
                        pendingBallPosition = ball->transform()->position();
                    }
                    DestroyBallWithEffect(ball);
                }
                if (current) previous = current;
                current.reset();
            }
            if (current) previous = current;
        }
    }
    destroyedThisTick = false;
    path->chainOfAllBalls = rebuilt;
}

void WRechainer::DestroyBallWithEffect(WBall* ball) {
    NotifyFireflyDestroyed(ball);
    const engine::Vector3 position = ball->transform()->position();
    switch (ball->type) {
        case WBallType::skull_ball: WSkull::InstantiateFX(ball); break;
        case WBallType::mine_ball: WMine::DoMineExplosion(ball->transform()); break;
        case WBallType::ball_startBomb: VyxBallStartBomb::DoStartBombExplosion(ball); break;
        case WBallType::ball_startRocket: VyxBallStartRocket::DoStartRocketExplosion(ball->transform()); break;
        case WBallType::ball_firework: WFireworkBall::DoFireworkExplosion(ball->transform()); break;
        default:
            if (WTextureResources* res = WTextureResources::instance()) res->InstantiateExplosion(position, ball->type);
            break;
    }
    destroyedPositionSum += position;
    WBallPool::InstancePath()->Add(ball);
    if (WMain* main = WMain::Instance()) main->stats.AddDestroyedBall(ball->type);
}

void WRechainer::NotifyFireflyDestroyed(WBall* ball) { WFirefly::DestroyingBall(ball); }

void WRechainer::AwardTalliedScore() {
    if (destroyedCount > 0) {
        WMain* main = WMain::Instance();
        if (main) main->somethingDestroyedSB = true;
        if (WHUD* hud = WHUD::instance()) {
            for (int category = 0; category < 3; ++category) {
                const int tally = talliedCounts[category];
                if (tally <= 0) continue;
                const engine::Vector3 at = talliedPositions[category] / static_cast<float>(tally);
                if (category == NormalCategory) hud->IncreseScoreTask(tally, at);
                else if (category == SpecialCategory) hud->IncreseScoreSpecial(tally, at);
                else hud->IncreseScoreBooster(tally, at);
            }
        }
    }
    if (pendingBallType != WBallType::any) HandleSpecialBehaviour(pendingBallType, pendingBallPosition);
    pendingBallType = WBallType::any;
    pendingBallPosition = engine::Vector3::zero();
    destroyedPositionSum = engine::Vector3::zero();
    ResetTallies();
}

namespace {
void CreateEffect(const engine::Template* tmpl) {
    if (tmpl) engine::Instantiate(*tmpl);
}

template <typename Fn>
void ForEachPathWithChains(Fn fn) {
    WMain* main = WMain::Instance();
    if (!main) return;
    for (WLevelPath* path : main->levelPaths)
        if (path && path->chainOfAllBalls && path->chainOfAllBalls->Count() > 0) fn(*path->chainOfAllBalls);
}
}  // namespace

void WRechainer::HandleSpecialBehaviour(WBallType type, engine::Vector3) {
    WMain* main = WMain::Instance();
    const int v = ToInt(type);
    if (v < 20 || !main) return;
    if (WMain::powerUpActive != WMain::PowerUpType::NO || main->IsInSpeedUpMode() || main->SpeedUpModeCondition())
        return;
    const WTextureResources& res = WTextureResources::Current();
    if (v >= 101 && v <= 120) {
        LevelSounds::Play(AudioTag::RewersePowerup, PlayMode::Frame);
        ForEachPathWithChains([](WChainOfChains& chains) {
            chains.First()->Value->SetStop();
            WChain* last = chains.Last()->Value.get();
            if (last->causeOfMovement != WChain::COMBOBACKWARD) last->SetSetSpeedBackward(WMain::BackwardSpeed);
        });
        ActivatePowerUp(WMain::PowerUpType::REVERSE);
        CreateEffect(res.PowerUpReverseActivated);
    } else if (v >= 121 && v <= 140) {
        LevelSounds::Play(AudioTag::RewersePowerup, PlayMode::Frame);
        ForEachPathWithChains([](WChainOfChains& chains) { chains.First()->Value->SetSetSpeedSlow(); });
        ActivatePowerUp(WMain::PowerUpType::SLOW);
        CreateEffect(res.PowerUpSlowActivated);
    } else if (v >= 141 && v <= 160) {
        LevelSounds::Play(AudioTag::RewersePowerup, PlayMode::Frame);
        ForEachPathWithChains([](WChainOfChains& chains) { chains.First()->Value->SetStop(); });
        ActivatePowerUp(WMain::PowerUpType::STOP);
        CreateEffect(res.PowerUpStopActivated);
    } else if (v >= 181 && v <= 199) {
        if (WMetaData::GetCurrentLevelType() == LevelType::TIMED) {
            if (WHUD* hud = WHUD::instance()) {
                hud->tempTimeInLevel += WGameSettings::PowerUpPlus5Time;
                hud->maxAmount += 20.0f;
            }
        }
        CreateEffect(res.PowerUpTimeActivated);
    } else if (type == WBallType::rewind_ball) {
        WMain::GF(WMain::GameFlow::BACKWARD);
        ForEachPathWithChains([](WChainOfChains& chains) {
            chains.First()->Value->SetStop();
            WChain* last = chains.Last()->Value.get();
            if (last->causeOfMovement != WChain::COMBOBACKWARD) last->SetSetSpeedBackward(WMain::RewindSpeed);
        });
        WMain::rewindActive(true);
        main->rewindCounter += 1;
        WEndLevel::Initialize();
        WMain::powerUpActive = WMain::PowerUpType::NO;
        main->IsInSpeedUpMode(false);
        WMain::PopupTimeIsUpShown = false;
        WHUD::isBoosterUnlockedTutorialActive = false;
        WMain::isGamePaused = false;
    }
}

void WRechainer::ActivatePowerUp(WMain::PowerUpType type) {
    WMain::powerUpActive = type;
    WMain* main = WMain::Instance();
    if (main) {
        float end = main->TimerInstance() ? main->TimerInstance()->TimeNoBoosterBlocking() : 0.0f;
        switch (type) {
            case WMain::PowerUpType::REVERSE: end += WGameSettings::powerUpReverse; break;
            case WMain::PowerUpType::SLOW: end += WGameSettings::powerUpSlow; break;
            case WMain::PowerUpType::STOP: end += WGameSettings::powerUpStop; break;
            default: break;
        }
        main->powerUpTimeLeft = end;
    }
    WMain::SetGameFlowByPowerUpActive();
}

}  // namespace tamrik
