// Clips by resource path: files, placeholders for missing ones, folders, unloading.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/PlaceholderSound.h"
#include "support/EngineTest.h"

using engine::AudioClip;
using engine::PlaceholderSound;

namespace {

// Runs audio clips against real files in a temporary folder, then generated placeholder sounds
// with no files at all. Clip tests write bytes under that folder, which is the resource root, load
// them by path without extension, and compare length, origin and bytes as clips are unloaded or
// their bytes released. The clip cache is shared between tests, so the fixture empties it before
// and after each one. Placeholder tests need neither root nor cache and stand outside the fixture.
class AudioClipTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(m_res.path());
        // Paths recur with different contents: "FX/Sounds/Game/pop" is 750 frames in one test and
        // 300 in another, so a clip left in the cache could answer for the wrong file.
        AudioClip::ClearCache();
    }
    void TearDown() override {
        AudioClip::ClearCache();
        EngineTest::TearDown();
    }
    // Parent folders are made first because an ofstream does not create them. Binary mode keeps
    // bytes equal to a newline from being translated on Windows.
    void WriteFile(const std::string& rel, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(std::filesystem::path(m_res.file(rel)).parent_path());
        std::ofstream out(m_res.file(rel), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Mono silence whose length is frames / rate, so 750 frames at 1000 Hz last 0.75 s. The low
    // rate keeps the files small and the expected lengths easy to read.
    static std::vector<uint8_t> Wav(int frames, int rate) {
        std::vector<int16_t> pcm(size_t(frames), 0);
        return engine::EncodeWav(pcm.data(), size_t(frames), 1, rate);
    }

    testing_support::TempDir m_res;
};

}  // namespace

TEST_F(AudioClipTest, LoadsWavByPathWithoutExtensionAndCachesIt) {
    WriteFile("FX/Sounds/Game/pop.wav", Wav(750, 1000));
    auto clip = AudioClip::Load("FX/Sounds/Game/pop");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "pop");
    EXPECT_EQ(clip->origin(), AudioClip::Origin::File);
    EXPECT_FLOAT_EQ(clip->length(), 0.75f);
    EXPECT_EQ(AudioClip::Load("FX/Sounds/Game/pop"), clip);

    // Unloading drops the cache entry as well as the data. The holder's clip lives on, but the
    // next Load of the path builds a different object.
    AudioClip::Unload(clip);
    EXPECT_FALSE(clip->loaded());
    EXPECT_FLOAT_EQ(clip->length(), 0.75f);  // what the game already read stays valid
    auto again = AudioClip::Load("FX/Sounds/Game/pop");
    EXPECT_NE(again, clip);
    EXPECT_TRUE(again->loaded());
    // The data of an unloaded clip comes back from its file when it is needed.
    ASSERT_NE(clip->EnsureData(), nullptr);
    EXPECT_TRUE(clip->loaded());
}

TEST_F(AudioClipTest, MissingFileGivesTheSamePlaceholderEveryTime) {
    auto clip = AudioClip::Load("FX/Musics/Map2");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->isPlaceholder());
    EXPECT_EQ(clip->name(), "Map2");
    EXPECT_GT(clip->length(), 5.0f);  // a song gets a tune, not a blip
    EXPECT_FALSE(m_log->Contains("Resource not found"));

    // Emptying the cache forces a second clip to be built while the first is still held. Equal
    // bytes then show that a placeholder is generated the same way each time, not merely
    // remembered.
    AudioClip::ClearCache();
    auto other = AudioClip::Load("FX/Musics/Map2");
    ASSERT_NE(other, clip);
    EXPECT_EQ(*other->EnsureData(), *clip->EnsureData());

    // TryLoad keeps the "none when missing" answer.
    EXPECT_EQ(AudioClip::TryLoad("FX/Musics/Map3"), nullptr);
    EXPECT_TRUE(m_log->Contains("Audio clip not found: FX/Musics/Map3"));
}

TEST_F(AudioClipTest, UnreadableFileIsLoggedAndReplaced) {
    // The file exists and starts with the RIFF tag but ends after seven bytes, so finding it
    // succeeds and reading its header fails.
    WriteFile("FX/broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    auto clip = AudioClip::Load("FX/broken");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->isPlaceholder());
    EXPECT_GT(clip->length(), 0.0f);
    EXPECT_GE(m_log->Count(engine::LogType::Error), 1);
    EXPECT_TRUE(m_log->Contains("FX/broken"));
    // Load has just answered this path with a placeholder, and TryLoad must still not hand that
    // out.
    EXPECT_EQ(AudioClip::TryLoad("FX/broken"), nullptr);
}

TEST_F(AudioClipTest, LoadAllTakesOnlySoundFilesOfTheFolder) {
    // "b" is written before "a", so the expected order has to come from LoadAll and not from the
    // order of creation. The clip in "Sub" shows that subfolders are not searched.
    WriteFile("FX/Sounds/Game/b.wav", Wav(500, 1000));
    WriteFile("FX/Sounds/Game/a.wav", Wav(250, 1000));
    WriteFile("FX/Sounds/Game/icon.png", {0x89, 'P', 'N', 'G'});
    WriteFile("FX/Sounds/Game/readme.txt", {'h', 'i'});
    WriteFile("FX/Sounds/Game/Sub/c.wav", Wav(100, 1000));
    auto clips = AudioClip::LoadAll("FX/Sounds/Game");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name(), "a");
    EXPECT_EQ(clips[1]->name(), "b");
    EXPECT_FLOAT_EQ(clips[1]->length(), 0.5f);
    EXPECT_TRUE(AudioClip::LoadAll("FX/Nothing").empty());
}

TEST_F(AudioClipTest, TestOverridesCanHoldSoundBytes) {
    std::vector<uint8_t> wav = Wav(2000, 1000);
    // The string is built from a pair of iterators because WAV data is full of zero bytes, at
    // which a plain C string would end.
    engine::Resources::SetOverride("FX/Sounds/Game/over", std::string(wav.begin(), wav.end()));
    auto clip = AudioClip::Load("FX/Sounds/Game/over");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->isPlaceholder());
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    AudioClip::Unload(clip);
    EXPECT_NE(clip->EnsureData(), nullptr);  // no file to read again: the bytes were kept
}

// Once a back end has decoded a clip its bytes are let go, and come back the same when asked
// for again: from the file, made again for a placeholder; bytes given in memory have nowhere
// to come back from and stay.
TEST_F(AudioClipTest, BytesLetGoAfterDecodingComeBackTheSame) {
    WriteFile("FX/Sounds/Game/pop.wav", Wav(300, 1000));
    std::vector<uint8_t> wav = Wav(200, 1000);
    engine::Resources::SetOverride("FX/Sounds/Game/over", std::string(wav.begin(), wav.end()));
    struct Case { const char* path; AudioClip::Origin origin; };
    const Case cases[] = {{"FX/Sounds/Game/pop", AudioClip::Origin::File},
                          {"FX/Sounds/Game/over", AudioClip::Origin::File},
                          {"FX/Sounds/Game/UiClickClip", AudioClip::Origin::Placeholder}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = AudioClip::Load(c.path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->origin(), c.origin);
        const std::vector<uint8_t>* first = clip->EnsureData();
        ASSERT_NE(first, nullptr);
        // A copy is needed: the pointer leads to storage the clip owns, which ReleaseBytes may
        // empty.
        const std::vector<uint8_t> bytes = *first;
        // A plain WAV header takes 44 bytes, so anything longer carries samples too.
        EXPECT_GT(bytes.size(), 44u);
        clip->ReleaseBytes();
        const std::vector<uint8_t>* again = clip->EnsureData();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(*again, bytes);
    }
    // Compared with the bytes first handed in, since the loop only shows that a clip agrees with
    // itself.
    EXPECT_EQ(*AudioClip::Load("FX/Sounds/Game/over")->EnsureData(), wav);
}

// A clip read from a file keeps only what its header says: the bytes are read when a back end
// decodes it, so a file gone since is logged then, and the clip still knows its length.
TEST_F(AudioClipTest, AFileClipReadsItsBytesOnlyWhenDecoded) {
    WriteFile("FX/Sounds/Game/gone.wav", Wav(400, 1000));
    auto clip = AudioClip::Load("FX/Sounds/Game/gone");
    ASSERT_TRUE(clip);
    std::filesystem::remove(m_res.file("FX/Sounds/Game/gone.wav"));
    EXPECT_FLOAT_EQ(clip->length(), 0.4f);
    // Losing the file after loading gives null, not a placeholder as a file missing at Load does,
    // so callers of EnsureData have to check.
    EXPECT_EQ(clip->EnsureData(), nullptr);
    EXPECT_TRUE(m_log->Contains("its file can no longer be read"));
}

TEST(PlaceholderSound, KindFollowsTheName) {
    using K = PlaceholderSound::Kind;
    struct Case { const char* name; const char* path; K kind; };
    // Several rows share words, which pins down which one decides: "UiGameplayStar2Clip" is a
    // chime, while "GamePlay2" under the Musics folder is music. A name with no known word falls
    // back to Blip.
    const Case cases[] = {
        {"ColorBombExplodeClip", "", K::Noise},       {"FrozenBallBroken", "", K::Noise},
        {"UiGameplayStar2Clip", "", K::Chime},        {"UiCoinCollectClip", "", K::Chime},
        {"UiClickClip", "", K::Click},                {"DragonflyFlyRollLoopClip", "", K::Rumble},
        {"StingerLevelCompleteClip", "", K::Fanfare}, {"StingerLevelFailedClip", "", K::FailFanfare},
        {"GamePlay2", "FX/Musics/GamePlay2", K::Music}, {"ShooterJumpClip", "", K::Sweep},
        {"ShooterLandingClip", "", K::SweepDown},     {"Whatever", "", K::Blip},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceholderSound::For(c.name, c.path).kind, c.kind) << c.name;
}

TEST(PlaceholderSound, RendersItsLengthAudiblyAndNumberedNamesClimb) {
    const char* names[] = {"ColorBombExplodeClip", "UiGameplayStar1Clip", "UiClickClip", "BallRollInClip",
                           "StingerCelebrationClip", "StingerLevelFailedClip", "Map2", "ShooterJumpClip", "Blip"};
    for (const char* n : names) {
        // Only "Map2" gets a path, so that it is rendered as a song; the other names are judged by
        // themselves.
        PlaceholderSound s = PlaceholderSound::For(n, std::string(n) == "Map2" ? "FX/Musics/Map2" : "");
        std::vector<int16_t> pcm = s.Render();
        ASSERT_EQ(int64_t(pcm.size()), s.frames) << n;
        int peak = 0;
        // Working in int lets a sample of -32768 count as 32768, which int16_t cannot hold, so
        // full negative scale fails the upper bound below.
        for (int16_t v : pcm) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 3000) << n;   // clearly audible
        EXPECT_LE(peak, 32000) << n;  // and not clipped hard
    }
    // Pitch is compared within the pairs 1-2 and 3-4 only; nothing here fixes how 2 relates to 3.
    EXPECT_LT(PlaceholderSound::For("Combo1").pitch, PlaceholderSound::For("Combo2").pitch);
    EXPECT_LT(PlaceholderSound::For("Combo3").pitch, PlaceholderSound::For("Combo4").pitch);
}
