// The connection-error dialog of both scenes: with a network, the server did not answer
// ("ConnectionErrorTitle", "MightProblem"); without one, the player is asked to check the
// connection ("NoConnection", "Prob"). A message given by the opener stands in for the text.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Canvas;
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

class NoConnection : public DialogScript {
public:
    engine::Ref<engine::ui::Canvas> CameraCanvas;
    engine::Ref<engine::ui::Text> TitleText;
    engine::Ref<engine::ui::Text> Text;
    engine::Ref<engine::ui::Image> Picture;

    static NoConnection* Create();
    // Fills the texts and the picture by whether a network is there now.
    void ArrangePopup(const std::string& message, engine::Camera* camera);

    static std::string Title(bool connected);
    static std::string Message(const std::string& message, bool connected);
};

}  // namespace tamrik
