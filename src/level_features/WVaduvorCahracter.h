// The boss character: its hit particles, its skeleton and the boss controller above it. The
// character's animation events land here: the teleport's arrival (TPin), the win popup at the
// end of its defeat (ShowWinPopup) and its particles. The tutorial's copy of the character
// plays the same animations without touching the level.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class ParticleSystem;
class SkeletonPlayer;
}  // namespace engine

namespace tamrik {

class WVaduvor;

class WVaduvorCahracter : public engine::Component {
public:
    std::vector<engine::ParticleSystem*> vaduvorHitParticles;
    // The copy shown in the boss tutorial.
    bool tutorial = false;
    engine::SkeletonPlayer* BossCahracterAnimation = nullptr;
    WVaduvor* boss = nullptr;

    void TPin();
    void ShowWinPopup();
    void EmmitHitParticles(int index);

    void Awake() override;
};

}  // namespace tamrik
