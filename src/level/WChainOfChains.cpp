/*
 * Holds a path's balls as a linked list of chains, running from the path's start towards the hole,
 * and moves, splits, joins and matches them. SetSpeedByGameFlow chooses chain speeds, MoveAllBalls
 * applies them, and CheckComboAndCollision sends chains that touch to a plain join or to DoCombo.
 * A shot enters through CheckIfFlyingBallStartedColiding, which splits the hit chain to open a
 * slot, and settles through CheckIfFlyingBallEndedFitting. Between those two calls the hit is kept
 * in WMain's collided fields and the side in addingAfter. Joins empty a chain without unlinking it
 * and then notify WRechainer.
 */
#include "level/WChainOfChains.h"
#include "level/WBallMove.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WEndLevel.h"
#include "level/WGap.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WRechainer.h"
#include "level/WShooter.h"
#include "level_features/BoosterInGameBomb.h"
#include "level_features/VyxBallColorBomb.h"
#include "level_features/VyxBallFireBomb.h"
#include "level_features/VyxBallStartBomb.h"
#include "level_features/VyxBallStartRocket.h"
#include "level_features/WBallsDestroyer.h"
#include "level_features/WChakraBallHandlerl.h"
#include "level_features/WFireworkBall.h"
#include "level_features/WMine.h"
#include "level_features/WSkull.h"

namespace tamrik {

namespace {
using LockGuard = std::lock_guard<std::recursive_mutex>;

float PlanarDistance(engine::Vector3 p, engine::Vector3 q) {
    // z is left out, so balls lying at different depths are compared by their place in the plane
    // alone.
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
}

template <typename T>
T* ChildComponent(WBall* ball, const char* childName) {
    engine::Transform* child = ball->transform()->Find(childName);
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

Random& WChainOfChains::random() {
    static RunRandom<> generator;
    return generator.get();
}

void WChainOfChains::ResetStatics() {
    isBallCollided = false;
    addingAfter = false;
}

// ---- Ball and chain placement --------------------------------------------------------------

void WChainOfChains::AddFirst(WBall* ball) {
    // With no chain yet, one is made around the ball and linked through the shared_ptr overload,
    // which also records this list as its owner. Otherwise the ball joins the chain nearest the
    // path's start.
    if (Count() == 0) {
        auto chain = WChain::Make(this);
        chain->AddFirst(ball);
        AddFirst(chain);
        return;
    }
    First()->Value->AddFirst(ball);
}

void WChainOfChains::AddLast(WBall* ball) {
    if (Count() == 0) {
        auto chain = WChain::Make(this);
        chain->AddLast(ball);
        AddLast(chain);
        return;
    }
    Last()->Value->AddLast(ball);
}

void WChainOfChains::AddLast(std::shared_ptr<WChain> item) {
    WLinkedList::AddLast(item);
    // The back reference is weak, so a chain does not keep its list alive in a cycle.
    // weak_from_this yields an empty pointer unless a shared_ptr already owns this list, so chains
    // should be added only after that.
    if (item) item->myChainOfChains = weak_from_this();
}

void WChainOfChains::AddFirst(const NodePtr& node) {
    WLinkedList::AddFirst(node);
    if (node->Value) node->Value->myChainOfChains = weak_from_this();
}

void WChainOfChains::AddFirst(std::shared_ptr<WChain> item) {
    WLinkedList::AddFirst(item);
    if (item) item->myChainOfChains = weak_from_this();
}

void WChainOfChains::AddLast(const NodePtr& node) {
    WLinkedList::AddLast(node);
    if (node->Value) node->Value->myChainOfChains = weak_from_this();
}

// ---- Movement ------------------------------------------------------------------------------

void WChainOfChains::MoveAllBalls() {
    const int size = WMain::GetBallSizeInPath();
    constexpr int kPrefetchBalls = WBall::kPrefetchBalls;
    // Moving balls moves nothing else, so their parent's matrix is asked for once.
    WBall::ParentMatrix parentMatrix;
    // The path's samples, looked up once: no move changes them.
    const WBall::PathView view = myLevelPath && !myLevelPath->pathCordinatesArray.empty()
                                     ? WBall::PathView::Of(*myLevelPath)
                                     : WBall::PathView{myLevelPath, nullptr, 0, 0.0};
    // Stays 0 when there is no path or it has no samples. No prefetch is then issued, and the
    // balls go through MoveInPath instead of the sample-based moves.
    const int length = view.length;
    // Each chain's balls are laid out from its first ball, so the samples its first balls will
    // read are known before any moves: ask for all of them at once, so that their loads overlap
    // instead of waiting one after another at the start of every chain.
    for (ChainNode* cn = First(); cn; cn = cn->Next()) {
        WChain* chain = cn->Value.get();
        if (!chain || !chain->First()) continue;
        const std::vector<WBall*>& balls = chain->BallsInOrder();
        // With size 40, speed 3 and a first ball at 100, the samples asked for are 103, 143, 183
        // and so on. Indexes off either end of the path are skipped, because a position may lie
        // outside the samples.
        const int first = balls.front()->positionInPath + chain->Speed();
        const int count = std::min(chain->Count(), kPrefetchBalls);
        for (int i = 0; i < count; ++i) {
            const int at = first + i * size;
            if (at >= 0 && at < length) __builtin_prefetch(view.samples[at].data());
        }
    }
    for (ChainNode* cn = First(); cn; cn = cn->Next()) {
        WChain* chain = cn->Value.get();
        if (!chain || !chain->First()) continue;
        const int speed = chain->Speed();
        const bool rolling = chain->causeOfMovement == WChain::BALLINSERTING && chain->ballInsertingSpeed != 0;
        // The balls from the chain's array (the list is not changed by moving its balls).
        const std::vector<WBall*>& balls = chain->BallsInOrder();
        WBall* const* const ballAt = balls.data();
        const size_t count = balls.size();
        // Only the first ball's stored position counts. The others are placed from this running
        // value, so with size 40 and a first ball at 100 the third is set to 180 before it moves
        // by speed. A position changed on a later ball alone is lost at the next move.
        int p = ballAt[0]->positionInPath;
        for (size_t i = 0; i < count;) {
            if (length > 0) {
                // Most balls take the plain move, in a loop that calls nothing; what it left
                // (and whatever a call may have changed) goes through the full move below.
                const WBall::ChainRun run{&view,
                                          speed,
                                          size,
                                          parentMatrix.keepsPoints ? parentMatrix.parent : nullptr,
                                          WEndLevel::IsEndGame(),
                                          rolling,
                                          static_cast<float>(chain->ballInsertingSpeed) * -0.0004f};
                // Returns the index of the first ball it did not move, so going from 2 to 7 with
                // size 40 advances p by 200. If it moves none, the full move below still takes one
                // ball, which keeps the loop going forward.
                const size_t plain = WBall::MovePlainRunOnSamples(ballAt, i, count, p, run);
                p += static_cast<int>(plain - i) * size;
                i = plain;
                if (i == count) break;
            }
            WBall* ball = ballAt[i];
            const int ahead = p + speed + kPrefetchBalls * size;
            if (ahead >= 0 && ahead < length) __builtin_prefetch(view.samples[ahead].data());
            ball->positionInPath = p;
            const bool moved = length > 0 ? ball->MoveOnSamples(speed, view, parentMatrix) : ball->MoveInPath(speed, myLevelPath);
            if (!moved) {
                // Left the path at its start or parked: the rechain takes it out.
                ball->IsForDestroying = true;
                WRechainer::SomethingDestroyed(0, 0, 0, engine::Vector3::zero());
            } else if (rolling) {
                ball->textureOffsetX += static_cast<float>(chain->ballInsertingSpeed) * -0.0004f;
            }
            p += size;
            ++i;
        }
    }
}

int WChainOfChains::BackwardFlowSpeed() { return WMain::rewindActive() ? WMain::RewindSpeed : WMain::BackwardSpeed; }

bool WChainOfChains::PassesComboTest(const WChain* behind, const WChain* chain) const {
    // Compares the two balls that face each other across the gap. A chain with insertingRight set
    // is holding a slot open for the shot at its front end, so it must not be pulled back, even
    // when its first ball matches the ball behind it.
    if (!behind || !chain || behind->Count() == 0 || chain->Count() == 0 || chain->insertingRight) return false;
    return WBall::AreCompatibleTypesInPath(behind->Last()->Value, chain->First()->Value);
}

void WChainOfChains::SetSpeedByGameFlow() {
    if (Count() == 0) return;
    const WMain::GameFlow flow = WMain::GF();

    if (flow == WMain::GameFlow::BACKWARD && Count() > 1 && Last()->Value->causeOfMovement == WChain::BALLINSERTING) {
        // The front chain keeps opening its slot; the chain behind it rolls back.
        ChainNode* before = Last()->Previous();
        before->Value->SetSetSpeedBackward(BackwardFlowSpeed());
        for (ChainNode* cn = before->Previous(); cn; cn = cn->Previous()) {
            WChain* chain = cn->Value.get();
            if (chain->causeOfMovement > 4) continue;
            WChain* behind = cn->Previous() ? cn->Previous()->Value.get() : nullptr;
            if (PassesComboTest(behind, chain))
                chain->SetComboBackward(WMain::ComboBackwardDecreaseSpeed, cn->Previous()->Value);
            else
                chain->SetStop();
        }
        return;
    }

    WMain* main = WMain::Instance();
    for (ChainNode* cn = First(); cn; cn = cn->Next()) {
        WChain* chain = cn->Value.get();
        // Chains with a cause of 5 or more keep the speed they were given elsewhere. The loop for
        // the backward case above applies the same limit, written as > 4, so the two must be
        // changed together.
        if (!chain || chain->causeOfMovement >= 5) continue;
        const bool first = cn == First();
        // Outside BACKWARD the first chain drives, and the ones ahead wait until it reaches them;
        // in BACKWARD the last chain drives instead. The exception is a chain whose first ball
        // matches the last ball of the chain behind: it is pulled back to close the gap.
        if (first && flow != WMain::GameFlow::BACKWARD) {
            switch (flow) {
                case WMain::GameFlow::STANDING: chain->SetStop(); break;
                case WMain::GameFlow::FORWARD: {
                    int speed = WMain::ForwardSpeed;
                    // Balls entering for the end of the game take priority, so speed-up mode has
                    // no effect while they do.
                    if (WEndLevel::EndGameBallsEntering()) speed = WMain::EndGameSpeed;
                    else if (main && main->IsInSpeedUpMode()) speed = main->SpeedUpModeSpeed;
                    chain->SetSetSpeedForward(speed);
                    break;
                }
                case WMain::GameFlow::SLOW: chain->SetSetSpeedForward(WMain::SlowSpeed); break;
                default: break;
            }
            continue;
        }
        ChainNode* behindNode = cn->Previous();
        WChain* behind = behindNode ? behindNode->Value.get() : nullptr;
        if (PassesComboTest(behind, chain)) {
            chain->SetComboBackward(WMain::ComboBackwardDecreaseSpeed, behindNode->Value);
        } else if (flow == WMain::GameFlow::BACKWARD && cn == Last()) {
            chain->SetSetSpeedBackward(BackwardFlowSpeed());
        } else {
            chain->SetStop();
        }
    }
}

// ---- Splits and joins ----------------------------------------------------------------------

void WChainOfChains::SplitRightAfter(WChain* chain, WBall* ball) {
    LockGuard guard(Lock());
    // Made before the checks, so callers can use newChainRight even when nothing is split off,
    // though it may then be empty. It is not linked into the list here; InsertShot does that.
    newChainRight = WChain::Make(this);
    // The Contains test also guards the loop below, which would otherwise drain the whole chain
    // looking for a ball that is not in it. Taking from the end and adding at the front keeps the
    // order: a b c d split after b leaves a b and builds c d.
    if (!chain || !chain->Contains(ball)) return;
    while (chain->Last() && chain->Last()->Value != ball) newChainRight->AddFirst(chain->RemoveLast());
}

void WChainOfChains::SplitRightBefore(WChain* chain, WBall* ball) {
    // SplitRightAfter takes the same lock again on this thread, which works only because the mutex
    // is recursive.
    LockGuard guard(Lock());
    SplitRightAfter(chain, ball);
    // After the first split the ball is the last of its chain, so one more step carries it over.
    // If it was also the first, the old chain is left empty.
    if (chain && chain->Last() && chain->Last()->Value == ball) newChainRight->AddFirst(chain->RemoveLast());
}

bool WChainOfChains::SplitOver(ChainNode* node, WBall* leftBall, WBall* rightBall) {
    LockGuard guard(Lock());
    if (!node || !node->Value) return false;
    WChain* chain = node->Value.get();
    bool inserted = false;
    // Cuts off what lies outside the two balls. For a b c d e with b and d, a goes to a new chain
    // before the node, e to one after it, and the node keeps b c d. Empty pieces are not linked,
    // and the result says whether a piece was.
    if (leftBall && chain->Contains(leftBall)) {
        auto left = WChain::Make(this);
        while (chain->First() && chain->First()->Value != leftBall) left->AddLast(chain->RemoveFirst());
        if (left->Count() > 0) {
            AddBefore(node->shared_from_this(), left);
            inserted = true;
        }
    }
    newChainRight.reset();
    if (rightBall && chain->Contains(rightBall)) {
        auto right = WChain::Make(this);
        while (chain->Last() && chain->Last()->Value != rightBall) right->AddFirst(chain->RemoveLast());
        // Set even when the right piece is empty and therefore not linked. It is null only when
        // rightBall is not in the chain, so callers must tell null, empty and filled apart.
        newChainRight = right;
        if (right->Count() > 0) {
            AddAfter(node->shared_from_this(), right);
            inserted = true;
        }
    }
    return inserted;
}

void WChainOfChains::CombineWithNext(ChainNode* node) {
    LockGuard guard(Lock());
    if (!node || !node->Value) return;
    WChain* chain = node->Value.get();
    chain->insertingRight = false;
    ChainNode* next = node->Next();
    if (!next || !next->Value) return;
    WChain* ahead = next->Value.get();
    ahead->insertingRight = false;
    while (ahead->Count() > 0) chain->AddLast(ahead->RemoveFirst());
    WRechainer::SomethingDestroyed(0, 0, 0, engine::Vector3::zero());
}

void WChainOfChains::CombineWithPrevious(ChainNode* node) {
    LockGuard guard(Lock());
    if (!node || !node->Value) return;
    WChain* chain = node->Value.get();
    chain->insertingRight = false;
    ChainNode* previous = node->Previous();
    if (!previous || !previous->Value) return;
    WChain* behind = previous->Value.get();
    behind->insertingRight = false;
    while (behind->Count() > 0) chain->AddFirst(behind->RemoveLast());
    WRechainer::SomethingDestroyed(0, 0, 0, engine::Vector3::zero());
}

int WChainOfChains::CountOfBalls() const {
    const int lastIndex = myLevelPath ? static_cast<int>(myLevelPath->pathCordinatesArray.size()) - 1 : 0;
    int count = 0;
    for (ChainNode* cn = First(); cn; cn = cn->Next()) {
        WChain* chain = cn->Value.get();
        if (!chain) continue;
        // Positions rise along the list, so once a chain starts at the last sample or beyond,
        // those after it do too and the walk can stop. A chain that only partly reaches the end is
        // counted whole.
        if (chain->First() && chain->First()->Value->positionInPath >= lastIndex) break;
        count += chain->Count();
    }
    return count;
}

WBall* WChainOfChains::GetRandomNonspecialBall() {
    const auto chains = ToArray();
    if (chains.empty()) return nullptr;
    const int n = static_cast<int>(chains.size());
    // Starts at a random chain and wraps round, so with 4 chains and a start of 3 the order is 3,
    // 0, 1, 2. The balls inside a chain are tried the same way. Null therefore means that no ball
    // qualifies, not that the draw was unlucky.
    const int start = random().Next(n);
    for (int c = 0; c < n; ++c) {
        const auto& chain = chains[static_cast<size_t>((start + c) % n)];
        if (!chain || chain->Count() == 0) continue;
        const auto balls = chain->ToArray();
        const int m = static_cast<int>(balls.size());
        const int first = random().Next(m);
        for (int b = 0; b < m; ++b) {
            WBall* ball = balls[static_cast<size_t>((first + b) % m)];
            if (ball && ToInt(ball->type) <= 20 && !ball->IsSpecialEffectAttached && !ball->gummy && ball->frozen == 0)
                return ball;
        }
    }
    return nullptr;
}

WBall* WChainOfChains::GetRandomBall() {
    const auto chains = ToArray();
    if (chains.empty()) return nullptr;
    // A generator of its own, so this draw does not advance the sequence behind random().
    Random fresh;
    const auto& chain = chains[static_cast<size_t>(fresh.Next(static_cast<int>(chains.size())))];
    // Only one chain is drawn, so an empty one gives null even when other chains still hold balls.
    if (!chain || chain->Count() == 0) return nullptr;
    const auto balls = chain->ToArray();
    return balls[static_cast<size_t>(fresh.Next(static_cast<int>(balls.size())))];
}

// ---- Matching ------------------------------------------------------------------------------

void WChainOfChains::DoCombo(ChainNode* node, bool isRejoin, bool shotAtSeam) {
    if (!node || !node->Next()) return;
    WChain* rear = node->Value.get();
    WChain* front = node->Next()->Value.get();
    if (!rear || !front) return;
    WMain* main = WMain::Instance();
    rear->insertingRight = false;
    front->insertingRight = false;

    // Two chains that met without a shot at the seam are judged by the colour of the rear chain's
    // last ball. In the other cases the colour is insertedBall, which
    // CheckIfFlyingBallEndedFitting sets when the shot lands.
    const bool ownSeam = isRejoin && !shotAtSeam;
    WBallType k = main ? main->insertedBall : WBallType::any;
    if (ownSeam) {
        if (!rear->Last()) return;
        k = rear->Last()->Value->type;
    }

    // Counts outwards from the seam in both directions, and a frozen ball ends the run on its
    // side. Two reds at the end of the rear chain and one at the start of the front chain give n =
    // 3, which is just enough for a match.
    int n = 0;
    for (auto* b = rear->Last(); b && b->Value && b->Value->frozen == 0 && WBall::AreCompatibleTypes(b->Value, k);
         b = b->Previous())
        ++n;
    for (auto* b = front->First(); b && b->Value && b->Value->frozen == 0 && WBall::AreCompatibleTypes(b->Value, k);
         b = b->Next())
        ++n;
    // Read before the chains are stopped or joined, so the value passed to
    // SetSetBackwardAfterNoCOMBO further down is the one the front chain arrived with.
    const int c = front->MaxSpeed;

    if (!ownSeam) {
        WSkull::CheckSkull(node, addingAfter);
        WMine::CheckMine(node, addingAfter);
        VyxBallStartRocket::CheckStartRocket(node, addingAfter);
        VyxBallStartBomb::CheckStartBomb(node, addingAfter);
        WFireworkBall::CheckFirework(node, addingAfter);
    }

    const WMain::GameFlow flow = WMain::GF();
    // A match needs at least three balls. Where isRejoin is set, types numbered 600 and up do not
    // match, and the chains are joined instead.
    const bool match = n > 2 && (!isRejoin || ToInt(k) < 600);
    if (match) {
        // A match at a seam that closed by itself continues the series and raises the counter. A
        // match made by a shot starts again at 0, and only then are the gaps the shot flew through
        // checked.
        if (ownSeam) {
            if (main) main->comboCounter += 1;
        } else if (main) {
            main->comboCounter = 0;
            WBall* shot = main->shooterFlyingBall.get();
            WShooter* shooter = WShooter::instance();
            WBall* current = shooter ? shooter->currentBallToShoot.get() : nullptr;
            if (shot && current) WGap::CheckGapNew(shot->transform()->position(), current->transform()->position());
        }
        engine::Vector3 sum = engine::Vector3::zero();
        for (auto* b = rear->Last(); b && b->Value && b->Value->frozen == 0 && WBall::AreCompatibleTypes(b->Value, k);
             b = b->Previous())
            if (b->Value->Match3DestroyBall(false, 0.0f)) sum += b->Value->transform()->position();
        for (auto* b = front->First(); b && b->Value && b->Value->frozen == 0 && WBall::AreCompatibleTypes(b->Value, k);
             b = b->Next())
            if (b->Value->Match3DestroyBall(false, 0.0f)) sum += b->Value->transform()->position();

        // The chain that the flow drives is not stopped: the front one in BACKWARD, the rear one
        // in FORWARD and SLOW. The chains are not joined on a match.
        switch (flow) {
            case WMain::GameFlow::STANDING: rear->SetStop(); front->SetStop(); break;
            case WMain::GameFlow::BACKWARD: rear->SetStop(); break;
            case WMain::GameFlow::FORWARD:
            case WMain::GameFlow::SLOW: front->SetStop(); break;
        }
        // Comes after the stops above, so in STANDING and BACKWARD the recoil replaces the rear
        // chain's stop. A rear chain that is still making room for a shot does not recoil.
        if (isRejoin && rear->causeOfMovement != WChain::BALLINSERTING)
            rear->SetSetBackwardAfterNoCOMBO(c, WMain::ForwardSpeed);
        WRechainer::SomethingDestroyed(n, 0, 0, sum);
        return;
    }

    // Read before SetStop, so the recoil is decided by the cause the rear chain arrived with.
    const int rearCause = rear->causeOfMovement;
    rear->SetStop();
    front->SetStop();
    const bool recoil = isRejoin && rearCause != WChain::BALLINSERTING;
    switch (flow) {
        case WMain::GameFlow::STANDING:
            CombineWithNext(node);
            if (recoil) rear->SetSetBackwardAfterNoCOMBO(c, 0);
            break;
        case WMain::GameFlow::FORWARD:
        case WMain::GameFlow::SLOW: {
            CombineWithNext(node);
            // The rear chain has taken over the front one's balls. Only the first chain in the
            // list is driven forward, so elsewhere e stays 0 and the recoil is given no speed to
            // resume with.
            const bool first = IsFirst(rear);
            int e = 0;
            if (first) e = flow == WMain::GameFlow::FORWARD ? (main ? main->GetForwardSpeed() : WMain::ForwardSpeed)
                                                            : WMain::SlowSpeed;
            if (recoil) rear->SetSetBackwardAfterNoCOMBO(c, e);
            else if (first) rear->SetSetSpeedForward(e);
            break;
        }
        case WMain::GameFlow::BACKWARD: {
            ChainNode* frontNode = node->Next();
            // In BACKWARD the drive comes from the last chain, so the front chain is the one that
            // survives, and it takes the recoil or the backward speed.
            CombineWithPrevious(frontNode);
            const bool last = IsLast(front);
            const int f = last ? BackwardFlowSpeed() : 0;
            if (recoil) front->SetSetBackwardAfterNoCOMBO(c, f);
            else if (last) front->SetSetSpeedBackward(f);
            break;
        }
    }
}

void WChainOfChains::CheckComboAndCollision(bool joinOnly) {
    WMain* main = WMain::Instance();
    // Counts nodes from First, stepping in the loop header so that a continue does not lose count.
    // WChainChecker::CheckOrder counts the same way to look up collisionHandled, so both walks
    // must keep the same numbering.
    int i = 0;
    for (ChainNode* node = First(); node; node = node->Next(), ++i) {
        ChainNode* next = node->Next();
        if (!next) continue;
        WChain* rear = node->Value.get();
        WChain* front = next->Value.get();
        if (!rear || !front || !rear->Last() || !front->First()) continue;
        WBall* rearBall = rear->Last()->Value;
        WBall* frontBall = front->First()->Value;
        // A shot still on its way into the slot is not INPATH, so its seam is left alone until it
        // has landed.
        if (rearBall->ballState != WBall::BallState::INPATH || frontBall->ballState != WBall::BallState::INPATH) continue;
        if (!WBall::AreBallsCollidedInPath(rearBall, frontBall)) continue;
        if (i < static_cast<int>(WMain::collisionHandled.size())) WMain::collisionHandled[i] = true;
        if (joinOnly) {
            CombineWithNext(node);
            continue;
        }
        WBall* shot = main ? main->shooterFlyingBall.get() : nullptr;
        // The landed shot lies at this seam, and the chain holding it no longer makes room, so the
        // match is tested on the shot's colour. This comes before the table below, which knows
        // nothing of the shot.
        if (shot && ((rearBall == shot && rear->causeOfMovement != WChain::BALLINSERTING) ||
                     (frontBall == shot && front->causeOfMovement != WChain::BALLINSERTING))) {
            DoCombo(node, true, true);
            continue;
        }
        // Combining the causes gives one number for a pair whichever chain has which: 16 | 2 and 2
        // | 16 are both 18. Where the order matters, the case compares the two causes again.
        const int e = rear->causeOfMovement | front->causeOfMovement;
        switch (e) {
            case 0: case 3: case 5: case 6:
                CombineWithNext(node);
                break;
            case 1: case 2: case 12: case 16: case 17: case 18: case 20: case 24:
                // The chain with the higher cause survives, so the joined balls go on with its
                // movement. On equal causes the rear chain survives.
                if (rear->causeOfMovement < front->causeOfMovement) CombineWithPrevious(next);
                else CombineWithNext(node);
                break;
            case 4:
                if (WBall::IsSpecial(rearBall) || WBall::IsSpecial(frontBall)) CombineWithPrevious(next);
                else DoCombo(node, false, false);
                break;
            case 8:
                if (rear->causeOfMovement == WChain::BALLINSERTING) CombineWithNext(node);
                break;
            case 9: case 10:
                // Neither joined nor tested, yet already marked as handled above, so CheckOrder
                // passes over the pair too unless ignoreHandled is set.
                break;
            case 32: case 33: case 34: case 36: case 40: case 48: case 65: case 66: case 68: case 72: case 80: case 96:
                // Counts as a rejoin only if the front chain was being pulled back. That flag
                // decides which colour is matched and whether the rear chain recoils.
                DoCombo(node, front->causeOfMovement == WChain::COMBOBACKWARD, false);
                break;
            case 64:
                if (rear->causeOfMovement == WChain::BALLINSERTED) CombineWithNext(node);
                else DoCombo(node, false, false);
                break;
            default:
                LogManager::Debug(LogTags::Common, "Error: Unknown type of chain collision{0}",
                                  WChain::CauseOfMovementToString(e));
                break;
        }
    }
}

// ---- The shot ball -------------------------------------------------------------------------

bool WChainOfChains::IsAwayFromCrossings(int pathIndex, const std::vector<int>& crossings) {
    // One and a quarter ball sizes, multiplied before dividing so that the integer division loses
    // less. With size 40 the reach is 50, so a crossing at 300 rules out positions 251 to 349.
    const int reach = WMain::GetBallSizeInPath() * 5 / 4;
    for (int c : crossings)
        if (std::abs(pathIndex - c) < reach) return false;
    return true;
}

bool WChainOfChains::SetCollidedWith(WBall* shot) {
    WMain* main = WMain::Instance();
    if (!shot || !main || !myLevelPath) return false;
    const int size = WMain::GetBallSizeInPath();
    const int length = static_cast<int>(myLevelPath->pathCordinatesArray.size());
    // Every ball is tested against the shot while it flies: the shot's position is read once,
    // and the balls' from their common parent's matrix, without building each ball's own.
    const engine::Vector3 shotAt = shot->WorldPositionFast();
    WBall::ParentMatrix parentMatrix;
    for (ChainNode* cn = First(); cn; cn = cn->Next()) {
        WChain* chain = cn->Value.get();
        if (!chain) continue;
        for (auto* bn = chain->First(); bn; bn = bn->Next()) {
            WBall* ball = bn->Value;
            if (!ball) continue;
            const engine::Vector3 ballAt = ball->WorldPositionFast(parentMatrix);
            if (!WBall::AreCentresTouching(ballAt, shotAt) || !IsAwayFromCrossings(ball->positionInPath, myLevelPath->pathCrosses))
                continue;
            // Too close to the path's start or to the hole: the shot flies on.
            if (ball->positionInPath < size * 3 / 2 || ball->positionInPath >= length - size) return false;
            // The walk meets the touching ball nearest the path's start first, but the shot may
            // lie closer to the one ahead. Checking that neighbour decides which ball counts as
            // hit, and so which slots ChooseInsertSide weighs.
            auto* hitNode = bn;
            if (auto* next = bn->Next(); next && next->Value) {
                const engine::Vector3 nextAt = next->Value->WorldPositionFast(parentMatrix);
                if (WBall::AreCentresTouching(nextAt, shotAt) && PlanarDistance(nextAt, shotAt) < PlanarDistance(ballAt, shotAt))
                    hitNode = next;
            }
            main->collidedBallWithTheOneFromShooter = hitNode->Value;
            main->collidedBallsNode = hitNode->shared_from_this();
            main->collidedBallsChain = cn->Value;
            main->collidedBallsChainNode = cn->shared_from_this();
            main->collidedLevelPath = myLevelPath;
            return true;
        }
    }
    return false;
}

int WChainOfChains::ChooseInsertSide() {
    WMain* main = WMain::Instance();
    WBall* hit = main ? main->collidedBallWithTheOneFromShooter.get() : nullptr;
    WBall* shot = main ? main->shooterFlyingBall.get() : nullptr;
    if (!hit || !shot || !myLevelPath || myLevelPath->pathCordinatesArray.empty()) return 0;
    const auto& samples = myLevelPath->pathCordinatesArray;
    const int size = WMain::GetBallSizeInPath();
    const int i = hit->positionInPath;
    const int n = static_cast<int>(samples.size());
    const int ahead = i + size < n ? i + size : i;
    const int behind = i - size >= 0 ? i - size : i;
    auto at = [&](int index) {
        const int k = std::clamp(index, 0, n - 1);
        return engine::Vector3{samples[k][0], samples[k][1], -3.0f};
    };
    const engine::Vector3 s = shot->transform()->position();
    // Both slots get the same z, so depth cannot tip the choice. A shot at 0.3 from the slot ahead
    // and 0.5 from the one behind goes ahead, as does a tie. At an end of the path the missing
    // slot falls back to the hit ball's own place.
    const float dA = engine::Vector3::Distance(s, at(ahead));
    const float dB = engine::Vector3::Distance(s, at(behind));
    addingAfter = dA <= dB;
    return dA > dB ? behind : ahead;
}

void WChainOfChains::InsertShot(WBall* shot, WBall* hit) {
    WMain* main = WMain::Instance();
    WChain* chain = main->collidedBallsChain.get();
    ChainNode* chainNode = main->collidedBallsChainNode.get();
    // The recorded hit must still be linked into this list, or the new chain would be added next
    // to a node of another one.
    if (!chain || !chainNode || chainNode->List() != this) return;

    if (shot->ballTrail) {
        engine::Object::Destroy(shot->ballTrail);
        shot->ballTrail = nullptr;
    }
    shot->ballState = WBall::BallState::FLYINGINPATH;
    // The split below puts the hit ball and the shot into different chains. ThawMatchingNeighbours
    // looks only inside the shot's own chain, so the hit ball's step of thawing is taken here.
    if (WBall::AreCompatibleTypes(shot, hit) && hit->frozen > 0) hit->DecrementFrozen();
    ChooseInsertSide();

    if (addingAfter) {
        SplitRightAfter(chain, hit);
        // Taken before the shot is added, or it would be the shot itself. For a b c hit at b,
        // going after gives a b and shot c, with c as the opposite ball; going before gives a shot
        // and b c, with a. It is null when nothing lies on that side.
        main->oppositeCollidedBall = newChainRight->First() ? newChainRight->First()->Value : nullptr;
        newChainRight->AddFirst(shot);
    } else {
        SplitRightBefore(chain, hit);
        main->oppositeCollidedBall = chain->Last() ? chain->Last()->Value : nullptr;
        chain->AddLast(shot);
    }
    std::shared_ptr<WChain> front = newChainRight;
    AddAfter(chainNode->shared_from_this(), front);
    chain->insertingRight = true;
    // The front chain rolls ahead to open the slot, whichever of the two chains holds the shot.
    front->causeOfMovement = WChain::BALLINSERTING;
    front->SetSpeedUpInsertBall_Angle();

    shot->FirstRotateToPositionInPath(addingAfter);
    isBallCollided = true;
}

void WChainOfChains::CheckIfFlyingBallStartedColiding(bool advanceFlight) {
    WMain* main = WMain::Instance();
    WBall* shot = main ? main->shooterFlyingBall.get() : nullptr;
    if (!shot) return;
    if (!SetCollidedWith(shot)) {
        if (advanceFlight) shot->Fly();
        isBallCollided = false;
        WGap::ClearGaps();
        return;
    }
    WBall* hit = main->collidedBallWithTheOneFromShooter.get();
    // An owning copy, so the node stays alive while the handlers below destroy balls or change
    // main's fields.
    WChain::NodePtr hitNode = main->collidedBallsNode;
    if (!hit || !hitNode) return;

    WGap::PopupateGaps();
    LevelSounds::PlayAt(AudioTag::BallHitInPath, PlayMode::Frame, hit->transform()->position());
    {
        engine::Vector3 p = shot->transform()->localPosition();
        shot->transform()->setLocalPosition({p.x, p.y, -7.0f});
    }
    const engine::Vector3 hitPosition = hit->transform()->position();
    const bool plain = !WBall::IsSpecial(shot);

    // Special balls in the path react to a plain shot themselves.
    auto specialTarget = [&](WBall* s) {
        switch (hit->type) {
            case WBallType::mine_ball: WMine::Explode(s, hitNode); return true;
            case WBallType::ball_startRocket: VyxBallStartRocket::Explode(s, hitNode); return true;
            case WBallType::ball_startBomb: VyxBallStartBomb::Explode(s, hitNode); return true;
            case WBallType::ball_firework: WFireworkBall::Explode(s, hitNode); return true;
            default: return false;
        }
    };
    // The test itself sets off the explosion. When it returns true the shot has been dealt with
    // and must not be inserted as well.
    if (plain && specialTarget(shot)) {
        main->IncrementStrikeBonus(hitPosition);
        return;
    }

    auto sendBack = [&] {
        if (WBallPool* pool = WBallPool::InstanceShooter()) pool->Add(shot);
        main->shooterFlyingBall = nullptr;
    };
    switch (shot->type) {
        case WBallType::colorBomb_ball: {
            main->IncrementStrikeBonus(hitPosition);
            if (auto* bomb = ChildComponent<VyxBallColorBomb>(shot, "ColorBomb")) bomb->DetachAndExplode(hit->type);
            // Skull and pearl balls are destroyed on their own. Other special targets explode, and
            // only a ball that is none of these leads to destroying its whole colour.
            if (hit->type == WBallType::skull_ball || hit->type == WBallType::pearl_ball) {
                hit->IsForDestroying = true;
                WRechainer::SomethingDestroyed(0, 1, 0, hitPosition);
            } else if (!specialTarget(shot)) {
                WBallsDestroyer::DestroyAllSameColor(WBall::UnspecialType(hit->type));
            }
            // A special target may already have sent the shot back.
            if (main->shooterFlyingBall.get() == shot) sendBack();
            break;
        }
        case WBallType::fire_ball:
            main->IncrementStrikeBonus(hitPosition);
            WMain::isGamePaused = true;
            if (auto* bomb = ChildComponent<BoosterInGameBomb>(shot, "ZorbelBallBomb")) bomb->Play("BombExplosion_2");
            break;
        case WBallType::thunder_ball:
            main->IncrementStrikeBonus(hitPosition);
            WBallsDestroyer::DestroyInAngle(shot->transform()->position(), 10.0f);
            sendBack();
            break;
        case WBallType::firechakra_ball: {
            main->IncrementStrikeBonus(hitPosition);
            main->stats.destroyerBallType = WBallType::firechakra_ball;
            WBallsDestroyer::DestroyInRadius(shot->transform()->position(), 2.5);
            if (auto* handler = shot->gameObject()->GetComponentInChildren<WChakraBallHandlerl>(true))
                handler->DoChakraExplosion(false);
            sendBack();
            WMain::SetGameFlowByPowerUpActive();
            main->SetSpeedByGameFlow();
            break;
        }
        case WBallType::megaplomfire_ball:
            main->IncrementStrikeBonus(hitPosition);
            WMain::isGamePaused = true;
            if (auto* bomb = ChildComponent<VyxBallFireBomb>(shot, "MegaPlomFireBomb")) bomb->DestroyBalls();
            if (main->shooterFlyingBall.get() == shot) shot->Fly();
            break;
        default:
            InsertShot(shot, hit);
            break;
    }
}

void WChainOfChains::CheckIfFlyingBallEndedFitting() {
    WMain* main = WMain::Instance();
    WBall* shot = main ? main->shooterFlyingBall.get() : nullptr;
    WBall* hit = main ? main->collidedBallWithTheOneFromShooter.get() : nullptr;
    if (!shot || !hit || !myLevelPath || myLevelPath->pathCordinatesArray.empty()) return;
    const auto& samples = myLevelPath->pathCordinatesArray;
    const int size = WMain::GetBallSizeInPath();
    // Worked out anew on each call, because the hit ball can move while the shot closes in. With
    // size 40 and the hit ball at 200, the slot is 240 after it or 160 before it, kept within the
    // path's samples.
    const int slot = std::clamp(hit->positionInPath + (addingAfter ? size : -size), 0,
                                static_cast<int>(samples.size()) - 1);
    const engine::Vector2 slotPoint{samples[slot][0], samples[slot][1]};
    const engine::Vector2 centre = hit->transform()->position().xy();
    if (shot->IsInPlaceOnPath(centre, slotPoint)) {
        LevelSounds::PlayAt(AudioTag::BallInPath, PlayMode::Frame, hit->transform()->position());
        // From here on CheckComboAndCollision takes the shot's seam into account, so insertedBall
        // has to be set as well, since DoCombo matches on it. Thawing also comes before that test:
        // a neighbour with one step of frost left drops to 0 and can count towards the match.
        shot->ballState = WBall::BallState::INPATH;
        ThawMatchingNeighbours(shot);
        main->insertedBall = shot->type;
        shot->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        isBallCollided = false;
        main->CheckShouldResetStrikeBonus();
        return;
    }
    // Not there yet, so the shot is turned and aimed at the slot's present position.
    shot->RotateToPositionInPath(centre);
    shot->flyToPosition = {slotPoint.x, slotPoint.y, -3.0f};
}

void WChainOfChains::ThawMatchingNeighbours(WBall* ball) {
    WChain* chain = ball ? ball->Chain() : nullptr;
    if (!chain) return;
    auto node = chain->Find(ball);
    if (!node) return;
    // Each matching neighbour loses one step of frost, not all of it, so a ball frozen at 2 still
    // blocks a match after this shot.
    if (auto* prev = node->Previous(); prev && WBall::AreCompatibleTypes(prev->Value, ball) && prev->Value->frozen > 0)
        prev->Value->DecrementFrozen();
    if (auto* next = node->Next(); next && WBall::AreCompatibleTypes(next->Value, ball) && next->Value->frozen > 0)
        next->Value->DecrementFrozen();
}

}  // namespace tamrik
