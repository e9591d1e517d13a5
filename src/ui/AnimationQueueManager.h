// The scene's queue of interface animations. Items play in the order they were queued; each
// item's priority says how it starts against the animations still running (stop the one of
// the same name, wait for it, skip when it runs, wait for all of them for at most 5 s...).
// Every item with a name runs as a named scene task that is tracked until it ends. Beside the
// main queue, callers may hand over queues of their own that are consumed alongside it.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Task.h"
#include "engine/Component.h"
#include "ui/AnimationItem.h"

namespace tamrik {

class AnimationQueueManager : public engine::Component {
public:
    using ItemQueue = std::deque<AnimationItem::Ptr>;
    using TaskMap = std::map<std::string, Task>;

    // How long a WaitAll item waits at most for the running animations.
    static constexpr float kWaitAllCapSeconds = 5.0f;

    void Queue(AnimationItem::Ptr item);
    // Queued when the last queued item ends (at once when nothing was queued yet).
    void QueueAfterLast(AnimationItem::Ptr item);
    // Consumes a queue the caller filled, beside the main queue.
    void StartConsumingNewQueue(std::shared_ptr<ItemQueue> queue);
    // Ends the consumers (at their next step) and empties the main queue; nothing restarts them.
    void StopConsumingQueue();
    // Named animations running now.
    int GetTasksCountInAction() const { return static_cast<int>(m_running->size()); }
    bool IsRunning(const std::string& name) const { return m_running->count(name) > 0; }
    size_t QueuedCount() const { return m_queue.size(); }
    bool consuming() const { return m_consuming; }
    void Init() {}

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine StartConsumingQueue();
    engine::Routine DeferredPump();
    engine::Routine StartConsumingNewQueueEnumerator(std::shared_ptr<ItemQueue> queue);
    // Takes the next item from the queue and looks at the one after it.
    std::pair<AnimationItem::Ptr, AnimationItem::Ptr> GetNextTwoAnimationItems(ItemQueue& queue, const char* where);

    // A named task over the item's routine, not started; at its end it leaves `map` (when the
    // entry still holds it) and raises the item's end.
    Task MakeTask(const AnimationItem::Ptr& item, const std::shared_ptr<TaskMap>& map, bool clearsFall);
    void PlayAndTrack(const AnimationItem::Ptr& item, const std::shared_ptr<TaskMap>& map, bool deferred);
    void PlayAfterSameName(const AnimationItem::Ptr& item, const std::shared_ptr<TaskMap>& map, bool deferred);
    void PlayIfNotRunning(const AnimationItem::Ptr& item, const std::shared_ptr<TaskMap>& map);
    void PlayTracked(const AnimationItem::Ptr& item, const std::shared_ptr<TaskMap>& map);
    bool PlayAtOnce(const AnimationItem::Ptr& item, const std::shared_ptr<TaskMap>& map);
    static bool StillWaitingForAll(const TaskMap& map, double start);
    void PlayUntracked(const AnimationItem::Ptr& item);
    void PlayAfterTeleportFall(const AnimationItem::Ptr& item);
    void StartDeferredOrNow(const AnimationItem::Ptr& item, Task task, bool deferred);

    ItemQueue m_queue;
    std::shared_ptr<TaskMap> m_running = std::make_shared<TaskMap>();
    std::map<std::string, AnimationItem::Ptr> m_pendingFalls;
    std::vector<std::shared_ptr<ItemQueue>> m_subQueues;
    std::deque<std::pair<AnimationItem::Ptr, Task>> m_deferred;
    AnimationItem::Ptr m_lastQueued;
    bool m_consuming = false;
};

}  // namespace tamrik
