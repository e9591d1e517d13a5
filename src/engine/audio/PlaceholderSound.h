// Placeholder sounds made by code for clips whose file is missing, so every clip the game
// asks for has a sound. The kind and pitch follow from the clip's name (an explosion gets a
// noise burst, a star a chime, a song a short looping tune), and the same name always gives
// the same sound. The length is known without rendering, so the silent back end never
// renders anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PlaceholderSound {
    enum class Kind { Blip, Click, Chime, Noise, Sweep, SweepDown, Rumble, Fanfare, FailFanfare, Music };
    static constexpr int kFrequency = 22050;

    Kind kind = Kind::Blip;
    uint32_t seed = 0;
    float pitch = 1.0f;  // multiplier on the kind's base pitch
    int64_t frames = 0;  // mono frames at kFrequency

    double lengthSeconds() const { return double(frames) / kFrequency; }

    // Chooses the sound for a clip name; `path` (the resource path, may be empty) helps tell
    // songs from effects.
    static PlaceholderSound For(const std::string& name, const std::string& path = {});
    // Mono 16-bit samples at kFrequency, exactly `frames` long.
    std::vector<int16_t> Render() const;
};

// A 16-bit PCM RIFF/WAVE file of interleaved samples.
std::vector<uint8_t> EncodeWav(const int16_t* samples, size_t frames, int channels, int frequency);

}  // namespace engine
