// The holder of the transition's hint picture and its texts, shown, hidden and faded as a whole.
#pragma once

#include "core/motion/Ease.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace tamrik {

class HintController : public engine::Component {
public:
    engine::Ref<engine::GameObject> HolderGO;

    void Activate(bool on);
    bool IsActive() const;
    // Starts a fade of every sprite and text under the controller; does not wait for it.
    void FadeTo(float from, float to, float duration, Easer easer);
};

}  // namespace tamrik
