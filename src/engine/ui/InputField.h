// Single-line text entry: a click (or selecting it) starts editing; typed text (any Unicode,
// emoji included) is appended, Backspace removes the last character, Return ends the edit
// and Escape ends it with the text it had before. Text set from code fires onValueChanged
// like typing does. Control characters are dropped and the character limit (in characters,
// not bytes) holds for both.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class InputField : public Selectable, public IPointerClickHandler {
public:
    const std::string& text() const { return m_text; }
    void setText(std::string t);
    void SetTextWithoutNotify(std::string t);
    Text* textComponent() const { return m_textComponent.get(); }
    void setTextComponent(Text* t) { m_textComponent = t; }
    Graphic* placeholder() const { return m_placeholder.get(); }
    void setPlaceholder(Graphic* g) { m_placeholder = g; }
    // 0: no limit.
    int characterLimit() const { return m_limit; }
    void setCharacterLimit(int n) { m_limit = n < 0 ? 0 : n; }
    Color caretColor() const { return m_caretColor; }
    void setCaretColor(Color c) { m_caretColor = c; }

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    std::string Clean(const std::string& in) const;
    void Refresh();
    void PlaceCaret();
    std::string m_text;
    std::string m_before;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    Ref<Image> m_caret;
    int m_limit = 0;
    bool m_focused = false;
    float m_blinkStart = 0;
    Color m_caretColor{0.2f, 0.2f, 0.2f, 1};
};

}  // namespace engine::ui
