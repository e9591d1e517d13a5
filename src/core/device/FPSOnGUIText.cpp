/*
 * Shows a running frame rate in an overlay that it builds itself and that survives scene changes.
 * Update measures real time between frames and renews the shown rate once per interval; LateUpdate
 * then writes it into the label.
 */
#include "core/device/FPSOnGUIText.h"

#include <cstdio>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tamrik {

namespace {
// The label: 200 x 200 from (10, 30 above the bottom edge) downwards, with a border of 10.
constexpr float kLeft = 10.0f;
constexpr float kTopFromBottom = 30.0f;
constexpr float kSize = 200.0f;
constexpr float kBorder = 10.0f;
}  // namespace

void FPSOnGUIText::Start() {
    engine::Object::DontDestroyOnLoad(gameObject());
    m_timeLeftInInterval = interval;
    // Taken here so that the first Update measures from this moment and not from the start of the
    // program.
    m_lastRealTime = engine::Time::realtimeSinceStartup();
    BuildOverlay();
}

void FPSOnGUIText::BuildOverlay() {
    engine::GameObject* canvasObject = engine::GameObject::Create("FPSOverlay", transform());
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->setRenderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
    canvas->setSortingOrder(32767);  // over everything else
    engine::GameObject* labelObject = engine::GameObject::Create("Label", canvasObject->transform());
    engine::ui::RectTransform* rect = engine::ui::RectOf(labelObject);
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({0, 0});
    rect->setPivot({0, 1});
    // Anchored to the bottom left corner with the pivot at the label's own top left: the corner
    // sits at (20, 20), and the 180 high box reaches down to -160, below the screen edge.
    rect->setAnchoredPosition({kLeft + kBorder, kTopFromBottom - kBorder});
    rect->setSizeDelta({kSize - 2 * kBorder, kSize - 2 * kBorder});
    auto* text = labelObject->AddComponent<engine::ui::Text>();
    text->setFontSize(15);
    text->setFontStyle(engine::FontStyle::BoldAndItalic);
    text->setSupportRichText(true);
    text->setRaycastTarget(false);
    text->setHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
    text->setVerticalOverflow(engine::ui::VerticalWrapMode::Overflow);
    m_label = text;
}

void FPSOnGUIText::Update() {
    m_frames += 1.0f;
    const float now = engine::Time::realtimeSinceStartup();
    const float dt = now - m_lastRealTime;
    m_lastRealTime = now;
    m_timeLeftInInterval -= dt;
    // Skipped when the clock has not moved, which would divide by zero.
    if (dt > 0.0f) m_accumulated += 1.0f / dt;
    if (m_timeLeftInInterval <= 0.0f) {
        // The mean of the single frame rates, not frames over time: frames of 0.01 and 0.03
        // seconds give about 66.67, where two frames in 0.04 seconds would be 50.
        m_shownFps = m_accumulated / m_frames;
        m_accumulated = 0.0f;
        m_frames = 0.0f;
        m_timeLeftInInterval = interval;
    }
}

std::string FPSOnGUIText::LabelText() const {
    char number[32];
    // Two decimals, so 59.956 becomes "59.96"; snprintf never writes beyond the buffer.
    std::snprintf(number, sizeof number, "%.2f", double(m_shownFps));
    return std::string("<color=#00ff00><size=20>FPS:") + number + "</size></color>";
}

void FPSOnGUIText::LateUpdate() {
    // The label shows the rate as it stands when the frame is drawn.
    if (engine::ui::Text* t = m_label.get()) t->setText(LabelText());
}

}  // namespace tamrik
