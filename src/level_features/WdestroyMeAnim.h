// Operations an effect's animation calls at set moments: stop its animator, remove the
// effect (tutorial copies stay), and play a sound by name. On waking it binds them to the
// animator on its object as the events "TurnOffAnimator", "DestroyMeAnim" and
// "PlaySoundClip" (the event's text is the sound's name).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}

namespace tamrik {

class WdestroyMeAnim : public engine::Component {
public:
    // Set on effects shown by a tutorial, which stay until the tutorial removes them.
    bool tutorial = false;

    void TurnOffAnimator();
    void DestroyMeAnim();
    // Plays the boss's teleport-out sound when the name is an ending of "VaduvorTPout".
    void PlaySoundClip(const std::string& name);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Animator> m_animator;
    int m_handlers[3] = {0, 0, 0};
};

}  // namespace tamrik
