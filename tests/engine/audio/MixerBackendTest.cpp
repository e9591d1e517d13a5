// The SDL_mixer back end under SDL's dummy audio driver: sources get channels of their own,
// one-shots borrow more, and the mixer follows play, pause, stop and delayed starts.
#include <cstdlib>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineTest.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

namespace {

class MixerBackendTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        AudioSystem::Get().Use(AudioSystem::Kind::Mixer);
        if (AudioSystem::Get().kind() != AudioSystem::Kind::Mixer) GTEST_SKIP() << "no SDL audio here";
        // Long clips, so the dummy device (which plays in real time) cannot finish them mid-test.
        m_long = AudioClip::Create("long", 20 * 8000, 1, 8000);
        m_tune = AudioClip::Placeholder("Map2", "FX/Musics/Map2");
    }
    void TearDown() override {
        m_long.reset();
        m_tune.reset();
        AudioSystem::Get().Use(AudioSystem::Kind::Silent);
        EngineTest::TearDown();
    }
    AudioSource* NewSource(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<AudioSource>();
    }

    engine::AudioClipPtr m_long, m_tune;
};

}  // namespace

TEST_F(MixerBackendTest, SourcesAndOneShotsSoundOnTheirOwnChannels) {
    AudioSource* a = NewSource("a");
    AudioSource* b = NewSource("b");
    a->setClip(m_long);
    b->setClip(m_tune);
    a->Play();
    b->Play();
    EXPECT_EQ(Mix_Playing(-1), 2);

    // More one-shots than the mixer started with: it grows and every one sounds.
    for (int i = 0; i < 20; ++i) a->PlayOneShot(m_long, 0.1f);
    EXPECT_EQ(Mix_Playing(-1), 22);

    a->Pause();
    EXPECT_EQ(Mix_Paused(-1), 21);
    a->UnPause();
    EXPECT_EQ(Mix_Paused(-1), 0);
    a->Stop();
    EXPECT_EQ(Mix_Playing(-1), 1);
    b->setEnabled(false);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerBackendTest, DelayedPlaysSoundOnceTheirDelayHasPassed) {
    AudioSource* a = NewSource("a");
    a->setClip(m_long);
    a->PlayDelayed(0.5f);
    host().RunFrames(10);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
    host().RunFrames(25);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerBackendTest, SoundingPlaysMoveToANewBackEndAndUnloadStopsThem) {
    AudioSource* a = NewSource("a");
    a->setClip(m_long);
    a->setLoop(true);
    a->Play();
    host().RunFrames(3);
    AudioSystem::Get().Use(AudioSystem::Kind::Mixer);  // reopened: nothing sounds until the next sync
    EXPECT_EQ(Mix_Playing(-1), 0);
    host().RunFrame();
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(a->isPlaying());

    AudioClip::Unload(m_long);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(m_long->loaded());
    a->Play();  // the data is made again
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerBackendTest, TheDeviceHoldsWhileTheGameIsPaused) {
    AudioSource* a = NewSource("a");
    AudioSource* b = NewSource("b");
    a->setClip(m_long);
    b->setClip(m_long);
    a->Play();
    b->Play();
    b->Pause();  // paused by the game: stays paused after the resume
    engine::Application::SimulatePause(true);
    host().RunFrame();
    EXPECT_EQ(Mix_Paused(-1), 2);
    engine::Application::SimulatePause(false);
    host().RunFrame();
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
}
