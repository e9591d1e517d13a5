/*
 * Renders a song from a written score to stereo samples, and encodes such samples as Ogg Vorbis.
 * Song parses the chord and melody text of each section, has the instrument functions render
 * single notes as mono samples, and adds them to a Mixdown exactly one loop long, so that tails
 * wrap round to the start. Reverb turns the two send buses into a hall signal, which is added to
 * the dry one before the whole is scaled for loudness. PlanOf counts bars from the same score that
 * Song plays, so section positions and audio agree.
 */
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

#include "SoundSynth.h"

namespace tamrik::sound {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kDt = 1.0 / kRate;

// Equal temperament with note 69 at 440 Hz: twelve steps double or halve the frequency, so 57
// gives 220 Hz.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
// Truncates to whole samples. A negative time counts as 0, because converting a negative double to
// size_t is undefined.
size_t Frames(double seconds) { return size_t(std::max(0.0, seconds) * kRate); }

// A small generator of our own, so a song is the same on every run.
struct Dice {
    // Must not be 0: the xorshift steps turn 0 into 0 for ever, hence the replacement of a zero
    // seed. A non-zero state stays non-zero.
    uint32_t state;
    explicit Dice(uint32_t seed) : state(seed ? seed : 0x2545F491u) {}
    float Next() {  // -1 .. 1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0 .. 2 before the shift down; a state of
        // 0x80000000 gives 0.
        return float(state) / 2147483648.0f - 1.0f;
    }
    float Unit() { return 0.5f * (Next() + 1.0f); }
};

// One-pole low-pass, the coefficient for a cut-off in Hz.
double LowPassK(double hz) { return 1.0 - std::exp(-kTwoPi * hz / kRate); }

// A saw tooth without the aliasing of a naive one (a polynomial step at each wrap).
double PolyBlep(double t, double dt) {
    // Here t is the phase in cycles and dt its step per sample. Just after a wrap the correction
    // runs from -1 at t = 0 up to 0 at t = dt, so the saw starts from 0 instead of jumping to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the wrap the correction rises from 0 to 1, which brings the top of the saw down
    // to 0, where the other side picks it up.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
struct Saw {
    // In cycles, from 0 up to but not including 1. Callers may set it before the first sample to
    // offset one saw against another.
    double phase = 0.0;
    double Next(double freq) {
        const double dt = freq / kRate;
        const double v = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        phase += dt;
        // One subtraction is enough while freq is below the sample rate, as the phase then moves
        // by less than a cycle per sample.
        if (phase >= 1.0) phase -= 1.0;
        return v;
    }
};

// Attack, decay to a sustain level, held until `hold`, then an exponential release.
double Adsr(double t, double hold, double a, double d, double s, double r) {
    // Times are in seconds from the start of the note, hold included. The release r is a time
    // constant, not a length: the level falls to about 37 % after r seconds.
    double v;
    if (t < a) v = t / a;
    else if (t < a + d) v = 1.0 - (1.0 - s) * (t - a) / d;
    else v = s;
    // The release multiplies the running curve instead of replacing it, so the level does not jump
    // when hold ends inside the attack or decay. It never quite reaches 0; the caller's buffer
    // length decides where the tail is cut.
    if (t > hold) v *= std::exp(-(t - hold) / r);
    return v;
}

// ---- instruments: each renders one note, its tail included, as mono samples ----

// A soft flute: a sine with two overtones, breath, and a vibrato that grows in.
std::vector<float> Flute(double freq, double hold, uint32_t seed) {
    // The 0.6 s after hold are five release constants of 0.12 s, so the cut comes below 1 % of the
    // level.
    std::vector<float> v(Frames(hold + 0.6));
    Dice dice(seed);
    double phase = 0.0, breath = 0.0;
    const double kb = LowPassK(2400.0);
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) * kDt;
        // Zero until 0.22 s and full from 0.57 s, so short notes stay straight and only long ones
        // waver.
        const double grow = std::clamp((t - 0.22) / 0.35, 0.0, 1.0);
        const double vib = 1.0 + 0.0045 * grow * std::sin(kTwoPi * 5.1 * t);
        // The phase is summed step by step: computed as freq * vib * t, the vibrato would swing
        // wider and wider as t grows.
        phase += kTwoPi * freq * vib * kDt;
        breath += kb * (dice.Next() - breath);
        const double env = Adsr(t, hold, 0.07, 0.25, 0.8, 0.12);
        const double s = std::sin(phase) + 0.2 * std::sin(2.0 * phase) + 0.07 * std::sin(3.0 * phase) + 0.15 * breath;
        v[i] = float(s * env);
    }
    return v;
}

// A plucked string (Karplus-Strong with an all-pass tuning), ringing for about `ring` seconds.
std::vector<float> String(double freq, double ring, double brightness, uint32_t seed) {
    std::vector<float> v(Frames(ring * 1.15 + 0.05));
    // One trip round the loop has to last one period: `length` samples in the line, half a sample
    // from the averaging and `frac` from the all-pass. A period of 100.2 gives length 99, frac 0.7
    // and c = 0.3 / 1.7 = 0.18. Taking off 0.6 instead of 0.5 keeps frac between 0.1 and 1.1,
    // clear of 0, where c would be 1 and the all-pass would ring without end; only the minimum
    // length of 2 can break this range.
    const double period = double(kRate) / freq;
    const int length = std::max(2, int(std::floor(period - 0.6)));
    const double frac = period - 0.5 - double(length);
    const double c = (1.0 - frac) / (1.0 + frac);
    // The gain for each trip round the line, chosen so that freq * ring trips, which take `ring`
    // seconds, multiply to 0.001 (-60 dB). For 220 Hz and 1.5 s that is 330 trips at about 0.979.
    const double rho = std::pow(0.001, 1.0 / (freq * ring));
    std::vector<double> line(static_cast<size_t>(length));
    Dice dice(seed);
    double lp = 0.0;
    const double k = LowPassK(400.0 + 9000.0 * brightness);
    // The pluck is one line's length of noise. Low-passing it first sets the tone: a brightness of
    // 0.45 puts the cut-off at 4450 Hz.
    for (double& x : line) {
        lp += k * (dice.Next() - lp);
        x = lp;
    }
    double last = 0.0, apIn = 0.0, apOut = 0.0;
    size_t pos = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double x = line[pos];
        // Averaging neighbouring samples takes more from the highs on each trip, so the string
        // grows duller as it rings.
        const double avg = 0.5 * (x + last);
        last = x;
        // The all-pass delays by a fraction of a sample without changing the level, which a line
        // of whole samples cannot do; without it high notes would be audibly out of tune.
        const double ap = c * avg + apIn - c * apOut;
        apIn = avg;
        apOut = ap;
        line[pos] = ap * rho;
        pos = (pos + 1) % line.size();
        const double t = double(i) * kDt;
        // The 2 ms fade-in softens the start of the noise, and the fade over the last 50 ms ends a
        // string that may still be ringing.
        v[i] = float(x * std::min(1.0, t / 0.002) * std::min(1.0, (double(v.size() - i) * kDt) / 0.05));
    }
    return v;
}

// Struck metal: a celesta or a music box, by its partials.
std::vector<float> Bell(double freq, double seconds, bool musicBox) {
    std::vector<float> v(Frames(seconds));
    // Each row holds a partial's frequency ratio, its level and its decay rate per second; the
    // higher a partial, the sooner it dies.
    const double celesta[][3] = {{1.0, 1.0, 1.6}, {2.0, 0.28, 3.5}, {3.0, 0.1, 6.0}, {4.07, 0.06, 9.0}};
    const double box[][3] = {{1.0, 1.0, 2.2}, {2.76, 0.32, 5.0}, {5.4, 0.12, 9.0}, {8.93, 0.05, 14.0}};
    // Both tables need the same number of rows: only then does the choice give a reference to an
    // array that the range-for below can walk.
    const auto& partials = musicBox ? box : celesta;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) * kDt;
        double s = 0.0;
        for (const auto& p : partials) s += p[1] * std::sin(kTwoPi * freq * p[0] * t) * std::exp(-t * p[2]);
        v[i] = float(s * std::min(1.0, t / 0.002) * std::min(1.0, (seconds - t) / 0.03));
    }
    return v;
}

// A marimba bar: a round fundamental and the bright fourth partial of a tuned bar.
std::vector<float> Marimba(double freq, double hold) {
    // hold sets only how much of the note is rendered, not how fast it decays: 0.2 s gives a
    // buffer of 0.7 s, and anything over 1.1 s stops at 1.6 s.
    const double seconds = std::clamp(hold + 0.5, 0.5, 1.6);
    std::vector<float> v(Frames(seconds));
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) * kDt;
        // The upper partials decay 5 and 12.5 times as fast as the fundamental, leaving a knock at
        // the start and a nearly pure tone after it.
        const double s = std::sin(kTwoPi * freq * t) * std::exp(-t * 3.2) + 0.3 * std::sin(kTwoPi * freq * 4.0 * t) * std::exp(-t * 16.0) +
                         0.08 * std::sin(kTwoPi * freq * 9.9 * t) * std::exp(-t * 40.0);
        v[i] = float(s * std::min(1.0, t / 0.0015) * std::min(1.0, (seconds - t) / 0.03));
    }
    return v;
}

// A bright synth lead: a square and a saw an octave under it, through a closing filter.
std::vector<float> Lead(double freq, double hold) {
    std::vector<float> v(Frames(hold + 0.3));
    Saw a, a2, b;
    a2.phase = 0.5;  // two saws half a cycle apart make a square
    double lp1 = 0.0, lp2 = 0.0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) * kDt;
        const double vib = 1.0 + 0.004 * std::clamp((t - 0.2) / 0.3, 0.0, 1.0) * std::sin(kTwoPi * 5.6 * t);
        // The ramps of the two saws cancel and leave steps of +1 and -1, halved here. Both must
        // advance by the same frequency, or they drift from half a cycle apart and the square
        // loses its shape.
        const double sq = 0.5 * (a.Next(freq * vib) - a2.Next(freq * vib));
        const double raw = 0.6 * sq + 0.4 * b.Next(freq * 0.5 * vib);
        // The cut-off falls from 3500 Hz towards 900 Hz and is near 1860 Hz after 0.2 s, so the
        // coefficient is worked out anew for each sample.
        const double cut = 900.0 + 2600.0 * std::exp(-t * 5.0);
        const double k = LowPassK(cut);
        // Two one-pole filters in series fall off twice as steeply as one; the pad and the bass do
        // the same.
        lp1 += k * (raw - lp1);
        lp2 += k * (lp1 - lp2);
        v[i] = float(lp2 * Adsr(t, hold, 0.01, 0.18, 0.7, 0.08));
    }
    return v;
}

// A warm pad: three slightly detuned saws, softly filtered, slow to swell and to fade.
std::vector<float> Pad(double freq, double hold, double cutoff) {
    std::vector<float> v(Frames(hold + 1.0));
    Saw s1, s2, s3;
    // Spread starting phases keep the three saws from wrapping together at the start and adding up
    // to one sharp edge.
    s2.phase = 0.33;
    s3.phase = 0.71;
    double lp1 = 0.0, lp2 = 0.0;
    const double k = LowPassK(cutoff);
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) * kDt;
        // The outer saws are about 7 cents sharp and flat, so the three slowly beat against each
        // other.
        const double raw = s1.Next(freq) + s2.Next(freq * 1.0041) + s3.Next(freq * 0.9961);
        lp1 += k * (raw - lp1);
        lp2 += k * (lp1 - lp2);
        v[i] = float(lp2 * 0.33 * Adsr(t, hold, 0.45, 0.4, 0.85, 0.35));
    }
    return v;
}

// A round bass: a saw whose filter closes after the pluck, over a sine an octave down.
std::vector<float> Bass(double freq, double hold, double bite) {
    std::vector<float> v(Frames(hold + 0.12));
    Saw saw;
    double lp1 = 0.0, lp2 = 0.0, phase = 0.0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) * kDt;
        // A bite of 0.25 opens the filter at 670 Hz, from where it sinks towards 220 Hz; a larger
        // bite makes a brighter pluck.
        const double k = LowPassK(220.0 + bite * 1800.0 * std::exp(-t * 9.0));
        const double raw = saw.Next(freq);
        lp1 += k * (raw - lp1);
        lp2 += k * (lp1 - lp2);
        phase += kTwoPi * freq * kDt;
        // The sine bypasses the filter, so the note keeps its weight once the saw has darkened.
        const double s = lp2 + 0.55 * std::sin(phase);
        v[i] = float(s * Adsr(t, hold, 0.004, 0.25, 0.7, 0.04));
    }
    return v;
}

// ---- drums ----

std::vector<float> Kick(double punch) {
    std::vector<float> v(Frames(0.42));
    double phase = 0.0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) * kDt;
        // The pitch drops from 158 Hz towards 48 Hz and is near 103 Hz after 25 ms; this fall
        // makes the thump.
        const double f = 48.0 + 110.0 * std::exp(-t * 28.0);
        phase += kTwoPi * f * kDt;
        // punch scales only this click, gone after some 10 ms. How loud the whole kick is depends
        // on the gain given to Mixdown::Add.
        const double click = std::exp(-t * 300.0) * 0.18 * punch;
        v[i] = float((std::sin(phase) * std::exp(-t * 7.5) + click) * std::min(1.0, (0.42 - t) / 0.02));
    }
    return v;
}

// The source of most drums below: noise between lowCut and highCut, faded in over `attack` seconds
// and then decaying. The same seed gives the same samples, so hits that should differ need
// different seeds.
std::vector<float> Noise(uint32_t seed, double seconds, double lowCut, double highCut, double decay, double attack = 0.001) {
    std::vector<float> v(Frames(seconds));
    Dice dice(seed);
    double lo = 0.0, hi = 0.0;
    const double kl = LowPassK(lowCut), kh = LowPassK(highCut);
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) * kDt;
        const double n = dice.Next();
        hi += kh * (n - hi);  // under the high cut
        lo += kl * (hi - lo);  // the part under the low cut, taken away
        const double env = std::min(1.0, t / attack) * std::exp(-t * decay) * std::min(1.0, (seconds - t) / 0.01);
        v[i] = float((hi - lo) * env);
    }
    return v;
}

// Filtered noise stands for the rattle; a 185 Hz sine that dies away sooner adds the body of the
// drum.
std::vector<float> Snare(uint32_t seed) {
    std::vector<float> v = Noise(seed, 0.28, 900.0, 9000.0, 16.0);
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) * kDt;
        v[i] += float(0.45 * std::sin(kTwoPi * 185.0 * t) * std::exp(-t * 24.0));
    }
    return v;
}

// Three bursts start at 0, 11 and 22 ms, like hands that do not quite meet together. The first two
// die at once and the last rings on; each has its own seed, so that they are not copies of one
// another.
std::vector<float> Clap(uint32_t seed) {
    std::vector<float> v(Frames(0.3), 0.0f);
    for (int k = 0; k < 3; ++k) {
        const std::vector<float> burst = Noise(seed + uint32_t(k), 0.25 - 0.01 * k, 1000.0, 6000.0, k == 2 ? 14.0 : 60.0);
        const size_t at = Frames(0.011 * k);
        for (size_t i = 0; i < burst.size() && at + i < v.size(); ++i) v[at + i] += burst[i];
    }
    return v;
}

std::vector<float> Hat(uint32_t seed, bool open) { return Noise(seed, open ? 0.35 : 0.08, 5500.0, 16000.0, open ? 9.0 : 45.0); }
// The 25 ms attack makes it swell like moving grains instead of striking like the hat.
std::vector<float> Shaker(uint32_t seed) { return Noise(seed, 0.12, 4500.0, 12000.0, 28.0, 0.025); }
std::vector<float> Crash(uint32_t seed) { return Noise(seed, 2.2, 3500.0, 14000.0, 1.8, 0.002); }
// Takes no seed, as it uses no noise. The sines start at 0, so unlike the other struck sounds it
// needs no fade-in.
std::vector<float> Rim() {
    std::vector<float> v(Frames(0.09));
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) * kDt;
        v[i] = float((std::sin(kTwoPi * 820.0 * t) + 0.5 * std::sin(kTwoPi * 1450.0 * t)) * std::exp(-t * 60.0));
    }
    return v;
}

// ---- the mix ----

// A stereo bus that wraps round: whatever is added past the end continues at the start.
struct Mixdown {
    // l and r hold the dry signal, sendL and sendR the part that goes to the reverb. All four have
    // one length, which must be above 0, since Add takes positions modulo it.
    std::vector<float> l, r, sendL, sendR;
    explicit Mixdown(size_t frames) : l(frames), r(frames), sendL(frames), sendR(frames) {}
    void Add(double seconds, const std::vector<float>& v, float gain, float pan, float send) {
        const size_t n = l.size();
        const size_t at = Frames(seconds) % n;
        // Equal-power panning: -1 .. 1 becomes an angle of 0 .. 90 degrees. At pan 0 both gains
        // are 0.707 of `gain`, and as their squares add up to a constant, a sound keeps its
        // loudness wherever it is placed.
        const float angle = float((std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kTwoPi / 8.0);
        const float gl = gain * std::cos(angle), gr = gain * std::sin(angle);
        for (size_t i = 0; i < v.size(); ++i) {
            // Wrapping sample by sample also covers a sound longer than the loop, which then lies
            // over itself.
            const size_t j = (at + i) % n;
            l[j] += v[i] * gl;
            r[j] += v[i] * gr;
            sendL[j] += v[i] * gl * send;
            sendR[j] += v[i] * gr * send;
        }
    }
};

// A small hall for each side (four damped combs into two all-passes, the right side's delays
// a little longer for width), run over the loop twice so the tail of its end is heard at its
// start; the second pass is kept.
void Reverb(const std::vector<float>& in, std::vector<float>& out, int spread, float feedback) {
    // `store` is a low-pass inside the feedback path, so the highs of the tail die before its
    // lows.
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        size_t pos = 0;
    };
    // Delays in samples, all different so that the echoes do not fall together. spread is added to
    // every line, which gives the two sides different echoes; each sum has to stay above 0.
    const int combDelays[] = {1116, 1188, 1277, 1356, 1422, 1491};
    const int apDelays[] = {556, 441, 341};
    std::vector<Comb> combs;
    for (int d : combDelays) combs.push_back({std::vector<float>(size_t(d + spread)), 0, 0.0f});
    std::vector<AllPass> aps;
    for (int d : apDelays) aps.push_back({std::vector<float>(size_t(d + spread)), 0});
    const float damp = 0.25f;
    const size_t n = in.size();
    out.assign(n, 0.0f);
    // Lines, positions and filter states carry over from the first pass to the second. Resetting
    // anything in between would lose the tail that has to sound at the start of the loop.
    for (size_t pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            const float x = in[i] * 0.12f;
            float acc = 0.0f;
            for (Comb& c : combs) {
                // The old sample is read before its place is overwritten, so a comb's output is
                // exactly one line length old.
                const float y = c.line[c.pos];
                c.store = y * (1.0f - damp) + c.store * damp;
                // feedback must stay below 1: the low-pass leaves the lowest frequencies at full
                // level, and from 1 upwards they would not die away.
                c.line[c.pos] = x + c.store * feedback;
                c.pos = (c.pos + 1) % c.line.size();
                acc += y;
            }
            for (AllPass& a : aps) {
                const float b = a.line[a.pos];
                // The line takes the incoming acc, so it has to be written before acc is replaced
                // by the output below.
                a.line[a.pos] = acc + b * 0.5f;
                a.pos = (a.pos + 1) % a.line.size();
                acc = b - acc;
            }
            if (pass == 1) out[i] = acc;
        }
}

// ---- the score ----

struct Chord {
    int root = 0;  // pitch class, C = 0
    bool minor = false;
    int Third() const { return minor ? 3 : 4; }
};

// Reads a letter and an optional '#' or 'b' at i, and leaves i just behind them for the caller to
// read on: "G#4" gives 8 with i = 2, the place of the octave. The end of the text or another
// letter throws.
int PitchClass(const std::string& s, size_t& i) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (i >= s.size() || s[i] < 'A' || s[i] > 'G') throw std::runtime_error("bad note name in the score: " + s);
    int pc = base[s[i] - 'A'];
    ++i;
    if (i < s.size() && s[i] == '#') ++pc, ++i;
    else if (i < s.size() && s[i] == 'b') --pc, ++i;
    // Adding 12 first brings Cb from -1 to 11; B# comes to 12 and folds to 0.
    return (pc + 12) % 12;
}

// Knows only major and minor: an 'm' straight after the root makes the chord minor, and whatever
// else follows is ignored.
Chord ParseChord(const std::string& s) {
    size_t i = 0;
    Chord c;
    c.root = PitchClass(s, i);
    c.minor = i < s.size() && s[i] == 'm';
    return c;
}

// One chord per half bar: "F Dm Bb|C" gives F F Dm Dm Bb C.
std::vector<Chord> ParseChords(const std::string& text, int bars) {
    std::istringstream in(text);
    std::vector<Chord> out;
    std::string bar;
    while (in >> bar) {
        // Without a '|' split is npos, so substr(0, npos) takes the whole word and that chord
        // fills both halves of the bar.
        const size_t split = bar.find('|');
        const Chord a = ParseChord(bar.substr(0, split));
        const Chord b = split == std::string::npos ? a : ParseChord(bar.substr(split + 1));
        out.push_back(a);
        out.push_back(b);
    }
    // The accompaniment indexes two chords per bar without checking, so a section of 8 bars must
    // leave here with exactly 16.
    if (int(out.size()) != bars * 2) throw std::runtime_error("the score's chords do not fill their section: " + text);
    return out;
}

struct Note {
    double beat = 0.0;    // from the section's start
    double length = 0.0;  // in beats
    int midi = 0;
};

// "A4:1.5 G4:.5 r:1 | ..." : notes with their lengths in beats, bars split by '|', each bar
// exactly four beats long.
std::vector<Note> ParseMelody(const std::string& text, int bars) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    double beat = 0.0, barStart = 0.0;
    int barCount = 0;
    // Compares with a small tolerance, as beat is a sum of doubles. Since each bar has to add up
    // to four, a note cannot be written across a bar line.
    auto closeBar = [&] {
        if (std::fabs(beat - barStart - 4.0) > 1e-9) throw std::runtime_error("a bar of the melody is not four beats: " + text);
        barStart = beat;
        ++barCount;
    };
    while (in >> token) {
        if (token == "|") {
            closeBar();
            continue;
        }
        const size_t colon = token.find(':');
        if (colon == std::string::npos) throw std::runtime_error("a note of the melody has no length: " + token);
        const double length = std::stod(token.substr(colon + 1));
        const std::string name = token.substr(0, colon);
        // A rest adds no note but still moves beat on below.
        if (name != "r") {
            size_t i = 0;
            const int pc = PitchClass(name, i);
            // PitchClass has consumed the accidental, so the octave starts at i. C4 becomes 12 * 5
            // + 0 = 60, and A4 becomes 69, the 440 Hz of Midi.
            const int octave = std::stoi(name.substr(i));
            notes.push_back({beat, length, 12 * (octave + 1) + pc});
        }
        beat += length;
    }
    // The last bar has no '|' after it and is closed here. A '|' at the very end would therefore
    // count as an empty bar and throw.
    closeBar();
    if (barCount != bars) throw std::runtime_error("the melody does not fill its section: " + text);
    return notes;
}

// Chooses the instruments for a section's melody. PlayLead's switch has no default, so a value
// added here stays silent until it gets a case there.
enum class Voice { Flute, Celesta, MusicBox, Marimba, Lead, LeadAndMarimba, FluteAndCelesta };

// chords and melody are text that Song parses on each call; both must fill exactly `bars` bars or
// the parsers throw.
struct SectionScore {
    const char* name;
    int bars;
    const char* chords;
    const char* melody;
    Voice lead;
    int energy;  // 0 sparse .. 3 full: picks how the band accompanies
};

struct Score {
    const char* kind;
    double bpm;
    bool groove;  // the level song's drum kit and driving bass, or the map's soft band
    std::vector<SectionScore> sections;
};

// Built on first use and then shared by PlanOf and Song. Five sections of 8 bars at 96 beats a
// minute make 160 beats of 0.625 s, or 100 s. The last section ends on C, which leads back to the
// opening F when the song loops.
const Score& MapScore() {
    static const Score s{"Map", 96.0, false, {
        {"A", 8, "F Dm Bb C F Am Bb C",
         "A4:1.5 G4:.5 F4:1 C5:1 | D5:1.5 C5:.5 A4:2 | Bb4:1 D5:1 F5:1 D5:1 | C5:3 r:1 | "
         "A4:1.5 G4:.5 F4:1 A4:1 | C5:1.5 E5:.5 C5:1 A4:1 | G4:1 Bb4:1 D5:1 C5:.5 Bb4:.5 | G4:3 r:1",
         Voice::Flute, 0},
        {"A2", 8, "F Dm Bb C F Am Bb|C F",
         "A4:1.5 G4:.5 F4:1 C5:1 | D5:1.5 C5:.5 A4:2 | Bb4:1 D5:1 F5:1 D5:1 | C5:3 r:1 | "
         "A4:1.5 G4:.5 F4:1 A4:1 | C5:1.5 E5:.5 C5:1 A4:1 | D5:1 C5:1 Bb4:1 G4:1 | F4:3 r:1",
         Voice::Flute, 1},
        {"B", 8, "Dm Bb F C Gm Bb C C",
         "F5:2 E5:1 D5:1 | D5:1.5 C5:.5 Bb4:2 | C5:1 A4:1 C5:1 F5:1 | E5:2 G5:2 | "
         "G5:1.5 F5:.5 D5:2 | F5:1.5 D5:.5 Bb4:2 | C5:1 D5:1 E5:1 G5:1 | E5:3 r:1",
         Voice::Flute, 2},
        {"C", 8, "Bb C Am Dm Gm C F F",
         "D5:.5 F5:.5 Bb5:.5 F5:.5 D5:1 r:1 | E5:.5 G5:.5 C6:.5 G5:.5 E5:1 r:1 | C5:.5 E5:.5 A5:.5 E5:.5 C5:1 E5:1 | "
         "D5:2 F5:1 A5:1 | Bb5:1.5 A5:.5 G5:1 D5:1 | E5:1.5 F5:.5 G5:2 | A5:1 G5:1 F5:1 C5:1 | F5:3 r:1",
         Voice::MusicBox, 1},
        {"A3", 8, "F Dm Bb C F Am Bb C",
         "A4:1.5 G4:.5 F4:1 C5:1 | D5:1.5 C5:.5 A4:2 | Bb4:1 D5:1 F5:1 D5:1 | C5:3 r:1 | "
         "A4:1.5 G4:.5 F4:1 A4:1 | C5:1.5 E5:.5 C5:1 A4:1 | G4:1 Bb4:1 D5:1 C5:.5 Bb4:.5 | G4:3 r:1",
         Voice::FluteAndCelesta, 2},
    }};
    return s;
}

// Six sections of 8 bars at 120 beats a minute last 96 s. Each ends on E major, whose G# pulls
// towards the A minor that opens the song, so the loop closes without a break in the harmony.
const Score& GamePlayScore() {
    static const Score s{"GamePlay", 120.0, true, {
        {"A", 8, "Am F C G Am F C E",
         "A4:.5 C5:.5 E5:.5 A5:.5 G5:.5 E5:.5 C5:1 | F5:.75 E5:.25 C5:.5 A4:.5 C5:1 r:1 | "
         "G4:.5 C5:.5 E5:.5 G5:.5 F5:.5 E5:.5 D5:1 | D5:1.5 B4:.5 G4:1 r:1 | "
         "A4:.5 C5:.5 E5:.5 A5:.5 B5:.5 A5:.5 E5:1 | F5:.5 A5:.5 G5:.5 F5:.5 E5:1 C5:1 | "
         "E5:.5 D5:.5 C5:.5 D5:.5 E5:1 G5:1 | B4:2 G#4:1 r:1",
         Voice::Marimba, 1},
        {"A2", 8, "Am F C G Am F C E",
         "A4:.5 C5:.5 E5:.5 A5:.5 G5:.5 E5:.5 C5:1 | F5:.75 E5:.25 C5:.5 A4:.5 C5:1 r:1 | "
         "G4:.5 C5:.5 E5:.5 G5:.5 F5:.5 E5:.5 D5:1 | D5:1.5 B4:.5 G4:1 r:1 | "
         "A4:.5 C5:.5 E5:.5 A5:.5 B5:.5 A5:.5 E5:1 | F5:.5 A5:.5 G5:.5 F5:.5 E5:1 C5:1 | "
         "E5:.5 D5:.5 C5:.5 D5:.5 E5:1 G5:1 | E5:1 D5:1 B4:1 G#4:1",
         Voice::Marimba, 2},
        {"B", 8, "F G Em Am Dm G C E",
         "C5:1 A4:1 C5:1 F5:1 | D5:1 B4:1 D5:1 G5:1 | E5:1.5 D5:.5 B4:2 | C5:1.5 B4:.5 A4:2 | "
         "F5:1 E5:1 D5:1 A4:1 | B4:1 D5:1 G5:1 F5:1 | E5:1 G5:1 C6:1 G5:1 | G#5:2 B5:2",
         Voice::Lead, 2},
        {"Chorus", 8, "C G Am F C G F E",
         "E5:.5 E5:.5 G5:1 E5:.5 D5:.5 C5:1 | D5:.5 D5:.5 G5:1 B4:1 D5:1 | C5:.5 C5:.5 E5:1 A5:1.5 G5:.5 | "
         "A5:1 G5:.5 F5:.5 E5:1 C5:1 | E5:.5 E5:.5 G5:1 C6:1 B5:.5 A5:.5 | B5:1 G5:1 D5:1 G5:1 | "
         "A5:1 G5:1 F5:1 E5:.5 D5:.5 | E5:2 G#5:1 B5:1",
         Voice::LeadAndMarimba, 3},
        {"Breakdown", 8, "Am F C G Am F Dm E",
         "A5:2 E5:2 | F5:2 C5:2 | E5:2 G5:2 | D5:3 r:1 | C5:2 E5:2 | A5:2 F5:2 | F5:2 A5:2 | G#5:2 B5:1 r:1",
         Voice::Celesta, 0},
        {"Chorus2", 8, "C G Am F C G F E",
         "E5:.5 E5:.5 G5:1 E5:.5 D5:.5 C5:1 | D5:.5 D5:.5 G5:1 B4:1 D5:1 | C5:.5 C5:.5 E5:1 A5:1.5 G5:.5 | "
         "A5:1 G5:.5 F5:.5 E5:1 C5:1 | E5:.5 E5:.5 G5:1 C6:1 B5:.5 A5:.5 | B5:1 G5:1 D5:1 G5:1 | "
         "A5:1 G5:1 F5:1 E5:.5 D5:.5 | E5:2 G#5:1 B5:1",
         Voice::LeadAndMarimba, 3},
    }};
    return s;
}

// Every kind other than "Map" gets the level song; an unknown name is not reported.
const Score& ScoreOf(const std::string& kind) { return kind == "Map" ? MapScore() : GamePlayScore(); }

// The chord's tones nearest above a low note: root, fifth, octave, tenth, twelfth.
std::vector<int> Spread(const Chord& c, int low) {
    // The first note at or above `low` with the chord's root. The second modulo is needed because
    // c.root - low is negative for the values used: F (5) over 43 gives -38 % 12 = -2, then 10, so
    // 53, and the result is 53, 60, 65, 69, 72.
    int root = low + ((c.root - low) % 12 + 12) % 12;
    return {root, root + 7, root + 12, root + 12 + c.Third(), root + 19};
}

// The chord in close position from `low` upwards.
std::vector<int> Close(const Chord& c, int low) {
    std::vector<int> notes;
    // Folds each tone into the octave from `low`, so successive chords stay in one register
    // instead of leaping with their roots. F over 57 gives 65, 57 and 60, sorted to 57, 60, 65.
    for (int pc : {c.root, c.root + c.Third(), c.root + 7}) notes.push_back(low + ((pc - low) % 12 + 12) % 12);
    std::sort(notes.begin(), notes.end());
    return notes;
}

// The gains, pans and sends here balance the instruments against each other, with vel on top. Only
// the flute uses the seed, and the bells ignore hold and ring for a fixed time.
void PlayLead(Mixdown& mix, Voice voice, double at, double hold, int midi, float vel, uint32_t seed) {
    const double f = Midi(midi);
    switch (voice) {
    case Voice::Flute: mix.Add(at, Flute(f, hold, seed), 0.34f * vel, -0.1f, 0.35f); break;
    case Voice::Celesta: mix.Add(at, Bell(f, 1.8, false), 0.30f * vel, 0.15f, 0.45f); break;
    case Voice::MusicBox: mix.Add(at, Bell(f, 1.6, true), 0.28f * vel, 0.1f, 0.45f); break;
    case Voice::Marimba: mix.Add(at, Marimba(f, hold), 0.42f * vel, -0.05f, 0.22f); break;
    case Voice::Lead: mix.Add(at, Lead(f, hold), 0.26f * vel, 0.05f, 0.3f); break;
    // In both layered voices the second instrument plays an octave higher, quieter and further to
    // the side.
    case Voice::LeadAndMarimba:
        mix.Add(at, Lead(f, hold), 0.24f * vel, 0.05f, 0.3f);
        mix.Add(at, Marimba(f * 2.0, hold), 0.16f * vel, -0.35f, 0.2f);
        break;
    case Voice::FluteAndCelesta:
        mix.Add(at, Flute(f, hold, seed), 0.3f * vel, -0.1f, 0.35f);
        mix.Add(at, Bell(f * 2.0, 1.4, false), 0.14f * vel, 0.35f, 0.45f);
        break;
    }
}

// The map's soft band: a harp, a pad, a bass and light hand percussion.
void AccompanySoft(Mixdown& mix, const SectionScore& sec, const std::vector<Chord>& chords, double t0, double beat, Dice& dice) {
    // Counts half bars of two beats, the unit in which ParseChords delivers the chords.
    for (int half = 0; half < sec.bars * 2; ++half) {
        const Chord& c = chords[size_t(half)];
        const double start = t0 + half * 2 * beat;
        // The test for half 0 must come first, as it keeps the index half - 1 from running below
        // 0.
        const bool newChord = half == 0 || c.root != chords[size_t(half - 1)].root || c.minor != chords[size_t(half - 1)].minor;
        const bool barStart = half % 2 == 0;
        // The pad holds the chord for as long as it lasts.
        if (newChord) {
            // Counts the half bars until the chord changes, so that the pad is struck once and
            // held: a chord of one bar gives 2, or 2.4 s at 96 beats a minute. The search stops at
            // the section's end, so a chord carried over is struck again.
            int len = 1;
            while (half + len < sec.bars * 2 && chords[size_t(half + len)].root == c.root && chords[size_t(half + len)].minor == c.minor) ++len;
            for (int n : Close(c, 57)) mix.Add(start, Pad(Midi(n), len * 2 * beat - 0.1, 1300.0), 0.09f, float(n - 64) * 0.04f, 0.5f);
        }
        // The harp plays the chord up and down in eighths.
        const std::vector<int> tones = Spread(c, 43);
        const int pattern[] = {0, 1, 2, 3, 4, 3, 2, 1};
        for (int k = 0; k < 4; ++k) {
            // The second half of a bar takes up the pattern at step 4, so the rise and fall spans
            // the whole bar even when the chord changes in its middle.
            const int step = (half % 2) * 4 + k;
            const int n = tones[size_t(pattern[step])];
            // The two draws stand in statements of their own, which fixes their order; as
            // arguments of one call they could be evaluated in either order.
            const float vel = (k == 0 ? 1.0f : 0.78f) * (0.92f + 0.08f * dice.Unit());
            const double ring = 1.3 + 0.5 * dice.Unit();
            mix.Add(start + k * 0.5 * beat, String(Midi(n), ring, 0.45, uint32_t(half * 8 + k + 1)), 0.18f * vel,
                    -0.35f + 0.1f * float(k), 0.4f);
        }
        // The bass: the root on the first beat of each chord, and its fifth before the next.
        if (barStart || newChord) mix.Add(start, Bass(Midi(36 + (c.root + 12 - 0) % 12), beat * 1.6, 0.25), 0.32f, 0.0f, 0.1f);
        // The fifth is folded into the octave from 36, so it may lie under the root: for G (43) it
        // is 38.
        if (sec.energy >= 2 && !barStart)
            mix.Add(start + beat, Bass(Midi(36 + (c.root + 7) % 12), beat * 0.8, 0.25), 0.24f, 0.0f, 0.1f);
        // Percussion grows with the section.
        if (sec.energy >= 1)
            for (int k = 0; k < 4; ++k)
                mix.Add(start + k * 0.5 * beat, Shaker(uint32_t(half * 4 + k + 700)), (k % 2 ? 0.05f : 0.08f), 0.45f, 0.15f);
        if (sec.energy >= 2) {
            mix.Add(start, Kick(0.3), 0.32f, 0.0f, 0.05f);
            mix.Add(start + beat, Rim(), 0.07f, -0.3f, 0.3f);
        }
        // A counter-line of bells on the second time round.
        if (sec.energy == 1 && barStart && sec.lead != Voice::MusicBox)
            mix.Add(start + 3 * beat, Bell(Midi(Close(c, 72)[size_t((half / 2) % 3)]), 1.4, false), 0.08f, 0.5f, 0.5f);
    }
}

// The level's band: drums, a driving bass, a pad, and plucked sixteenths in the fuller parts.
void AccompanyGroove(Mixdown& mix, const SectionScore& sec, const std::vector<Chord>& chords, double t0, double beat, Dice& dice,
                     bool firstSection) {
    const int halves = sec.bars * 2;
    for (int half = 0; half < halves; ++half) {
        const Chord& c = chords[size_t(half)];
        const double start = t0 + half * 2 * beat;
        // Also guards the pad's look at chords[half + 1] below: an even half has a second one
        // after it, as a section holds two per bar.
        const bool barStart = half % 2 == 0;
        const bool lastBar = half >= halves - 2;
        // For E (4) this is 33 + 7 = 40. Folding into one octave keeps the bass low whatever the
        // chord.
        const int root = 33 + ((c.root - 33) % 12 + 12) % 12;  // A1 .. G#2
        // Pad: soft in the verses, opening in the choruses.
        if (barStart || c.root != chords[size_t(half - 1)].root)
            for (int n : Close(c, 57))
                mix.Add(start, Pad(Midi(n), 2 * beat * (barStart && chords[size_t(half + 1)].root == c.root ? 2 : 1) - 0.05,
                                   sec.energy >= 3 ? 2400.0 : 1400.0),
                        sec.energy == 0 ? 0.12f : 0.07f, float(n - 64) * 0.05f, 0.45f);
        // Bass.
        if (sec.energy == 0) {
            // One note of 3.6 beats covers the bar, so a chord change in its middle does not move
            // the bass here.
            if (barStart) mix.Add(start, Bass(Midi(root), beat * 3.6, 0.2), 0.34f, 0.0f, 0.05f);
        } else {
            const int line[] = {0, 0, 12, 0};  // eighths: root, root, octave, root
            for (int k = 0; k < 4; ++k)
                mix.Add(start + k * 0.5 * beat, Bass(Midi(root + line[k]), beat * 0.42, 0.5 + 0.15 * sec.energy),
                        (k == 0 ? 0.34f : 0.27f), 0.0f, 0.03f);
        }
        // Plucked sixteenths over the chord in the fuller sections.
        if (sec.energy >= 2 || sec.energy == 0) {
            const std::vector<int> tones = Spread(c, 55);
            const int pattern[] = {0, 2, 1, 3, 2, 4, 3, 1};
            // Both counts fill the same two beats: 4 steps are eighths, 0.25 s apart at 120 beats
            // a minute, and 8 are sixteenths. With 4 only the first half of the pattern is heard.
            const int steps = sec.energy == 0 ? 4 : 8;
            for (int k = 0; k < steps; ++k) {
                const double at = start + k * (2.0 * beat / steps);
                const int n = tones[size_t(pattern[k % 8])];
                mix.Add(at, String(Midi(n), 0.35, 0.7, uint32_t(half * 16 + k + 3)), (sec.energy == 0 ? 0.12f : 0.075f) * (0.9f + 0.1f * dice.Unit()),
                        (k % 2 ? 0.45f : -0.45f), 0.35f);
            }
        }
        // Drums.
        const uint32_t seed = uint32_t(half * 31 + 5);
        // The sparse section has a kit of its own: kick on one, a soft snare on three and shakers
        // between the beats. The continue skips all that follows in the loop, the closing fill
        // included.
        if (sec.energy == 0) {
            if (barStart) mix.Add(start, Kick(0.6), 0.4f, 0.0f, 0.05f);
            else mix.Add(start, Snare(seed), 0.18f, 0.05f, 0.3f);
            for (int k = 0; k < 2; ++k) mix.Add(start + (k + 0.5) * beat, Shaker(seed + uint32_t(k)), 0.06f, 0.4f, 0.15f);
            continue;
        }
        // From energy 2 the kick falls on every beat. Below that it plays on one and three, with a
        // softer one half a beat before three.
        const bool four = sec.energy >= 2;
        mix.Add(start, Kick(1.0), 0.46f, 0.0f, 0.03f);
        if (four) mix.Add(start + beat, Kick(1.0), 0.42f, 0.0f, 0.03f);
        if (!four && barStart) mix.Add(start + 1.5 * beat, Kick(0.8), 0.3f, 0.0f, 0.03f);
        // The back beat on two and four.
        mix.Add(start + beat, sec.energy >= 3 ? Clap(seed) : Snare(seed), sec.energy >= 3 ? 0.22f : 0.2f, 0.05f, 0.3f);
        if (sec.energy >= 3) mix.Add(start + beat, Snare(seed + 9), 0.12f, 0.05f, 0.3f);
        const int hats = sec.energy >= 3 ? 8 : 4;
        for (int k = 0; k < hats; ++k) {
            const double at = start + k * (2.0 * beat / hats);
            // True for the eighths between the beats: k = 1 and 3 of four hats, k = 2 and 6 of
            // eight. Only energy 2 opens the hat there, and an open hat takes no draw from dice.
            const bool offBeat = (k * 4 / hats) % 2 == 1 && (k * 4) % hats == 0;
            if (sec.energy == 2 && offBeat) mix.Add(at, Hat(seed + uint32_t(k), true), 0.09f, 0.35f, 0.1f);
            else mix.Add(at, Hat(seed + uint32_t(k), false), (k % 2 ? 0.11f : 0.16f) * (0.85f + 0.15f * dice.Unit()), 0.35f, 0.08f);
        }
        // A snare fill into the next section.
        if (lastBar && !barStart)
            for (int k = 0; k < 4; ++k)
                mix.Add(start + beat + k * 0.25 * beat, Snare(seed + 50 + uint32_t(k)), 0.08f + 0.03f * float(k), -0.1f + 0.07f * float(k), 0.3f);
    }
    // A crash opens the fuller sections (not the song's very first beat, which the loop
    // reaches from the last chorus anyway).
    if (sec.energy >= 3 || (sec.energy >= 2 && !firstSection)) mix.Add(t0, Crash(uint32_t(t0 * 10) + 1), 0.09f, -0.25f, 0.3f);
}

}  // namespace

SongPlan PlanOf(const std::string& kind) {
    const Score& score = ScoreOf(kind);
    SongPlan plan;
    plan.bpm = score.bpm;
    for (const SectionScore& s : score.sections) {
        // The start is the total before this section's own bars are added, so the push has to come
        // before the addition.
        plan.sections.push_back({s.name, plan.bars, s.bars});
        plan.bars += s.bars;
    }
    return plan;
}

StereoTrack Song(const std::string& kind) {
    const Score& score = ScoreOf(kind);
    const SongPlan plan = PlanOf(kind);
    const double beat = 60.0 / score.bpm;
    Mixdown mix(Frames(plan.seconds()));
    // A fixed seed makes each song repeatable. The one generator runs through melody and
    // accompaniment in turn, so a draw added or removed anywhere changes the variation of all that
    // comes after it.
    Dice dice(score.groove ? 23u : 11u);
    for (size_t i = 0; i < score.sections.size(); ++i) {
        const SectionScore& sec = score.sections[i];
        // Bars to seconds: at 120 beats a minute, bar 8 starts at 8 * 4 * 0.5 = 16 s.
        const double t0 = double(plan.sections[i].firstBar) * 4.0 * beat;
        const std::vector<Chord> chords = ParseChords(sec.chords, sec.bars);
        for (const Note& n : ParseMelody(sec.melody, sec.bars)) {
            // A little life in the playing: the first beat of a bar leans in, the rest vary.
            const bool down = std::fmod(n.beat, 4.0) < 1e-9;
            // First beats come out at 0.9 to 1.0, the others at about 0.77 to 0.86, so the two
            // ranges never overlap.
            const float vel = (down ? 1.0f : 0.86f) * (0.9f + 0.1f * dice.Unit());
            // Notes are held for 95 % of their written length, which keeps repeated ones apart.
            PlayLead(mix, sec.lead, t0 + n.beat * beat, n.length * beat * 0.95, n.midi, vel, uint32_t(n.midi * 131 + i));
        }
        if (score.groove) AccompanyGroove(mix, sec, chords, t0, beat, dice, i == 0);
        else AccompanySoft(mix, sec, chords, t0, beat, dice);
    }
    StereoTrack out;
    std::vector<float> wetL, wetR;
    // The map's higher feedback gives it the longer hall. Both sides must use the same value, or
    // one would ring on after the other.
    Reverb(mix.sendL, wetL, 0, score.groove ? 0.80f : 0.86f);
    Reverb(mix.sendR, wetR, 23, score.groove ? 0.80f : 0.86f);
    out.left.resize(mix.l.size());
    out.right.resize(mix.r.size());
    for (size_t i = 0; i < mix.l.size(); ++i) {
        out.left[i] = mix.l[i] + wetL[i];
        out.right[i] = mix.r[i] + wetR[i];
    }
    // Loudness: a song sits under the effects; its peaks keep well clear of full scale.
    double sum = 0.0;
    float peak = 0.0f;
    for (size_t i = 0; i < out.left.size(); ++i) {
        sum += double(out.left[i]) * out.left[i] + double(out.right[i]) * out.right[i];
        peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
    }
    // Taken over both channels together, hence twice the frame count; separate gains would shift
    // the stereo balance.
    const double rms = std::sqrt(sum / double(2 * out.left.size()));
    // Skips silence, which would divide by zero. An empty track makes rms not-a-number, which
    // fails this test too.
    if (rms > 0.0 && peak > 0.0f) {
        // The smaller gain wins: if loudness asks for 2 but the peak allows only 1.5, the song is
        // scaled by 1.5 and stays quieter than kSongRms.
        const float k = float(std::min(kSongRms / rms, double(kSongPeak) / peak));
        for (float& s : out.left) s *= k;
        for (float& s : out.right) s *= k;
    }
    return out;
}

// An empty result means that the encoder refused the settings. Both channels are copied with one
// frame count, so they must be equally long.
std::vector<uint8_t> OggVorbis(const StereoTrack& track, float quality) {
    std::vector<uint8_t> bytes;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // At this point only vi has been set up, so it alone is cleared on failure.
    if (vorbis_encode_init_vbr(&vi, 2, kRate, quality) != 0) {
        vorbis_info_clear(&vi);
        return bytes;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x54616D72);  // a fixed stream number, so the file is the same each time
    // Copies the page at once, since its memory belongs to the stream and holds good only until
    // the next call on it.
    auto append = [&](const ogg_page& page) {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, comments, codebooks;
    // A Vorbis stream must open with these three packets in this order. The flush after them ends
    // their page, so that the audio starts on a fresh one, as the format demands.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) append(page);
    // Fetches everything the encoder has ready: one write may complete several blocks or none.
    // Only full pages are taken here; a part-filled one waits for more packets or for the last
    // flush.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) append(page);
            }
        }
    };
    const size_t chunk = 4096;
    // Feeding in pieces keeps the encoder's own buffer small: 10000 frames go in as 4096, 4096 and
    // 1808.
    for (size_t at = 0; at < track.frames(); at += chunk) {
        const size_t n = std::min(chunk, track.frames() - at);
        float** buffer = vorbis_analysis_buffer(&vd, int(n));
        std::memcpy(buffer[0], track.left.data() + at, n * sizeof(float));
        std::memcpy(buffer[1], track.right.data() + at, n * sizeof(float));
        vorbis_analysis_wrote(&vd, int(n));
        drain();
    }
    // Writing 0 frames marks the end of the input. The encoder then releases its last blocks and
    // flags the final packet, so drain has to run once more.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &page) != 0) append(page);
    // Taken down in reverse order of setting up; vi goes last because the encoder state refers to
    // it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return bytes;
}

}  // namespace tamrik::sound
