// The bomb booster riding on a shot ball (booster 1). When its explosion plays it goes off at
// the flying ball.
#pragma once

#include <string>

#include "engine/Component.h"

namespace tamrik {

class BoosterInGameBomb : public engine::Component {
public:
    // Plays the bomb's animation state; "BombExplosion_2" sets it off.
    void Play(const std::string& state);
    // The booster buttons work again, the cancel button goes, the flow returns from the
    // power-up and the bomb goes.
    void DestroyMe();
    std::string lastState;
};

}  // namespace tamrik
