// The game's sound as a player hears it, measured: a level played in real time by the
// human-like player with every effect and the level song, written by SDL's disk audio driver
// through the game's own mixer, then the rewind offer and the lost panel. The written stream
// never reaches full scale, and the song is heard under both dialogs.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "LevelPlayTest.h"
#include "ScriptedPlayer.h"
#include "app/ShellDataLink.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "data/UserSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MasterLimiter.h"
#include "engine/ui/UiDriver.h"
#include "startup/LoadingScreen.h"
#include "ui/OutOfMovesDialogScript.h"

namespace level_play_test {
namespace {

constexpr int kRate = 44100;

class LevelMixTest : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        if (const char* d = std::getenv("SDL_AUDIODRIVER")) m_driver = d;
        m_file = testing::TempDir() + "/tamrik-level-mix-" + std::to_string(::getpid()) + ".raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_file.c_str(), 1);
        ShellDataLink::Install();
        engine::AudioSystem::Get().Use(engine::AudioSystem::Kind::Mixer);
        if (engine::AudioSystem::Get().kind() != engine::AudioSystem::Kind::Mixer) GTEST_SKIP() << "no SDL disk audio here";
        m_opened = std::chrono::steady_clock::now();
        UserSettings::Instance().SetFxEnabled(true);
        UserSettings::Instance().SetMusicEnabled(true);
        LoadingScreen::CreateAudio();
        ASSERT_NE(AudioManager::instance(), nullptr);
    }
    void TearDown() override {
        engine::AudioSystem::Get().Use(engine::AudioSystem::Kind::Silent);
        std::remove(m_file.c_str());
        if (m_driver) setenv("SDL_AUDIODRIVER", m_driver->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        AudioManager::ResetStatics();
        AudioLibrary::ResetStatics();
        LevelPlayTest::TearDown();
    }
    // One frame of 20 ms of game time, run no faster than the sound device plays.
    void PacedFrame() {
        host().RunFrame();
        ++m_frames;
        std::this_thread::sleep_until(m_opened + std::chrono::milliseconds(20 * m_frames));
    }
    void PacedSeconds(double seconds) {
        for (int i = 0; i < int(seconds * 50.0); ++i) PacedFrame();
    }
    static OutOfMovesDialogScript* Offer() {
        auto* offer = engine::FindObjectOfType<OutOfMovesDialogScript>();
        return offer && offer->isOpen() && offer->revealed() ? offer : nullptr;
    }
    // Seconds of sound the device has written so far. The disk driver writes at about the pace
    // of real time and falls behind it on a busy machine (it sleeps a whole buffer's length after
    // each write, however long the write took), so the moments the test reads the stream at are
    // taken on the stream's own timeline, not the wall clock's.
    double Played() const {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(m_file, ec);
        return ec ? 0.0 : double(bytes) / (double(kRate) * 2.0 * sizeof(float));
    }
    // Runs paced frames until the device has written `seconds` more of sound (at most a minute
    // of frames, however far the stream falls behind).
    void PlayedSeconds(double seconds) {
        const double until = Played() + seconds;
        for (int i = 0; i < 50 * 60 && Played() < until; ++i) PacedFrame();
    }
    // Closes the device and reads what it wrote: float stereo frames since it opened.
    std::vector<float> Written() {
        engine::AudioSystem::Get().Use(engine::AudioSystem::Kind::Silent);
        std::ifstream in(m_file, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<float> out(bytes.size() / sizeof(float));
        std::copy_n(bytes.data(), out.size() * sizeof(float), reinterpret_cast<char*>(out.data()));
        return out;
    }
    // The loudness of the stream between two moments (seconds since the device opened).
    static double Rms(const std::vector<float>& mix, double from, double to) {
        const size_t a = std::min(mix.size(), size_t(from * kRate) * 2), b = std::min(mix.size(), size_t(to * kRate) * 2);
        double sum = 0.0;
        for (size_t i = a; i < b; ++i) sum += double(mix[i]) * mix[i];
        return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
    }

    std::optional<std::string> m_driver;
    std::string m_file;
    std::chrono::steady_clock::time_point m_opened;
    int m_frames = 0;
};

TEST_F(LevelMixTest, ALevelNeverReachesFullScaleAndTheSongGoesOnUnderTheRewindOfferAndTheLostPanel) {
    LevelRunOptions options;
    options.level = 25;
    options.human = ScriptedPlayer::Human{};
    options.maxSeconds = 20.0;
    const LevelRunResult run = HeadlessLevel::Play(options, [this] { PacedFrame(); });
    ASSERT_GT(run.ballsShot, 10) << run.Line();

    // A ball reaches the hole: the rewind offer comes; then the player gives up.
    ASSERT_FALSE(run.finished) << run.Line();
    WEndLevel::BallLeftPath = true;
    for (int frame = 0; frame < 50 * 10 && !Offer(); ++frame) PacedFrame();
    ASSERT_NE(Offer(), nullptr) << "the rewind offer after the loss";
    const double offerAt = Played();
    PlayedSeconds(6.0);
    // A first press may bring the offer's "don't give up" warning; the next one gives up.
    for (int press = 0; press < 4 && Dialogs()->levelEnd != "LevelFailed"; ++press) {
        engine::ui::UiDriver(host()).Click("OutOfMovesDialog/TopSection/GiveUpButton");
        PacedSeconds(1.2);
    }
    ASSERT_EQ(Dialogs()->levelEnd, "LevelFailed");
    const double lostAt = Played();
    PlayedSeconds(4.0);

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_opened).count();
    const std::vector<float> mix = Written();
    const double written = double(mix.size()) / (2.0 * kRate);
    ASSERT_GT(written, 20.0) << "the disk driver wrote the whole run";
    ASSERT_GE(written, lostAt + 3.5) << "the stream reaches past the lost panel's window";
    size_t full = 0;
    float peak = 0.0f;
    for (float s : mix) {
        peak = std::max(peak, std::fabs(s));
        if (std::fabs(s) >= 32767.0f / 32768.0f) ++full;
    }
    EXPECT_EQ(full, 0u) << "samples at full scale (peak " << peak << ")";
    EXPECT_LE(peak, engine::MasterLimiter::kCeiling + 1e-5f);
    const double play = Rms(mix, 2.0, 18.0);
    EXPECT_GT(play, 0.02) << "the level's song and effects";
    // Under the offer once its stinger has played, and under the lost panel.
    EXPECT_GT(Rms(mix, offerAt + 2.5, offerAt + 5.5), 0.015) << "the song under the rewind offer";
    EXPECT_GT(Rms(mix, lostAt + 1.0, lostAt + 3.5), 0.015) << "the song under the lost panel";
    std::printf("level mix: peak %.3f, loudness in play %.3f, under the offer %.3f, under the lost panel %.3f; "
                "%.1f s written in %.1f s\n",
                peak, play, Rms(mix, offerAt + 2.5, offerAt + 5.5), Rms(mix, lostAt + 1.0, lostAt + 3.5), written, wall);
}

}  // namespace
}  // namespace level_play_test
