// Frame-rate statistics per interval of one second: the current, lowest, highest and average
// interval rate and the count of slow intervals (spikes). The rate of a frame is its real-time
// rate (time scale over the scaled delta); a time scale of 0 keeps the statistics reset.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace tamrik {

class FPSMeter : public engine::Component {
public:
    static constexpr float SpikeThreshold = 50.0f;

    // The label and its button; the button is made unclickable and the label emptied and
    // switched off when the meter is created.
    engine::Ref<engine::ui::Text> FPSText;
    engine::Ref<engine::ui::Selectable> Button;

    void Reset();
    // Each is 0 when its value is below 0 or above the plausible 200.
    int MaximumFps() const;
    int MinimumFps() const;
    int AverageFps() const;
    int SpikeCount() const;

    float currentFps() const { return m_currentFps; }
    int intervalCount() const { return m_intervalCount; }

    void Awake() override;
    void Update() override;

    // One frame's sample with the given scaled delta and time scale (Update uses the frame's).
    void Sample(float deltaTime, float timeScale);

private:
    int Plausible(float value) const;

    int m_spikeCount = 0;
    float m_intervalSum = 0.0f;
    int m_frames = 0;
    float m_timeLeft = 0.0f;
    float m_updateInterval = 1.0f;
    float m_currentFps = 60.0f;
    float m_minFps = 60.0f;
    int m_maxPlausibleFps = 200;
    float m_maxFps = 0.0f;
    int m_intervalCount = 0;
    float m_fpsSum = 0.0f;
};

}  // namespace tamrik
