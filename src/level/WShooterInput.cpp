/*
 * Turns pointer state into calls on the shooter. Update aims it and starts swaps, while a shot
 * needs the pair MouseDown then MouseUp, linked by m_pressOnButton. Without a shooter of its own,
 * the component falls back to the shared WShooter instance.
 */
#include "level/WShooterInput.h"

#include "core/WUtil.h"
#include "engine/Input.h"
#include "engine/anim/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"

namespace tamrik {

namespace {
// The platform answers stay the phone's, but the mouse controls follow the device present: a
// desktop has a mouse, so aiming follows it and the right button swaps the balls.
bool MousePlatform() { return WUtil::IsEditor() || WUtil::IsFBPlatform() || engine::Input::mousePresent(); }
}  // namespace

// Checks neither pause nor tutorial, so callers must do that first. The delayed call is queued on
// the shooter, and the balls trade places 0.12 seconds after the animation and sound begin.
void WShooterInput::StartSwap(WShooter* shooter) {
    if (!shooter || !shooter->nextBallToShoot || shooter->nextBallToShoot->type == WBallType::any) return;
    if (shooter->animator) shooter->animator->Play("Shooter_SwapBalls");
    LevelSounds::Play(AudioTag::ShooterSwapBalls, PlayMode::Frame);
    shooter->Invoke("SwapBalls", [shooter] { shooter->ReplaceBallForShootAndCurrentBall(); }, kSwapMoment);
}

void WShooterInput::Update() {
    WShooter* s = shooter ? shooter : WShooter::instance();
    WMain* main = WMain::Instance();
    if (!s || !main || WMain::isGamePaused || !main->gameIsStarted) return;
    if (MousePlatform()) {
        const engine::Vector3 mouse = engine::Input::mousePosition();
        const bool moved = !m_mouseSeen || (mouse - m_lastMouse).sqrMagnitude() > 0.0f;
        // The first frame only records the position, so there is a real earlier point to compare
        // with before the aim follows.
        if (!m_mouseSeen) {
            // A held left button keeps turning the shooter even when the mouse rests.
            m_mouseSeen = true;
        } else if (moved || engine::Input::GetMouseButton(0)) {
            if (!s->boosterBlocking) s->SetRotationOfShooter(mouse);
        }
        // Recorded even while a booster blocks aiming, so movement made during the block does not
        // turn the shooter afterwards.
        m_lastMouse = mouse;
        if (engine::Input::GetMouseButtonUp(1) && !WMetaData::tutorialON) StartSwap(s);
    } else if (engine::Input::touchCount() > 0 && !s->boosterBlocking) {
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        s->SetRotationOfShooter({p.x, p.y, 0.0f});
    }
}

bool WShooterInput::ButtonAt(engine::Vector2 screen) {
    // The search climbs to parents, so a hit on a button's child counts as the button. Hits on
    // disabled buttons are passed over.
    for (const engine::ui::RaycastResult& hit : engine::ui::EventSystem::RaycastAll(screen)) {
        engine::GameObject* go = hit.gameObject.get();
        auto* button = go ? go->GetComponentInParent<engine::ui::Selectable>() : nullptr;
        if (button && button->IsInteractable()) return true;
    }
    return false;
}

namespace {
engine::Vector2 PressPoint() {
    if (!MousePlatform() && engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    const engine::Vector3 m = engine::Input::mousePosition();
    return {m.x, m.y};
}
}  // namespace

void WShooterInput::MouseDown() { m_pressOnButton = ButtonAt(PressPoint()); }

void WShooterInput::MouseUp() {
    WShooter* s = shooter ? shooter : WShooter::instance();
    // The press began on a button: the button has taken it.
    const bool taken = m_pressOnButton;
    // Cleared before the early returns, so one press on a button cannot swallow a later shot.
    m_pressOnButton = false;
    if (!s || WMain::isGamePaused || taken) return;
    const bool released = MousePlatform() ? engine::Input::GetMouseButtonUp(0)
                                          : engine::Input::touchCount() > 0 &&
                                                engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
    if (!released || !s->CanShoot() || !s->currentBallToShoot) return;
    // The next ball moves up only after a shot that reports true.
    if (s->ShotCurentBall()) s->CreateBallForShooter();
}

}  // namespace tamrik
