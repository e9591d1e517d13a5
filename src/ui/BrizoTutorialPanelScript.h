// A tutorial's text panel with its continue button and arrow, shown over the scene by the
// tutorial manager.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/DialogScript.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
namespace ui {
class Canvas;
class Text;
}  // namespace ui
}  // namespace engine

namespace tamrik {

// A tutorial's text panel with its continue button and arrow.
class BrizoTutorialPanelScript : public DialogScript {
public:
    engine::Ref<engine::GameObject> ButtonHolder;
    engine::Ref<engine::ui::Canvas> DialogCanvas;
    engine::Ref<engine::ui::Text> MessageText;
    // The arrow; its parent carries the arrow's place and angle.
    engine::Ref<engine::SpriteRenderer> Arrow;
    engine::Event<> OnContinueButtonClickedEvents;

    void ArrangePanel(const std::string& textKey, bool showContinueButton, engine::Camera* camera, bool showArrow,
                      engine::Vector3 arrowPosition, float arrowAngle);
    void EnablePanel();
    void ContinueButtonClicked();
};

}  // namespace tamrik
