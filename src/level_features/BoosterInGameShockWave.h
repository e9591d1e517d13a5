// The shock wave of in-level booster 2, shown at the shooter's ball while the booster is armed.
// Armed, it stops the chains and locks the booster buttons; when the player shoots, no ball
// leaves: the wave goes off, and 0.8 s later it clears the wedge the shooter aims at and books
// the booster; two seconds after the shot the game is given back.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace tamrik {

class BoosterInGameShockWave : public engine::Component {
public:
    static constexpr float kThunderSeconds = 0.8f;
    static constexpr float kAfterBlastSeconds = 0.2f;
    static constexpr float kFadeSeconds = 1.0f;
    // The wedge's angle passed to the destroyer (a cone of about 33 degrees each side).
    static constexpr float kWedgeAngle = 10.0f;

    // The charged ball's look (hidden during the sequence) and the wave (shown when it fires).
    engine::Ref<engine::GameObject> ShockWaveBall;
    engine::Ref<engine::GameObject> FireWave;

    // The shooter's shot: the wave goes off.
    void SpitFire();
    void PlayThunderSound();
    // Clears the wedge toward the shooter's ball and books booster 2.
    void DestroyAngle();
    // Booster buttons work again, the shooter is free, the flow returns and the wave goes.
    void DestroyME();
    void SetOldExplosion() {}
    bool fired() const { return m_fired; }

    void OnEnable() override;

private:
    engine::Routine ShockWaveSequence();
    bool m_fired = false;
};

}  // namespace tamrik
