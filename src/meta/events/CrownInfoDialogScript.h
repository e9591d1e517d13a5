// The crown rush popup: a bar of three segments that shows the crowns won in a row, rising to
// the new stage right after a win (the bar fills, the marker rides up, the new segment lights
// and its crown cheers), and the time left of the event, counted down once a second.
#pragma once

#include <array>
#include <functional>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

class CrownInfoDialogScript : public DialogScript {
public:
    static constexpr float AnimationDelay = 0.8f;
    static constexpr float FillDuration = 0.4f;
    static constexpr float IndicatorDuration = 0.85f;
    // Canvas units of the bar: the marker's y is fill x 500 - 250, held at 200 near the top.
    static constexpr float kBarLength = 500.0f;
    // Where the bar stands on the panel (its centre).
    static constexpr float kBarCentreY = 30.0f;

    engine::Ref<engine::ui::Image> FillMask;
    engine::Ref<engine::GameObject> FillIndicatior;
    engine::Ref<engine::ui::Text> TimeLeftText;
    engine::AnimationCurve IndicatorAnimation = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    std::array<engine::Ref<engine::ui::Image>, 3> BackgroundGreens;
    std::array<engine::Ref<engine::ui::Image>, 3> GreenArrows;
    std::array<engine::Ref<engine::GameObject>, 3> Crowns;
    engine::Ref<engine::ui::Text> RotorRewards;
    engine::Ref<engine::ui::Text> TntRewards;

    static CrownInfoDialogScript* Create();
    void ArrangePopup(std::function<void()> onOk, std::function<void()> onCancel, engine::Camera* camera);
    void ShowCrownProgress(int stage, bool rose);
    void MoveFillIndicator(float fill, float duration);
    void HighlightStage(int stage);
    void PlayCrownWin(int stage);

    // The bar's fill at a stage, after the rise and before it.
    static float FillAfterRise(int stage);
    static float FillBeforeRise(int stage);
    static float IndicatorY(float fill) { return fill < 0.9f ? fill * kBarLength - 250.0f : 200.0f; }
    int crownWins() const { return m_crownWins; }

private:
    engine::Routine Countdown();
    int m_crownWins = 0;
};

}  // namespace tamrik
