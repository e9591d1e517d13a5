// The mega fire bomb riding on a shot ball: it blows up the balls around the shot.
#pragma once

#include "engine/Component.h"

namespace tamrik {

class VyxBallFireBomb : public engine::Component {
public:
    // Destroys the balls within three ball diameters of the shot ball; the combo ends and the
    // game goes on.
    void DestroyBalls();
    // Leaves its ball, sends the flying shot ball back to the shooter pool and goes.
    void DestroyME();
};

}  // namespace tamrik
