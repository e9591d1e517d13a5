// The stand-in panel of a dialog whose own screen is built later: it names the dialog it
// stands for and closes on its buttons only (OK and, for a question, Close), so the flow
// around it runs as the player answers.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace tamrik {

class PlaceholderDialog : public DialogScript {
public:
    engine::Ref<engine::ui::Text> TitleText;
    engine::Ref<engine::ui::Text> MessageText;
    engine::Ref<engine::ui::Button> OkButton;
    engine::Ref<engine::ui::Button> CloseButton;

    // `objectName` names the object ("QuitLevelDialog"); `title` is shown on the panel, its
    // words spaced.
    // With `twoButtons` the panel has OK and Close, else OK alone.
    static PlaceholderDialog* Create(const std::string& objectName, const std::string& title, bool twoButtons);
    // "NoMoreLives" as "No More Lives".
    static std::string Spaced(const std::string& name);
};

}  // namespace tamrik
