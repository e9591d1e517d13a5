/*
 * Lets animation events on this object switch an animator to the state they name.
 */
#include "level_features/WVaduvorTutorial.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

namespace tamrik {

void WVaduvorTutorial::Awake() {
    // The event source and the animator being played may differ: an assigned one is kept, and this
    // object's own is the fallback.
    if (!vaduvorCharacterAnimator) vaduvorCharacterAnimator = gameObject()->GetComponent<engine::Animator>();
    if (auto* own = gameObject()->GetComponent<engine::Animator>())
        own->AddEventHandler("PlayCustomAnimation",
                             [this](const engine::AnimationEvent& e) { PlayCustomAnimation(e.stringParameter); });
}

void WVaduvorTutorial::PlayCustomAnimation(const std::string& stateName) {
    if (vaduvorCharacterAnimator && !stateName.empty()) vaduvorCharacterAnimator->Play(stateName);
}

}  // namespace tamrik
