/*
 * Chooses one visual state for a control from its pointer, selection and interactable flags, and
 * shows it on the target graphic as a tint or a swapped sprite. Event handlers update a flag and
 * call RefreshState, which passes a changed state on to DoStateTransition. LateUpdate repeats that
 * check, so a change that comes without an event, such as a canvas group being disabled, still
 * shows.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!m_target) m_target = gameObject()->GetComponent<Graphic>();
}

Image* Selectable::image() const { return dynamic_cast<Image*>(m_target.get()); }

bool Selectable::IsInteractable() const { return m_interactable && CanvasGroup::InteractableFor(gameObject()); }

// The order of the tests is the priority. Pressed needs the pointer inside as well, so sliding off
// while holding falls back to Selected or Normal, and sliding back on shows Pressed again.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown && m_pointerInside) return SelectionState::Pressed;
    if (m_selected) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (IsInteractable()) EventSystem::SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0) return;
    if (IsInteractable()) EventSystem::SetSelectedGameObject(gameObject());
    // Set even when the control is not interactable, so one that becomes interactable during the
    // press shows as pressed.
    m_pointerDown = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != 0) return;
    m_pointerDown = false;
    RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    RefreshState(false);
}

void Selectable::OnSelect() {
    m_selected = true;
    RefreshState(false);
}

void Selectable::OnDeselect() {
    m_selected = false;
    RefreshState(false);
}

// Instant forces a redraw even of an unchanged state, without a fade.
void Selectable::OnEnable() { RefreshState(true); }

void Selectable::OnDisable() {
    // Cleared so that a control enabled again does not start with an old press or hover.
    m_pointerDown = m_pointerInside = false;
    // The shared selection is dropped only if it is still this object, so another object's
    // selection survives.
    if (m_selected && EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    m_selected = false;
    m_hasShown = false;
    // Shows Normal directly, bypassing RefreshState, which could choose Disabled and would mark
    // the state as shown.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::LateUpdate() { RefreshState(false); }

void Selectable::RefreshState(bool instant) {
    SelectionState s = currentSelectionState();
    if (m_hasShown && s == m_shown && !instant) return;
    m_shown = s;
    m_hasShown = true;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* g = m_target.get();
    if (!g) return;
    switch (m_transition) {
        case Transition::ColorTint: {
            Color c = state == SelectionState::Highlighted ? m_colors.highlightedColor
                      : state == SelectionState::Pressed   ? m_colors.pressedColor
                      : state == SelectionState::Selected  ? m_colors.selectedColor
                      : state == SelectionState::Disabled  ? m_colors.disabledColor
                                                           : m_colors.normalColor;
            g->CrossFadeColor(c * m_colors.colorMultiplier, instant ? 0.0f : m_colors.fadeDuration, true, true);
            break;
        }
        case Transition::SpriteSwap: {
            Image* img = image();
            // A target graphic that is not an Image has no sprite to swap.
            if (!img) break;
            SpritePtr s = state == SelectionState::Highlighted ? m_sprites.highlightedSprite
                          : state == SelectionState::Pressed   ? m_sprites.pressedSprite
                          : state == SelectionState::Selected  ? m_sprites.selectedSprite
                          : state == SelectionState::Disabled  ? m_sprites.disabledSprite
                                                               : nullptr;
            // Normal passes null, which removes the override left by an earlier state.
            img->setOverrideSprite(s);
            break;
        }
        case Transition::None:
            break;
    }
}

}  // namespace engine::ui
