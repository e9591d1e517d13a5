// Runs a routine as a scene task: its first step comes one frame after the call, then one
// step per wait it asks for, and it ends silently when the scene is left. The host is a
// plain object of the current scene, made on first use.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace tamrik {

class SceneTaskRunner : public engine::Component {
public:
    static void Run(engine::Routine routine);

private:
    static engine::Routine Deferred(engine::Routine routine);
    static engine::Ref<SceneTaskRunner> s_host;
};

}  // namespace tamrik
