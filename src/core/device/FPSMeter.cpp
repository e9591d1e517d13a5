/*
 * Collects per-frame rates in Sample and, once an interval has run out, folds their mean into the
 * statistics the getters report. Update feeds it each frame, and the getters only read.
 */
#include "core/device/FPSMeter.h"

#include "engine/Time.h"

namespace tamrik {

void FPSMeter::Awake() {
    if (engine::ui::Selectable* b = Button.get()) b->setInteractable(false);
    if (engine::ui::Text* t = FPSText.get()) {
        t->setText("");
        t->setEnabled(false);
    }
}

void FPSMeter::Update() { Sample(engine::Time::deltaTime(), engine::Time::timeScale()); }

void FPSMeter::Sample(float deltaTime, float timeScale) {
    if (timeScale == 0.0f) {
        Reset();
        return;
    }
    if (deltaTime <= 0.0f) return;  // no time passed: no rate to take
    m_timeLeft -= deltaTime;
    // Dividing the time scale by the scaled delta gives the real rate: at scale 0.5 a delta of
    // 0.02 is 0.04 real seconds, so 25 frames per second.
    m_intervalSum += timeScale / deltaTime;
    ++m_frames;
    if (m_timeLeft > 0.0f) return;

    ++m_intervalCount;
    const float mean = m_intervalSum / float(m_frames);
    m_fpsSum += mean;
    m_currentFps = mean;
    if (mean < m_minFps) m_minFps = mean;
    if (mean > m_maxFps) m_maxFps = mean;
    if (mean < SpikeThreshold) ++m_spikeCount;
    m_intervalSum = 0.0f;
    m_frames = 0;
    m_timeLeft = m_updateInterval;
    if (m_intervalCount > 3600 || m_fpsSum > 9999999.0f) Reset();
}

void FPSMeter::Reset() {
    m_spikeCount = 0;
    m_intervalCount = 0;
    m_fpsSum = 0.0f;
    m_currentFps = 60.0f;
    // Higher than real rates, so the next finished interval replaces it. Until then MinimumFps
    // finds it implausible and returns 0.
    m_minFps = 99999.0f;
}

int FPSMeter::Plausible(float value) const {
    if (value < 0.0f || value > float(m_maxPlausibleFps)) return 0;
    return int(value);
}

int FPSMeter::MaximumFps() const { return Plausible(m_maxFps); }
int FPSMeter::MinimumFps() const { return Plausible(m_minFps); }

int FPSMeter::AverageFps() const {
    if (m_intervalCount == 0 || m_fpsSum == 0.0f) return 0;
    return Plausible(m_fpsSum / float(m_intervalCount));
}

int FPSMeter::SpikeCount() const { return Plausible(float(m_spikeCount)); }

}  // namespace tamrik
