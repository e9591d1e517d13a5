// The mix's last stage: the master gain and the look-ahead limiter. Loud sums come out at the
// ceiling at most, with no step in the gain (no click); quiet sound passes only delayed and
// scaled; the gain comes back after a loud moment. And through SDL's disk audio driver, the
// mixer's real output: several full-scale clips at once reach the file unclipped, and a sound
// placed to one side is louder there.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MasterLimiter.h"
#include "engine/audio/PlaceholderSound.h"
#include "support/EngineTest.h"

namespace {

using engine::MasterLimiter;

constexpr int kRate = 44100;

// Interleaved stereo frames of a sine, the same on both sides.
std::vector<float> Tone(double hz, double seconds, float level) {
    std::vector<float> v(size_t(seconds * kRate) * 2);
    for (size_t i = 0; i < v.size() / 2; ++i) {
        const float s = level * float(std::sin(6.283185307 * hz * double(i) / kRate));
        v[2 * i] = v[2 * i + 1] = s;
    }
    return v;
}

float Peak(const std::vector<float>& v, size_t from = 0, size_t to = size_t(-1)) {
    float p = 0.0f;
    for (size_t i = from; i < std::min(to, v.size()); ++i) p = std::max(p, std::fabs(v[i]));
    return p;
}

TEST(MasterLimiter, ALoudSumComesOutAtTheCeilingAndAQuietOnePassesScaled) {
    struct Case {
        float level;
        bool limited;
    };
    for (const Case c : {Case{3.9f, true}, Case{1.3f, true}, Case{0.5f, false}, Case{0.05f, false}}) {
        SCOPED_TRACE(c.level);
        MasterLimiter limiter(kRate, 2);
        const std::vector<float> in = Tone(440.0, 0.5, c.level);
        std::vector<float> out = in;
        // Blocks of the size the mixer asks for, and one odd one.
        for (size_t at = 0; at < out.size(); at += 2048) limiter.Process(out.data() + at, std::min<size_t>(1024, (out.size() - at) / 2));
        EXPECT_LE(Peak(out), MasterLimiter::kCeiling + 1e-6f);
        const float lowest = limiter.TakeLowestGain();
        if (c.limited) {
            EXPECT_LT(lowest, 1.0f);
            EXPECT_GT(Peak(out, out.size() / 2), MasterLimiter::kCeiling * 0.97f) << "held at the ceiling, not far below";
        } else {
            EXPECT_FLOAT_EQ(lowest, 1.0f);
            // The same sound, the look-ahead later, at the master gain.
            const size_t shift = size_t(limiter.lookAheadFrames()) * 2;
            for (size_t i = 1000; i < 1100; ++i) EXPECT_NEAR(out[i + shift], in[i] * MasterLimiter::kMasterGain, 1e-6f);
        }
    }
}

TEST(MasterLimiter, AShortBurstIsCaughtBeforeItArrivesAndTheGainRecoversAfter) {
    // One tone whose level leaps up for 10 ms and back, the leaps at zero crossings (441 Hz:
    // a cycle is 100 samples), so any jump in the output is the limiter's own.
    const double hz = 441.0;
    auto level = [](size_t frame) { return frame >= 13200 && frame < 13650 ? 4.0f : 0.3f; };
    std::vector<float> in(size_t(0.9 * kRate) * 2);
    for (size_t i = 0; i < in.size() / 2; ++i) in[2 * i] = in[2 * i + 1] = level(i) * float(std::sin(6.283185307 * hz * double(i) / kRate));
    MasterLimiter limiter(kRate, 2);
    std::vector<float> out = in;
    limiter.Process(out.data(), out.size() / 2);
    EXPECT_LE(Peak(out), MasterLimiter::kCeiling + 1e-6f);
    EXPECT_GT(Peak(out), MasterLimiter::kCeiling * 0.95f) << "the burst is brought down to the ceiling, not below";
    // No click: no step between neighbouring samples much steeper than a tone at the ceiling has.
    float biggest = 0.0f;
    for (size_t i = 2; i < out.size(); ++i) biggest = std::max(biggest, std::fabs(out[i] - out[i - 2]));
    EXPECT_LT(biggest, 2.0f * float(6.283185307 * hz / kRate) * MasterLimiter::kCeiling);
    // Half a second after the burst the quiet tone is back at its level.
    EXPECT_NEAR(Peak(out, out.size() - size_t(0.1 * kRate) * 2), 0.3f * MasterLimiter::kMasterGain, 0.01f);
}

// The game's mixer writing to a file through SDL's disk driver.
class DiskMixTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (const char* d = std::getenv("SDL_AUDIODRIVER")) m_driver = d;
        m_file = TempPath("mix.raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_file.c_str(), 1);
        engine::AudioSystem::Get().Use(engine::AudioSystem::Kind::Mixer);
        if (engine::AudioSystem::Get().kind() != engine::AudioSystem::Kind::Mixer) GTEST_SKIP() << "no SDL disk audio here";
    }
    void TearDown() override {
        engine::AudioSystem::Get().Use(engine::AudioSystem::Kind::Silent);
        if (m_driver) setenv("SDL_AUDIODRIVER", m_driver->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        EngineTest::TearDown();
    }
    std::string TempPath(const std::string& name) { return testing::TempDir() + "/tamrik-" + std::to_string(::getpid()) + "-" + name; }
    // Closes the device and reads what it wrote: float stereo frames.
    std::vector<float> Written() {
        engine::AudioSystem::Get().Use(engine::AudioSystem::Kind::Silent);
        std::ifstream in(m_file, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<float> out(bytes.size() / sizeof(float));
        std::copy_n(bytes.data(), out.size() * sizeof(float), reinterpret_cast<char*>(out.data()));
        std::remove(m_file.c_str());
        return out;
    }
    // A full-scale square wave, one second of it.
    static engine::AudioClipPtr LoudClip(const std::string& name) {
        std::vector<int16_t> pcm(kRate);
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (i / 50) % 2 ? 32700 : -32700;
        return engine::AudioClip::FromFileBytes(name, engine::EncodeWav(pcm.data(), pcm.size(), 1, kRate));
    }
    std::optional<std::string> m_driver;
    std::string m_file;
};

TEST_F(DiskMixTest, FourFullScaleClipsAtOnceReachTheDeviceUnclippedAndAPannedOneLeansToItsSide) {
    auto* source = engine::GameObject::Create("fx")->AddComponent<engine::AudioSource>();
    const engine::AudioClipPtr clip = LoudClip("loud");
    for (int i = 0; i < 4; ++i) source->PlayOneShot(clip, 1.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    source->Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    source->PlayOneShot(clip, 0.3f, 1.0f);  // to the right
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const std::vector<float> mix = Written();
    ASSERT_GT(mix.size(), size_t(kRate)) << "the disk driver wrote the stream";
    EXPECT_LE(Peak(mix), MasterLimiter::kCeiling + 1e-5f) << "no sample at full scale";
    EXPECT_GT(Peak(mix), 0.8f) << "and the loud moment is still loud";
    // The last 0.2 s: the panned clip alone.
    double left = 0.0, right = 0.0;
    for (size_t i = mix.size() - size_t(0.2 * kRate) * 2; i + 1 < mix.size(); i += 2) {
        left += double(mix[i]) * mix[i];
        right += double(mix[i + 1]) * mix[i + 1];
    }
    EXPECT_GT(right, 4.0 * left) << "a sound at the right edge is heard mostly on the right";
    EXPECT_GT(left, 0.0) << "but still on the left";
}

}  // namespace
