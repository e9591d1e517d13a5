/*
 * Takes queued items one at a time, serves their wait, then plays or skips each as its priority
 * asks. StartConsumingQueue does this for m_queue; each queue handed over gets its own
 * StartConsumingNewQueueEnumerator with its own task map. MakeTask ties a task's end to the item's
 * end event and to its removal from the map, against which later items of the same name are
 * tested. m_pendingFalls holds falls by name, and while it has entries DeferredPump holds back the
 * tasks in m_deferred.
 */
#include "ui/AnimationQueueManager.h"

#include "core/LogManager.h"
#include "engine/Ref.h"
#include "engine/Time.h"

namespace tamrik {

namespace {
engine::Routine Nothing() { co_return; }

// Guards an item against its manager's death inside scene-task callbacks.
using Self = engine::Ref<AnimationQueueManager>;
}  // namespace

void AnimationQueueManager::Awake() {
    m_queue.clear();
    // The consumer has to come first: it sets m_consuming, and DeferredPump ends for good if it
    // finds the flag false at its first test.
    StartRoutine(StartConsumingQueue());
    StartRoutine(DeferredPump());
}

void AnimationQueueManager::OnDestroy() {
    m_consuming = false;
}

void AnimationQueueManager::Queue(AnimationItem::Ptr item) {
    if (!item) return;
    m_lastQueued = item;
    m_queue.push_back(std::move(item));
}

void AnimationQueueManager::QueueAfterLast(AnimationItem::Ptr item) {
    if (!item) return;
    if (!m_lastQueued) {
        Queue(std::move(item));
        return;
    }
    Self self = this;
    // m_lastQueued stays as it is, so several calls in a row hang on the same item and their items
    // are all pushed when that one ends. The reference is tested because the event can outlive
    // this component.
    m_lastQueued->OnAnimationEnded.Add([self, item] {
        if (self) self->m_queue.push_back(item);
    });
}

void AnimationQueueManager::StartConsumingNewQueue(std::shared_ptr<ItemQueue> queue) {
    if (queue) StartRoutine(StartConsumingNewQueueEnumerator(std::move(queue)));
}

void AnimationQueueManager::StopConsumingQueue() {
    // Tasks already started are not stopped, and m_running, m_deferred and the handed-over queues
    // are left as they are.
    m_consuming = false;
    m_queue.clear();
}

std::pair<AnimationItem::Ptr, AnimationItem::Ptr> AnimationQueueManager::GetNextTwoAnimationItems(ItemQueue& queue,
                                                                                                  const char* where) {
    if (queue.empty()) {
        LogManager::Error(LogTags::ANIMATION, "AnimationQueueManager > {0} > Queue was empty? {1}", where,
                          "no item to take");
        return {nullptr, nullptr};
    }
    AnimationItem::Ptr current = std::move(queue.front());
    queue.pop_front();
    // The next item is only looked at and stays in the queue; it is null when the current item was
    // the last.
    AnimationItem::Ptr next = queue.empty() ? nullptr : queue.front();
    return {current, next};
}

Task AnimationQueueManager::MakeTask(const AnimationItem::Ptr& item, const std::shared_ptr<TaskMap>& map,
                                     bool clearsFall) {
    engine::Routine routine = item->Play();
    // An item without a routine gets one that ends at once, so it still passes through the
    // finished callback and raises its end event.
    if (!routine.valid()) routine = Nothing();
    Task task(std::move(routine), false, item->Name, LifeTime::Scene, 0.0f);
    Self self = this;
    std::weak_ptr<TaskMap> weakMap = map;
    const std::string name = item->Name;
    task.AddFinished([self, weakMap, item, name, clearsFall](bool, Task& finished) {
        if (auto m = weakMap.lock()) {
            auto it = m->find(name);
            // A later item of the same name may have taken over the entry by now. Erasing by name
            // alone would drop that newer task from the map while it still runs or waits.
            if (it != m->end() && it->second.SameTask(finished)) m->erase(it);
        }
        if (clearsFall && self) self->m_pendingFalls.erase(name);
        // Raised after the entry is gone, so handlers no longer find this task in the map.
        item->TriggerAnimationEndedEvents();
    });
    return task;
}

void AnimationQueueManager::StartDeferredOrNow(const AnimationItem::Ptr& item, Task task, bool deferred) {
    if (deferred) {
        m_deferred.emplace_back(item, std::move(task));
        return;
    }
    task.Start();
    item->TriggerAnimationStartEvents();
}

void AnimationQueueManager::PlayAndTrack(const AnimationItem::Ptr& item, const std::shared_ptr<TaskMap>& map,
                                         bool deferred) {
    if (auto it = map->find(item->Name); it != map->end()) {
        // The handle is copied out before the erase, which destroys the map's own. The entry goes
        // before Stop, so whatever the stop sets off does not find the old task under this name.
        Task old = it->second;
        map->erase(it);
        m_pendingFalls.erase(item->Name);
        old.Stop();
    }
    Task task = MakeTask(item, map, true);
    // Entered before the start, so that a task which ended within Start would still find its entry
    // to remove.
    map->insert_or_assign(item->Name, task);
    StartDeferredOrNow(item, task, deferred);
}

void AnimationQueueManager::PlayAfterSameName(const AnimationItem::Ptr& item, const std::shared_ptr<TaskMap>& map,
                                              bool deferred) {
    auto it = map->find(item->Name);
    if (it == map->end()) {
        PlayAndTrack(item, map, deferred);
        return;
    }
    Task running = it->second;
    Task task = MakeTask(item, map, false);
    // The waiting task takes over the entry at once, so a third item of the name chains behind the
    // second. With A1 running, A2 hangs on A1's end and A3 on A2's; when A1 ends, SameTask fails
    // for it and the later entry stays.
    map->insert_or_assign(item->Name, task);
    m_pendingFalls.erase(item->Name);
    Self self = this;
    running.AddFinished([self, item, task, deferred](bool, Task&) {
        if (self) self->StartDeferredOrNow(item, task, deferred);
    });
}

void AnimationQueueManager::PlayIfNotRunning(const AnimationItem::Ptr& item, const std::shared_ptr<TaskMap>& map) {
    // An item waiting for its turn also has an entry and counts here. A skipped item raises
    // neither its start nor its end event.
    if (map->count(item->Name)) return;
    PlayTracked(item, map);
}

void AnimationQueueManager::PlayTracked(const AnimationItem::Ptr& item, const std::shared_ptr<TaskMap>& map) {
    Task task = MakeTask(item, map, false);
    // An older task of this name, still there when a wait ran into its cap, is not stopped; it
    // only loses its entry.
    map->insert_or_assign(item->Name, task);
    task.Start();
    item->TriggerAnimationStartEvents();
}

void AnimationQueueManager::PlayUntracked(const AnimationItem::Ptr& item) {
    // Blocking items without a name come through here: the consumer has already served their wait,
    // so both events are raised at once.
    if (!item->HasRoutine()) {
        item->TriggerAnimationStartEvents();
        item->TriggerAnimationEndedEvents();
        return;
    }
    Task task(item->Play(), false, LifeTime::Scene, 0.0f);
    task.AddFinished([item](bool, Task&) { item->TriggerAnimationEndedEvents(); });
    task.Start();
    item->TriggerAnimationStartEvents();
}

void AnimationQueueManager::PlayAfterTeleportFall(const AnimationItem::Ptr& item) {
    auto running = m_running->find(item->Name);
    auto pending = m_pendingFalls.find(item->Name);
    if (running != m_running->end() && pending != m_pendingFalls.end()) {
        // Another fall follows this one directly, so the fall under way is told not to bounce
        // before the new one starts at its end.
        if (pending->second->Controller) pending->second->Controller->ShouldBounce = false;
        Task old = running->second;
        Task task = MakeTask(item, m_running, true);
        m_running->insert_or_assign(item->Name, task);
        old.AddFinished([item, task](bool, Task&) {
            Task t = task;
            t.Start();
            item->TriggerAnimationStartEvents();
        });
    } else {
        PlayAndTrack(item, m_running, false);
    }
    // Set last, because PlayAndTrack erases the name's pending entry when it stops an older task.
    m_pendingFalls[item->Name] = item;
}

// Both pumps play these the same way, at once: an unnamed item untracked, a waiting item after
// the one of its name, an ignorable one unless one of its name runs. False for the others.
bool AnimationQueueManager::PlayAtOnce(const AnimationItem::Ptr& item, const std::shared_ptr<TaskMap>& map) {
    if (item->Name.empty()) {
        PlayUntracked(item);
        return true;
    }
    switch (item->Priority) {
    case AnimationItemPriority::Wait: PlayAfterSameName(item, map, false); return true;
    case AnimationItemPriority::Ignore: PlayIfNotRunning(item, map); return true;
    default: return false;
    }
}

// An item that waits for all waits while any of the map's runs, for at most the cap.
bool AnimationQueueManager::StillWaitingForAll(const TaskMap& map, double start) {
    return !map.empty() && engine::Time::timeAsDouble() - start < kWaitAllCapSeconds;
}

engine::Routine AnimationQueueManager::StartConsumingQueue() {
    // A second consumer on the same queue would take items out of turn.
    if (m_consuming) co_return;
    m_consuming = true;
    while (m_consuming) {
        if (m_queue.empty()) {
            co_yield engine::WaitNextFrame();
            continue;
        }
        auto [current, next] = GetNextTwoAnimationItems(m_queue, "GetNextTwoAnimationItems");
        if (!current) continue;
        // TrainBlocking waits even where ShouldWait says no, for instance as the last item. The
        // following item is the one seen when this one was taken; items queued during the wait do
        // not change the decision.
        if ((current->ShouldWait(next.get()) || current->Type == AnimationItemType::TrainBlocking) &&
            current->WaitDuration > 0.001f)
            co_yield engine::WaitSeconds(current->WaitDuration);
        if (PlayAtOnce(current, m_running)) continue;
        switch (current->Priority) {
        case AnimationItemPriority::WaitAll: {
            const double start = engine::Time::timeAsDouble();
            while (StillWaitingForAll(*m_running, start)) co_yield engine::WaitNextFrame();
            PlayTracked(current, m_running);
            break;
        }
        case AnimationItemPriority::Dynamic:
            co_yield engine::WaitNextFrame();
            current->TriggerAnimationStartEvents();
            while (!m_subQueues.empty() && !m_subQueues.front()->empty()) co_yield engine::WaitNextFrame();
            // The watched queue being empty means its last item has been taken, not that its
            // animations have ended.
            current->TriggerAnimationEndedEvents();
            break;
        case AnimationItemPriority::WaitTeleportFallDown:
            PlayAfterTeleportFall(current);
            break;
        case AnimationItemPriority::WaitAllTeleportFallDown: {
            const double start = engine::Time::timeAsDouble();
            while (!m_pendingFalls.empty() && engine::Time::timeAsDouble() - start < kWaitAllCapSeconds)
                co_yield engine::WaitNextFrame();
            // Falls that outlast the cap are forgotten here; otherwise they would go on holding
            // back DeferredPump.
            if (!m_pendingFalls.empty()) m_pendingFalls.clear();
            PlayTracked(current, m_running);
            break;
        }
        case AnimationItemPriority::OnFallsComplete:
            // Deferred: once its turn by name comes, the task goes to m_deferred and starts when
            // no fall is pending.
            PlayAfterSameName(current, m_running, true);
            break;
        case AnimationItemPriority::Stop:
        default:
            PlayAndTrack(current, m_running, false);
            break;
        }
    }
}

engine::Routine AnimationQueueManager::DeferredPump() {
    while (m_consuming) {
        // Both conditions are tested again after each start, since a start handler may change
        // either. The entry is popped before the task starts for the same reason.
        while (!m_deferred.empty() && m_pendingFalls.empty()) {
            auto [item, task] = std::move(m_deferred.front());
            m_deferred.pop_front();
            task.Start();
            item->TriggerAnimationStartEvents();
        }
        co_yield engine::WaitNextFrame();
    }
}

engine::Routine AnimationQueueManager::StartConsumingNewQueueEnumerator(std::shared_ptr<ItemQueue> queue) {
    m_subQueues.push_back(queue);
    // Names are matched within this queue only, so an item here neither stops nor waits for one of
    // the same name in m_running, and GetTasksCountInAction does not count it.
    auto map = std::make_shared<TaskMap>();
    while (!queue->empty()) {
        auto [current, next] = GetNextTwoAnimationItems(*queue, "StartConsumingNewQueueEnumerator");
        // The caller fills this queue directly, so it may hold a null item; that ends its
        // consumption and leaves the rest unplayed.
        if (!current) break;
        if (current->ShouldWait(next.get()) && current->WaitDuration > 0.001f)
            co_yield engine::WaitSeconds(current->WaitDuration);
        if (PlayAtOnce(current, map)) continue;
        switch (current->Priority) {
        case AnimationItemPriority::WaitAll: {
            const double start = engine::Time::timeAsDouble();
            while (StillWaitingForAll(*map, start)) co_yield engine::WaitNextFrame();
            PlayTracked(current, map);
            break;
        }
        case AnimationItemPriority::Dynamic: {
            co_yield engine::WaitNextFrame();
            current->TriggerAnimationStartEvents();
            // Copied because other consumers add to and erase from m_subQueues while this one is
            // suspended, which would invalidate the loop's iterators.
            const std::vector<std::shared_ptr<ItemQueue>> queues = m_subQueues;
            for (const auto& q : queues)
                while (!q->empty()) co_yield engine::WaitNextFrame();
            current->TriggerAnimationEndedEvents();
            break;
        }
        // The teleport-fall priorities and OnFallsComplete get no special treatment here; they
        // replace a running item of the same name as Stop does.
        default:
            PlayAndTrack(current, map, false);
            break;
        }
    }
    // Needed for the main queue's Dynamic items, which watch the front entry: with this one gone,
    // the next queue moves up.
    std::erase(m_subQueues, queue);
}

}  // namespace tamrik
