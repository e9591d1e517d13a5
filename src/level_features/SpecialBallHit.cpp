/*
 * The touched ball and the shot are handled independently, so either may be missing and the other
 * is still dealt with.
 */
#include "level_features/SpecialBallHit.h"

#include "engine/GameObject.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WMain.h"
#include "level/WRechainer.h"

namespace tamrik {

void SpecialBallHit::Burst(WBall* shot, const WChain::NodePtr& hitNode) {
    if (hitNode && hitNode->Value) {
        WBall* hit = hitNode->Value;
        hit->IsForDestroying = true;
        WRechainer::SomethingDestroyed(0, 1, 0, hit->transform()->position());
    }
    if (shot) {
        if (WBallPool* pool = WBallPool::InstanceShooter()) pool->Add(shot);
        // The level's flying ball is cleared only if it is this shot; another ball in flight
        // stays.
        if (WMain* main = WMain::Instance())
            if (main->shooterFlyingBall.get() == shot) main->shooterFlyingBall = nullptr;
    }
}

}  // namespace tamrik
