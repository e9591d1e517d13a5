// A star marker on the level's score bar. When the score reaches its star, the lit star pops
// out of nothing (fades in while it swells to three times its size, then settles back) with
// its sound, and its sparkle plays as the star settles.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace tamrik {

class VyxScoreBarStar : public engine::Component {
public:
    // The lit star (an object with an image) and its sparkle (may be missing).
    engine::Ref<engine::GameObject> WinStar;
    engine::Ref<engine::ParticleSystem> Particle;

    static constexpr float kStartScale = 0.25f;
    static constexpr float kFadeSeconds = 0.045f;
    static constexpr float kSwellScale = 3.0f;
    static constexpr float kSwellSeconds = 0.18f;
    static constexpr float kSettleSeconds = 0.18f;
    static constexpr float kSparkleAt = 0.225f;

    // Lights the star: index 0, 1, 2 play the first, second, third star sound; any other
    // index lights it without a sound.
    void PlayWinAnimation(int starIndex);
    // Unlit again, its sparkle stopped.
    void ResetStar();

    void Start() override;

private:
    engine::Sequence::Ptr m_sequence;
};

}  // namespace tamrik
