// The explosion a start bomb or start rocket leaves where it went off: after its own delay the
// delayed destructions are due; it bangs and asks for a camera shake, and is gone after 2 s.
// Its animation may run each step again through the events "ExecuteDestruction",
// "ExecuteShakeCamera" and "ExecuteDestroyMe".
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}

namespace tamrik {

class StartBlastFX : public engine::Component {
public:
    static constexpr float kShakeDelay = 0.1f;
    static constexpr float kLifetime = 2.0f;

    void ExecuteDestruction();
    void ExecuteShakeCamera();
    void ExecuteDestroyMe();

    void Awake() override;
    void OnDestroy() override;

protected:
    explicit StartBlastFX(float destructionDelay) : m_destructionDelay(destructionDelay) {}
    // What the explosion does besides making the delayed destructions due.
    virtual void OnDestructionDue() {}

private:
    engine::Routine DelayDestrucion();
    engine::Routine ShakeCamera();
    engine::Routine DestroyMe();
    float m_destructionDelay;
    engine::Ref<engine::Animator> m_animator;
    int m_handlers[3] = {0, 0, 0};
};

}  // namespace tamrik
