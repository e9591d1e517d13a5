/*
 * Keeps an on/off state and fades the check graphic to match; clicks go through setIsOn, which
 * alone raises the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::setGraphic(Graphic* g) {
    m_graphic = g;
    ShowCheck(true);
}

void Toggle::ShowCheck(bool instant) {
    if (Graphic* g = m_graphic.get()) g->CrossFadeAlpha(m_on ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::SetIsOnWithoutNotify(bool v) {
    m_on = v;
    ShowCheck(true);
}

void Toggle::setIsOn(bool v) {
    // Setting the current value raises nothing, and m_on changes before the event, so listeners
    // read the new state.
    if (v == m_on) return;
    m_on = v;
    ShowCheck(false);
    onValueChanged.Invoke(v);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!m_on);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheck(true);
}

}  // namespace engine::ui
