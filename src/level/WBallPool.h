// The two pools every ball of a level comes from and goes back to: path balls and shooter
// balls. Idle balls wait at the dead-ball position with their children hidden.
#pragma once

#include <memory>

#include "level/WQueue.h"
#include "engine/StaticState.h"

namespace tamrik {

class WBall;

class WBallPool {
public:
    explicit WBallPool(bool waitingForEntering) : queue(std::make_unique<WQueue>(waitingForEntering)) {}

    // The path pool and the shooter pool, each made on first use.
    static WBallPool* InstancePath();
    static void InstancePath(std::unique_ptr<WBallPool> pool);
    static WBallPool* InstanceShooter();
    static void InstanceShooter(std::unique_ptr<WBallPool> pool);
    // Empties both queues and drops both pools; the next use makes new ones.
    static void DropPools();

    // A ball out of the pool, its destroy, ice, gum and swap flags cleared and its children shown.
    WBall* Remove();
    // Back into the pool: booster and special pieces removed, children hidden, parked.
    void Add(WBall* ball);
    // Makes balls until the queue holds `count`.
    void InstantiateNewDeadBalls(int count);
    void Clear();

    std::unique_ptr<WQueue> queue;
};

TAMRIK_RESET_WITH(WBallPool, WBallPool::DropPools);

}  // namespace tamrik
