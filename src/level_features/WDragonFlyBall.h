// The dragonfly graphic under a dragonfly ball.
#pragma once

#include "engine/Component.h"

namespace tamrik {

class WDragonFlyBall : public engine::Component {
};

}  // namespace tamrik
