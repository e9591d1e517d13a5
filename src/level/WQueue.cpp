/*
 * Keeps pooled balls in a singly linked list, taken at the head and added at the tail. Nodes
 * emptied by Dequeue move to a spare list, from which Append takes them before allocating. Each
 * node is owned by the link before it, while tail is a plain pointer that must follow every change
 * at the end.
 */
#include "level/WQueue.h"

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Template.h"
#include "level/WBall.h"
#include "level/WGameSettings.h"
#include "level/WMain.h"

namespace tamrik {

WQueue::WQueue(bool waitingForEntering) : m_waitingForEntering(waitingForEntering) {
    for (int i = 0; i < MinimumStock; ++i) Append(CreatePooledBall());
}

WQueue::~WQueue() { Clear(); }

WBall* WQueue::Dequeue() {
    // With 49 waiting, one ball is made before the head is taken.
    if (!HasMinimumStock()) InstantiateNewObjects(MinimumStock);
    // Skip nodes whose ball went with its scene.
    while (head) {
        std::unique_ptr<QueueNode> taken = std::move(head);
        head = std::move(taken->next);
        // The last node is about to become a spare, so a tail still pointing at it would make
        // Append link new balls there.
        if (!head) tail = nullptr;
        --count;
        WBall* ball = taken->ball.get();
        taken->ball = nullptr;
        taken->next = std::move(m_spare);
        m_spare = std::move(taken);
        if (ball) return ball;
    }
    return nullptr;
}

void WQueue::InstantiateNewObjects(int wanted) {
    while (count < wanted) {
        WBall* ball = CreatePooledBall();
        // A failed creation does not raise count, so without this return the loop would never end.
        if (!ball) return;
        Append(ball);
    }
}

void WQueue::Enqueue(WBall* ball) {
    if (m_cleared || !ball) return;
    Append(ball);
}

void WQueue::Clear() {
    // Unlink iteratively: a long queue must not recurse through its nodes.
    while (head) head = std::move(head->next);
    while (m_spare) m_spare = std::move(m_spare->next);
    tail = nullptr;
    count = 0;
    // From here on Enqueue ignores balls that come back late.
    m_cleared = true;
}

void WQueue::Append(WBall* ball) {
    if (!ball) return;
    std::unique_ptr<QueueNode> node;
    if (m_spare) {
        node = std::move(m_spare);
        // The move also leaves the node's next empty, as the new tail needs.
        m_spare = std::move(node->next);
    } else {
        node = std::make_unique<QueueNode>();
    }
    node->ball = ball;
    QueueNode* raw = node.get();
    if (tail) tail->next = std::move(node);
    else head = std::move(node);
    tail = raw;
    ++count;
}

WBall* WQueue::CreatePooledBall() {
    WMain* main = WMain::Instance();
    if (!main || !main->ballTemplate) {
        LogManager::Error(LogTags::Common, "No ball template to make pooled balls from");
        return nullptr;
    }
    engine::GameObject* obj = engine::Instantiate(*main->ballTemplate, WGameSettings::positionOfDeadBalls,
                                                  engine::Quaternion::identity(), main->BallsRoot);
    WBall* ball = obj->GetComponent<WBall>();
    if (!ball) {
        LogManager::Error(LogTags::Common, "The ball template {0} carries no ball", main->ballTemplate->name());
        engine::Object::Destroy(obj);
        return nullptr;
    }
    ball->myId = WBall::idCounter++;
    const auto& children = obj->transform()->children();
    for (size_t j = 0; j < children.size(); ++j)
        if (auto* r = children[j]->gameObject()->GetComponent<engine::Renderer>())
            r->setSortingOrder(static_cast<int>(j) + ball->myId * 10);
    ball->InPool = true;
    ball->ballState = m_waitingForEntering ? WBall::BallState::WAITINGFORENTERING : WBall::BallState::WAITINGFORSHOT;
    return ball;
}

}  // namespace tamrik
