// The boss tutorial's animated character: its animation events name the state to play next.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Animator;
}

namespace tamrik {

class WVaduvorTutorial : public engine::Component {
public:
    engine::Animator* vaduvorCharacterAnimator = nullptr;

    void PlayCustomAnimation(const std::string& stateName);

    void Awake() override;
};

}  // namespace tamrik
