// Grows the shot ball's trail to its full length over its first frames.
#pragma once

#include "engine/Component.h"

namespace tamrik {

class WballTrailScaler : public engine::Component {
public:
    float growFrames = 5.0f;
    float grownFrames = 0.0f;

    void OnEnable() override;
};

}  // namespace tamrik
