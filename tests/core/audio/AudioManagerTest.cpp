/*
 * Drives the audio manager through its static functions on a headless engine and checks what
 * sounded, on which source and in which frame. Effects go through a shared queue: a play is
 * throttled by tag when asked, and the queue is started at the end of the frame, when the fixture
 * records each one-shot. Songs, stingers and loops work through fades instead, so those tests
 * advance frames to just before and just after a fade or clip length. The host steps sixty frames
 * a second. Usually a library must exist before a tag can find its clip, and a manager before a
 * play has effect.
 */
#include <filesystem>
#include <set>

#include "AudioFixture.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace {

using audio_test::AudioTest;
using tamrik::AudioLibrary;
using tamrik::AudioManager;
using tamrik::AudioProps;
using tamrik::AudioTag;
using tamrik::PlayMode;
using tamrik::Stingers;

// ---- effects and their throttles ----

TEST_F(AudioTest, FramePlaysOfOneTagSoundOncePerFrame) {
    MakeLibrary();
    MakeManager();
    // The caller asks twice in every update. The second request falls in the same frame as the
    // first and is dropped, but the next frame is open again.
    MakeCaller()->onUpdate = [] {
        AudioManager::Play(AudioTag::UiClick, PlayMode::Frame);
        AudioManager::Play(AudioTag::UiClick, PlayMode::Frame);
    };
    host().RunFrames(1);
    EXPECT_EQ(CountPlayed("UiClickClip"), 1);
    host().RunFrames(1);
    EXPECT_EQ(CountPlayed("UiClickClip"), 2);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].frame, 1);
    EXPECT_EQ(played[1].frame, 2);
}

TEST_F(AudioTest, SinglePlaysWaitForTheClipLength) {
    AudioLibrary* lib = MakeLibrary();
    // A known length replaces the default clip, so the wait in the steps below can be worked out
    // exactly.
    lib->UiClickClip = ClipOf("click", 1.5f);
    MakeManager();
    host().RunFrames(120);  // 2.0 s
    AudioManager::Play(AudioTag::UiClick, PlayMode::Single);
    EXPECT_EQ(AudioManager::queuedSounds().size(), 1u);
    EXPECT_FLOAT_EQ(AudioManager::lastPlayTime(AudioTag::UiClick), 2.0f);
    // 180 frames are 3.0 s, only 1.0 s after the accepted play at 2.0 s, and the clip needs 1.5 s.
    host().RunFrames(60);  // 3.0 s: 1.0 s after the last accepted play
    AudioManager::Play(AudioTag::UiClick, PlayMode::Single);
    EXPECT_TRUE(AudioManager::queuedSounds().empty());
    // A refused play leaves the time alone. If it were moved to 3.0, repeated requests could keep
    // pushing the sound away.
    EXPECT_FLOAT_EQ(AudioManager::lastPlayTime(AudioTag::UiClick), 2.0f);
    // 3.5 - 2.0 equals the clip's 1.5 s, and equality is enough to play.
    host().RunFrames(30);  // 3.5 s: exactly the clip's length later
    AudioManager::Play(AudioTag::UiClick, PlayMode::Single);
    EXPECT_EQ(AudioManager::queuedSounds().size(), 1u);
    host().RunFrames(1);
    EXPECT_EQ(CountPlayed("click"), 2);
}

// The last-play records start at zero, which cannot be told apart from a real play at frame 0 or
// time 0. Single and Frame plays are therefore refused at first, while Multiple has no throttle
// and gets through.
TEST_F(AudioTest, AFreshManagerDropsSingleAndFramePlaysAtTheStart) {
    AudioLibrary* lib = MakeLibrary();
    lib->UiClickClip = ClipOf("click", 1.5f);
    MakeManager();
    ASSERT_EQ(engine::Time::frameCount(), 0);
    AudioManager::Play(AudioTag::UiClick, PlayMode::Frame);   // frame 0 is the last play's frame
    AudioManager::Play(AudioTag::UiClick, PlayMode::Single);  // time 0 is the last play's time
    EXPECT_TRUE(AudioManager::queuedSounds().empty());
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    EXPECT_EQ(AudioManager::queuedSounds().size(), 1u);
    host().RunFrames(60);  // 1.0 s, still below the clip's length
    lib->UiCloseClip = ClipOf("close", 1.5f);
    AudioManager::Play(AudioTag::UiClose, PlayMode::Single);
    EXPECT_TRUE(AudioManager::queuedSounds().empty()) << "a tag never played waits for its clip length too";
    EXPECT_EQ(CountPlayed("click"), 1);
}

TEST_F(AudioTest, QueuedSoundsStartTogetherAfterEveryUpdateInTheOrderAsked) {
    MakeLibrary();
    MakeManager();
    size_t queuedAtLateUpdate = 0;
    size_t playedAtLateUpdate = 99;
    audio_test::Caller* caller = MakeCaller();
    caller->onUpdate = [] {
        // Each queued sound keeps the volume it was asked with. No source is named, so the
        // manager's effect source is used.
        for (float v : {0.2f, 0.5f, 0.9f}) AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple, nullptr, v);
    };
    // Made after the manager, so its late update comes after the manager's.
    caller->onLateUpdate = [&] {
        queuedAtLateUpdate = AudioManager::queuedSounds().size();
        playedAtLateUpdate = played.size();
        // Asked after the manager's own late update, yet it still sounds in frame 1. The queue
        // must therefore be started after all late updates, not inside the manager's.
        AudioManager::Play(AudioTag::UiClose, PlayMode::Frame);
    };
    host().RunFrames(1);
    EXPECT_EQ(queuedAtLateUpdate, 3u);
    EXPECT_EQ(playedAtLateUpdate, 0u);
    ASSERT_EQ(played.size(), 4u);
    EXPECT_FLOAT_EQ(played[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(played[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(played[2].volume, 0.9f);
    EXPECT_EQ(played[3].clip, "UiCloseClip");
    for (const auto& p : played) {
        EXPECT_EQ(p.frame, 1);
        EXPECT_EQ(p.source, fx());
    }
    EXPECT_TRUE(AudioManager::queuedSounds().empty());
}

TEST_F(AudioTest, SoundsPlayOnTheSourceGivenAndAreDroppedWhenItGoes) {
    MakeLibrary();
    MakeManager();
    auto* own = engine::GameObject::Create("Wheel")->AddComponent<engine::AudioSource>();
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple, own, 1.0f);
    host().RunFrames(1);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].source, own);
    EXPECT_TRUE(own->isPlaying());

    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple, own, 1.0f);
    // The sound is already queued when its source dies. The flush has to notice this and drop the
    // entry, since falling back to the manager's source would add a second record.
    engine::Object::Destroy(own->gameObject());
    host().RunFrames(1);
    EXPECT_EQ(played.size(), 1u);
    EXPECT_TRUE(AudioManager::queuedSounds().empty());
}

TEST_F(AudioTest, ClassicExplodeIsDroppedUntilTheBlockingSoundHasEnded) {
    AudioLibrary* lib = MakeLibrary();
    lib->ClassicExplodeClip = {ClipOf("boom", 0.1f)};
    MakeManager();
    MakeCaller()->onUpdate = [] {
        const int f = engine::Time::frameCount();
        // Frame 60 is 1.0 s, and the can's clip lasts 1.0 s, so explosions are held back until 2.0
        // s. The explosion asked in the same frame is already held back.
        if (f == 60) AudioManager::PlayAudioProps(AudioProps{AudioTag::ItemCan1, ClipOf("can", 1.0f)}, PlayMode::Multiple);
        if (f == 60 || f == 119 || f == 120 || f == 121)
            AudioManager::Play(AudioTag::ClassicExplode, PlayMode::Multiple);
    };
    host().RunFrames(60);  // the blocking sound starts at 1.0 s and lasts until 2.0 s
    EXPECT_FLOAT_EQ(AudioManager::blockingSoundEndTime(), 2.0f);
    EXPECT_EQ(CountPlayed("can"), 1);
    EXPECT_EQ(CountPlayed("boom"), 0);
    // Frame 120 is exactly 2.0 s. The end time itself still blocks; frame 121 is the first to
    // pass.
    host().RunFrames(60);  // flushed at 2.0 s: still blocked
    EXPECT_EQ(CountPlayed("boom"), 0);
    // The last-play frame is written when the sound is queued, while blocking is decided at the
    // flush.
    EXPECT_EQ(AudioManager::lastPlayFrame(AudioTag::ClassicExplode), 120) << "a dropped sound still counts as played";
    host().RunFrames(1);
    ASSERT_EQ(CountPlayed("boom"), 1);
    EXPECT_EQ(played.back().frame, 121);
}

TEST_F(AudioTest, WithEffectsOffNothingIsQueuedAndTheMusicGoesOn) {
    MakeLibrary();
    scene = "Map";
    MakeManager(/*fx=*/false, /*music=*/true);
    host().RunFrames(10);
    AudioManager::Play(AudioTag::UiClick, PlayMode::Frame);
    AudioManager::PlayAudioProps(AudioProps{AudioTag::ItemCan1, ClipOf("can", 1.0f)}, PlayMode::Frame);
    EXPECT_TRUE(AudioManager::queuedSounds().empty());
    // The switch is checked before any bookkeeping, so with effects off neither the throttle nor
    // the blocking end time moves.
    EXPECT_EQ(AudioManager::lastPlayFrame(AudioTag::UiClick), 0);
    EXPECT_FLOAT_EQ(AudioManager::blockingSoundEndTime(), 0.0f);
    EXPECT_EQ(MusicClipName(), "Map2");
    EXPECT_TRUE(music()->isPlaying());
}

TEST_F(AudioTest, PlaysWithoutAManagerOrAClipAreLoggedAndChangeNothing) {
    MakeLibrary();
    AudioManager::Play(AudioTag::UiClick);
    AudioManager::PlaySoundLoop(AudioTag::BallRollIn);
    bool ran = false;
    // Callers cannot rely on the action for cleanup: without a manager it is dropped along with
    // the stop.
    AudioManager::StopSong([&] { ran = true; }, false);
    EXPECT_TRUE(m_log->Contains("AudioManager:Audio Manager is not ready yet!"));
    EXPECT_FALSE(ran) << "an after-stop action does not run without a manager";

    MakeManager();
    host().RunFrames(1);
    // A tag without a clip is logged by name, and a number that is no tag is logged as that
    // number. Neither counts as a play.
    AudioManager::Play(AudioTag::Duck, PlayMode::Frame);
    AudioManager::Play(static_cast<AudioTag>(5000), PlayMode::Frame);
    EXPECT_TRUE(m_log->Contains("Play============>Duck"));
    EXPECT_TRUE(m_log->Contains("Play============>5000"));
    EXPECT_TRUE(AudioManager::queuedSounds().empty());
    EXPECT_EQ(AudioManager::lastPlayFrame(AudioTag::Duck), 0);
    // A pair without a clip is dropped without a word.
    m_log->Clear();
    AudioManager::PlayAudioProps(AudioProps{AudioTag::UiClick, nullptr}, PlayMode::Frame);
    EXPECT_TRUE(AudioManager::queuedSounds().empty());
    EXPECT_FALSE(m_log->Contains("Play============>"));
}

TEST_F(AudioTest, PlayAndPlayAudioPropsShareTheTagsThrottle) {
    MakeLibrary();
    MakeManager();
    host().RunFrames(1);
    AudioManager::Play(AudioTag::UiClick, PlayMode::Frame);
    // The throttle belongs to the tag and not to the clip: a different clip under the same tag is
    // refused in the same frame and accepted in the next.
    AudioManager::PlayAudioProps(AudioProps{AudioTag::UiClick, ClipOf("own", 0.1f)}, PlayMode::Frame);
    EXPECT_EQ(AudioManager::queuedSounds().size(), 1u);
    host().RunFrames(1);
    AudioManager::PlayAudioProps(AudioProps{AudioTag::UiClick, ClipOf("own", 0.1f)}, PlayMode::Frame);
    host().RunFrames(1);
    EXPECT_EQ(CountPlayed("UiClickClip"), 1);
    EXPECT_EQ(CountPlayed("own"), 1);
}

TEST_F(AudioTest, FilterQueueTakesOutOnlyThatTag) {
    MakeLibrary();
    MakeManager();
    host().RunFrames(1);
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    AudioManager::Play(AudioTag::UiClose, PlayMode::Multiple);
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    // Both clicks go, wherever they stand in the queue, and the entry between them stays.
    AudioManager::FilterQueue(AudioTag::UiClick);
    ASSERT_EQ(AudioManager::queuedSounds().size(), 1u);
    EXPECT_EQ(AudioManager::queuedSounds()[0].Tag, AudioTag::UiClose);
}

TEST_F(AudioTest, LaterPlaysWaitTheirDelayOfGameTime) {
    MakeLibrary();
    MakeManager();
    audio_test::Caller* caller = MakeCaller();
    // PlayLater only makes a routine, which the caller must start on an object of its own.
    // PlayAudioPropsLater is just called and sees to its own waiting.
    caller->StartRoutine(AudioManager::PlayLater(AudioTag::UiClick, 0.5f));
    AudioManager::PlayAudioPropsLater(0.5f, AudioProps{AudioTag::ItemCan2, ClipOf("can", 0.2f)}, PlayMode::Frame);
    // 29 frames are 0.483 s, just short of the delay; the three that follow reach 0.533 s.
    host().RunFrames(29);
    EXPECT_TRUE(played.empty());
    host().RunFrames(3);
    EXPECT_EQ(CountPlayed("UiClickClip"), 1);
    EXPECT_EQ(CountPlayed("can"), 1);
}

TEST_F(AudioTest, TagsFindTheClipsOfTheirTable) {
    AudioLibrary* lib = MakeLibrary();
    struct Row {
        AudioTag tag;
        engine::AudioClipPtr expected;
    };
    // Tags and library fields do not pair up by name, and several tags may share one clip, so the
    // odd pairs are listed one by one. The null rows are tags that are defined but have no clip.
    const Row rows[] = {
        {AudioTag::UiClick, lib->UiClickClip},
        {AudioTag::ChestCardLand, lib->UiLifeFillClip},
        {AudioTag::LifeFillClip, lib->UiLifeFillClip},
        {AudioTag::SpecialItemPlace, lib->SpecialItemPlace},
        {AudioTag::DailyBonusCardLand, lib->DailyBonusCardLand},
        {AudioTag::CrownShine, lib->UiCrownInfoDialogParticle},
        {AudioTag::CrownWarning, lib->UiCrownEgoDialog},
        {AudioTag::FireflyDestory, lib->FrieflyDestoryClip},
        {AudioTag::Twitster, lib->BoosterTwisterClip},
        {AudioTag::BallHitInPath, lib->BallHitPathClip},
        {AudioTag::StopPowerup, lib->RewersePowerupClip},
        {AudioTag::ButtonClickClip, lib->UiCloseClip},
        {AudioTag::LevelCompleteStar3, lib->UiPopupStar3Clip},
        {AudioTag::TournamentTrophyCoins, lib->LeagueGoldCollectClip},
        {AudioTag::LevelFailSlideClip, lib->StingerLevelFailedClip},
        {AudioTag::StarChestOpen1, lib->StarChesCollect[0]},
        {AudioTag::StarChestOpen3, lib->StarChesCollect[2]},
        {AudioTag::WheelSpinWon, lib->WheelSpinWonClip},
        {AudioTag::Duck, nullptr},
        {AudioTag::StarChestOpen, nullptr},
        {AudioTag::LevelCompleteDialogClip, nullptr},
    };
    for (const Row& r : rows) EXPECT_EQ(AudioManager::GetClip(r.tag), r.expected) << tamrik::AudioTagName(r.tag);
    EXPECT_NE(lib->UiCloseClip, nullptr);
    EXPECT_EQ(AudioManager::GetStingerClip(Stingers::StingerLevelFailed), lib->StingerLevelFailedClip);
    EXPECT_EQ(AudioManager::GetStingerClip(Stingers::StingerLogo), lib->StingerLogoClip);
    EXPECT_EQ(AudioManager::GetStingerClip(Stingers::StringerPostGameClip), nullptr);

    int withClip = 0, blocking = 0, defined = 0;
    // The tag values have gaps, so the undefined slots are skipped before counting.
    for (int v = 0; v < tamrik::kAudioTagSlots; ++v) {
        if (!tamrik::IsDefinedAudioTag(v)) continue;
        ++defined;
        const auto tag = static_cast<AudioTag>(v);
        if (AudioManager::GetClip(tag)) ++withClip;
        if (AudioManager::IsBlockingTag(tag)) {
            ++blocking;
            // Blocking tags have no clip in the library. They can sound only when the caller
            // brings a clip through PlayAudioProps, as the can does in the explosion test.
            EXPECT_EQ(AudioManager::GetClip(tag), nullptr) << v;
            EXPECT_GE(v, 12);
            EXPECT_LE(v, 67);
        }
    }
    // The three totals and the fixed values below guard the table as a whole: a tag added, removed
    // or renumbered must be matched here.
    EXPECT_EQ(defined, 196);
    EXPECT_EQ(withClip, 107);
    EXPECT_EQ(blocking, 33);
    EXPECT_EQ(static_cast<int>(AudioTag::None), 68);
    EXPECT_EQ(static_cast<int>(AudioTag::LevelCompleteStar1), 1010);
    EXPECT_EQ(static_cast<int>(AudioTag::WheelSpinWon), 1042);

    // The explosion draws one clip of its list on every lookup.
    std::set<engine::AudioClip*> drawn;
    // The lookup is a random draw, so one result proves nothing. Sixty draws gathered in a set
    // make it very likely that each clip of the list turns up.
    for (int i = 0; i < 60; ++i) drawn.insert(AudioManager::GetClip(AudioTag::ClassicExplode).get());
    EXPECT_EQ(drawn.size(), lib->ClassicExplodeClip.size());

    engine::Object::Destroy(lib->gameObject());
    // The instance is cleared as soon as the object is destroyed, without waiting for a frame, and
    // lookups then give null.
    EXPECT_EQ(AudioLibrary::Instance(), nullptr);
    EXPECT_EQ(AudioManager::GetClip(AudioTag::UiClick), nullptr);
}

// ---- the manager object ----

TEST_F(AudioTest, TheNewestManagerWinsAndLivesAcrossScenes) {
    MakeLibrary();
    AudioManager* first = MakeManager();
    host().RunFrames(1);
    // Queued but not yet started when the first manager is replaced, so the sound has to outlive
    // the manager it was asked of.
    AudioManager::Play(AudioTag::UiClick, PlayMode::Frame);
    engine::Ref<AudioManager> firstRef(first);
    AudioManager* second = MakeManager();
    EXPECT_FALSE(firstRef.alive());
    EXPECT_EQ(AudioManager::instance(), second);
    // The queue is class-wide: the sound asked of the old manager plays on the new one.
    host().RunFrames(1);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].source, second->CurrentFxSource.get());

    engine::SceneManager::RegisterScene("AudioNextScene", [] {});
    engine::SceneManager::LoadScene("AudioNextScene");
    // Gives the scene change time to take place; the manager must not be destroyed with the old
    // scene.
    host().RunFrames(2);
    EXPECT_EQ(AudioManager::instance(), second);
}

TEST_F(AudioTest, ADisabledManagerIgnoresPlaysButStillStops) {
    MakeLibrary();
    scene = "Map";
    AudioManager* m = MakeManager(true, true);
    host().RunFrames(5);
    m->setEnabled(false);
    EXPECT_TRUE(m->isDisabled);
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    AudioManager::PlaySoundLoop(AudioTag::BallRollIn);
    EXPECT_TRUE(AudioManager::queuedSounds().empty());
    EXPECT_EQ(loop()->clip(), nullptr);
    // Stopping has to work even while disabled, or a song could not be silenced. The true argument
    // asks for the quick fade, well within the 20 frames that follow.
    AudioManager::StopSong(nullptr, true);
    host().RunFrames(20);
    EXPECT_EQ(music()->clip(), nullptr);
    m->setEnabled(true);
    EXPECT_FALSE(m->isDisabled);
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    EXPECT_EQ(AudioManager::queuedSounds().size(), 1u);
}

// ---- songs ----

TEST_F(AudioTest, SwitchingMusicFadesTheSongOutAndStartsItAgainFromTheTop) {
    MakeLibrary();
    scene = "Map";
    MakeManager(true, true);
    EXPECT_EQ(MusicClipName(), "Map2");
    EXPECT_TRUE(music()->isPlaying());
    host().RunFrames(60);
    EXPECT_GT(music()->time(), 0.9f);

    AudioManager::SetMusicEnabled(false);
    host().RunFrames(12);  // 0.2 s into the 0.4 s fade
    EXPECT_EQ(MusicClipName(), "Map2");
    EXPECT_GT(music()->volume(), 0.0f);
    EXPECT_LT(music()->volume(), 1.0f);
    // 12 + 14 frames are 0.433 s, past the 0.4 s fade. The clip is released and the source
    // switched off.
    host().RunFrames(14);
    EXPECT_EQ(music()->clip(), nullptr);
    EXPECT_FALSE(music()->enabled());
    EXPECT_TRUE(m_log->Contains("Music will be cleared"));

    AudioManager::SetMusicEnabled(true);
    EXPECT_EQ(MusicClipName(), "Map2");
    EXPECT_TRUE(music()->isPlaying());
    // The fade ended at silence, so the volume has to be put back or the new song would play
    // unheard.
    EXPECT_FLOAT_EQ(music()->volume(), 1.0f);
    host().RunFrames(1);
    // The song was past 0.9 s before the switch; a position near zero shows it restarts instead of
    // resuming.
    EXPECT_LT(music()->time(), 0.05f);
}

TEST_F(AudioTest, TheLevelScenePlaysTheLevelSongAndOtherScenesKeepTheMusic) {
    MakeLibrary();
    scene = "GamePlay";
    MakeManager(true, true);
    EXPECT_EQ(MusicClipName(), "GamePlay2");
    EXPECT_EQ(AudioManager::gameSongIndex(), 0);
    AudioManager::IncreaseSongCounter();
    EXPECT_EQ(AudioManager::gameSongIndex(), 0);
    host().RunFrames(30);
    // This scene has no song of its own, and PlaySong then leaves the current one alone. The
    // position after 60 frames, above 0.9 s, proves it was not restarted from the top.
    scene = "Loader";
    AudioManager::PlaySong();
    host().RunFrames(30);
    EXPECT_EQ(MusicClipName(), "GamePlay2");
    EXPECT_FLOAT_EQ(music()->volume(), 1.0f);
    EXPECT_GT(music()->time(), 0.9f);
}

TEST_F(AudioTest, WithoutAShellTheEnginesSceneNameChoosesTheSong) {
    MakeLibrary();
    // With no answer from the shell, the manager falls back to the name of the scene the engine
    // has loaded.
    m_shell.sceneName = nullptr;
    engine::SceneManager::RegisterScene("Map", [] {});
    host().LoadScene("Map");
    MakeManager(true, true);
    EXPECT_EQ(MusicClipName(), "Map2");
}

TEST_F(AudioTest, ASongWithoutAResourceLeavesTheSourceSilent) {
    MakeLibrary();
    scene = "Map";
    const std::string root = engine::Resources::Root();
    std::filesystem::create_directories(dataDir() + "/empty-resources");
    // The manager starts with music off so that it does not load the song before the resource root
    // is changed.
    MakeManager(true, false);
    engine::Resources::SetRoot(dataDir() + "/empty-resources");
    AudioManager::SetMusicEnabled(true);
    // The root is global, so it is put back straight after the attempt and before the results are
    // checked.
    engine::Resources::SetRoot(root);
    EXPECT_EQ(music()->clip(), nullptr);
    EXPECT_FALSE(music()->isPlaying());
    EXPECT_TRUE(m_log->Contains("Play music: Map2"));
}

// ---- stingers ----

TEST_F(AudioTest, AStingerFadesTheSongOutAndBringsItBackFromTheTop) {
    AudioLibrary* lib = MakeLibrary();
    lib->StingerLevelCompleteClip = ClipOf("stinger", 1.0f);
    scene = "Map";
    MakeManager(true, true);
    host().RunFrames(30);
    AudioManager::PlayStinger(Stingers::StingerLevelComplete, true);
    ASSERT_TRUE(host().RunUntil([&] { return CountPlayed("stinger") == 1; }, 20));
    const int stingerFrame = engine::Time::frameCount();
    // The stinger waits for the song's quick fade: 0.24 s is about 14.4 frames, so from frame 30
    // it must start by frame 46.
    EXPECT_LE(stingerFrame, 30 + 16) << "the quick fade takes 0.24 s";
    EXPECT_EQ(played.back().source, fx());
    EXPECT_EQ(music()->clip(), nullptr);
    EXPECT_TRUE(AudioManager::songResumePending());

    ASSERT_TRUE(host().RunUntil([&] { return music()->isPlaying(); }, 120));
    // Counted from the stinger's start, not from the request: its 1.0 s is 60 frames, with up to
    // four more allowed for the frame steps.
    const int back = engine::Time::frameCount() - stingerFrame;
    EXPECT_GE(back, 60) << "not before the stinger's length";
    EXPECT_LE(back, 64) << "the stinger's length and a frame or so";
    EXPECT_EQ(MusicClipName(), "Map2");
    EXPECT_LT(music()->time(), 0.05f);
    EXPECT_FALSE(AudioManager::songResumePending());
}

TEST_F(AudioTest, AnotherStingerCancelsTheSongsReturn) {
    AudioLibrary* lib = MakeLibrary();
    lib->StingerLevelCompleteClip = ClipOf("stinger", 1.0f);
    lib->StingerLogoClip = ClipOf("logo", 0.5f);
    scene = "Map";
    MakeManager(true, true);
    host().RunFrames(30);
    AudioManager::PlayStinger(Stingers::StingerLevelComplete, true);
    // Half a second covers the 0.24 s fade but not the stinger's full length, so the song's return
    // is still waiting when the next stinger comes.
    host().RunFrames(30);
    ASSERT_TRUE(AudioManager::songResumePending());
    AudioManager::PlayStinger(Stingers::StingerLogo, false);
    EXPECT_FALSE(AudioManager::songResumePending());
    // Four seconds are far longer than both stingers, so a return that was not cancelled would
    // have shown by now.
    host().RunFrames(240);
    EXPECT_EQ(CountPlayed("logo"), 1);
    EXPECT_EQ(music()->clip(), nullptr);
}

TEST_F(AudioTest, APlaySongInBetweenCancelsTheSongsReturn) {
    AudioLibrary* lib = MakeLibrary();
    lib->StingerLevelCompleteClip = ClipOf("stinger", 1.0f);
    scene = "Map";
    MakeManager(true, true);
    host().RunFrames(30);
    AudioManager::PlayStinger(Stingers::StingerLevelComplete, true);
    host().RunFrames(30);
    AudioManager::PlaySong();
    ASSERT_TRUE(music()->isPlaying());
    host().RunFrames(180);
    // Had the stinger's follow-up run, the song would have faded and started over.
    EXPECT_GT(music()->time(), 2.9f);
    EXPECT_FLOAT_EQ(music()->volume(), 1.0f);
}

TEST_F(AudioTest, StingersWithEffectsOffOrWithoutAClip) {
    MakeLibrary();
    scene = "Map";
    MakeManager(/*fx=*/false, true);
    host().RunFrames(10);
    // The effects switch is checked before the song is touched. Otherwise the music would fade for
    // a stinger nobody hears.
    AudioManager::PlayStinger(Stingers::StingerLevelComplete, true);
    host().RunFrames(30);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(MusicClipName(), "Map2") << "with effects off the song goes on";
    EXPECT_FLOAT_EQ(music()->volume(), 1.0f);

    AudioManager::FxEnabled = true;
    // This stinger has no clip, but the fade comes first and does not depend on one. Nothing asks
    // for the song to return, so silence follows.
    AudioManager::PlayStinger(Stingers::StingerEgsClip, false);
    host().RunFrames(30);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(music()->clip(), nullptr) << "the song still fades out";
}

TEST_F(AudioTest, AStingerOverTheSongPlaysAtOnce) {
    AudioLibrary* lib = MakeLibrary();
    lib->StingerBoosterUnlockedClip = ClipOf("unlocked", 0.5f);
    scene = "Map";
    MakeManager(true, true);
    host().RunFrames(10);
    AudioManager::PlayStingerWithoutStopingSong(Stingers::StingerBoosterUnlocked);
    // Recorded before any frame has run: this path starts the sound directly and does not go
    // through the queue.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "unlocked");
    host().RunFrames(30);
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_FLOAT_EQ(music()->volume(), 1.0f);
}

// ---- the looped effect ----

TEST_F(AudioTest, ANewLoopStartsAfterTheOldOneHasFadedQuickly) {
    AudioLibrary* lib = MakeLibrary();
    MakeManager();
    AudioManager::PlaySoundLoop(AudioTag::BallRollIn);
    EXPECT_EQ(loop()->clip(), lib->BallRollInClip) << "nothing sounded, so it starts at once";
    EXPECT_TRUE(loop()->loop());
    EXPECT_TRUE(loop()->isPlaying());
    host().RunFrames(10);
    AudioManager::PlaySoundLoop(AudioTag::DragonflyRoolLoop);
    // 10 frames are 0.167 s, inside the 0.24 s quick fade, so the old clip is still on the source.
    // Six more make 0.267 s, when the new loop takes over at full volume.
    host().RunFrames(10);
    EXPECT_EQ(loop()->clip(), lib->BallRollInClip);
    EXPECT_LT(loop()->volume(), 1.0f);
    host().RunFrames(6);  // past 0.24 s
    EXPECT_EQ(loop()->clip(), lib->DragonflyFlyRollLoopClip);
    EXPECT_FLOAT_EQ(loop()->volume(), 1.0f);
    EXPECT_TRUE(loop()->isPlaying());
}

TEST_F(AudioTest, APausedLoopIsReplacedAtOnce) {
    AudioLibrary* lib = MakeLibrary();
    MakeManager();
    AudioManager::PlaySoundLoop(AudioTag::BallRollIn);
    host().RunFrames(5);
    // A paused loop counts as not sounding. There is nothing to fade, so the next loop replaces it
    // in the same call.
    AudioManager::PauseSoundLoop(true);
    EXPECT_FALSE(loop()->isPlaying());
    AudioManager::PlaySoundLoop(AudioTag::DragonflyRoolLoop);
    EXPECT_EQ(loop()->clip(), lib->DragonflyFlyRollLoopClip);
    EXPECT_TRUE(loop()->isPlaying());
}

TEST_F(AudioTest, StoppingTheLoopFadesItThenRunsTheAfterStop) {
    MakeLibrary();
    MakeManager();
    AudioManager::PlaySoundLoop(AudioTag::BallRollIn);
    host().RunFrames(5);
    int ran = 0;
    // The false argument takes the normal 0.4 s fade: after 20 frames, 0.333 s, the action must
    // still wait, and after 26, 0.433 s, it has run once.
    AudioManager::StopSoundLoop([&] { ++ran; }, false);
    host().RunFrames(20);
    EXPECT_EQ(ran, 0);
    ASSERT_NE(loop()->clip(), nullptr);
    host().RunFrames(6);  // past 0.4 s
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(loop()->clip(), nullptr);
    AudioManager::StopSoundLoop([&] { ++ran; }, false);
    EXPECT_EQ(ran, 2) << "with no loop the after-stop runs at once";
}

TEST_F(AudioTest, ForceStopAllCutsTheEffectsAndTheLoop) {
    MakeLibrary();
    MakeManager();
    AudioManager::PlaySoundLoop(AudioTag::BallRollIn);
    AudioManager::Play(AudioTag::ColorBombExplode, PlayMode::Multiple);
    // The effect is only queued until the frame ends, so a frame must run before there is a sound
    // to cut.
    host().RunFrames(1);
    ASSERT_TRUE(fx()->isPlaying());
    AudioManager::ForceStopAll();
    EXPECT_FALSE(fx()->isPlaying());
    EXPECT_EQ(loop()->clip(), nullptr);
    EXPECT_FALSE(loop()->isPlaying());
    // The sources stay enabled, unlike the music source after its fade, so the next effect or loop
    // can use them directly.
    EXPECT_TRUE(fx()->enabled());
    EXPECT_TRUE(loop()->enabled());
}

}  // namespace
