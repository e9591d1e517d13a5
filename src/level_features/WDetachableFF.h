// A homing flyer sent by a gem or lava ball dropping into the hole (and by fireworks and start
// rockets). Once a frame it flies straight toward its target ball, at most 0.15 world units
// times its own speed multiplier; on arrival it destroys a plain ball, takes a level of ice off
// an iced one or the gum off a gummy one. A flyer whose target was pooled on the way removes
// itself without effect.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "level_features/WDetachableBall.h"

namespace engine {
class ParticleSystem;
}

namespace tamrik {

class WBall;

class WDetachableFF : public engine::Component {
public:
    static constexpr float kStep = 0.15f;
    static constexpr float kArrivalDistance = 0.42f;
    // How long a flyer that destroyed its target stays for its trail to fade.
    static constexpr float kFadeSeconds = 1.5f;

    engine::Ref<WBall> FlyToBall;
    WDetachableBall::ApplyableAction applyableAction = WDetachableBall::ApplyableAction::GemDestroy;
    // The range the speed multiplier is drawn from when the flyer starts.
    engine::Vector2 speedrange{1.0f, 1.0f};
    float speedMulitpiler = 1.0f;
    // The flyer's head, hidden on arrival, and its trail, stopped on arrival.
    engine::Ref<engine::GameObject> gemBallTip;
    engine::Ref<engine::ParticleSystem> gemBallTRailParticles;
    engine::RoutineHandle flyRoutine;
    bool arrived = false;

    void Start() override;

private:
    engine::Routine FlyToTarget();
    void Arrive(WBall* target);
};

}  // namespace tamrik
