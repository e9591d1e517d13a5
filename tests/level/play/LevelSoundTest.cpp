// The level's sounds reach the mixer: with the audio manager made as start-up makes it and the
// recording back end in place of a sound device, a shot, a match of three and a win each start
// their clip, the level song loops, and the player's two switches silence effects and music
// each on their own, at once.
#include <algorithm>
#include <optional>
#include <string>

#include "LevelPlayTest.h"
#include "ScriptedPlayer.h"
#include "startup/LoadingScreen.h"
#include "app/ShellDataLink.h"
#include "content/map/MapScene.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "data/UserSettings.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace level_play_test {

// Runs real levels and the map against a back end that records clips instead of playing them, then
// asks it what started and what is still sounding. SetUp stores both switches as on and builds the
// audio manager last, so each test begins with a manager that has read them. Starts looks at the
// history of clips and Sounding at the present moment, which is why one-off effects are counted
// while songs are looked up.
class LevelSoundTest : public LevelPlayTest {
protected:
    // The recording back end is chosen before the audio is made, so nothing the manager starts can
    // miss the record.
    void SetUp() override {
        LevelPlayTest::SetUp();
        ShellDataLink::Install();
        engine::AudioSystem::Get().Use(engine::AudioSystem::Kind::Recording);
        UserSettings::Instance().SetFxEnabled(true);
        UserSettings::Instance().SetMusicEnabled(true);
        LoadingScreen::CreateAudio();
        ASSERT_NE(AudioManager::instance(), nullptr);
    }
    // The audio statics are dropped before the base fixture takes the engine down.
    void TearDown() override {
        engine::AudioSystem::Get().Use(engine::AudioSystem::Kind::Silent);
        AudioManager::ResetStatics();
        AudioLibrary::ResetStatics();
        LevelPlayTest::TearDown();
    }
    // Dereferences the recorder directly, so it relies on SetUp having chosen the recording kind.
    static engine::RecordingAudioBackend& Mixer() { return *engine::AudioSystem::Get().recording(); }
    // Counts by the start of the name: a clip called by the prefix plus a suffix counts too. Clear
    // sets the count back to zero.
    static int Starts(const std::string& prefix) {
        int n = 0;
        for (const auto& s : Mixer().starts())
            if (s.clip.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    static bool Sounding(const std::string& clip) {
        // Kept in a local so that begin and end belong to the same list.
        const auto now = Mixer().Sounding();
        return std::find(now.begin(), now.end(), clip) != now.end();
    }
};

TEST_F(LevelSoundTest, AShotAndAMatchOfThreeStartTheirClipsAndTheLevelSongLoops) {
    OpenLevel(1);
    host().AdvanceSeconds(2.0);
    EXPECT_TRUE(Sounding("GamePlay2")) << "the level song, 1.92 s into the level";
    const auto song = std::find_if(Mixer().starts().begin(), Mixer().starts().end(),
                                   [](const auto& s) { return s.clip == "GamePlay2"; });
    ASSERT_NE(song, Mixer().starts().end());
    EXPECT_TRUE(song->loop);
    // Taken before the shot, so the wait below looks for a rise and not for a fixed total.
    const int explosions = Starts("ClassicExplodeClip");
    ShootAtAPair();
    // ShootAtAPair has already run the frame of the release, so the count can be read without
    // waiting.
    EXPECT_EQ(Starts("BallReleaseClip"), 1) << "the shot";
    ASSERT_TRUE(RunUntil([&] { return Starts("ClassicExplodeClip") > explosions; }, 300)) << "the match of three";
}

TEST_F(LevelSoundTest, AWinPlaysTheLevelCompleteStinger) {
    LevelRunOptions options;
    options.level = 2;
    const LevelRunResult r = Play(options);
    ASSERT_TRUE(r.won) << r.Line();
    // Ten frames are 0.2 s of game time for the stinger to start after the run has ended.
    host().RunFrames(10);
    EXPECT_EQ(Starts("StingerLevelCompleteClip"), 1);
    EXPECT_EQ(Starts("StingerLevelFailedClip"), 0);
}

TEST_F(LevelSoundTest, TheSwitchesSilenceEffectsAndMusicEachOnTheirOwnAndAreKept) {
    struct Case {
        bool fx, music;
    };
    // The last case turns both on again after both were off, so coming back is checked as well as
    // falling silent.
    for (Case c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string("effects ") + (c.fx ? "on" : "off") + ", music " + (c.music ? "on" : "off"));
        OpenLevel(1);
        // Switched once the level is open, so a song already playing has to react.
        UserSettings::Instance().SetFxEnabled(c.fx);
        UserSettings::Instance().SetMusicEnabled(c.music);
        host().AdvanceSeconds(0.6);  // past the music's fade-out
        // Forgets the earlier starts, so a release clip counted below comes from this case's shot.
        Mixer().Clear();
        ShootAtAPair();
        host().RunFrames(30);
        EXPECT_EQ(Starts("BallReleaseClip") > 0, c.fx);
        EXPECT_EQ(Sounding("GamePlay2"), c.music);
        // Stored: a manager made at the next start reads the same switches.
        EXPECT_EQ(UserSettings::Instance().IsFxEnabled(), c.fx);
        EXPECT_EQ(UserSettings::Instance().IsMusicEnabled(), c.music);
    }
    // The loop ends with both on; turning off music alone leaves two different values, so a new
    // manager that mixed them up or used one default for both would show.
    UserSettings::Instance().SetMusicEnabled(false);
    AudioManager::ResetStatics();
    LoadingScreen::CreateAudio();
    host().RunFrame();
    EXPECT_TRUE(AudioManager::FxEnabled);
    EXPECT_FALSE(AudioManager::MusicEnabled());
}

TEST_F(LevelSoundTest, TheMapPlaysItsOwnSong) {
    MapScene::Register();
    SceneManager::LoadLevel(SceneName::Map);
    ASSERT_TRUE(RunUntil([] { return SceneManager::CurrentSceneName() == SceneName::Map; }, 120));
    host().AdvanceSeconds(2.0);  // the scene change's own transition ends
    EXPECT_TRUE(Sounding("Map2"));
    EXPECT_FALSE(Sounding("GamePlay2"));
    // Searches the history for the start itself, since the loop flag is kept there.
    const auto song = std::find_if(Mixer().starts().begin(), Mixer().starts().end(),
                                   [](const auto& s) { return s.clip == "Map2"; });
    ASSERT_NE(song, Mixer().starts().end());
    EXPECT_TRUE(song->loop);
}

}  // namespace level_play_test
