// A burst of flickering light: every frame three of its ten light sprites, picked at random,
// show and the rest hide; it faces the way the shooter faces and is gone after 0.4 seconds.
#pragma once

#include <memory>
#include <vector>

#include "core/Random.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace tamrik {

class WLightSpecialEffect : public engine::Component {
public:
    static constexpr int NUMBER_OF_EFFECTS = 10;
    static constexpr int NUMBER_OF_SHOWN_EFFECTS = 3;
    static constexpr float SPECIAL_EFFECT_DURATION = 0.4f;

    std::vector<engine::Ref<engine::GameObject>> SpecialLightEffects;
    float elapsed = 0.0f;
    std::unique_ptr<RandomSource> random;

    void Awake() override;

    // Shuffles the lights and shows the first three of the first ten.
    void ShowRandomLights();

private:
    engine::Routine Flicker();
};

}  // namespace tamrik
