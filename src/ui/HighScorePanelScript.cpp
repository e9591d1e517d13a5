/*
 * Scrolls a strip along one axis by drag and fling, and sets up its portrait and landscape forms.
 * Update sends a single finger's touch to TouchDown, Drag and Fling, which share the velocity and
 * the running fling task. Drag clamps its own moves, while a fling runs freely and is stopped by
 * Update once it passes a bound. ArrangePopup must supply the camera and dialog manager first,
 * since touches are ignored without the camera and drags need both.
 */
#include "ui/HighScorePanelScript.h"

#include <cmath>

#include "backend/NetworkHelper.h"
#include "core/LogManager.h"
#include "data/UserIdHelper.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/TweenEase.h"
#include "ui/DialogManager.h"

namespace tamrik {

// ---- HighScoreStrip ----

float HighScoreStrip::Position() const {
    if (!FriendsScrollGO) return 0;
    const engine::Vector3 p = FriendsScrollGO->transform()->localPosition();
    return m_vertical ? p.y : p.x;
}

void HighScoreStrip::SetPosition(float v) {
    if (!FriendsScrollGO) return;
    engine::Vector3 p = FriendsScrollGO->transform()->localPosition();
    (m_vertical ? p.y : p.x) = v;
    FriendsScrollGO->transform()->setLocalPosition(p);
}

void HighScoreStrip::StopFling() {
    if (m_fling) m_fling->Stop();
    m_fling.reset();
}

bool HighScoreStrip::IsInvalidHit(engine::Vector2 worldPoint) {
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(worldPoint, {0, 0}, 20.0f, engine::LayerMask::GetMask("UI"));
    if (!hit) return true;
    const std::string& tag = hit.gameObject()->tag();
    return tag.empty() || tag != "HighScoresScroll";
}

void HighScoreStrip::Update() {
    // Checked before touch input, because FlingRoutine writes positions without clamping. The
    // strip is put back exactly on the bound it passed.
    if (flinging()) {
        if (Position() > upperBound) {
            StopFling();
            SetPosition(upperBound);
        } else if (Position() < lowerBound) {
            StopFling();
            SetPosition(lowerBound);
        }
    }
    if (engine::Input::touchCount() != 1) return;
    const engine::Touch& touch = engine::Input::touches().front();
    switch (touch.phase) {
        case engine::TouchPhase::Began: TouchDown(touch.position); break;
        case engine::TouchPhase::Moved: Drag(touch.position); break;
        case engine::TouchPhase::Ended:
            // A touch that began off the strip must not throw it, even if the finger ends over it.
            if (!touchBeganOutside) Fling();
            break;
        default: break;
    }
}

void HighScoreStrip::TouchDown(engine::Vector2 screen) {
    if (!m_camera) return;
    m_lastTouch = screen;
    const engine::Vector3 world = m_camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    touchBeganOutside = IsInvalidHit({world.x, world.y});
    if (touchBeganOutside) return;
    pressed = true;
    // Each accepted touch gets a new serial. If a second touch starts within 0.05 s, the first
    // timer wakes with serial 1 against 2 and does nothing. Drag clears `pressed`, so a finger
    // that has moved by then keeps its velocity.
    StartRoutine(HoldCheck(++m_touchSerial));
}

engine::Routine HighScoreStrip::HoldCheck(int touchSerial) {
    co_yield engine::WaitSeconds(kHoldStopsFling);
    // A finger held still stops a running fling.
    if (touchSerial == m_touchSerial && pressed) {
        StopFling();
        velocity = 0;
    }
}

void HighScoreStrip::Drag(engine::Vector2 screen) {
    if (touchBeganOutside || !m_dialogManager || !m_camera) return;
    pressed = false;
    const float width = float(std::max(1, engine::Screen::width()));
    const float move = m_vertical ? m_lastTouch.y - screen.y : m_lastTouch.x - screen.x;
    // Turns pixels into world units: twice the orthographic size times the aspect is the view's
    // width. With size 5, aspect 0.5 and a 1000 pixel screen, 100 pixels make 0.5. The same ratio
    // serves the vertical strip as long as pixels are square.
    const float d = 2.0f * m_camera->orthographicSize() * m_camera->aspect() * move / width;
    m_lastTouch = screen;
    StopFling();
    if (velocity != 0 && std::fabs(d) > std::fabs(velocity)) {
        velocity = d;
        Fling();
    }
    // A move with no travel along this axis keeps the last velocity, so the release can still
    // fling.
    if (d != 0) velocity = d;
    // `d` is the old point minus the new one, so subtracting it makes the strip follow the finger.
    SetPosition(std::clamp(Position() - d, lowerBound, upperBound));
}

// A positive `f` lowers the position and a negative one raises it, so a throw that points out of a
// bound already reached is refused. A velocity of 0.2 gives 3.3: from -10 the strip glides to
// -13.3 over three seconds.
void HighScoreStrip::Fling() {
    const float f = velocity * kFlingFactor;
    if (Position() >= upperBound && f <= 0) return;
    if (Position() <= lowerBound && f >= 0) return;
    StopFling();
    m_fling = Task(FlingRoutine(f), true);
}

engine::Routine HighScoreStrip::FlingRoutine(float distance) {
    const float from = Position();
    const double start = engine::Time::timeAsDouble();
    for (;;) {
        // Progress comes from elapsed time and not from a frame count, so the frame rate does not
        // change the distance. Capping at 1 makes the last write land exactly on `from -
        // distance`.
        const float t = std::min(1.0f, float((engine::Time::timeAsDouble() - start) / kFlingSeconds));
        SetPosition(from - distance * engine::TweenEasing::Evaluate(engine::TweenEase::OutSine, t));
        if (t >= 1.0f) co_return;
        co_yield engine::WaitNextFrame();
    }
}

// ---- the portrait strip ----

void HighScorePanelScript::ArrangePopup(engine::Camera* camera, DialogManager* dm, std::function<void()> inviteAction) {
    // An empty action keeps the one given earlier.
    if (inviteAction) m_inviteAction = std::move(inviteAction);
    cleared = false;
    m_dialogManager = dm;
    m_camera = camera;
    // A missing connection is only logged; the arranging goes on.
    if (!NetworkHelper::IsThereConnection()) LogManager::Debug(LogTags::DIALOG, "HighScorePanelScript > No Connection");
    if (InviteCell) InviteCell->SetActive(false);
}

void HighScorePanelScript::SetEnable(bool) { gameObject()->SetActive(false); }

void HighScorePanelScript::InviteButtonTapped() {
    if (m_inviteAction) m_inviteAction();
}

// ---- the landscape strip ----

void LandscapeHighScorePanelScript::ArrangePopup(engine::Camera* camera, DialogManager* dm) {
    cleared = false;
    m_dialogManager = dm;
    m_camera = camera;
    if (!NetworkHelper::IsThereConnection()) LogManager::Error(LogTags::DIALOG, "LandscapeHighScorePanelScript > No Connection");
    if (InviteCell) InviteCell->SetActive(false);
    cleared = true;
}

void LandscapeHighScorePanelScript::SetEnable(bool shown) {
    gameObject()->SetActive(shown);
    if (HighScoresHeader) HighScoresHeader->SetActive(UserIdHelper::Instance().IsConnectedToFb());
    if (shown && pendingAction) {
        // The action is moved out and the member emptied before the call, so an action that shows
        // the strip again or sets a new pending action does not run twice or lose the new one.
        // While the strip is being hidden, the action stays pending.
        auto action = std::move(pendingAction);
        pendingAction = nullptr;
        action();
    }
}

}  // namespace tamrik
