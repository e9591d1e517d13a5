/*
 * Switches the hint's holder on and off and fades the renderers below this component, using one
 * routine per renderer so that all fade side by side.
 */
#include "app/HintController.h"

#include "core/motion/Auto.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace tamrik {

void HintController::Activate(bool on) {
    if (HolderGO) HolderGO->SetActive(on);
}

// Also false while a parent of the holder is inactive.
bool HintController::IsActive() const { return HolderGO && HolderGO->activeInHierarchy(); }

// Keeps no handle to the routines, so a second call does not stop an earlier fade.
void HintController::FadeTo(float from, float to, float duration, Easer easer) {
    for (engine::SpriteRenderer* r : GetComponentsInChildren<engine::SpriteRenderer>(true))
        StartRoutine(Auto::FadeTo(r, from, to, duration, easer));
    for (engine::TextRenderer* t : GetComponentsInChildren<engine::TextRenderer>(true))
        StartRoutine(Auto::FadeTo(t, from, to, duration, easer));
}

}  // namespace tamrik
