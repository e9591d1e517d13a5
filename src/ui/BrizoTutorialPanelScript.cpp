/*
 * Fills a tutorial panel with one step's text, button and arrow, and passes on the tap on its
 * button. ArrangePanel sets the contents, EnablePanel switches the canvas object on, and
 * ContinueButtonClicked plays the click and calls the listeners, who decide what comes next. Parts
 * that aren't set are skipped.
 */
#include "ui/BrizoTutorialPanelScript.h"

#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "level/LevelSounds.h"
#include "level_features/TutorialManager.h"

namespace tamrik {

void BrizoTutorialPanelScript::ArrangePanel(const std::string& textKey, bool showContinueButton, engine::Camera* camera,
                                            bool showArrow, engine::Vector3 arrowPosition, float arrowAngle) {
    if (MessageText) MessageText->setText(WLocalization::Get(textKey));
    if (ButtonHolder && ButtonHolder->activeSelf() != showContinueButton) ButtonHolder->SetActive(showContinueButton);
    if (engine::SpriteRenderer* arrow = Arrow.get()) {
        arrow->setEnabled(showArrow);
        if (engine::Transform* holder = arrow->transform()->parent()) {
            const engine::Vector3 e = holder->localRotation().eulerAngles();
            // The holder's x and y angles are kept; only z takes the new angle.
            holder->setLocalRotation(engine::Quaternion::Euler(e.x, e.y, arrowAngle));
            // A position within 0.00001 of the origin counts as none given, and the arrow stays
            // where it was; the angle is applied either way.
            if (arrowPosition.sqrMagnitude() >= 1e-10f) holder->setPosition(arrowPosition);
        }
    }
    if (camera && DialogCanvas) DialogCanvas->setWorldCamera(camera);
    // The manager holds touches off a panel with a continue button for its first seconds.
    if (auto* manager = engine::FindObjectOfType<TutorialManager>()) manager->PanelArranged(showContinueButton);
}

void BrizoTutorialPanelScript::EnablePanel() {
    if (DialogCanvas) DialogCanvas->gameObject()->SetActive(true);
}

void BrizoTutorialPanelScript::ContinueButtonClicked() {
    LevelSounds::Play(AudioTag::UiClick, PlayMode::Multiple);
    OnContinueButtonClickedEvents.Invoke();
}

}  // namespace tamrik
