/*
 * Drives the music player and the named-sound player through the fake host's frames and checks
 * what their audio sources do. The music tests ask for a piece by name, let Listen step the frames
 * and compare the clip names in the order they started. The sound tests write small WAV files,
 * point the resources root at them and load them before playing by name. Listen keeps its notes
 * between calls, so a test can listen in stages without hearing a running part twice.
 */
#include <filesystem>
#include <fstream>

#include "AudioFixture.h"
#include "core/audio/WAudioMusic.h"
#include "core/audio/WAudioSound.h"
#include "engine/Resources.h"
#include "engine/audio/PlaceholderSound.h"

namespace {

using audio_test::AudioTest;
using tamrik::WAudioMusic;
using tamrik::WAudioSound;

// A music player with four sources and parts of 0.5 s named "map0", "normal0", "hard0" ...
class MusicTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Music");
        for (int i = 0; i < 4; ++i) sources[i] = go->AddComponent<engine::AudioSource>();
        player = go->AddComponent<WAudioMusic>();
        player->audioSources1 = sources[0];
        player->audioSources2 = sources[1];
        player->audioSources3 = sources[2];
        player->audioSources4 = sources[3];
        for (int i = 0; i < 3; ++i) player->mapClips.push_back(ClipOf("map" + std::to_string(i), 0.5f));
        // The three lists hold different counts, 3, 4 and 6, so a piece that indexes the wrong
        // list gives a wrong name in the heard sequence.
        for (int i = 0; i < 4; ++i) player->gameNormalLvlClips.push_back(ClipOf("normal" + std::to_string(i), 0.5f));
        for (int i = 0; i < 6; ++i) player->gameHardLvlClips.push_back(ClipOf("hard" + std::to_string(i), 0.5f));
    }

    // Runs frames and notes every part as it starts sounding, in order.
    std::vector<std::string> Listen(int frames) {
        std::vector<std::string> heard;
        for (int f = 0; f < frames; ++f) {
            host().RunFrame();
            for (int i = 0; i < 4; ++i) {
                engine::AudioSource* s = sources[i];
                // A stopped source reads as time 0, so the next part on that source counts as a
                // new start even if it has the same clip.
                const float t = s->isPlaying() ? s->time() : 0.0f;
                const std::string clip = s->clip() ? s->clip()->name() : "";
                // A start shows in one of three ways: the time fell back (a loop wrapped or the
                // clip was replayed), the clip changed, or the source was silent a frame ago. For
                // a 0.5 s looping clip, a step from 0.49 to 0.01 is noted once and the frames
                // after it are not.
                if (t > 0.0f && (t < lastTime[i] || clip != lastClip[i] || lastTime[i] == 0.0f))
                    heard.push_back(clip);
                lastTime[i] = t;
                lastClip[i] = clip;
            }
        }
        return heard;
    }

    engine::AudioSource* sources[4] = {};
    // Last frame's state for each source, kept across Listen calls. Clearing it between calls
    // would report a part that is still sounding a second time.
    float lastTime[4] = {};
    std::string lastClip[4];
    WAudioMusic* player = nullptr;
};

TEST_F(MusicTest, HardPieceBRepeatsWithItsSecondPartInPlaceOfTheFirst) {
    player->PlaySound("musicGameHardLvlB");
    std::vector<std::string> heard = Listen(60 * 5);
    // hard5 is heard once as the opening; from then on hard2, hard4, hard1 go round.
    std::vector<std::string> expected = {"hard5", "hard2", "hard4", "hard1", "hard2", "hard4", "hard1", "hard2", "hard4"};
    // Five seconds hold about ten parts of 0.5 s, and nine are compared. The size check must come
    // first, since resize would pad a short list with empty names.
    ASSERT_GE(heard.size(), expected.size());
    heard.resize(expected.size());
    EXPECT_EQ(heard, expected);
}

TEST_F(MusicTest, HardPieceARepeatsWithoutItsIntro) {
    player->PlaySound("musicGameHardLvlA");
    std::vector<std::string> heard = Listen(60 * 4);
    std::vector<std::string> expected = {"hard0", "hard1", "hard2", "hard3", "hard1", "hard2", "hard3"};
    ASSERT_GE(heard.size(), expected.size());
    heard.resize(expected.size());
    EXPECT_EQ(heard, expected);
}

TEST_F(MusicTest, MapPieceEndsInALoopingPart) {
    player->PlaySound("musicMapSecond");
    std::vector<std::string> heard = Listen(60 * 3);
    // map2 stays on one source with one clip, so its five entries come from the first start and
    // four wraps of the playing time.
    EXPECT_EQ(heard, (std::vector<std::string>{"map1", "map2", "map2", "map2", "map2", "map2"}));
    EXPECT_TRUE(sources[1]->loop());
}

TEST_F(MusicTest, NormalPieceStartsOverOnceItHasGoneQuiet) {
    player->PlaySound("musicGameNormalLvlA");
    // Parts at 0, 0.5 and 1.0 s; the last is quiet from 1.5 s; the first check is at 5.5 s.
    std::vector<std::string> heard = Listen(60 * 5 + 20);
    // 320 frames are about 5.33 s, just short of the check at 5.5 s; the 20 frames below reach
    // 5.67 s and cross it.
    EXPECT_EQ(heard, (std::vector<std::string>{"normal0", "normal1", "normal2"}));
    heard = Listen(20);
    EXPECT_EQ(heard, (std::vector<std::string>{"normal0"}));
}

TEST_F(MusicTest, AskingForTheSamePieceAgainDoesNothing) {
    player->PlaySound("musicGameHardLvlA");
    // 20 frames are a third of a second, so hard0 is still sounding. A restart would put its time
    // back near zero and fail the comparison below.
    Listen(20);
    const float t = sources[0]->time();
    player->PlaySound("musicGameHardLvlA");
    Listen(1);
    EXPECT_GT(sources[0]->time(), t);

    player->StopSound("musicGameHardLvlA");
    player->PlaySound("musicGameHardLvlA");
    EXPECT_TRUE(Listen(120).empty()) << "a stopped piece stays silent when asked for again";
    player->PlaySound("LevelComplete");
    EXPECT_TRUE(Listen(5).empty()) << "no level-complete clip is set";
    player->levelCompleteClip = ClipOf("complete", 0.5f);
    // A different name gets through after the stop. The level-complete clip was set only after its
    // request, and it must not turn up here.
    player->PlaySound("musicMapStart");
    EXPECT_EQ(Listen(5), (std::vector<std::string>{"map0"}));
}

TEST_F(MusicTest, AShortPartListPlaysNothingAndSaysSo) {
    // Four entries leave hard0 to hard3, while piece B also needs hard4 and hard5. The whole piece
    // is refused, not just the parts that are absent.
    player->gameHardLvlClips.resize(4);
    player->PlaySound("musicGameHardLvlB");
    EXPECT_TRUE(Listen(60).empty());
    EXPECT_TRUE(m_log->Contains("musicGameHardLvlB"));
    player->maxMusicVolume = 0.5f;
    player->musicVolumeMultiplier = 0.5f;
    player->SetVolume();
    // The multiplier scales the maximum, 0.5 * 0.5 = 0.25, on all four sources.
    for (auto* s : sources) EXPECT_FLOAT_EQ(s->volume(), 0.25f);
}

// Named sounds from a resources folder of the test's own.
class SoundTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        const std::string folder = dataDir() + "/res/FX/Sounds/Game";
        std::filesystem::create_directories(folder);
        WriteWav(folder + "/pop.wav", 0.25);
        WriteWav(folder + "/whoosh.wav", 1.0);
        engine::GameObject* go = engine::GameObject::Create("Sounds");
        sound = go->AddComponent<WAudioSound>();
        sound->audioSource = go->AddComponent<engine::AudioSource>();
        sound->loopAudioSource = go->AddComponent<engine::AudioSource>();
        sound->loopAudioSource->setLoop(true);
    }
    void TearDown() override {
        AudioTest::TearDown();
    }
    static void WriteWav(const std::string& file, double seconds) {
        // One channel at 8000 samples a second: 0.25 s gives 2000 zero samples. Silence is enough,
        // as the tests look at names, lengths and playing state.
        std::vector<int16_t> samples(size_t(seconds * 8000), 0);
        std::vector<uint8_t> wav = engine::EncodeWav(samples.data(), samples.size(), 1, 8000);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test loads it.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
    }
    void UseTestFolder() { engine::Resources::SetRoot(dataDir() + "/res"); }

    WAudioSound* sound = nullptr;
};

TEST_F(SoundTest, LoadsTheFolderAndPlaysSoundsByName) {
    UseTestFolder();
    sound->InitLoad();
    ASSERT_EQ(sound->soundClips.size(), 2u);
    EXPECT_NEAR(sound->getSoundDuration("whoosh"), 1.0f, 1e-4f);
    EXPECT_EQ(sound->getSoundDuration("missing"), 0.0f);

    sound->PlaySound("pop");
    EXPECT_TRUE(sound->audioSource->isPlaying());
    sound->PlaySound("missing");
    sound->PlaySoundLoop("whoosh");
    EXPECT_EQ(sound->loopAudioSource->clip()->name(), "whoosh");
    EXPECT_TRUE(sound->loopAudioSource->isPlaying());
    // 90 frames are 1.5 s, longer than the 1 s clip, so a source that did not loop would have
    // stopped by now.
    host().RunFrames(90);
    EXPECT_TRUE(sound->loopAudioSource->isPlaying()) << "the loop source loops by its own setting";

    sound->PauseSoundLoop(true);
    EXPECT_FALSE(sound->loopAudioSource->isPlaying());
    sound->PauseSoundLoop(false);
    EXPECT_TRUE(sound->loopAudioSource->isPlaying());
    sound->MuteSound(true);
    EXPECT_TRUE(sound->audioSource->mute());
    EXPECT_TRUE(sound->loopAudioSource->mute());
    sound->StopAllSoundLoops();
    EXPECT_FALSE(sound->loopAudioSource->isPlaying());

    sound->StopSound("whoosh");
    // This source last played pop; stopping by name leaves the named clip on it, even though
    // whoosh ran on the loop source.
    EXPECT_EQ(sound->audioSource->clip()->name(), "whoosh");
    EXPECT_FALSE(sound->audioSource->isPlaying());
}

TEST_F(SoundTest, StopAllLoopsWithNothingLoadedLeavesTheLoopAlone) {
    engine::Resources::SetRoot(dataDir());  // no sound folder here
    sound->InitLoad();
    EXPECT_TRUE(sound->soundClips.empty());
    sound->loopAudioSource->setClip(ClipOf("hum", 1.0f));
    sound->loopAudioSource->Play();
    // With no loaded clips, this call does not reach the loop source, even though a clip set by
    // hand is playing there. StopSoundLoop below stops it even for a name that was not loaded.
    sound->StopAllSoundLoops();
    EXPECT_TRUE(sound->loopAudioSource->isPlaying());
    sound->StopSoundLoop("anything");
    EXPECT_FALSE(sound->loopAudioSource->isPlaying());
}

}  // namespace
