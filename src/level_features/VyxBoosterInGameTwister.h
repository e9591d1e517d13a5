// The twister of in-level booster 3 on the shooter's ball. Armed, it locks the booster buttons
// and stops the chains; when the player shoots, no ball leaves: a tornado rises at the shooter
// and carries every second ball of the level off, the booster is booked, and 3.5 s later the
// game is given back.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Template.h"

namespace tamrik {

class VyxBoosterInGameTwister : public engine::Component {
public:
    static constexpr float kReleaseSeconds = 3.5f;
    // Depth of the tornado at the shooter.
    static constexpr float kTornadoDepth = -5.0f;

    // The tornado (an object carrying a TornadoEffect).
    const engine::Template* tornadoEffect = nullptr;

    // The shooter's shot: the tornado takes its balls.
    void RollUpBalls();
    bool rolled() const { return m_rolled; }

    void OnEnable() override;

private:
    engine::Routine DestroyAfterDelay();
    bool m_rolled = false;
};

}  // namespace tamrik
