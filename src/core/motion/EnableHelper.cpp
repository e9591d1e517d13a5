/*
 * Reads the button's state before deciding on a write, so the button must not be null.
 */
#include "core/motion/EnableHelper.h"

#include "engine/ui/Button.h"

namespace tamrik {

void EnableHelper::SetButtonInteractable(engine::ui::Button* button, bool interactable) {
    if (interactable && !button->interactable()) button->setInteractable(true);
    else if (!interactable && button->interactable()) button->setInteractable(false);
}

}  // namespace tamrik
