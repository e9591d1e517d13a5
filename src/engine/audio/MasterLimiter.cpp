#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

MasterLimiter::MasterLimiter(int frequency, int channels, float gain, float ceiling)
    : m_channels(std::max(1, channels)),
      m_look(std::max(1, int(std::lround(kLookAheadSeconds * float(frequency))))),
      m_gain(gain),
      m_ceiling(ceiling),
      m_release(1.0f - std::exp(-1.0f / (kReleaseSeconds * float(std::max(1, frequency))))),
      m_delay(size_t(m_look * m_channels), 0.0f),
      m_required(size_t(m_look + 1), 1.0f),
      m_box(size_t(m_look), 1.0f),
      m_boxSum(double(m_look)) {}

float MasterLimiter::TakeLowestGain() {
    const float g = m_lowest;
    m_lowest = 1.0f;
    return g;
}

void MasterLimiter::Process(float* samples, size_t frames) {
    const size_t window = m_required.size();
    for (size_t f = 0; f < frames; ++f, ++m_frame) {
        float* frame = samples + f * size_t(m_channels);
        float peak = 0.0f;
        for (int c = 0; c < m_channels; ++c) {
            frame[c] *= m_gain;
            peak = std::max(peak, std::fabs(frame[c]));
        }
        const float need = peak > m_ceiling ? m_ceiling / peak : 1.0f;
        m_required[size_t(m_frame % int64_t(window))] = need;
        // The smallest need of the window [frame - look, frame], kept as a queue of rising
        // minima: a new need drops every larger one behind it.
        while (m_minIndex.size() > m_minHead && m_required[size_t(m_minIndex.back() % int64_t(window))] >= need)
            m_minIndex.pop_back();
        m_minIndex.push_back(m_frame);
        while (m_minIndex[m_minHead] < m_frame - int64_t(m_look)) ++m_minHead;
        if (m_minHead > 4096) {
            m_minIndex.erase(m_minIndex.begin(), m_minIndex.begin() + std::ptrdiff_t(m_minHead));
            m_minHead = 0;
        }
        const float hold = m_required[size_t(m_minIndex[m_minHead] % int64_t(window))];
        // Down at once to what the window needs, back up over the release.
        m_envelope = hold < m_envelope ? hold : m_envelope + (hold - m_envelope) * m_release;
        // Averaged over the look-ahead, the gain has reached each peak's need when it leaves.
        const size_t slot = size_t(m_frame % int64_t(m_look));
        m_boxSum += double(m_envelope) - double(m_box[slot]);
        m_box[slot] = m_envelope;
        if (slot == 0) {  // against drift in the running sum
            m_boxSum = 0.0;
            for (float b : m_box) m_boxSum += b;
        }
        const float gain = std::min(1.0f, float(m_boxSum / double(m_look)));
        m_lowest = std::min(m_lowest, gain);
        float* delayed = m_delay.data() + slot * size_t(m_channels);
        for (int c = 0; c < m_channels; ++c) {
            const float in = frame[c];
            frame[c] = std::clamp(delayed[c] * gain, -m_ceiling, m_ceiling);
            delayed[c] = in;
        }
    }
}

}  // namespace engine
