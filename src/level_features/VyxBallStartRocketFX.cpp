#include "level_features/VyxBallStartRocketFX.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "level/LevelSounds.h"
#include "level/WRechainer.h"
#include "level/WTextureResources.h"
#include "level_features/VyxBallStartRocket.h"
#include "level_features/WCameraShaker.h"

namespace tamrik {

void VyxBallStartRocketFX::Awake() {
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

void VyxBallStartRocketFX::OnDestroy() {
    if (engine::Animator* animator = m_animator.get())
        for (int id : m_handlers) animator->RemoveEventHandler(id);
}

void VyxBallStartRocketFX::ExecuteDestruction() { StartRoutine(DelayDestrucion()); }
void VyxBallStartRocketFX::ExecuteShakeCamera() { StartRoutine(ShakeCamera()); }
void VyxBallStartRocketFX::ExecuteDestroyMe() { StartRoutine(DestroyMe()); }

engine::Routine VyxBallStartRocketFX::ShakeCamera() {
    LevelSounds::Play(AudioTag::ColorBombExplode, PlayMode::Frame);
    co_yield engine::WaitSeconds(kShakeDelay);
    WCameraShaker::ShakeCamera(WTextureResources::Current().cameraShaker, 1);
}

engine::Routine VyxBallStartRocketFX::DestroyMe() {
    co_yield engine::WaitSeconds(kLifetime);
    engine::Object::Destroy(gameObject());
}

engine::Routine VyxBallStartRocketFX::DelayDestrucion() {
    co_yield engine::WaitSeconds(kDestructionDelay);
    WRechainer::SomethingDestroyed(0, 0, 0, engine::Vector3::zero());
    VyxBallStartRocket::ApplyActionToRandomBalls(transform()->position(), VyxBallStartRocket::kFlyers);
}

}  // namespace tamrik
