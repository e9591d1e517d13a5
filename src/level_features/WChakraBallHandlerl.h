// The chakra fire ball's handler riding on a shot ball.
#pragma once

#include "engine/Component.h"

namespace tamrik {

class WChakraBallHandlerl : public engine::Component {
public:
    // Once per handler: the flow returns from the power-up; unless silent, the explosion and
    // its sound.
    void DoChakraExplosion(bool silent);
    bool exploded = false;
};

}  // namespace tamrik
