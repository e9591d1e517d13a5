/*
 * Turns a clip name into a finished mono effect, and holds the helpers that measure, level and
 * encode one. Effect picks a recipe by substrings of the name, builds it from tone and noise
 * generators that each return a fresh float buffer, and layers the parts with Mix. The parts may
 * add up beyond full scale, since Level then scales the sum to the loudness TargetLoudness gives
 * for the same name. Trimming comes last, as its threshold is absolute. No state outlives a call:
 * the noise is seeded from the name's hash. ToPcm16 and then Wav turn such samples into file
 * bytes.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <numbers>
#include <cmath>
#include <cstring>

namespace tamrik::sound {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A small generator of our own so the same name always gives the same noise.
struct Noise {
    uint32_t state;
    // A zero state would stay zero through every shift and xor and give a constant -1, so a zero
    // seed is replaced.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to -1..1; float rounding lets both ends occur.
        return float(state) / 2147483648.0f - 1.0f;
    }
};

uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    // Reading the bytes as unsigned char keeps those above 127 from being sign-extended, which
    // would change the hash where char is signed.
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// The match is case-sensitive and ignores word boundaries: "Land" is found in "Landing", but "Fly"
// is not found in "Dragonfly".
bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// Equal-tempered pitch with note 69 at 440 Hz; 12 notes double it, so 81 gives 880 Hz. Fractional
// notes work too.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Negative times count as zero, because converting a negative double to size_t is undefined. A
// part of a frame is dropped.
size_t Frames(double seconds) { return size_t(std::max(0.0, seconds) * kRate); }

// Adds into `out` at `at` (wrapping round when `wrap`), growing the buffer when not wrapping.
void Mix(std::vector<float>& out, size_t at, const std::vector<float>& part, float gain, bool wrap = false) {
    // When wrapping, `out` keeps its length and must already have one, since the index is taken
    // modulo its size. With 10 frames, a 4-frame part at 8 lands on 8, 9, 0 and 1.
    if (!wrap && out.size() < at + part.size()) out.resize(at + part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i) {
        const size_t j = wrap ? (at + i) % out.size() : at + i;
        out[j] += part[i] * gain;
    }
}

// A bell-like tone: a few inharmonic partials, each fading at its own rate.
std::vector<float> Bell(double freq, double seconds, double brightness = 1.0) {
    std::vector<float> v(Frames(seconds));
    // Each row is frequency ratio, amplitude and fade rate. Higher partials fade faster, so the
    // tone grows purer as it rings; brightness scales only the top two.
    const double partials[][3] = {{1.0, 1.0, 1.0}, {2.01, 0.45, 1.7}, {3.0, 0.22 * brightness, 2.6}, {4.17, 0.12 * brightness, 3.5}};
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) / kRate;
        const double attack = std::min(1.0, t / 0.004);
        double s = 0.0;
        // The fade is relative to the length: whatever `seconds` is, the fundamental ends near
        // e^-4, about 2% of its start.
        for (const auto& p : partials) s += p[1] * std::sin(kTwoPi * freq * p[0] * t) * std::exp(-t * p[2] * 4.0 / seconds);
        v[i] = float(s * attack);
    }
    return v;
}

// A soft plucked note: a sine with two overtones and a quick fade.
std::vector<float> Pluck(double freq, double seconds, double decay = 6.0) {
    std::vector<float> v(Frames(seconds));
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) / kRate;
        // Here decay is per second, unlike in Bell and Sweep, so a longer note rings on further
        // instead of fading more slowly.
        const double env = std::min(1.0, t / 0.003) * std::exp(-t * decay);
        // The overtones carry their own fade on top of `env`: the second harmonic dies twice as
        // fast as the fundamental and the third three times as fast.
        const double s = std::sin(kTwoPi * freq * t) + 0.3 * std::sin(kTwoPi * 2 * freq * t) * std::exp(-t * decay) +
                         0.12 * std::sin(kTwoPi * 3 * freq * t) * std::exp(-t * decay * 2);
        v[i] = float(s * env);
    }
    return v;
}

// A pitch sweep from f0 to f1 (exponential), with a smooth envelope.
std::vector<float> Sweep(double f0, double f1, double seconds, double decay = 3.0) {
    std::vector<float> v(Frames(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) / kRate;
        // The pitch moves by equal ratios in equal times, so both frequencies must be above zero.
        // From 300 to 900 Hz the midpoint is about 520 Hz, not 600.
        const double f = f0 * std::pow(f1 / f0, t / seconds);
        // Phase is summed step by step because sin(2 pi f t) with a changing f would also turn the
        // change of f into extra pitch.
        phase += kTwoPi * f / kRate;
        // The last factor closes the final 10 ms, so the sweep does not stop on a step.
        const double env = std::min(1.0, t / 0.005) * std::exp(-t * decay / seconds) * std::min(1.0, (seconds - t) / 0.01);
        v[i] = float((std::sin(phase) + 0.2 * std::sin(2 * phase)) * env);
    }
    return v;
}

// Noise through a one-pole low-pass whose cut-off falls over the sound: a burst or a rumble.
std::vector<float> NoiseBurst(uint32_t seed, double seconds, double cutoffStart, double cutoffEnd, double decay) {
    Noise n(seed);
    std::vector<float> v(Frames(seconds));
    double y = 0.0, y2 = 0.0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) / kRate;
        // The cut-off may also rise, as for "Twister" (600 to 3000 Hz), or stay put when both ends
        // are equal. Both must be positive.
        const double fc = cutoffStart * std::pow(cutoffEnd / cutoffStart, t / seconds);
        const double a = 1.0 - std::exp(-kTwoPi * fc / kRate);
        y += a * (n.Next() - y);
        // A second pass through the same low-pass doubles the slope, taking off more of the hiss
        // above the cut-off.
        y2 += a * (y - y2);
        const double env = std::min(1.0, t / 0.003) * std::exp(-t * decay / seconds) * std::min(1.0, (seconds - t) / 0.02);
        v[i] = float(y2 * env);
    }
    return v;
}

// A thump: a fast downward sine sweep.
std::vector<float> Thump(double f0, double f1, double seconds) { return Sweep(f0, f1, seconds, 5.0); }

// Notes start `step` seconds apart and ring over each other. Mix grows the buffer, so the result
// lasts until the end of the last note: five notes at 0.12 s steps, each 1.2 s long, make 1.68 s.
std::vector<float> Arpeggio(const std::vector<double>& notes, double step, double noteSeconds, bool bell) {
    std::vector<float> out;
    for (size_t i = 0; i < notes.size(); ++i) {
        const auto part = bell ? Bell(Midi(notes[i]), noteSeconds) : Pluck(Midi(notes[i]), noteSeconds, 5.0);
        Mix(out, Frames(step * double(i)), part, 1.0f);
    }
    return out;
}

std::vector<float> Explosion(uint32_t seed, double size) {
    // For sizes from zero up the noise outlasts the thump and so sets the length: size 0.6 gives
    // 0.74 s of noise over 0.47 s of thump.
    std::vector<float> out = NoiseBurst(seed, 0.5 + 0.4 * size, 5000.0, 200.0, 4.0);
    Mix(out, 0, Thump(140.0, 40.0, 0.35 + 0.2 * size), 0.8f);
    return out;
}

// A rolling that loops cleanly: low noise with a slow wobble, its ends cross-faded together.
std::vector<float> RollLoop(uint32_t seed, double seconds, double cutoff) {
    const size_t n = Frames(seconds), fade = Frames(0.1);
    // Equal cut-offs and zero decay keep the noise steady. The extra 0.1 s feeds the cross-fade
    // and also takes NoiseBurst's closing 20 ms ramp, which would otherwise dip the end of the
    // loop.
    std::vector<float> raw = NoiseBurst(seed, seconds + 0.1, cutoff, cutoff, 0.0);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // Six whole cycles fit whatever the length, so the wobble is at the same phase at both
        // ends. It swings between 0.5 and 1.0.
        const double wobble = 0.75 + 0.25 * std::sin(kTwoPi * t * 6.0 / seconds);
        out[i] = float(raw[i] * wobble);
    }
    // The extra tail fades into the start so the loop point has no click.
    for (size_t i = 0; i < fade; ++i) {
        const float w = float(i) / float(fade);
        out[i] = out[i] * w + raw[n + i] * (1.0f - w);
    }
    return out;
}

// Drops the tail once it has fallen below -54 dBFS for good, fading the last 10 ms out.
void TrimTail(std::vector<float>& v) {
    // Scanning from the back leaves quiet gaps inside the sound alone. A buffer that is quiet
    // throughout becomes empty, and one under 10 ms is faded over its whole length.
    size_t end = v.size();
    while (end > 0 && std::fabs(v[end - 1]) < 0.002f) --end;
    const size_t fade = std::min(end, Frames(0.01));
    for (size_t i = 0; i < fade; ++i) v[end - fade + i] *= float(fade - i) / float(fade);
    v.resize(end);
}

}  // namespace

std::vector<float> Effect(const std::string& name) {
    const uint32_t seed = Hash(name);
    // The number in the name ("Combo3Clip", "ClassicExplodeClip2") picks the variant.
    const size_t digit = name.find_last_of("0123456789");
    // Only the last digit counts: "Combo12" is variant 2. A name without digits is variant 0.
    const int variant = digit == std::string::npos ? 0 : name[digit] - '0';
    std::vector<float> out;

    // The first match wins, so the order of the branches is part of the design. A name with both
    // "Vaduvor" and "Explode" gets the explosion, because that test comes earlier; moving a branch
    // can change existing sounds.
    if (Has(name, "Stinger")) {
        if (Has(name, "Failed")) out = Arpeggio({67, 63, 60, 55}, 0.22, 0.9, false);
        else if (Has(name, "Complete") || Has(name, "Celebration")) {
            out = Arpeggio({60, 64, 67, 72, 76}, 0.12, 1.2, true);
            // This bell starts at 0.6 s and lasts 1.4 s, so it extends the 1.68 s arpeggio to 2 s.
            Mix(out, Frames(0.6), Bell(Midi(84), 1.4), 0.5f);
        } else if (Has(name, "Logo")) out = Arpeggio({72, 79, 84}, 0.15, 1.0, true);
        else if (Has(name, "Intro")) out = Arpeggio({64, 67, 71}, 0.14, 0.8, false);
        else out = Arpeggio({67, 71, 74, 79}, 0.1, 0.8, true);
    } else if (Has(name, "Combo")) {
        // Bigger combos climb higher and ring longer.
        std::vector<double> notes;
        const double scale[] = {72, 74, 76, 79, 81, 84, 86};
        // Variant 3 plays five notes, 72 to 81. From variant 5 on, all seven play, and the bound
        // stops the index from leaving the scale.
        for (int i = 0; i < 2 + variant && i < 7; ++i) notes.push_back(scale[i]);
        out = Arpeggio(notes, 0.055, 0.45, true);
    } else if (Has(name, "Star")) {
        const double notes[] = {79, 84, 88, 91};
        // The clamp keeps the index inside the table and makes a name without a digit ring like
        // variant 1, note 84.
        out = Bell(Midi(notes[std::clamp(variant, 1, 3)]), 0.9);
        Mix(out, Frames(0.06), Bell(Midi(notes[std::clamp(variant, 1, 3)] + 12), 0.6), 0.35f);
    } else if (Has(name, "Coin") || Has(name, "Gold")) {
        out = Pluck(Midi(83), 0.09, 20.0);
        Mix(out, Frames(0.07), Pluck(Midi(88), 0.35, 9.0), 1.0f);
    } else if (Has(name, "Roll")) {
        out = RollLoop(seed, Has(name, "Dragonfly") ? 1.0 : 2.0, Has(name, "Dragonfly") ? 900.0 : 380.0);
    } else if (Has(name, "Explode") || Has(name, "Bomb") || Has(name, "Rocket")) {
        // Classic explosions grow with their digit: variant 2 has size 0.4 and lasts 0.66 s.
        out = Explosion(seed, Has(name, "Classic") ? 0.2 * variant : (Has(name, "Mine") || Has(name, "Star")) ? 1.0 : 0.6);
        if (Has(name, "Color") || Has(name, "Cakra") || Has(name, "Pearl")) Mix(out, 0, Bell(Midi(86), 0.6), 0.4f);
    } else if (Has(name, "Frozen") || Has(name, "Snow")) {
        out = NoiseBurst(seed, 0.35, 9000.0, 3000.0, 5.0);
        Mix(out, 0, Bell(Midi(96), 0.4, 1.5), 0.5f);
    } else if (Has(name, "Flower")) {
        out = Has(name, "Score") ? Arpeggio({76, 79, 84}, 0.07, 0.5, true) : Bell(Midi(Has(name, "Hit") ? 81 : 76), 0.5);
    } else if (Has(name, "Twister")) {
        out = NoiseBurst(seed, 0.9, 600.0, 3000.0, 1.5);
        Mix(out, 0, Sweep(200.0, 700.0, 0.9, 1.0), 0.3f);
    } else if (Has(name, "Jump")) {
        out = Sweep(300.0, 900.0, 0.18, 2.0);
    } else if (Has(name, "Landing") || Has(name, "Land") || Has(name, "HitPath") || Has(name, "InPath")) {
        out = Thump(220.0, 70.0, 0.14);
        Mix(out, 0, NoiseBurst(seed, 0.06, 2500.0, 500.0, 4.0), 0.4f);
    } else if (Has(name, "Release")) {
        // The shot: a short round pop.
        out = Sweep(720.0, 260.0, 0.09, 2.5);
        Mix(out, 0, NoiseBurst(seed, 0.03, 6000.0, 1500.0, 4.0), 0.25f);
    } else if (Has(name, "Swap")) {
        out = Pluck(Midi(76), 0.08, 25.0);
        Mix(out, Frames(0.06), Pluck(Midi(81), 0.12, 20.0), 1.0f);
    } else if (Has(name, "Close")) {
        out = Pluck(Midi(79), 0.07, 30.0);
        Mix(out, Frames(0.05), Pluck(Midi(72), 0.12, 22.0), 1.0f);
    } else if (Has(name, "Click")) {
        out = Pluck(Midi(84), 0.07, 40.0);
    } else if (Has(name, "Vaduvor")) {
        if (Has(name, "Lose")) out = Sweep(320.0, 90.0, 0.8, 1.5);
        else if (Has(name, "TP")) out = Sweep(Has(name, "in") ? 300.0 : 1200.0, Has(name, "in") ? 1200.0 : 300.0, 0.35, 1.5);
        else if (Has(name, "Wink")) out = Bell(Midi(88), 0.3);
        else out = Explosion(seed, 0.3);
    } else if (Has(name, "Succeed") || Has(name, "Complete") || Has(name, "Won") || Has(name, "Unlock") ||
               Has(name, "Success") || Has(name, "Celebration")) {
        out = Arpeggio({67, 72, 76, 79}, 0.09, 0.7, true);
    } else if (Has(name, "TimeEnd") || Has(name, "EndLevel")) {
        out = Arpeggio({76, 72, 67}, 0.12, 0.6, false);
    } else if (Has(name, "Fill") || Has(name, "Increase") || Has(name, "Charged") || Has(name, "Obtain")) {
        out = Sweep(400.0, 1000.0, 0.3, 2.0);
        Mix(out, Frames(0.2), Bell(Midi(84), 0.4), 0.5f);
    } else if (Has(name, "Fly") || Has(name, "Move") || Has(name, "Appear") || Has(name, "Detach")) {
        out = NoiseBurst(seed, 0.3, 1200.0, 4000.0, 2.0);
        Mix(out, 0, Sweep(500.0, 800.0, 0.25, 2.0), 0.3f);
    } else if (Has(name, "Turn")) {
        out = NoiseBurst(seed, 0.12, 4000.0, 1500.0, 4.0);
    } else {
        // Anything else: a bright two-note chime, its pitch chosen by the name.
        const double base = 72.0 + double(seed % 8);
        out = Pluck(Midi(base), 0.1, 18.0);
        Mix(out, Frames(0.06), Bell(Midi(base + 7), 0.35), 0.8f);
    }
    Level(out, TargetLoudness(name));
    // A roll keeps its exact length, because trimming would fade and shorten the end that must
    // meet its start.
    if (!Has(name, "Roll")) TrimTail(out);
    return out;
}

double TargetLoudness(const std::string& name) {
    // Quiet beds first: a roll goes on under everything.
    if (Has(name, "Roll")) return 0.045;
    if (Has(name, "Stinger") || Has(name, "Succeed") || Has(name, "Complete") || Has(name, "Won") || Has(name, "Unlock") ||
        Has(name, "Celebration"))
        return 0.16;
    if (Has(name, "Explode") || Has(name, "Bomb") || Has(name, "Rocket") || Has(name, "Twister") || Has(name, "Frozen") ||
        Has(name, "Snow") || Has(name, "Vaduvor"))
        return 0.19;
    if (Has(name, "Combo") || Has(name, "Star") || Has(name, "Coin") || Has(name, "Gold") || Has(name, "Flower") ||
        Has(name, "Fill") || Has(name, "Increase") || Has(name, "Charged") || Has(name, "Obtain"))
        return 0.14;
    if (Has(name, "Release") || Has(name, "Landing") || Has(name, "Land") || Has(name, "HitPath") || Has(name, "InPath") ||
        Has(name, "Jump"))
        return 0.12;
    // Interface touches: clicks, closes, swaps, cards that turn or fly.
    return 0.10;
}

double Loudness(const std::vector<float>& samples) {
    // Loudness is the RMS of the loudest 50 ms, or of the whole sound if shorter. An average over
    // everything would rate a long fading bell as quieter than a click that strikes equally hard.
    const size_t window = std::min(samples.size(), Frames(0.05));
    if (window == 0) return 0.0;
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += double(samples[i]) * samples[i];
        // Dropping the sample that leaves the window keeps the sum current without adding up each
        // window again. With a window of 3, index 3 removes sample 0 and leaves 1 to 3.
        if (i >= window) sum -= double(samples[i - window]) * samples[i - window];
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return std::sqrt(std::max(0.0, best) / double(window));
}

void Level(std::vector<float>& samples, double targetRms) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    const double loud = Loudness(samples);
    // Empty or silent input is left as it is, since both divisions below would be by zero.
    if (peak <= 0.0f || loud <= 0.0) return;
    // The smaller gain wins, so the peak limit beats the target: if loudness asks for 2.0 but the
    // peak allows 1.5, the sound gets 1.5 and stays below its target.
    const float k = float(std::min(targetRms / loud, double(kPeak) / peak));
    for (float& s : samples) s *= k;
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    // Clamping comes before the conversion because an out-of-range value would not fit in 16 bits.
    // The scale is symmetric, so -1 gives -32767, and 0.5 rounds to 16384.
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

std::vector<uint8_t> Wav(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out;
    // Shifting out the low byte first gives the little-endian order WAV needs on any host.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    // Writes exactly four characters without a terminator, which is why "fmt " carries a trailing
    // space.
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
    };
    const uint32_t bytes = uint32_t(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the data.
    // For 100 samples that is 236, in a file of 244 bytes.
    u32(36 + bytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    // One channel, so the byte rate and the block size below both count 2 bytes per frame; all
    // three must change together.
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(bytes);
    for (int16_t s : samples) u16(uint16_t(s));
    return out;
}

}  // namespace tamrik::sound
