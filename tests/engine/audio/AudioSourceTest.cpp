// Audio sources on the silent back end: their state follows the engine's clock exactly as it
// would with sound.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineTest.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

// Fixture that gives each test one source on a fresh game object and two clips of known length,
// left unassigned so each test chooses what plays. Playback time moves only as the tests run
// frames: Seconds() rounds to the nearest whole frame, so 0.1 becomes 6 frames and 1.4 becomes 84.
class AudioSourceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_go = engine::GameObject::Create("Audio");
        m_source = m_go->AddComponent<AudioSource>();
        m_clip = AudioClip::Create("one-and-a-half", 1500, 1, 1000);  // exactly 1.5 s
        // 500 frames at 1000 Hz last 0.5 s, a third of m_clip, so one can end while the other
        // still plays.
        m_short = AudioClip::Create("half", 500, 1, 1000);
    }
    // Whole frames of 1/60 s, so times land exactly on tenths of a second every 6 frames.
    void Seconds(double s) { host().RunFrames(int(s * 60.0 + 0.5)); }

    // Raw pointers the fixture never deletes; SetUp assigns them anew for each test.
    engine::GameObject* m_go = nullptr;
    AudioSource* m_source = nullptr;
    engine::AudioClipPtr m_clip, m_short;
};

}  // namespace

TEST_F(AudioSourceTest, SilentWhenHeadless) {
    // The fixture selects no back end itself, so this checks the one the other tests here run on.
    EXPECT_EQ(engine::AudioSystem::Get().kind(), engine::AudioSystem::Kind::Silent);
    EXPECT_FALSE(engine::AudioSystem::Get().backend().audible());
}

TEST_F(AudioSourceTest, PlaysForExactlyTheClipsLength) {
    m_source->setClip(m_clip);
    EXPECT_FALSE(m_source->isPlaying());
    m_source->Play();
    EXPECT_TRUE(m_source->isPlaying());
    EXPECT_FLOAT_EQ(m_source->time(), 0.0f);
    Seconds(1.0);
    EXPECT_TRUE(m_source->isPlaying());
    // The tolerance is far below one frame (about 0.0167 s), so being a single frame off would
    // fail.
    EXPECT_NEAR(m_source->time(), 1.0f, 1e-4);
    // 60 + 29 = 89 frames is about 1.483 s, still inside the clip; the 90th frame reaches 1.5 s.
    host().RunFrames(29);  // 1/60 s before the end
    EXPECT_TRUE(m_source->isPlaying());
    host().RunFrame();     // exactly the clip's length: finished
    EXPECT_FALSE(m_source->isPlaying());
    EXPECT_FLOAT_EQ(m_source->time(), 0.0f);

    // Play again restarts from the beginning.
    m_source->Play();
    Seconds(0.5);
    m_source->Play();
    EXPECT_FLOAT_EQ(m_source->time(), 0.0f);
    // Without the restart the clip would have reached 0.5 + 1.4 = 1.9 s and finished.
    Seconds(1.4);
    EXPECT_TRUE(m_source->isPlaying());
}

TEST_F(AudioSourceTest, LoopsUntilLoopingIsTurnedOffThenFinishesThePass) {
    m_source->setClip(m_clip);
    m_source->setLoop(true);
    m_source->Play();
    Seconds(4.0);
    EXPECT_TRUE(m_source->isPlaying());
    EXPECT_NEAR(m_source->time(), 1.0f, 1e-4);  // 4.0 = 1.5 + 1.5 + 1.0
    // The end must be judged from the place in the current pass. Measured from the first Play, 4.0
    // s is already past the clip's 1.5 s and it would stop at once.
    m_source->setLoop(false);
    Seconds(0.4);
    EXPECT_TRUE(m_source->isPlaying());
    EXPECT_NEAR(m_source->time(), 1.4f, 1e-4);
    Seconds(0.1);
    EXPECT_FALSE(m_source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseOrPlayResumesIt) {
    m_source->setClip(m_clip);
    m_source->Play();
    Seconds(0.5);
    m_source->Pause();
    EXPECT_FALSE(m_source->isPlaying());
    // Twice the clip's length, so a clock that kept running during the pause would end the clip.
    Seconds(3.0);
    EXPECT_FALSE(m_source->isPlaying());
    EXPECT_NEAR(m_source->time(), 0.5f, 1e-4);
    m_source->UnPause();
    EXPECT_TRUE(m_source->isPlaying());
    Seconds(0.5);
    EXPECT_NEAR(m_source->time(), 1.0f, 1e-4);

    // Play on a paused source resumes rather than restarting.
    m_source->Pause();
    Seconds(1.0);
    m_source->Play();
    EXPECT_NEAR(m_source->time(), 1.0f, 1e-4);
    Seconds(0.4);
    EXPECT_TRUE(m_source->isPlaying());
    Seconds(0.1);
    EXPECT_FALSE(m_source->isPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayCountsAsPlayingAndStartsAfterItsDelay) {
    m_source->setClip(m_clip);
    m_source->PlayDelayed(1.0f);
    EXPECT_TRUE(m_source->isPlaying());
    Seconds(0.9);
    EXPECT_TRUE(m_source->isPlaying());
    EXPECT_FLOAT_EQ(m_source->time(), 0.0f);
    // 0.9 + 0.6 = 1.5 s since the call, less the 1.0 s delay, leaves 0.5 s of clip played.
    Seconds(0.6);
    EXPECT_NEAR(m_source->time(), 0.5f, 1e-4);
    Seconds(0.9);
    EXPECT_TRUE(m_source->isPlaying());  // 2.4 s: 0.1 s left
    Seconds(0.1);
    EXPECT_FALSE(m_source->isPlaying());

    // A pause during the delay holds the delay too.
    m_source->PlayDelayed(0.5f);
    Seconds(0.2);
    m_source->Pause();
    Seconds(5.0);
    m_source->UnPause();
    // Only 0.2 + 0.2 = 0.4 s of the 0.5 s delay has counted, so the clip is still at its start;
    // the next 0.2 s puts it 0.1 s in.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(m_source->time(), 0.0f);
    Seconds(0.2);
    EXPECT_NEAR(m_source->time(), 0.1f, 1e-4);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
    m_source->PlayOneShot(m_short, 0.5f);
    EXPECT_TRUE(m_source->isPlaying());
    EXPECT_FLOAT_EQ(m_source->time(), 0.0f);  // time is the clip's, not the one-shot's
    Seconds(0.5);
    EXPECT_FALSE(m_source->isPlaying());

    // Overlapping one-shots: the source plays until the last has finished.
    m_source->PlayOneShot(m_clip);
    Seconds(1.0);
    // Starting at 1.0 s, the short one also ends at 1.5 s, so both run out on the same frame.
    m_source->PlayOneShot(m_short);
    Seconds(0.4);
    EXPECT_TRUE(m_source->isPlaying());
    Seconds(0.1);
    EXPECT_FALSE(m_source->isPlaying());

    // Stop ends the clip and every one-shot at once.
    m_source->setClip(m_clip);
    m_source->Play();
    m_source->PlayOneShot(m_clip);
    m_source->PlayOneShot(m_short);
    // All three plays still have time left here, so only Stop can explain the silence that
    // follows.
    Seconds(0.1);
    m_source->Stop();
    EXPECT_FALSE(m_source->isPlaying());
    EXPECT_FLOAT_EQ(m_source->time(), 0.0f);

    // Emptied first so that the message found below can only come from the null one-shot.
    m_log->Clear();
    m_source->PlayOneShot(nullptr);
    EXPECT_FALSE(m_source->isPlaying());
    EXPECT_TRUE(m_log->Contains("PlayOneShot"));
}

TEST_F(AudioSourceTest, ChangingTheClipStopsItButNotOneShots) {
    m_source->setClip(m_clip);
    m_source->Play();
    m_source->PlayOneShot(m_short);
    // Had this stopped the clip, time would read 0 after the next 0.1 s.
    m_source->setClip(m_clip);  // the same clip: nothing changes
    Seconds(0.1);
    EXPECT_NEAR(m_source->time(), 0.1f, 1e-4);
    m_source->setClip(m_short);
    EXPECT_FLOAT_EQ(m_source->time(), 0.0f);
    EXPECT_TRUE(m_source->isPlaying());  // the one-shot
    // The one-shot reaches its 0.5 s. The new clip must not have started by itself, or it would
    // still have 0.1 s to go.
    Seconds(0.4);
    EXPECT_FALSE(m_source->isPlaying());
    m_source->setClip(nullptr);
    m_source->Play();  // nothing to play
    EXPECT_FALSE(m_source->isPlaying());
}

TEST_F(AudioSourceTest, DisabledOrInactiveSourcesStopAndRefuseToPlay) {
    m_source->setClip(m_clip);
    // A looping clip never runs out, so it can only stop here because the source is disabled or
    // its object deactivated.
    m_source->setLoop(true);
    m_source->Play();
    m_source->setEnabled(false);
    EXPECT_FALSE(m_source->isPlaying());
    m_log->Clear();
    m_source->Play();
    m_source->PlayOneShot(m_short);
    EXPECT_FALSE(m_source->isPlaying());
    EXPECT_TRUE(m_log->Contains("disabled audio source"));

    m_source->setEnabled(true);
    m_source->Play();
    EXPECT_TRUE(m_source->isPlaying());
    m_go->SetActive(false);
    EXPECT_FALSE(m_source->isPlaying());
    m_go->SetActive(true);
    EXPECT_FALSE(m_source->isPlaying());  // nothing plays by itself on activation
}

// isPlaying reports progress through the clip, not whether it can be heard. Volume is clamped to
// 0..1, so 3 reads back as 1 and -1 as 0, and changing it leaves mute set.
TEST_F(AudioSourceTest, MuteAndVolumeDoNotStopTheClip) {
    m_source->setClip(m_clip);
    m_source->Play();
    m_source->setMute(true);
    m_source->setVolume(0.0f);
    EXPECT_TRUE(m_source->isPlaying());
    m_source->setVolume(3.0f);
    EXPECT_FLOAT_EQ(m_source->volume(), 1.0f);
    m_source->setVolume(-1.0f);
    EXPECT_FLOAT_EQ(m_source->volume(), 0.0f);
    EXPECT_TRUE(m_source->mute());
}

// Unloading reaches every source using the clip, whether as its main clip or as a one-shot, and
// ends only those plays.
TEST_F(AudioSourceTest, UnloadingAClipStopsWhatPlaysIt) {
    m_source->setClip(m_clip);
    m_source->Play();
    auto other = m_go->AddComponent<AudioSource>();
    other->PlayOneShot(m_clip);
    other->PlayOneShot(m_short);
    AudioClip::Unload(m_clip);
    EXPECT_FALSE(m_source->isPlaying());
    EXPECT_TRUE(other->isPlaying());  // the other one-shot goes on
    // The 0.5 s one-shot ends here; a surviving one-shot of the 1.5 s clip would keep the source
    // playing.
    Seconds(0.5);
    EXPECT_FALSE(other->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourcesGoQuietly) {
    m_source->setClip(m_clip);
    m_source->Play();
    engine::Object::Destroy(m_go);
    // Frames run before the list is read, so removal need not happen inside Destroy itself. From
    // here the test asks the audio system and leaves m_source alone.
    host().RunFrames(2);
    EXPECT_TRUE(engine::AudioSystem::Get().sources().empty());
    EXPECT_EQ(m_log->Count(engine::LogType::Exception), 0);
}
