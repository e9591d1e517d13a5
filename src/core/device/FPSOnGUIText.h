// The frame rate in green in the bottom-left corner of the screen, averaged over each second
// of real time. Lives from its first enabling to the end of the run.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace tamrik {

class FPSOnGUIText : public engine::Component {
public:
    float interval = 1.0f;

    float shownFps() const { return m_shownFps; }
    // The label's text for the rate shown.
    std::string LabelText() const;
    engine::ui::Text* label() const { return m_label.get(); }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void BuildOverlay();

    float m_accumulated = 0.0f;
    float m_frames = 0.0f;
    float m_timeLeftInInterval = 0.0f;
    float m_shownFps = 15.0f;
    float m_lastRealTime = 0.0f;
    engine::Ref<engine::ui::Text> m_label;
};

}  // namespace tamrik
