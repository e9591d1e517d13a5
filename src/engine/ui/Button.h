// Buttons: onClick is raised by a press and a release on the button while it is
// interactable.
#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code (keyboard, tests), with the same checks as a pointer click.
    void Press();
};

}  // namespace engine::ui
