// The synthesised sounds: deterministic, never clipping, songs that loop without a jump, and
// the committed files under resources/FX exactly what the generator writes today.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SoundSynth.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"

namespace {

using namespace tamrik::sound;

// Largest absolute sample, so a negative swing counts as much as a positive one: {0.2, -0.7} gives
// 0.7. An empty vector gives 0.
float Peak(const std::vector<float>& v) {
    float p = 0.0f;
    for (float s : v) p = std::max(p, std::fabs(s));
    return p;
}

// The library's clip fields plus variants 1 to 3 of two numbered families. Both the synthesis test
// and the committed files test walk this list, so an effect left out of it is checked by neither.
std::vector<std::string> AllEffectNames() {
    std::vector<std::string> names = tamrik::AudioLibrary::ClipFieldNames();
    for (int i = 1; i <= 3; ++i) {
        names.push_back("ClassicExplodeClip" + std::to_string(i));
        names.push_back("StarChesCollect" + std::to_string(i));
    }
    return names;
}

std::filesystem::path Resources() {
    const char* env = std::getenv("TAMRIK_RESOURCES_DIR");
    // A variable that is set but empty counts as unset, and the source tree's own folder is used.
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(TAMRIK_SOURCE_DIR) / "resources";
}

// A file that cannot be opened reads as an empty vector, so a missing sound fails the byte
// comparison instead of throwing.
std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundSynth, EveryEffectIsAudibleShortNormalisedAndTheSameEachTime) {
    for (const std::string& name : AllEffectNames()) {
        SCOPED_TRACE(name);
        const std::vector<float> a = Effect(name);
        ASSERT_GT(a.size(), size_t(kRate / 50)) << "at least 20 ms";
        EXPECT_LT(a.size(), size_t(kRate * 3)) << "an effect stays short";
        EXPECT_NEAR(Peak(a), kPeak, 1e-4f) << "normalised to -1 dBFS, so no clip clips";
        // Exact float equality over a second synthesis. The comparison with the committed files
        // depends on this, since output that varied between runs could not match stored bytes.
        EXPECT_EQ(a, Effect(name));
    }
}

TEST(SoundSynth, TheEffectsThatMustBeToldApartSoundDifferent) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"Combo1Clip", "Combo4Clip"},           {"UiGameplayStar1Clip", "UiGameplayStar3Clip"},
        {"ClassicExplodeClip1", "ClassicExplodeClip2"}, {"StingerLevelCompleteClip", "StingerLevelFailedClip"},
        {"BallReleaseClip", "UiClickClip"},
    };
    for (const auto& [a, b] : pairs) EXPECT_NE(Effect(a), Effect(b)) << a << " / " << b;
    EXPECT_GT(Effect("Combo4Clip").size(), Effect("Combo1Clip").size()) << "a bigger combo rings longer";
}

TEST(SoundSynth, SongsLoopWithoutAJumpAtTheSeam) {
    for (const char* kind : {"Map", "GamePlay"}) {
        SCOPED_TRACE(kind);
        const std::vector<float> song = Song(kind);
        ASSERT_GT(song.size(), size_t(kRate * 10));
        EXPECT_NEAR(Peak(song), kPeak, 1e-4f);
        // The step from the last sample to the first is no bigger than the biggest step inside.
        float biggest = 0.0f;
        for (size_t i = 1; i < song.size(); ++i) biggest = std::max(biggest, std::fabs(song[i] - song[i - 1]));
        EXPECT_LE(std::fabs(song.front() - song.back()), biggest);
        // Both samples must be exactly zero to fail, as in a song that starts from silence; one
        // zero alone may be a mere crossing.
        EXPECT_GT(std::fabs(song.front()) + std::fabs(song[100]), 0.0f) << "the tails of the last bar wrap round";
    }
}

TEST(SoundSynth, WavHeaderSaysMono16Bit44100) {
    const std::vector<uint8_t> wav = Wav(ToPcm16({0.0f, 1.0f, -1.0f, 2.0f}));
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(wav[22], 1) << "mono";
    // The rate is stored low byte first: 68 + 172 * 256 = 44100, with the third byte 0.
    EXPECT_EQ(wav[24] | (wav[25] << 8) | (wav[26] << 16), 44100);
    EXPECT_EQ(wav[34], 16);
    // 2.0 is clamped to full scale, not wrapped round.
    EXPECT_EQ(int16_t(wav[50] | (wav[51] << 8)), 32767);
    // Sample 2 starts at byte 44 + 2 * 2 = 48. The scale is symmetric, so -1.0 becomes -32767 and
    // not -32768.
    EXPECT_EQ(int16_t(wav[48] | (wav[49] << 8)), -32767);
}

TEST(SoundSynth, TheCommittedSoundsAreTheGeneratorsOutputAndStayUnderTenMegabytes) {
    const std::filesystem::path root = Resources();
    size_t total = 0;
    for (const std::string& name : AllEffectNames()) {
        const std::filesystem::path p = root / tamrik::AudioLibrary::kDefaultFolder / (name + ".wav");
        const std::vector<uint8_t> file = ReadFile(p);
        // The whole file is compared, header included, so a change to the synthesis, the
        // conversion or the header calls for regenerating the files.
        EXPECT_EQ(file, Wav(ToPcm16(Effect(name)))) << p << " is stale: run tamrik-sounds";
        total += file.size();
    }
    const std::filesystem::path musics = root / tamrik::AudioManager::kMusicFolder;
    const std::vector<uint8_t> map = ReadFile(musics / "Map2.wav");
    EXPECT_EQ(map, Wav(ToPcm16(Song("Map"))));
    const std::vector<uint8_t> level = ReadFile(musics / "GamePlay2.wav");
    EXPECT_EQ(level, Wav(ToPcm16(Song("GamePlay"))));
    total += map.size() + level.size();
    // The sum covers the effects and both songs as read from disk, in decimal megabytes.
    EXPECT_LT(total, size_t(10'000'000));
}

}  // namespace
