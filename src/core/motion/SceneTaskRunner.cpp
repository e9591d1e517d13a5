/*
 * Starts routines on one shared host object, each wrapped in a routine that waits a frame first.
 */
#include "core/motion/SceneTaskRunner.h"

#include "engine/GameObject.h"

namespace tamrik {

engine::Ref<SceneTaskRunner> SceneTaskRunner::s_host;

void SceneTaskRunner::Run(engine::Routine routine) {
    // A host that is destroyed or inactive is replaced by a new one.
    if (!s_host || !s_host->gameObject()->activeInHierarchy()) {
        s_host = engine::GameObject::Create("SceneTaskRunner")->AddComponent<SceneTaskRunner>();
    }
    s_host->StartRoutine(Deferred(std::move(routine)));
}

engine::Routine SceneTaskRunner::Deferred(engine::Routine routine) {
    co_yield engine::WaitNextFrame();
    co_yield std::move(routine);
}

}  // namespace tamrik
