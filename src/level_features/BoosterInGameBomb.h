// The bomb of in-level booster 1 on the shooter's ball. Armed, it stops the chains and locks
// the booster buttons; fired, it goes off where its ball touches a chain (its explosion
// animation calls DestroyBalls at the blast) and books the booster; when its look has gone
// (its renderer is seen by no camera) the game is given back. A bomb shot that leaves the
// screen is used up.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}

namespace tamrik {

class BoosterInGameBomb : public engine::Component {
public:
    static constexpr const char* kExplosionState = "BombExplosion_2";

    engine::Ref<engine::Animator> animator;

    // The level core's hit: plays the explosion state once (a bomb without its animation goes
    // off at once).
    void Play(const std::string& state);
    // The explosion has begun.
    bool IsExploding() const { return m_exploding; }
    // The blast: the balls within 2.5 of the shot go, the shot goes back to its pool, the
    // booster is booked and play goes on; then the camera shake and the bomb's sound.
    void DestroyBalls();
    // Booster buttons work again, the cancel button goes, the flow returns from the power-up
    // and the bomb goes.
    void DestroyMe();
    static bool CheckIsBallOnMap(const engine::GameObject* object);
    // Kept for the art's events; they do nothing.
    void SetCommonExplosion() {}

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnBecameVisible() override {}
    void OnBecameInvisible() override;
    void OnDestroy() override;

private:
    bool m_exploding = false;
    bool m_blasted = false;
    bool m_done = false;
    int m_handler = 0;
};

}  // namespace tamrik
