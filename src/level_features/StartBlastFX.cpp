/*
 * Runs three timed routines side by side from the moment the component wakes: one reports a
 * destruction and calls the subclass hook, one plays the bang and shakes the camera, one destroys
 * the object. Animation events can start the same routines again, so a step may run more than
 * once.
 */
#include "level_features/StartBlastFX.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "level/LevelSounds.h"
#include "level/WRechainer.h"
#include "level/WTextureResources.h"
#include "level_features/WCameraShaker.h"

namespace tamrik {

void StartBlastFX::Awake() {
    StartRoutine(DelayDestrucion());
    StartRoutine(ShakeCamera());
    StartRoutine(DestroyMe());
    m_animator = GetComponent<engine::Animator>();
    if (engine::Animator* animator = m_animator.get()) {
        m_handlers[0] = animator->AddEventHandler("ExecuteDestruction", std::function<void()>([this] { ExecuteDestruction(); }));
        m_handlers[1] = animator->AddEventHandler("ExecuteShakeCamera", std::function<void()>([this] { ExecuteShakeCamera(); }));
        m_handlers[2] = animator->AddEventHandler("ExecuteDestroyMe", std::function<void()>([this] { ExecuteDestroyMe(); }));
    }
}

void StartBlastFX::OnDestroy() {
    // The handlers capture this component, so they are taken off the animator before it goes; with
    // no animator none were added and there is nothing to remove.
    if (engine::Animator* animator = m_animator.get())
        for (int id : m_handlers) animator->RemoveEventHandler(id);
}

void StartBlastFX::ExecuteDestruction() { StartRoutine(DelayDestrucion()); }
void StartBlastFX::ExecuteShakeCamera() { StartRoutine(ShakeCamera()); }
void StartBlastFX::ExecuteDestroyMe() { StartRoutine(DestroyMe()); }

engine::Routine StartBlastFX::ShakeCamera() {
    LevelSounds::Play(AudioTag::ColorBombExplode, PlayMode::Frame);
    // The sound comes before this wait, so the shake follows the bang by 0.1 s.
    co_yield engine::WaitSeconds(kShakeDelay);
    WCameraShaker::ShakeCamera(WTextureResources::Current().cameraShaker, 1);
}

engine::Routine StartBlastFX::DestroyMe() {
    co_yield engine::WaitSeconds(kLifetime);
    engine::Object::Destroy(gameObject());
}

engine::Routine StartBlastFX::DelayDestrucion() {
    co_yield engine::WaitSeconds(m_destructionDelay);
    // The rechainer is told first, then the subclass hook runs.
    WRechainer::SomethingDestroyed(0, 0, 0, engine::Vector3::zero());
    OnDestructionDue();
}

}  // namespace tamrik
