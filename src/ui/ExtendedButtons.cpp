/*
 * Gives canvas buttons their pressed, normal and disabled looks, and runs world sprite buttons
 * from touch or mouse input. Canvas buttons react to the toolkit's state transitions by switching
 * a mask, a scale and the overlays named by their FaderItem components. For sprite buttons,
 * SpriteButtonListener hit-tests the screen point, remembers the object pressed, and calls
 * ButtonDown and ButtonUp on it; ButtonUp leads to PerformAction when the release counts as a
 * click. The listener's down, move and release steps share the pressed object and the invalidated
 * flag, so they must run in that order.
 */
#include "ui/ExtendedButtons.h"

#include "core/audio/AudioManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace tamrik {

using engine::ui::SelectionState;

namespace {
void SetAlpha(engine::ui::Image* image, float alpha) {
    engine::Color c = image->color();
    c.a = alpha;
    image->setColor(c);
}
// Buttons without a mask are accepted and left alone.
void SetMask(engine::GameObject* go, bool on) {
    if (auto* mask = go->GetComponent<engine::ui::Mask>()) mask->setEnabled(on);
}
// The overlay's own image, or else the image of each direct child.
void FadeOverlay(engine::GameObject* overlay, float alpha) {
    if (auto* image = overlay->GetComponent<engine::ui::Image>()) {
        SetAlpha(image, alpha);
        return;
    }
    for (int i = 0; i < overlay->transform()->childCount(); ++i)
        if (auto* child = overlay->transform()->GetChild(i)->gameObject()->GetComponent<engine::ui::Image>())
            SetAlpha(child, alpha);
}
}  // namespace

// ---- TamrikButton ----

void TamrikButton::DoStateTransition(SelectionState state, bool instant) {
    // The toolkit's transition runs first, then the extra look is laid over it. Highlighted is
    // drawn like Normal, so hovering adds nothing.
    Button::DoStateTransition(state, instant);
    switch (state) {
    case SelectionState::Normal:
    case SelectionState::Highlighted: TamrikDoNormal(); break;
    case SelectionState::Pressed: TamrikDoPressed(); break;
    case SelectionState::Disabled: TamrikDoDisabled(); break;
    default: break;
    }
}

void TamrikButton::OnPointerUp(engine::ui::PointerEventData& e) {
    Button::OnPointerUp(e);
    // Restores the look on release without waiting for a state change. OnNormalEvent can therefore
    // fire from here and from a transition, so its listeners must bear repeated calls.
    TamrikDoNormal();
}

void TamrikButton::TamrikDoPressed() {
    SetMask(gameObject(), true);
    for (FaderItem* item : gameObject()->GetComponents<FaderItem>()) {
        if (!item->FadetItemGO) continue;
        item->FadetItemGO->SetActive(true);
        // The shrink hangs on the overlays: one item with an overlay object and ScaleDisabled off
        // is enough to shrink the button, even if another item has it on. A button with no such
        // item keeps its size.
        if (!item->ScaleDisabled) transform()->setLocalScale(PressedScale);
        FadeOverlay(item->FadetItemGO.get(), 0.55f);
    }
    // Fires after the look is applied, and also for a button that has no overlays.
    OnPressedEvent.Invoke();
}

void TamrikButton::TamrikDoNormal() {
    // A pointer release can reach a button that is not interactable; returning here keeps its
    // disabled look and fires no event.
    if (!interactable()) return;
    transform()->setLocalScale({1, 1, 1});
    for (FaderItem* item : gameObject()->GetComponents<FaderItem>())
        if (item->FadetItemGO) item->FadetItemGO->SetActive(false);
    SetMask(gameObject(), false);
    OnNormalEvent.Invoke();
}

void TamrikButton::TamrikDoDisabled() {
    // Off by default, in which case a disabled button shows only what the toolkit's own transition
    // gives it.
    if (!ApplyDisableColor) return;
    SetMask(gameObject(), true);
    for (FaderItem* item : gameObject()->GetComponents<FaderItem>()) {
        if (!item->FadetItemGO) continue;
        item->FadetItemGO->SetActive(true);
        FadeOverlay(item->FadetItemGO.get(), 0.65f);
    }
}

// ---- VyxButtonExtended ----

void VyxButtonExtended::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    switch (state) {
    case SelectionState::Normal:
    case SelectionState::Highlighted: HollinDoNormal(); break;
    case SelectionState::Pressed: HollinDoPressed(); break;
    case SelectionState::Disabled: HollinDoDisabled(); break;
    default: break;
    }
}

void VyxButtonExtended::OnPointerUp(engine::ui::PointerEventData& e) {
    Button::OnPointerUp(e);
    HollinDoNormal();
}

// Unlike TamrikDoPressed, this shrinks the target graphic and not the button's own transform, and
// it fires no event. The fade goes to an image and a sprite renderer on the overlay object itself;
// its children are not searched.
void VyxButtonExtended::HollinDoPressed() {
    SetMask(gameObject(), true);
    for (FaderItem* item : gameObject()->GetComponents<FaderItem>()) {
        if (!item->FadetItemGO) continue;
        item->FadetItemGO->SetActive(true);
        if (!item->ScaleDisabled && targetGraphic()) targetGraphic()->transform()->setLocalScale(PressedScale);
        if (auto* image = item->FadetItemGO->GetComponent<engine::ui::Image>()) SetAlpha(image, 0.55f);
        if (auto* sprite = item->FadetItemGO->GetComponent<engine::SpriteRenderer>()) {
            engine::Color c = sprite->color();
            c.a = 0.55f;
            sprite->setColor(c);
        }
    }
}

// Resets the same graphic that HollinDoPressed shrinks, and hides the overlays whichever look
// raised them.
void VyxButtonExtended::HollinDoNormal() {
    if (targetGraphic()) targetGraphic()->transform()->setLocalScale({1, 1, 1});
    for (FaderItem* item : gameObject()->GetComponents<FaderItem>())
        if (item->FadetItemGO) item->FadetItemGO->SetActive(false);
    SetMask(gameObject(), false);
}

void VyxButtonExtended::HollinDoDisabled() {
    if (!ApplyDisableColor) return;
    SetMask(gameObject(), true);
    for (FaderItem* item : gameObject()->GetComponents<FaderItem>()) {
        if (!item->FadetItemGO) continue;
        item->FadetItemGO->SetActive(true);
        if (auto* image = item->FadetItemGO->GetComponent<engine::ui::Image>()) SetAlpha(image, 0.65f);
    }
}

// ---- Sprite buttons ----

void BaseButton::ButtonUp(bool isClick) {
    // `isClick` is false for a release that must not count, such as the pointer leaving the
    // button.
    if (CanBeClicked && isClick) PerformAction();
}

void EventBasedButton::PerformAction() { m_OnClick.Invoke(); }

void SpriteButton::Awake() {
    mainRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    // Child renderers are gathered only when the object has none of its own; Tint relies on this
    // choice.
    if (!mainRenderer)
        for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            childRenderers.emplace_back(r);
}

void SpriteButton::ButtonDown() {
    if (!CanBeClicked) return;
    // The hook for subclasses runs before the shrink, and a button that cannot be clicked gets
    // neither.
    OnButtonPressed();
    transform()->setLocalScale({0.94f, 0.94f, 0.94f});
}

void SpriteButton::ButtonUp(bool isClick) {
    // Scale is restored before CanBeClicked is tested, so a button disabled in mid-press still
    // returns to full size. The resting scale is taken to be 1.
    transform()->setLocalScale({1, 1, 1});
    if (CanBeClicked && isClick) PerformAction();
}

void SpriteButton::Tint(engine::Color c) {
    if (mainRenderer) {
        mainRenderer->setColor(c);
        return;
    }
    for (auto& r : childRenderers)
        if (r) r->setColor(c);
}

// With `tint` false the button stops reacting but looks unchanged. EnableButton resets the colour
// to white in either case.
void SpriteButton::DisableButton(bool tint) {
    if (tint) Tint({0.5f, 0.5f, 0.5f, 1.0f});
    CanBeClicked = false;
}

void SpriteButton::EnableButton() {
    Tint({1, 1, 1, 1});
    CanBeClicked = true;
}

void EventBasedSpriteButton::PerformAction() {
    // With no listeners the click is silent as well as without effect.
    if (m_OnClick.empty()) return;
    if (!IsMuteButton) AudioManager::Play(IsCloseButton ? AudioTag::UiClose : AudioTag::UiClick, PlayMode::Multiple);
    m_OnClick.Invoke();
}

// ---- SpriteButtonListener ----

void SpriteButtonListener::Awake() {
    // The listener that woke last is the one Instance returns.
    s_instance = this;
    m_camera = gameObject()->GetComponent<engine::Camera>();
}

void SpriteButtonListener::OnDestroy() {
    // Clears the shared reference only if it still points here, so a newer listener that has taken
    // over stays registered.
    if (s_instance.get() == this) s_instance = nullptr;
}

// Uses the listener's own camera, or else the main one. `world` is written even when nothing is
// hit, but stays untouched when there is no camera.
engine::GameObject* SpriteButtonListener::HitAt(engine::Vector2 screen, engine::Vector3* world) const {
    engine::Camera* cam = m_camera ? m_camera.get() : engine::Camera::main();
    if (!cam) return nullptr;
    engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    w.z = 0;
    if (world) *world = w;
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({w.x, w.y});
    return hit ? hit->gameObject() : nullptr;
}

void SpriteButtonListener::InvalidateTouch() {
    // Without a held press there is nothing to cancel. The flag lasts until the release or the
    // next press clears it.
    if (m_pressed) m_invalidated = true;
}

void SpriteButtonListener::DownStep(engine::Vector2 screen) {
    engine::GameObject* hit = HitAt(screen, nullptr);
    BaseButton* button = hit ? hit->GetComponent<BaseButton>() : nullptr;
    // An object without a BaseButton is not remembered, so the later move and release steps ignore
    // it.
    m_pressed = button ? hit : nullptr;
    m_invalidated = false;
    if (button) button->ButtonDown();
}

void SpriteButtonListener::MoveStep(engine::Vector2 screen) {
    if (!m_pressed) return;
    BaseButton* button = m_pressed->GetComponent<BaseButton>();
    if (!button) return;
    engine::GameObject* hit = HitAt(screen, nullptr);
    // Leaving the button ends its pressed look but keeps m_pressed, so sliding back and releasing
    // over it still clicks. ButtonUp(false) repeats for each move outside, so it has to tolerate
    // that.
    if (hit != m_pressed.get()) button->ButtonUp(false);
}

// A click needs the release to land on the object that was pressed, with no InvalidateTouch in
// between. The state is cleared afterwards whatever the outcome.
void SpriteButtonListener::ReleaseStep(engine::Vector2 screen) {
    engine::GameObject* hit = HitAt(screen, &LastTouchUpPosition);
    if (m_pressed)
        if (BaseButton* button = m_pressed->GetComponent<BaseButton>())
            button->ButtonUp(hit && hit == m_pressed.get() && !m_invalidated);
    m_pressed = nullptr;
    m_invalidated = false;
}

void SpriteButtonListener::LateUpdate() {
    if (!EnableClicks || ScreenLockedByNative || engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (engine::Input::touchCount() <= 0) return;
    // Only the first touch is followed; further fingers are ignored.
    const engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
    case engine::TouchPhase::Began: DownStep(touch.position); break;
    case engine::TouchPhase::Moved: MoveStep(touch.position); break;
    case engine::TouchPhase::Ended: ReleaseStep(touch.position); break;
    default: break;
    }
}

void SpriteButtonListener::MouseStep() {
    const engine::Vector3 p = engine::Input::mousePosition();
    // The press test comes first because the button also counts as held on the frame it goes down;
    // the other order would turn a press into a move.
    if (engine::Input::GetMouseButtonDown(0)) DownStep({p.x, p.y});
    else if (engine::Input::GetMouseButton(0)) MoveStep({p.x, p.y});
    else if (engine::Input::GetMouseButtonUp(0)) ReleaseStep({p.x, p.y});
}

}  // namespace tamrik
