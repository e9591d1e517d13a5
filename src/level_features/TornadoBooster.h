// Marks a ball the tornado booster has caught: it leaves the path without effect or score.
#pragma once

#include "engine/Component.h"

namespace tamrik {

class TornadoBooster : public engine::Component {
};

}  // namespace tamrik
