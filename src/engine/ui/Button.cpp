/*
 * Raises onClick for pointer clicks and for calls from code, both through the checks in Press.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    Press();
}

void Button::Press() {
    if (!alive() || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine::ui
