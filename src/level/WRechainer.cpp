#include "level/WRechainer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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

namespace {
// The old chains of the path being rebuilt that stay reachable once the rebuild is over.
std::vector<const WChain*> reachable;

bool ReachableAfterRebuild(const WChain* chain) {
    return std::find(reachable.begin(), reachable.end(), chain) != reachable.end();
}

// An old chain stays reachable when something outside its chain of chains holds it (or the
// chain of chains itself is held elsewhere), when it holds the hit ball's kept node, or when a
// reachable chain names it as the chain behind it or its combo target.
void MarkReachableChains(WChainOfChains& chains, bool chainsHeldElsewhere) {
    reachable.clear();
    WMain* main = WMain::Instance();
    const WChainOfChains::ChainNode* hitChainNode = main ? main->collidedBallsChainNode.get() : nullptr;
    const WLinkedList<WBall*>* hitBallList = main && main->collidedBallsNode ? main->collidedBallsNode->List() : nullptr;
    for (auto* cn = chains.First(); cn; cn = cn->Next()) {
        const WChain* chain = cn->Value.get();
        if (!chain) continue;
        // The holds from inside: the list's node, the chains' own links, the latest split.
        long inside = 1;
        for (auto* other = chains.First(); other; other = other->Next()) {
            if (!other->Value) continue;
            inside += other->Value->previousChain.get() == chain;
            inside += other->Value->comboTargetChain.get() == chain;
        }
        inside += chains.newChainRight.get() == chain;
        if (chainsHeldElsewhere || cn->Value.use_count() > inside || cn == hitChainNode || hitBallList == chain)
            reachable.push_back(chain);
    }
    for (size_t i = 0; i < reachable.size(); ++i)
        for (const WChain* named : {reachable[i]->previousChain.get(), reachable[i]->comboTargetChain.get()})
            if (named && !ReachableAfterRebuild(named)) reachable.push_back(named);
}
}  // namespace

namespace {
// Whether every node of every chain holds a ball and none of them is marked for destroying.
// The chains' arrays, made for this tick's move, are read instead of the scattered nodes.
bool NothingMarked(const WChainOfChains& chains) {
    for (auto* cn = chains.First(); cn; cn = cn->Next()) {
        if (!cn->Value) continue;
        for (const WBall* ball : cn->Value->BallsInOrder())
            if (!ball || ball->IsForDestroying) return false;
    }
    return true;
}

// A chain made for the rebuilt chain of chains in place of `old`, the first run of its kept
// balls: it carries the old chain's movement unless that was a settled insertion.
std::shared_ptr<WChain> FirstPartOf(const std::shared_ptr<WChain>& old, WChainOfChains* rebuilt,
                                    const std::shared_ptr<WChain>& previous) {
    if (old->causeOfMovement == WChain::BALLINSERTED) return WChain::Make(rebuilt);
    auto made = MakeRecycled<WChain>(rebuilt, *old, previous);
    WMain* main = WMain::Instance();
    if (main && main->collidedBallsChain == old) main->collidedBallsChain = made;
    return made;
}
}  // namespace

bool WRechainer::RechainUnmarkedPath(WLevelPath* path) {
    WChainOfChains* chains = path->chainOfAllBalls.get();
    if (!chains || !NothingMarked(*chains)) return false;
    MarkReachableChains(*chains, path->chainOfAllBalls.use_count() > 1);
    const bool anyReachable = !reachable.empty();
    reachable.clear();
    if (anyReachable) return false;
    // With nothing marked the pearls keep their colours and no ball leaves, and nothing outside
    // this chain of chains holds its chains: each chain with balls goes on into the new chain of
    // chains as the chain made in its place would (its nodes and array are not touched).
    auto rebuilt = WChainOfChains::Make(path);
    std::shared_ptr<WChain> previous;
    for (auto* cn = chains->First(); cn; cn = cn->Next()) {
        const std::shared_ptr<WChain>& chain = cn->Value;
        if (!chain || chain->Count() == 0) continue;
        chain->ContinueAsRebuilt(previous);
        rebuilt->AddLast(chain);
        previous = chain;
    }
    destroyedThisTick = false;
    path->chainOfAllBalls = rebuilt;
    return true;
}

namespace {
// The first pass: every ball's fate, in path order, with the path's chains still whole. A
// destroyed ball's effect may look at (or mark) balls of this path, and it sees them all. The
// fate waits on the ball until the second pass, which rebuilds the chains.
void TakeBallFates(WChainOfChains& chains, int length) {
    using Fate = WBall::RechainFate;
    for (auto* cn = chains.First(); cn; cn = cn->Next()) {
        WChain* old = cn->Value.get();
        if (!old || old->Count() == 0) continue;
        // The chain's array, made for this tick's move, in place of its scattered nodes. The
        // effects change no chain's list; read by index all the same, so that an array made
        // again on the way could not leave the walk holding a freed one.
        const std::vector<WBall*>& balls = old->BallsInOrder();
        for (size_t i = 0; i < balls.size(); ++i) {
            WBall* ball = balls[i];
            if (!ball) continue;
            if (!ball->IsForDestroying) {
                ball->rechainFate = Fate::Kept;
                continue;
            }
            ball->rechainFate = Fate::Removed;
            // A marked ball leaves the path here.
            if (auto* tornado = ball->GetComponent<TornadoBooster>()) {
                engine::Object::Destroy(tornado);
                WBallPool::InstancePath()->Add(ball);
            } else if (ball->positionInPath < 0 || ball->positionInPath >= length) {
                WBallPool::InstancePath()->Add(ball);
            } else {
                WRechainer::destroyedCount += 1;
                if (WBall::IsSpecial(ball)) {
                    WRechainer::pendingBallType = ball->type;
                    WRechainer::pendingBallPosition = ball->transform()->position();
                }
                WRechainer::DestroyBallWithEffect(ball);
            }
        }
    }
}

// The second pass for one old chain: each run of its kept balls goes into a new chain of
// `rebuilt`, the first run carrying the old chain's movement (unless it was a settled
// insertion). When nothing outside can reach the old chain after the rebuild (`keepOld`
// false), its runs move over node by node as they are, so the rebuild makes no node per ball;
// otherwise the old chain keeps its balls and the new chain gets nodes of its own. `previous`
// is the last chain made so far, and is left at the last one this chain made.
void RebuildChain(const std::shared_ptr<WChain>& old, bool keepOld, WChainOfChains* rebuilt,
                  std::shared_ptr<WChain>& previous) {
    using Fate = WBall::RechainFate;
    std::shared_ptr<WChain> current;
    bool firstPart = true;
    WChain::Node* runFirst = nullptr;
    WChain::Node* runLast = nullptr;
    auto moveRun = [&] {
        if (!runFirst) return;
        current->TakeRun(*old, runFirst, runLast);
        runFirst = runLast = nullptr;
    };
    WChain::Node* bn = old->First();
    while (bn) {
        WChain::Node* next = bn->Next();
        WBall* ball = bn->Value;
        if (!ball) {
            // Not carried over, and no break in the run it stands in.
            moveRun();
            bn = next;
            continue;
        }
        const Fate fate = ball->rechainFate;
        ball->rechainFate = Fate::Unvisited;
        if (fate != Fate::Removed) {
            if (!current) {
                current = firstPart ? FirstPartOf(old, rebuilt, previous) : WChain::Make(rebuilt);
                firstPart = false;
                rebuilt->AddLast(current);
            }
            if (keepOld) {
                current->AddLast(ball);
            } else {
                if (!runFirst) runFirst = bn;
                runLast = bn;
            }
        } else {
            moveRun();
            if (current) previous = current;
            current.reset();
        }
        bn = next;
    }
    moveRun();
    if (current) previous = current;
}
}  // namespace

void WRechainer::RechainPath(WLevelPath* path) {
    if (!path) return;
    if (RechainUnmarkedPath(path)) return;
    auto rebuilt = WChainOfChains::Make(path);
    WChainOfChains* chains = path->chainOfAllBalls.get();
    if (chains) WPearl::FixTypes(chains);
    const int length = static_cast<int>(path->pathCordinatesArray.size());

    // First every ball's fate is taken; then the new chains are made from the runs of kept
    // balls. An old chain still reachable afterwards (held elsewhere, or naming the hit ball's
    // node) keeps its balls; one that nothing outside this chain of chains can reach goes when
    // the rebuild ends.
    if (chains) TakeBallFates(*chains, length);
    if (chains) {
        MarkReachableChains(*chains, path->chainOfAllBalls.use_count() > 1);
        std::shared_ptr<WChain> previous;
        for (auto* cn = chains->First(); cn; cn = cn->Next()) {
            const std::shared_ptr<WChain>& old = cn->Value;
            if (!old || old->Count() == 0) continue;
            RebuildChain(old, ReachableAfterRebuild(old.get()), rebuilt.get(), previous);
        }
        reachable.clear();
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
