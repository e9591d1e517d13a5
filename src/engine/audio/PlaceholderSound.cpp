/*
 * Synthesizes placeholder sounds from a clip's name and path. For matches keywords to choose a
 * kind and a length, and takes seed and pitch from the name; Render then runs that kind's voice
 * over a zeroed buffer of doubles and converts the result to 16-bit samples. EncodeWav is separate
 * and wraps 16-bit samples in a WAV header. The random parts draw only on the seed, so the same
 * name and path give the same sound on each run.
 */
#include "engine/audio/PlaceholderSound.h"

#include <algorithm>
#include <numbers>
#include <cctype>
#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

constexpr double kRate = PlaceholderSound::kFrequency;

// 32-bit FNV-1a over the bytes as they stand, so names that differ only in case get different
// seeds.
uint32_t Fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    // Zero is replaced because the xorshift generator seeded with it would return zero forever.
    return h ? h : 1u;
}

// A xorshift generator; its state must start non-zero and then never becomes zero.
struct Rng {
    uint32_t s;
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // Keeps the top 24 bits, so the largest result is 16777215 / 16777216, just below 1.
    double Unit() { return (Next() >> 8) * (1.0 / 16777216.0); }        // [0, 1)
    double Signed() { return Unit() * 2.0 - 1.0; }                       // [-1, 1)
};

std::string Lower(const std::string& s) {
    std::string out = s;
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Matches anywhere inside the text, not whole words, and is case-sensitive, so callers pass text
// already lowered.
bool Has(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.find(w) != std::string::npos) return true;
    return false;
}

int64_t Frames(double seconds) { return int64_t(std::llround(seconds * kRate)); }

// Pentatonic steps above the root, in semitones.
constexpr int kPentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};

// Equal temperament: 12 steps double the frequency, and 7 steps give about 1.498 times the root.
double Semitones(double root, int steps) { return root * std::pow(2.0, steps / 12.0); }

// A soft tone: sine with a little second and third harmonic.
double Tone(double phase) {
    // The harmonics lift the peak slightly above 1 (about 1.08 at a phase of 60 degrees), so
    // amplitudes need a little room.
    return std::sin(phase) + 0.25 * std::sin(2.0 * phase) + 0.1 * std::sin(3.0 * phase);
}

// Starts at +1, reaches -1 half a cycle later and returns. The phase must not be negative, since
// fmod keeps the sign and the result would leave [-1, 1].
double Triangle(double phase) {
    double x = std::fmod(phase / (2.0 * std::numbers::pi), 1.0);
    return 4.0 * std::fabs(x - 0.5) - 1.0;
}

// Attack then exponential decay, with a short fade at the very end so nothing clicks.
double Envelope(double t, double length, double attack, double decay) {
    if (t < 0 || t >= length) return 0.0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double d = std::exp(-t / decay);
    // The fade covers the last 5 ms: with 2.5 ms left the level is halved.
    double tail = std::min(1.0, (length - t) / 0.005);
    return a * d * tail;
}

// Adds to what is there, so notes may overlap, and stops at the buffer's end if the note is
// longer. The start must not be negative, because it becomes an index.
void AddNote(std::vector<double>& out, double start, double length, double freq, double amp, double decay) {
    int64_t s0 = Frames(start);
    int64_t n = Frames(length);
    for (int64_t i = 0; i < n && s0 + i < int64_t(out.size()); ++i) {
        double t = double(i) / kRate;
        out[size_t(s0 + i)] += amp * Envelope(t, length, 0.004, decay) * Tone(2.0 * std::numbers::pi * freq * t);
    }
}

// The kinds' voices. Each writes (or adds) its sound into `out`, which is the clip's length;
// `pitch` multiplies the kind's base pitch and `rng` is seeded from the clip's name.

void RenderBlip(std::vector<double>& out, double pitch, double length) {
    double f = 660.0 * pitch;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        out[i] = 0.45 * Envelope(t, length, 0.003, 0.06) * Tone(2.0 * std::numbers::pi * f * t);
    }
}

void RenderClick(std::vector<double>& out, double pitch, double length, Rng& rng) {
    double f = 1800.0 * pitch;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        double env = Envelope(t, length, 0.0005, 0.012);
        out[i] = env * (0.35 * std::sin(2.0 * std::numbers::pi * f * t) + 0.15 * rng.Signed());
    }
}

void RenderChime(std::vector<double>& out, double pitch, double length) {
    double root = 880.0 * pitch;
    AddNote(out, 0.0, length, root, 0.3, 0.18);
    // The second note, a fifth higher, is shortened by its own delay so that both end with the
    // clip: 0.09 + 0.41 = 0.5 s.
    AddNote(out, 0.09, length - 0.09, root * 1.5, 0.25, 0.16);
}

void RenderNoise(std::vector<double>& out, double pitch, double length, Rng& rng) {
    double lp = 0.0;
    double thump = 70.0 * pitch;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        // The low-pass coefficient falls from 0.55 towards 0.05, and a smaller one lets less of
        // the high noise through.
        double k = 0.05 + 0.5 * std::exp(-t / 0.08);  // the burst darkens as it fades
        lp += k * (rng.Signed() - lp);
        double env = Envelope(t, length, 0.002, 0.12);
        // The factor on t bends the thump downwards: its frequency is thump * (1 - 0.8t), so 70 Hz
        // has dropped to about 45 Hz after 0.45 s.
        out[i] = env * (0.6 * lp + 0.45 * std::sin(2.0 * std::numbers::pi * thump * t * (1.0 - 0.4 * t)));
    }
}

// A rising sweep, or a falling one when `down`.
void RenderSweep(std::vector<double>& out, double pitch, double length, bool down) {
    double f0 = 400.0 * pitch, f1 = 900.0 * pitch;
    if (down) std::swap(f0, f1);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        double u = t / length;
        // The phase is summed frame by frame because the frequency changes. Multiplying the
        // current frequency by t would sweep twice as far, ending at 1400 Hz instead of 900 for a
        // pitch of 1.
        phase += 2.0 * std::numbers::pi * (f0 + (f1 - f0) * u) / kRate;
        // Half a sine over the clip is zero at the start and fades out at the end, so no separate
        // envelope is needed.
        double env = std::sin(std::numbers::pi * u);
        out[i] = 0.35 * env * Tone(phase);
    }
}

// Filtered noise, pulsing four times a second. The filter runs over the buffer twice so that
// its state at the end meets the start and the loop has no seam.
void RenderRumble(std::vector<double>& out, double pitch, Rng& rng) {
    const size_t n = out.size();
    std::vector<double> noise(n);
    // Stored rather than drawn inside the loop, since both passes must filter the same noise.
    for (double& v : noise) v = rng.Signed();
    double lp1 = 0.0, lp2 = 0.0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            lp1 += 0.06 * (noise[i] - lp1);
            lp2 += 0.06 * (lp1 - lp2);
            if (pass == 1) {
                double t = double(i) / kRate;
                // Swings between 0.4 and 1.0. Four pulses a second make eight whole ones in the 2
                // s that For gives this kind, so the pulse also meets itself at the loop point.
                double pulse = 0.7 + 0.3 * std::sin(2.0 * std::numbers::pi * 4.0 * t);
                out[i] = 1.6 * pulse * lp2 + 0.12 * std::sin(2.0 * std::numbers::pi * 55.0 * pitch * t);
            }
        }
}

void RenderFanfare(std::vector<double>& out, double pitch, double length) {
    double root = 523.25 * pitch;
    const int steps[] = {0, 4, 7, 12};
    for (int k = 0; k < 4; ++k) {
        double start = 0.16 * k;
        // The first three notes last 0.3 s but start 0.16 s apart, so they overlap; the last one
        // rings to the clip's end, 1.8 - 0.48 = 1.32 s.
        double len = k == 3 ? length - start : 0.3;
        AddNote(out, start, len, Semitones(root, steps[k]), 0.22, k == 3 ? 0.5 : 0.15);
        // The same note an octave lower and quieter, for body.
        AddNote(out, start, len, Semitones(root / 2, steps[k]), 0.1, k == 3 ? 0.5 : 0.15);
    }
}

void RenderFailFanfare(std::vector<double>& out, double pitch, double length) {
    double root = 392.0 * pitch;
    // The steps fall through a minor chord: fifth, minor third, root.
    const int steps[] = {7, 3, 0};
    for (int k = 0; k < 3; ++k) {
        double start = 0.28 * k;
        double len = k == 2 ? length - start : 0.4;
        AddNote(out, start, len, Semitones(root, steps[k]), 0.25, k == 2 ? 0.45 : 0.2);
    }
}

// Eight bars of four beats at 120 beats a minute over I–V–vi–IV: a bass note per beat and a
// pentatonic tune in eighths. Every note dies inside its bar, so it loops cleanly.
void RenderMusic(std::vector<double>& out, double pitch, Rng& rng) {
    const size_t n = out.size();
    // Eight bars of four half-second beats fill 16 s, the length For sets for music; changing the
    // tempo or the bar count means changing that too.
    const double beat = 0.5;
    const double root = 261.63 * pitch;
    const int chords[] = {0, 7, 9, 5};
    for (int bar = 0; bar < 8; ++bar) {
        int chord = chords[bar % 4];
        for (int b = 0; b < 4; ++b) {
            double start = (bar * 4 + b) * beat;
            // Two octaves below the tune's root; odd beats move up a fifth from the chord's own
            // note.
            double f = Semitones(root / 4, chord + (b % 2 ? 7 : 0));
            int64_t s0 = Frames(start), len = Frames(beat * 0.9);
            for (int64_t i = 0; i < len && size_t(s0 + i) < n; ++i) {
                double t = double(i) / kRate;
                out[size_t(s0 + i)] += 0.2 * Envelope(t, beat * 0.9, 0.01, 0.25) * Triangle(2.0 * std::numbers::pi * f * t);
            }
        }
        for (int e = 0; e < 8; ++e) {
            // A rest uses one random draw and a note two, so changing the draws or their order
            // changes the tune for every name.
            if (rng.Unit() < 0.3) continue;  // a rest
            int step = kPentatonic[rng.Next() % 8];
            double start = bar * 4 * beat + e * beat / 2;
            AddNote(out, start, beat / 2 * 0.95, Semitones(root, chord % 12 + step), 0.12, 0.12);
        }
    }
}

std::vector<int16_t> ToPcm(const std::vector<double>& out) {
    std::vector<int16_t> pcm(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        // Overlapping notes can add up past full scale; clamping first keeps the scaled value
        // within 16 bits, so 1.3 becomes 32000 instead of wrapping round.
        double v = std::clamp(out[i], -1.0, 1.0);
        pcm[i] = int16_t(std::lround(v * 32000.0));
    }
    return pcm;
}

}  // namespace

PlaceholderSound PlaceholderSound::For(const std::string& name, const std::string& path) {
    PlaceholderSound p;
    p.seed = Fnv1a(name);
    const std::string n = Lower(name);
    const std::string where = Lower(path);
    double seconds = 0.18;
    // The first match wins, so the order of these tests is part of the result: a name with both
    // "bomb" and "drop" is noise, not a falling sweep. Stingers come before music so that one in a
    // music folder stays short. The path counts only for music. With no match, the kind keeps its
    // initial value and the length stays 0.18 s.
    if (Has(n, {"stinger", "stringer"}) && Has(n, {"fail", "lose", "loose"})) {
        p.kind = Kind::FailFanfare, seconds = 1.6;
    } else if (Has(n, {"stinger", "stringer"})) {
        p.kind = Kind::Fanfare, seconds = 1.8;
    } else if (Has(where, {"music"}) || Has(n, {"music", "song"})) {
        p.kind = Kind::Music, seconds = 16.0;
    } else if (Has(n, {"loop", "roll", "rool"})) {
        p.kind = Kind::Rumble, seconds = 2.0;
    } else if (Has(n, {"star", "coin", "collect", "gold", "money", "purchase", "reward", "life", "unlock",
                       "gem", "bonus", "score", "combo", "strike", "obtain", "charged", "buy"})) {
        p.kind = Kind::Chime, seconds = 0.5;
    } else if (Has(n, {"complete", "celebration", "succeed", "win", "cheer", "logo"})) {
        p.kind = Kind::Fanfare, seconds = 1.8;
    } else if (Has(n, {"fail", "lose", "loose"})) {
        p.kind = Kind::FailFanfare, seconds = 1.6;
    } else if (Has(n, {"explode", "explosion", "broken", "destroy", "destory", "bomb", "burst", "impact",
                       "hit", "fire", "crash", "break"})) {
        p.kind = Kind::Noise, seconds = 0.45;
    } else if (Has(n, {"click", "close", "button", "tick", "tap"})) {
        p.kind = Kind::Click, seconds = 0.07;
    } else if (Has(n, {"land", "fall", "down", "drop"})) {
        p.kind = Kind::SweepDown, seconds = 0.3;
    } else if (Has(n, {"fly", "swap", "jump", "slide", "release", "shoot", "move", "appear", "enter", "exit",
                       "detach", "transform", "turn", "teleport", "tp", "whoosh", "up"})) {
        p.kind = Kind::Sweep, seconds = 0.3;
    }
    // A trailing number (Combo1 … Combo4, Star1 … Star3) climbs in whole tones; otherwise the
    // name picks a pitch within a fifth.
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) {
        // Only the last digit counts: Star3 gives 2^(6/12), about 1.41, while a name ending in 10
        // gives a pitch of 1.
        int d = name.back() - '0';
        p.pitch = float(std::pow(2.0, (2.0 * d) / 12.0));
    } else {
        // The remainder is 0 to 7 semitones, so the pitch runs from 1 to about 1.5.
        p.pitch = float(std::pow(2.0, double(p.seed % 8) / 12.0));
    }
    p.frames = Frames(seconds);
    return p;
}

std::vector<int16_t> PlaceholderSound::Render() const {
    // Zeroed because the note-based voices add into it; a negative frame count gives an empty
    // buffer.
    std::vector<double> out(size_t(std::max<int64_t>(frames, 0)), 0.0);
    // A fresh generator for each call, so rendering twice gives identical samples.
    Rng rng{seed};
    const double length = lengthSeconds();
    switch (kind) {
    case Kind::Blip: RenderBlip(out, pitch, length); break;
    case Kind::Click: RenderClick(out, pitch, length, rng); break;
    case Kind::Chime: RenderChime(out, pitch, length); break;
    case Kind::Noise: RenderNoise(out, pitch, length, rng); break;
    case Kind::Sweep: RenderSweep(out, pitch, length, false); break;
    case Kind::SweepDown: RenderSweep(out, pitch, length, true); break;
    case Kind::Rumble: RenderRumble(out, pitch, rng); break;
    case Kind::Fanfare: RenderFanfare(out, pitch, length); break;
    case Kind::FailFanfare: RenderFailFanfare(out, pitch, length); break;
    case Kind::Music: RenderMusic(out, pitch, rng); break;
    }
    return ToPcm(out);
}

// Expects frames * channels interleaved samples. Numbers are written low byte first, one byte at a
// time, so the result does not depend on the machine's byte order.
std::vector<uint8_t> EncodeWav(const int16_t* samples, size_t frames, int channels, int frequency) {
    const uint32_t dataBytes = uint32_t(frames * size_t(channels) * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i])); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: the 44-byte header less 8, plus the
    // data.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(uint16_t(channels));
    put32(uint32_t(frequency));
    // Bytes per second: 44100 Hz mono at two bytes a sample gives 88200.
    put32(uint32_t(frequency * channels * 2));
    put16(uint16_t(channels * 2));
    put16(16);
    tag("data");
    put32(dataBytes);
    // The cast keeps the bit pattern of negative samples, so -1 is written as FF FF.
    for (size_t i = 0; i < frames * size_t(channels); ++i) put16(uint16_t(samples[i]));
    return out;
}

}  // namespace engine
