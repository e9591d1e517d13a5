// The game's sounds, synthesised: every effect of the sound library by its field name, the
// map and level songs as loops. Everything is mono 16-bit at 44.1 kHz, deterministic for a
// name, and normalised so the loudest sample sits at -1 dBFS.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tamrik::sound {

constexpr int kRate = 44100;
// Peak of every normalised clip: -1 dBFS.
constexpr float kPeak = 0.891f;

// The effect for a library clip name (such as "UiClickClip" or "ClassicExplodeClip2").
std::vector<float> Effect(const std::string& name);

// A song that loops without a gap: its last sample leads straight into its first.
// `kind` is "Map" (calm) or "GamePlay" (livelier).
std::vector<float> Song(const std::string& kind);

// Scales so the loudest sample is kPeak (silence stays silence).
void Normalise(std::vector<float>& samples);

// 16-bit samples, clamped.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

// A RIFF/WAVE file of mono 16-bit samples at kRate.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples);

}  // namespace tamrik::sound
