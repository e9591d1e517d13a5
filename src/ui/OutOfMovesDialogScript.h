// The rewind offer: a ball reached the hole, play stands, and the player either rolls the
// chains back and plays on (Free) or gives up and lets the balls run into the hole.
#pragma once

#include "engine/Ref.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace tamrik {

class OutOfMovesDialogScript : public DialogScript {
public:
    engine::Ref<engine::ui::Text> TitleText;
    engine::Ref<engine::ui::Text> MessageText;
    engine::Ref<engine::ui::Button> FreeButton;
    engine::Ref<engine::ui::Button> GiveUpButton;

    // The panel; Free answers OK, give up answers cancel.
    static OutOfMovesDialogScript* Create();
};

}  // namespace tamrik
