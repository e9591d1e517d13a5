/*
 * Runs a delayed recycle as a task that holds a reference to the copy, not a raw pointer.
 */
#include "core/pool/GenericObjectPoolExtensions.h"

#include "core/Task.h"

namespace tamrik {

namespace {
engine::Routine DelayedRecycle(engine::Ref<engine::GameObject> copy, float delay,
                               std::function<void(engine::GameObject*)> onRecycle) {
    // A negative delay counts as 0.
    co_yield engine::WaitSeconds(delay > 0.0f ? delay : 0.0f);
    if (!copy) co_return;
    if (onRecycle) onRecycle(copy.get());
    // Tested again because onRecycle may itself have destroyed the copy.
    if (copy) GenericObjectPool::Recycle(copy.get());
}
}  // namespace

void GenericObjectPoolExtensions::Recycle(GameObject* copy, float delay, std::function<void(GameObject*)> onRecycle) {
    Task(DelayedRecycle(engine::Ref<engine::GameObject>(copy), delay, std::move(onRecycle)), 0.0f);
}

}  // namespace tamrik
