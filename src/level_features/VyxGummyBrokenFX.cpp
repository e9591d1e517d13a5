/*
 * Start plays the sound where the object stands and leaves the removal to a routine that waits out
 * the animation's length.
 */
#include "level_features/VyxGummyBrokenFX.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonPlayer.h"
#include "level/LevelSounds.h"

namespace tamrik {

void VyxGummyBrokenFX::Start() {
    LevelSounds::PlayAt(AudioTag::GummyBallExplode, PlayMode::Frame, transform()->position());
    StartRoutine(DestroyAfterAnimation());
}

engine::Routine VyxGummyBrokenFX::DestroyAfterAnimation() {
    const engine::SkeletonPlayer* player = armature.get();
    // Without a player the wait is 0 seconds, so the object is still removed.
    const float length = player ? player->GetAnimationDuration(kAnimation) : 0.0f;
    co_yield engine::WaitSeconds(length);
    engine::Object::Destroy(gameObject());
}

}  // namespace tamrik
