/*
 * Show stamps the time and switches the text on; Update then derives the opacity and the height
 * from the age of that stamp alone.
 */
#include "editor/EditorMessage.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tamrik {

void EditorMessage::Show(const std::string& message) {
    m_last = message;
    ++m_count;
    m_shownAt = engine::Time::time();
    if (!text) return;
    if (!m_placed) {
        // Taken once, since a later message may arrive while the text is still raised.
        m_baseY = text->rectTransform()->anchoredPosition().y;
        m_placed = true;
    }
    text->setText(message);
    text->gameObject()->SetActive(true);
}

void EditorMessage::Update() {
    if (!text || !text->gameObject()->activeSelf()) return;
    const float age = engine::Time::time() - m_shownAt;
    if (age >= kShowSeconds) {
        text->gameObject()->SetActive(false);
        return;
    }
    // Opaque until an age of two seconds, then fading: at 2.5 the alpha is 0.5.
    const float fade = std::clamp((kShowSeconds - age) / 1.0f, 0.0f, 1.0f);
    engine::Color c = text->color();
    c.a = fade;
    text->setColor(c);
    auto* rt = text->rectTransform();
    rt->setAnchoredPosition({rt->anchoredPosition().x, m_baseY + age * 12.0f});
}

}  // namespace tamrik
