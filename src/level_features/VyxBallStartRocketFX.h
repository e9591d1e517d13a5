// The start rocket's explosion: 0.3 s after it appears the delayed destructions are due and
// three homing flyers leave it; it bangs and asks for a camera shake, and is gone after 2 s.
// Its animation may run each step again through the events "ExecuteDestruction",
// "ExecuteShakeCamera" and "ExecuteDestroyMe".
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}

namespace tamrik {

class VyxBallStartRocketFX : public engine::Component {
public:
    static constexpr float kDestructionDelay = 0.3f;
    static constexpr float kShakeDelay = 0.1f;
    static constexpr float kLifetime = 2.0f;

    void ExecuteDestruction();
    void ExecuteShakeCamera();
    void ExecuteDestroyMe();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine DelayDestrucion();
    engine::Routine ShakeCamera();
    engine::Routine DestroyMe();
    engine::Ref<engine::Animator> m_animator;
    int m_handlers[3] = {0, 0, 0};
};

}  // namespace tamrik
