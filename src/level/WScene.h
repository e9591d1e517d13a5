// The common base of the level scene's controllers.
#pragma once

#include "engine/Component.h"

namespace tamrik {

class WScene : public engine::Component {};

}  // namespace tamrik
