/*
 * Runs a short flicker from Awake to the object's own destruction: the routine reshuffles the
 * lights once a frame and adds up the time until the duration has passed.
 */
#include "level_features/WLightSpecialEffect.h"

#include <algorithm>

#include "core/RandomExtension.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "level/WShooter.h"

namespace tamrik {

void WLightSpecialEffect::Awake() {
    random = std::make_unique<Random>();
    elapsed = 0.0f;
    if (WShooter* shooter = WShooter::instance()) transform()->setRotation(shooter->transform()->rotation());
    transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
    StartRoutine(Flicker());
}

void WLightSpecialEffect::ShowRandomLights() {
    if (random) RandomExtension::Shuffle(*random, SpecialLightEffects);
    // An empty entry still takes up its place, so one among the first three leaves fewer lights
    // lit.
    const int n = std::min(static_cast<int>(SpecialLightEffects.size()), NUMBER_OF_EFFECTS);
    for (int i = 0; i < n; ++i)
        if (engine::GameObject* light = SpecialLightEffects[static_cast<size_t>(i)].get())
            light->SetActive(i < NUMBER_OF_SHOWN_EFFECTS);
}

engine::Routine WLightSpecialEffect::Flicker() {
    for (;;) {
        ShowRandomLights();
        elapsed += engine::Time::deltaTime();
        // Time is added after the lights are shown: with frames of 0.15 s elapsed reads 0.15,
        // 0.30, 0.45, and the third pass destroys the object.
        if (elapsed > SPECIAL_EFFECT_DURATION) {
            engine::Object::Destroy(gameObject());
            co_return;
        }
        co_yield engine::WaitNextFrame();
    }
}

}  // namespace tamrik
