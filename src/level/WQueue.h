// First-in-first-out stock of pooled balls. Whenever a ball is taken while fewer than
// MinimumStock balls wait, enough new balls are made first to bring the stock back up, so the
// queue never runs dry.
#pragma once

#include <memory>

#include "engine/Ref.h"

namespace tamrik {

class WBall;

class WQueue {
public:
    struct QueueNode {
        engine::Ref<WBall> ball;
        std::unique_ptr<QueueNode> next;
    };

    static constexpr int MinimumStock = 50;

    // Makes MinimumStock balls, queued in creation order.
    explicit WQueue(bool waitingForEntering);
    ~WQueue();
    WQueue(const WQueue&) = delete;
    WQueue& operator=(const WQueue&) = delete;

    WBall* Dequeue();
    bool HasMinimumStock() const { return count >= MinimumStock; }
    // Makes balls until `wanted` wait.
    void InstantiateNewObjects(int wanted);
    // Queues the ball at the tail; a cleared queue ignores it.
    void Enqueue(WBall* ball);
    // Forgets every node; the balls stay where they are in the scene.
    void Clear();
    WBall* CreatePooledBall();

    int Count() const { return count; }
    bool waitingForEntering() const { return m_waitingForEntering; }

private:
    void Append(WBall* ball);

    std::unique_ptr<QueueNode> head;
    QueueNode* tail = nullptr;
    // Nodes of balls taken out, kept for the balls queued later: balls go back to the pool
    // and out again all through a level, and a ball queued takes a kept node, not a new one.
    std::unique_ptr<QueueNode> m_spare;
    int count = 0;
    bool m_waitingForEntering = true;
    bool m_cleared = false;
};

}  // namespace tamrik
