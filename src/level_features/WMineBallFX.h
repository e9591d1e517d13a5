// The explosion of a mine or a firework: its sound at once, a camera shake 0.12 s later, and
// it removes itself when its armature's animation ("newAnimation") has played. The animation
// can call DelayDestrucion (event of that name): the delayed destructions are due `delay`
// seconds later.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SkeletonPlayer;
}

namespace tamrik {

class WMineBallFX : public engine::Component {
public:
    static constexpr const char* kAnimation = "newAnimation";
    static constexpr const char* kDelayEvent = "DelayDestrucion";
    static constexpr float kShakeDelay = 0.12f;

    engine::Ref<engine::SkeletonPlayer> armature;
    float delay = 0.2f;

    void Start() override;
    void OnDestroy() override;
    engine::Routine DelayDestrucion();

private:
    engine::Routine ShakeLater();
    engine::Routine DestroyAfterAnimation();
    uint64_t m_eventHandler = 0;
};

}  // namespace tamrik
