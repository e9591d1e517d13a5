// The game's sound effects, synthesised: every effect of the sound library by its field name,
// mono 16-bit at 44.1 kHz and deterministic for a name. The effects are levelled against each
// other by how loud they sound (the loudest 50 ms of each), by kind: a click sits under a
// shot, a shot under an explosion; and no effect peaks above -3 dBFS, so the game's mix has
// room for several at once. The songs are in Music.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tamrik::sound {

constexpr int kRate = 44100;
// The highest peak of any effect: -3 dBFS.
constexpr float kPeak = 0.708f;
// A song's level: its whole-song loudness (-20 dBFS), with its peaks kept under -6 dBFS.
constexpr double kSongRms = 0.1;
constexpr float kSongPeak = 0.5f;

// The effect for a library clip name (such as "UiClickClip" or "ClassicExplodeClip2").
std::vector<float> Effect(const std::string& name);

// How loud an effect of that name is made: the RMS of its loudest 50 ms.
double TargetLoudness(const std::string& name);
// The RMS of the loudest 50 ms window (the whole clip when shorter).
double Loudness(const std::vector<float>& samples);
// Scales to the target loudness, or less where that would peak above kPeak.
void Level(std::vector<float>& samples, double targetRms);

// 16-bit samples, clamped.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

// A RIFF/WAVE file of mono 16-bit samples at kRate.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples);

}  // namespace tamrik::sound
