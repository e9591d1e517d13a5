/*
 * Turns clicks, selection and per-frame keyboard input into edits of one UTF-8 string, and shows
 * it through a text component, a placeholder and a blinking caret. Text from code and from typing
 * passes through Clean and is stored in m_text, then Refresh pushes it to the display. Selection
 * and focus drive each other, with m_focused as the guard that lets the start and the end of an
 * edit take effect once. Escape restores a copy taken when focus began.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/RichText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

std::string InputField::Clean(const std::string& in) const {
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < in.size();) {
        size_t start = i;
        uint32_t cp = utf8::Next(in, i);
        // Control characters are skipped before the limit is checked, so they use up none of it:
        // with a limit of 3, the input a, tab, b, c, d gives abc.
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) continue;
        if (m_limit > 0 && count >= size_t(m_limit)) break;
        out.append(in, start, i - start);
        ++count;
    }
    return out;
}

void InputField::SetTextWithoutNotify(std::string t) {
    m_text = Clean(t);
    Refresh();
}

void InputField::setText(std::string t) {
    std::string clean = Clean(t);
    if (clean == m_text) return;
    m_text = std::move(clean);
    Refresh();
    onValueChanged.Invoke(m_text);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    // Selecting the object can call back here through OnSelect; the flag is set first, so m_before
    // keeps the text from the start of the edit.
    if (!m_focused) {
        m_focused = true;
        m_before = m_text;
        m_blinkStart = Time::unscaledTime();
    }
    if (EventSystem::currentSelectedGameObject() != gameObject()) EventSystem::SetSelectedGameObject(gameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    m_focused = false;
    Refresh();
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == 0) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!m_focused) return;
    bool changed = false;
    std::string typed = Input::inputString();
    if (!typed.empty()) {
        // Cleaning the joined text applies the limit to the whole: with a limit of 5, abcd plus xy
        // becomes abcdx.
        std::string next = Clean(m_text + typed);
        if (next != m_text) {
            m_text = std::move(next);
            changed = true;
        }
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && !m_text.empty()) {
        utf8::PopBack(m_text);
        changed = true;
    }
    if (changed) {
        m_blinkStart = Time::unscaledTime();
        Refresh();
        onValueChanged.Invoke(m_text);
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        // Focus is cleared before the selection, so a resulting OnDeselect finds nothing to end
        // and onEndEdit fires once. The check leaves alone a selection that an onEndEdit listener
        // has moved elsewhere.
        DeactivateInputField();
        if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        bool reverted = m_text != m_before;
        // The text is restored before the edit ends, so onEndEdit receives the earlier text.
        m_text = m_before;
        Refresh();
        if (reverted) onValueChanged.Invoke(m_text);
        DeactivateInputField();
        if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    PlaceCaret();
}

void InputField::Refresh() {
    if (Text* t = m_textComponent.get()) {
        t->setSupportRichText(false);
        t->setText(m_text);
    }
    if (Graphic* p = m_placeholder.get()) p->setEnabled(m_text.empty());
    PlaceCaret();
}

void InputField::PlaceCaret() {
    Text* t = m_textComponent.get();
    if (!t) return;
    if (!m_caret && m_focused) {
        GameObject* go = GameObject::Create("Caret", t->transform());
        auto* img = go->AddComponent<Image>();
        img->setRaycastTarget(false);
        m_caret = img;
    }
    Image* caret = m_caret.get();
    if (!caret) return;
    // One-second cycle, on for the first half: 2.3 s after the last edit leaves 0.3, shown; 2.7 s
    // leaves 0.7, hidden.
    bool blinkOn = std::fmod(Time::unscaledTime() - m_blinkStart, 1.0f) < 0.5f;
    caret->setEnabled(m_focused && blinkOn);
    if (!m_focused) return;
    caret->setColor(m_caretColor);
    Rect r = t->rectTransform()->rect();
    float w = t->preferredWidth();
    float h = float(t->fontSize()) * 1.15f;
    int hx = HorizontalOf(t->alignment()), vy = VerticalOf(t->alignment());
    float x = hx == 0 ? r.xMin() + w : hx == 1 ? r.center().x + w * 0.5f : r.xMax();
    float y = vy == 0 ? r.yMax() - h * 0.5f : vy == 1 ? r.center().y : r.yMin() + h * 0.5f;
    RectTransform* cr = caret->rectTransform();
    // Anchored at the text's pivot, so the anchored position is a point of its own space.
    Vector2 anchor = t->rectTransform()->pivot();
    cr->Set(anchor, anchor, {x + 1.0f, y}, {std::max(2.0f, float(t->fontSize()) * 0.08f), h});
}

}  // namespace engine::ui
