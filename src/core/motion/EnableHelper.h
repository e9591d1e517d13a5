// Switches a button's interactable state only when it differs, so a button already in the
// requested state gets no state change and no visual transition.
#pragma once

namespace engine::ui {
class Button;
}

namespace tamrik {

class EnableHelper {
public:
    static void SetButtonInteractable(engine::ui::Button* button, bool interactable);
};

}  // namespace tamrik
