// The last stage of the game's mix, after every channel has been summed (in floating point, so
// nothing has clipped yet): a master gain, then a look-ahead peak limiter that brings any peak
// above the ceiling down to it smoothly. The gain falls over the look-ahead before a peak
// arrives and recovers over the release afterwards, so a loud moment is made quieter rather
// than clipped; quieter sound passes unchanged. Used on the audio thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class MasterLimiter {
public:
    // Mix level: the sum of the channels times this before limiting (leaves room for a few
    // loud sounds at once).
    static constexpr float kMasterGain = 0.8f;
    // The highest level that leaves the mix: -1 dBFS.
    static constexpr float kCeiling = 0.891f;
    static constexpr float kLookAheadSeconds = 0.002f;
    static constexpr float kReleaseSeconds = 0.12f;

    MasterLimiter(int frequency, int channels, float gain = kMasterGain, float ceiling = kCeiling);

    // Interleaved float frames, in place. The output runs the look-ahead behind the input.
    void Process(float* samples, size_t frames);

    int lookAheadFrames() const { return m_look; }
    // The lowest gain applied since the last call of this (1: nothing was limited).
    float TakeLowestGain();

private:
    int m_channels;
    int m_look;
    float m_gain;
    float m_ceiling;
    float m_release;
    std::vector<float> m_delay;     // the last m_look frames of input, interleaved
    std::vector<float> m_required;  // the gain each of the last m_look + 1 frames needs
    std::vector<int64_t> m_minIndex;  // a queue of frame numbers whose needs are rising minima
    size_t m_minHead = 0;
    std::vector<float> m_box;  // the last m_look envelope values
    double m_boxSum = 0.0;
    float m_envelope = 1.0f;
    float m_lowest = 1.0f;
    int64_t m_frame = 0;
};

}  // namespace engine
