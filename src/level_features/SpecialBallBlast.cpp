/*
 * A blast starts either from a touched ball, through HitBlast, or from a shot landing at a seam,
 * through SeamBlast. Both walk the chain ball by ball, hand balls of the kind to the caller's
 * setOff and report to WRechainer. They share the level's flying ball, which BurstShotBall clears,
 * so steps that read it must run earlier.
 */
#include "level_features/SpecialBallBlast.h"

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WGap.h"
#include "level/WMain.h"
#include "level/WRechainer.h"
#include "level/WShooter.h"
#include "level/WTextureResources.h"

namespace tamrik {

namespace {
WBall* FlyingBall() {
    WMain* main = WMain::Instance();
    return main ? main->shooterFlyingBall.get() : nullptr;
}
WBall* ShooterBall() {
    WShooter* shooter = WShooter::instance();
    return shooter ? shooter->currentBallToShoot.get() : nullptr;
}
}  // namespace

void SpecialBallBlast::GapStep() {
    WGap::PopupateGaps();
    WBall* flying = FlyingBall();
    WBall* waiting = ShooterBall();
    if (flying && waiting) WGap::CheckGapNew(flying->transform()->position(), waiting->transform()->position());
}

int SpecialBallBlast::BurstShotBall(WBall* shot) {
    if (!shot || WBall::IsSpecial(shot)) return 0;
    // The explosion comes first because it reads the shot's position and type, which must still be
    // those of the shot.
    if (WTextureResources* res = WTextureResources::instance())
        res->InstantiateExplosion(shot->transform()->position(), shot->type);
    if (WBallPool* pool = WBallPool::InstanceShooter()) pool->Add(shot);
    if (WMain* main = WMain::Instance()) main->shooterFlyingBall = nullptr;
    return 1;
}

bool SpecialBallBlast::ShotAndShooterBall() { return FlyingBall() && ShooterBall(); }

void SpecialBallBlast::StrikeAtCollidedBall() {
    WMain* main = WMain::Instance();
    if (!main || !main->collidedBallsNode || !main->collidedBallsNode->Value) return;
    main->IncrementStrikeBonus(main->collidedBallsNode->Value->transform()->position());
}

void SpecialBallBlast::HitBlast(WBall* shot, const WChain::NodePtr& hitNode, WBallType kind,
                                const std::function<void(WBall*)>& setOff, int bonusBalls) {
    // This must precede the burst, which clears the flying ball that the gap bonus measures from.
    GapStep();
    int count = BurstShotBall(shot);
    // A missing node ends the blast here, but the shot has already burst.
    if (!hitNode || !hitNode->Value) return;
    hitNode->Value->IsForDestroying = true;
    engine::Vector3 sum = engine::Vector3::zero();
    // The touched ball is in neither run, so count holds only the shot and its neighbours. A plain
    // shot, two balls taken on one side and one on the other give 1 + 2 + 1 = 4, to which
    // bonusBalls is added.
    for (bool backwards : {true, false}) {
        const Run run = BlastAlongChain(hitNode.get(), backwards, kind, setOff);
        count += run.count;
        sum += run.positionSum;
    }
    WRechainer::SomethingDestroyed(0, count + bonusBalls, 0, sum);
}

SpecialBallBlast::Run SpecialBallBlast::BlastAlongChain(WChain::Node* from, bool backwards, WBallType kind,
                                                        const std::function<void(WBall*)>& setOff) {
    Run run;
    if (!from) return run;
    // The next step is read from n after its ball has been hit and set off, so setOff must leave
    // the node linked in its chain.
    for (WChain::Node* n = backwards ? from->Previous() : from->Next(); n; n = backwards ? n->Previous() : n->Next()) {
        WBall* ball = n->Value;
        if (!ball || !WBall::IsDestroyable(ball)) break;
        // A ball that returns false is not counted, yet its type still decides below whether the
        // run goes on.
        if (ball->Match3DestroyBall(true, kBlastDelay)) {
            run.count += 1;
            run.positionSum += ball->transform()->position();
        }
        if (ball->type != kind) break;
        if (setOff) setOff(ball);
    }
    return run;
}

void SpecialBallBlast::SeamRun(WChain::Node* first, bool backwards, WBallType kind,
                               const std::function<void(WBall*)>& setOff) {
    for (WChain::Node* n = first; n; n = backwards ? n->Previous() : n->Next()) {
        WBall* ball = n->Value;
        if (!ball || !WBall::IsDestroyable(ball)) break;
        // Marking comes before setOff, so a ball of the kind is already marked when the callback
        // sees it.
        if (ball->type == kind) ball->IsForDestroying = true;
        else if (!ball->IsForDestroying) ball->Match3DestroyBall(true, kBlastDelay);
        if (ball->type != kind) break;
        if (setOff) setOff(ball);
    }
}

void SpecialBallBlast::DestroySeamBall(WBall* ball) {
    if (ball && WBall::IsDestroyable(ball)) ball->DestroyAfterTime(kBlastDelay);
}

// The kind's ball is sought one place in from the seam: second in the next chain, or last but one
// in this chain. If the next chain is red, kind, kind, blue, the red ball goes after the delay,
// both balls of the kind are marked and set off, and blue takes the delayed destruction and ends
// the run.
bool SpecialBallBlast::SeamBlast(WChainOfChains::ChainNode* node, bool addingAfter, WBallType kind,
                                 const std::function<void(WBall*)>& setOff, bool gapStep) {
    WChain* chain = node->Value.get();
    WChain* next = node->Next() ? node->Next()->Value.get() : nullptr;
    if (addingAfter) {
        LogManager::Debug(LogTags::Common, "adding after");
        // The count test guards the step to the second ball, which a shorter chain does not have.
        if (!next || next->Count() < 2 || next->First()->Next()->Value->type != kind) return false;
        LogManager::Debug(LogTags::Common, "condition true");
        DestroySeamBall(next->First()->Value);
        SeamRun(next->First()->Next(), false, kind, setOff);
    } else {
        LogManager::Debug(LogTags::Common, "adding before");
        if (chain->Count() < 2 || chain->Last()->Previous()->Value->type != kind) return false;
        LogManager::Debug(LogTags::Common, "condition true");
        DestroySeamBall(chain->Last()->Value);
        SeamRun(chain->Last()->Previous(), true, kind, setOff);
    }
    // The balls have already been blasted here, so false does not mean that nothing happened.
    if (!ShotAndShooterBall()) return false;
    if (gapStep) GapStep();
    // SeamRun keeps no count, so the report carries zeros.
    WRechainer::SomethingDestroyed(0, 0, 0, engine::Vector3::zero());
    StrikeAtCollidedBall();
    return true;
}

}  // namespace tamrik
