// Destroys its object `time` seconds of game time after it was last enabled (the object is not
// returned to a pool).
#pragma once

#include "engine/Component.h"

namespace tamrik {

class VyxAutoKill : public engine::Component {
public:
    float time = 2.0f;
    float elapsed = 0.0f;

    void OnEnable() override { elapsed = 0.0f; }
    void Update() override;
};

}  // namespace tamrik
