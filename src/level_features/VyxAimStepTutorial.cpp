/*
 * Runs a tutorial overlay from its set-up to the confirm press. Start takes the spot from the
 * virtual SpotRect and sets the global pause, which the press handler later lifts. That handler is
 * attached while the component is enabled, and the derived overlays replace the spot, and two of
 * them the handler too, around the same shared steps.
 */
#include "level_features/VyxAimStepTutorial.h"

#include "core/WUtil.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"
#include "level/WShooterInput.h"
#include "level/WShooterReplaceArea.h"
#include "level_features/WHUD.h"

namespace tamrik {

engine::Vector3 VyxAimStepTutorial::PointerPosition() {
    if (!WUtil::IsEditor() && !WUtil::IsFBPlatform() && engine::Input::touchCount() > 0) {
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        return {p.x, p.y, 0.0f};
    }
    return engine::Input::mousePosition();
}

void VyxAimStepTutorial::Start() { SetUpOverlay(SpotRect()); }

void VyxAimStepTutorial::OnEnable() {
    // The default token means "not subscribed", so a second enable without a disable between adds
    // no second handler.
    if (ConfirmButton && m_click == engine::Event<>::Token{})
        m_click = ConfirmButton->onClick.Add([this] { ConfirmButtonClicked(); });
}

void VyxAimStepTutorial::OnDisable() {
    if (ConfirmButton && m_click != engine::Event<>::Token{}) ConfirmButton->onClick.Remove(m_click);
    // Clearing the token lets the next OnEnable subscribe again.
    m_click = {};
}

void VyxAimStepTutorial::SetUpOverlay(engine::Rect spot) {
    if (AnimationRoot)
        if (auto* animator = AnimationRoot->GetComponent<engine::Animator>()) animator->Play(kHintState);
    if (FlashlightSpot)
        if (auto* image = FlashlightSpot->GetComponent<engine::ui::RawImage>()) image->setUvRect(spot);
    WMain::isGamePaused = true;
}

void VyxAimStepTutorial::Resume() {
    WHUD::isBoosterUnlockedTutorialActive = false;
    WMain::isGamePaused = false;
}

void VyxAimStepTutorial::Close() { engine::Object::Destroy(gameObject()); }

void VyxAimStepTutorial::AimAndClose() {
    if (WShooter* shooter = WShooter::instance()) shooter->SetRotationOfShooter(PointerPosition());
    Resume();
    Close();
}

void VyxAimStepTutorial::Shoot() {
    WShooter* shooter = WShooter::instance();
    if (shooter && shooter->ShotCurentBall()) shooter->CreateBallForShooter();
}

void VyxAimStepTutorial::ConfirmButtonClicked() {
    // Aiming comes first so the shot leaves in the pressed direction, with the pause already
    // lifted. Shoot is static and reads no member, so it can follow the request to destroy the
    // overlay.
    AimAndClose();
    Shoot();
    WMetaData::tutorialON = false;
}

void VyxSwitchStepTutorial::ConfirmButtonClicked() {
    WShooterInput::StartSwap(WShooter::instance());
    Resume();
    Close();
    WMetaData::tutorialON = false;
}

void VyxShooterTranslateTutorial::ConfirmButtonClicked() {
    AimAndClose();
    WShooter* shooter = WShooter::instance();
    // The empty test guards back(); without a shooter or an area, the later lookup yields null and
    // the shooter stays put.
    engine::GameObject* last = shooter && !shooter->replaceAreaList.empty() ? shooter->replaceAreaList.back() : nullptr;
    if (auto* area = last ? last->GetComponent<WShooterReplaceArea>() : nullptr) shooter->ReplaceShooter(area);
    WMetaData::tutorialON = false;
}

}  // namespace tamrik
