// The fire bomb riding on the shooter's ball after a combo of four or more. Its ball flies on
// through the chains and blows up every ball within three ball diameters at each contact; its
// idle look goes with the first blast.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"

namespace tamrik {

class VyxBallFireBomb : public engine::Component {
public:
    // How long a blast's effect stays, and the wait before the blast shakes the camera.
    static constexpr float kExplosionSeconds = 1.0f;
    static constexpr float kShakeDelay = 0.1f;

    engine::Ref<engine::GameObject> FireBombIdle;
    const engine::Template* FireBombExplodeFX = nullptr;

    // One blast around the flying shot ball: the balls within three ball diameters go (ice and
    // gum lose a layer), the combo ends and play goes on.
    void DestroyBalls();
    // The ball went back to a pool: the bomb leaves it, sends the flying shot ball back to the
    // shooter pool and goes.
    void DestroyME();
    engine::Routine ShakeCamera();
};

}  // namespace tamrik
