// The editor screens' message line: a text that shows a message, rises a little and fades
// out over a few seconds. The last message is kept for tests and logs.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}

namespace tamrik {

class EditorMessage : public engine::Component {
public:
    static constexpr float kShowSeconds = 3.0f;

    engine::Ref<engine::ui::Text> text;
    const std::string& lastMessage() const { return m_last; }
    int count() const { return m_count; }

    void Show(const std::string& message);
    void Update() override;

private:
    std::string m_last;
    int m_count = 0;
    float m_shownAt = -1000.0f;
    float m_baseY = 0.0f;
    bool m_placed = false;
};

}  // namespace tamrik
