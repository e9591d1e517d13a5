/*
 * Takes an effect request through its checks (manager, switch, clip, throttle) into a static
 * queue, which a single world system empties before rendering; songs, stingers and the looped
 * effect skip the queue and go to their source directly. The static functions work through
 * s_instance, so a manager must have woken first; until then requests are dropped with a warning,
 * along with the callback they carry. Changing a song or a loop is a chain: fade out, clear, then
 * a callback that starts what comes next. Frames pass in between, so these callbacks look the
 * manager and its sources up again.
 */
#include "core/audio/AudioManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/LogManager.h"
#include "core/Random.h"
#include "core/audio/AudioLibrary.h"
#include "core/CoreLinks.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"

namespace tamrik {

namespace {

constexpr LogTags kTag = LogTags::AudioManager;

Random& ClipRandom() {
    static RunRandom<> random;
    return random.get();
}

// The tag's number is its index into both throttle lists, and GetClip also counts with it to tell
// the star chest tags apart.
int SlotOf(AudioTag tag) { return static_cast<int>(tag); }

}  // namespace

// ---- creation and switches ----

AudioManager* AudioManager::Create(const std::string& name) {
    AudioManager* manager = nullptr;
    {
        // Wired before it wakes: its Awake may start the scene's song at once.
        engine::World::Hold hold;
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* music = go->AddComponent<engine::AudioSource>();
        // The song and the looped effect repeat; the effects source keeps the default, since it is
        // only handed one-shots.
        music->setLoop(true);
        auto* fx = go->AddComponent<engine::AudioSource>();
        auto* loop = go->AddComponent<engine::AudioSource>();
        loop->setLoop(true);
        manager = go->AddComponent<AudioManager>();
        manager->CurrentMusicSource = music;
        manager->CurrentFxSource = fx;
        manager->CurrentLoopFxSource = loop;
    }
    // The hold has ended with the block above, so the manager is returned with its three sources
    // already in place.
    return manager;
}

// The order matters: s_instance is set before the song is asked for, because PlaySong and
// PlayMusic reach the sources through it and would only warn otherwise. The comparison with this
// keeps a manager from destroying its own object.
void AudioManager::Awake() {
    if (AudioManager* old = s_instance.get(); old && old != this) engine::Object::Destroy(old->gameObject());
    s_instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    // Each new manager starts the throttles over, so a tag played a moment ago on the old one may
    // play again. The queue and the end time of the blocking sound are not reset here and carry
    // over.
    s_lastPlayTimes.assign(kAudioTagSlots, 0.0f);
    s_lastPlayFrames.assign(kAudioTagSlots, 0);
    EnsureFlushInstalled();
    FxEnabled = CoreLinks::Shell().IsFxEnabled(FxEnabled);
    // Comes last because it does more than set a switch: with music on it starts the song of the
    // scene shown, which needs everything above to be done.
    SetMusicEnabled(CoreLinks::Shell().IsMusicEnabled(MusicEnabled()));
}

// The flag belongs to one component and requests read it from s_instance, so disabling a replaced
// manager does not silence the newest one. Enabling again does not restart a song by itself.
void AudioManager::OnEnable() { isDisabled = false; }
void AudioManager::OnDisable() { isDisabled = true; }

// The switch is written first because PlaySong reads it to choose between starting and fading out.
// Setting it to true while a song plays in the map or the game scene fades that song out and
// starts it again from the load.
void AudioManager::SetMusicEnabled(bool value) {
    s_musicEnabled = value;
    PlaySong();
}

bool AudioManager::Live() { return s_instance.alive(); }

void AudioManager::WarnNotReady() { LogManager::Warning(kTag, "Audio Manager is not ready yet!"); }

std::string AudioManager::SceneShown() {
    return CoreLinks::Shell().CurrentSceneName();
}

// ---- effects ----

void AudioManager::Play(AudioTag tag, PlayMode mode, engine::AudioSource* source, float volume, float pan) {
    // Checked before anything else, as the next condition already reads a member of the manager.
    if (!Live()) {
        WarnNotReady();
        return;
    }
    // Returns before the throttle, so a request made while effects are off does not use up the
    // tag's turn in this frame.
    if (!FxEnabled || s_instance->isDisabled) return;
    engine::AudioClipPtr clip = GetClip(tag);
    // Must come before Accept, which reads the clip's length. It also means that a tag without a
    // clip leaves no trace in the throttle lists.
    if (!clip) {
        engine::Debug::LogError("Play============>" + AudioTagName(tag));
        return;
    }
    if (!Accept(tag, mode, clip)) return;
    EnqueueSound(std::move(clip), source, tag, volume, pan);
}

// Nothing is checked until the wait is over: the switch, the clip and the throttle are judged when
// the sound is due, not when it was ordered.
engine::Routine AudioManager::PlayLater(AudioTag tag, float seconds) {
    co_yield engine::WaitSeconds(seconds);
    Play(tag, PlayMode::Frame, nullptr, 1.0f);
}

void AudioManager::PlayAudioProps(const AudioProps& props, PlayMode mode, engine::AudioSource* source, float volume) {
    if (!Live()) {
        WarnNotReady();
        return;
    }
    if (!FxEnabled || s_instance->isDisabled) return;
    // A pair without a clip is passed over silently, where Play logs an error. The clip comes from
    // the pair, so this path needs no AudioLibrary.
    if (!props.AudioClip) return;
    // Shares the throttle slot with Play: a pair with the same tag is refused in Frame mode when
    // Play was accepted for that tag earlier in the frame.
    if (!Accept(props.AudioTag, mode, props.AudioClip)) return;
    EnqueueSound(props.AudioClip, source, props.AudioTag, volume);
}

void AudioManager::PlayAudioPropsLater(float delay, const AudioProps& props, PlayMode mode, engine::AudioSource* source,
                                       float volume) {
    // Held as a Ref because the source may be destroyed during the delay. The pair is copied into
    // the callback, so the caller's own may go. With a null source the Ref has no identity, and
    // the sound goes to the effects source.
    engine::Ref<engine::AudioSource> target(source);
    engine::Tweens::NewSequence()->InsertCallback(delay, [props, mode, target, volume] {
        // A source that has gone since has nothing left to play on.
        if (target.identity() && !target.alive()) return;
        PlayAudioProps(props, mode, target.get(), volume);
    });
}

// Decides whether a play may go ahead and, if so, records it. A refusal returns before the records
// are written, so refused requests do not push back the time at which the tag may play again.
bool AudioManager::Accept(AudioTag tag, PlayMode mode, const engine::AudioClipPtr& clip) {
    const int slot = SlotOf(tag);
    if (slot < 0 || slot >= int(s_lastPlayTimes.size())) {
        LogManager::Error(kTag, "No throttle slot for the sound tag {0}", slot);
        return false;
    }
    const float now = engine::Time::time();
    const int frame = engine::Time::frameCount();
    switch (mode) {
    case PlayMode::Frame:
        if (s_lastPlayFrames[slot] == frame) return false;
        break;
    // With a clip of 0.5 s accepted at 10.0, a request at 10.3 is refused (0.3 < 0.5) and one at
    // 10.5 is accepted. The length is that of the clip now asked for, which for a tag with several
    // clips need not be the one that is sounding.
    case PlayMode::Single:
        // Exactly the clip's length counts as finished.
        if (now - s_lastPlayTimes[slot] < clip->length()) return false;
        break;
    // Other modes are not held back, but they are recorded below like the rest, so they still make
    // a later Frame request of the tag in the same frame fail.
    default:
        break;
    }
    // Counted as played when asked for, even if the flush drops it later.
    s_lastPlayTimes[slot] = now;
    s_lastPlayFrames[slot] = frame;
    // A blocking clip of 1.5 s accepted at 12.0 sets 13.5, and Flush drops ClassicExplode sounds
    // up to and including that moment. The latest blocking play decides; the times are not added
    // up.
    if (IsBlockingTag(tag)) s_blockingSoundEndTime = now + clip->length();
    return true;
}

void AudioManager::EnqueueSound(engine::AudioClipPtr clip, engine::AudioSource* source, AudioTag tag, float volume,
                                float pan) {
    QueuedSound s;
    s.Clip = std::move(clip);
    // A null source is kept as a reference without identity, which Flush reads as a request for
    // the shared effects source.
    s.AudioSource = source;
    s.Tag = tag;
    s.Volume = volume;
    s.Pan = pan;
    s_queuedSounds.push_back(std::move(s));
}

void AudioManager::FilterQueue(AudioTag tag) {
    // Walks from the back so that an erase shifts only entries already looked at. The throttle
    // records stay, so a Frame request of the tag later in the same frame is still refused.
    for (size_t i = s_queuedSounds.size(); i-- > 0;)
        if (s_queuedSounds[i].Tag == tag) s_queuedSounds.erase(s_queuedSounds.begin() + std::ptrdiff_t(i));
}

void AudioManager::ForceStopAll() {
    if (!Live()) {
        WarnNotReady();
        return;
    }
    // Only the two effect sources are cut: the song plays on, and sounds already waiting in the
    // queue are still flushed.
    for (engine::AudioSource* s : {s_instance->CurrentFxSource.get(), s_instance->CurrentLoopFxSource.get()}) {
        if (!s) continue;
        // Without a clip the loop counts as stopped, so a later StopSoundLoop runs its callback at
        // once instead of fading.
        s->setClip(nullptr);
        // Switching the source off cuts its one-shots too.
        s->setEnabled(false);
        s->setEnabled(true);
    }
}

void AudioManager::PlayClipOnce(const engine::AudioClipPtr& clip, engine::AudioSource* source, float volume, float pan) {
    // A source given by the caller is used as it is, even without a manager; the effects source
    // only stands in for a null one. Stingers call this directly and so pass neither the throttle
    // nor the queue.
    engine::AudioSource* target = source;
    if (!target && Live()) target = s_instance->CurrentFxSource.get();
    if (!target || !clip) return;
    target->PlayOneShot(clip, volume, pan);
    ClipPlayed(clip, *target, volume);
}

void AudioManager::EnsureFlushInstalled() {
    // The flag is static and ResetStatics leaves it set, so replacing the manager does not add a
    // second system that would run Flush twice a frame.
    if (s_flushInstalled) return;
    s_flushInstalled = true;
    // After every update of the frame (late updates and end-of-frame routines included).
    engine::World::Get().AddSystem(engine::World::Phase::BeforeRender, [] { Flush(); });
}

void AudioManager::Flush() {
    if (s_queuedSounds.empty()) return;
    if (!Live()) {
        // Nothing to play them on any more.
        s_queuedSounds.clear();
        return;
    }
    // A disabled manager flushes nothing, as it gets no late update.
    if (!s_instance->isActiveAndEnabled()) return;
    // The number is fixed before playing: sounds queued by listeners of ClipPlayed land behind it
    // and wait for the next flush. The loop and the erase at the end both rely on the first count
    // entries staying in place.
    const size_t count = s_queuedSounds.size();
    const float now = engine::Time::time();
    for (size_t i = 0; i < count; ++i) {
        QueuedSound s = s_queuedSounds[i];  // a listener may queue more while we play
        // Tested here rather than when queuing, so a blocking sound accepted later in the frame
        // still silences an explosion queued before it.
        if (s.Tag == AudioTag::ClassicExplode && s_blockingSoundEndTime >= now) continue;
        engine::AudioSource* source = nullptr;
        // Tells two kinds of null apart: without identity no source was ever named and the effects
        // source plays, while a named source that has been destroyed takes its sound with it.
        if (s.AudioSource.identity()) {
            source = s.AudioSource.get();
            if (!source) continue;  // its source went during the frame
        }
        PlayClipOnce(s.Clip, source, s.Volume, s.Pan);
    }
    s_queuedSounds.erase(s_queuedSounds.begin(), s_queuedSounds.begin() + std::ptrdiff_t(count));
}

// ---- music ----

void AudioManager::PlaySong() {
    // A return of the song still pending from a stinger is dropped, or it would start the song a
    // second time later on.
    StopSongResumeTask();
    if (!s_musicEnabled) {
        StopSong(nullptr, false);
        return;
    }
    const std::string scene = SceneShown();
    // Scenes other than these two start nothing and stop nothing, so a song that is already
    // playing goes on there.
    if (scene == "Map") {
        PlayMusic(s_mapSong);
    } else if (scene == "GamePlay") {
        // The index is -1 until a game song is first wanted or the counter is raised; it has to be
        // 0 or more before it is used on the list.
        if (s_gameSongIndex < 0) s_gameSongIndex = 0;
        PlayMusic(s_gameSongs[size_t(s_gameSongIndex)]);
    }
}

// From the initial -1 the first call gives 0, and the last song is followed by the first: with
// three songs the index would run -1, 0, 1, 2, 0. The list must not be empty, as its size is the
// divisor.
void AudioManager::IncreaseSongCounter() { s_gameSongIndex = (s_gameSongIndex + 1) % int(s_gameSongs.size()); }

void AudioManager::PlayMusic(const std::string& name) {
    if (!Live()) {
        WarnNotReady();
        return;
    }
    if (s_instance->isDisabled || !s_musicEnabled) return;
    LogManager::Debug(kTag, "Will play music: {0}", name);
    // The new song is loaded only after the old one has been cleared, so the two never share the
    // source. With no song set the callback runs at once, without a fade.
    StopSong(
        [name] {
            LogManager::Debug(kTag, "Load music: {0}", name);
            AudioManager* m = instance();
            engine::AudioSource* source = m ? m->CurrentMusicSource.get() : nullptr;
            if (!source) return;
            source->setClip(engine::AudioClip::TryLoad(kMusicFolder + name));
            source->setLoop(true);
            // Both steps undo what stopping left behind: ClearMusic switches the source off, and
            // the fade leaves its volume at 0.
            source->setEnabled(true);
            source->setVolume(1.0f);
            source->Play();
            LogManager::Debug(kTag, "Play music: {0}", name);
        },
        false);
}

// Whether there is a song is told by the clip on the source. No clip runs afterStop immediately, a
// clip that is not playing is cleared without a fade, and a playing one is faded first. In the
// last case afterStop runs only once the fade completes.
void AudioManager::StopSong(AfterStop afterStop, bool quick) {
    if (!Live()) {
        WarnNotReady();
        return;
    }
    engine::AudioSource* source = s_instance->CurrentMusicSource.get();
    if (!source || !source->clip()) {
        if (afterStop) afterStop();
        return;
    }
    const bool playing = source->isPlaying();
    LogManager::Debug(kTag, "Music is playing: {0}", playing ? "True" : "False");
    if (!playing) {
        ClearMusic(std::move(afterStop));
        return;
    }
    engine::Ref<engine::AudioSource> ref(source);
    FadeOut(source, quick, [ref, afterStop = std::move(afterStop)] {
        if (engine::AudioSource* s = ref.get(); s && s->isPlaying()) s->Stop();
        ClearMusic(afterStop);
    });
}

void AudioManager::ClearMusic(AfterStop afterStop) {
    LogManager::Debug(kTag, "Music will be cleared");
    if (AudioManager* m = instance()) {
        if (engine::AudioSource* source = m->CurrentMusicSource.get()) {
            // Kept in a local so that the clip can be taken off the source before it is unloaded.
            engine::AudioClipPtr clip = source->clip();
            source->setClip(nullptr);
            source->setEnabled(false);
            if (clip) engine::AudioClip::Unload(clip);
        }
    }
    // Runs even when the manager or its source has gone, so callbacks must check for both
    // themselves.
    if (afterStop) afterStop();
}

void AudioManager::FadeOut(engine::AudioSource* source, bool quick, std::function<void()> done) {
    // The tween outlives this call, so its callbacks hold a Ref and skip a source that has gone.
    // It starts from the present volume, so a source at half volume takes just as long to fall
    // silent as one at full.
    engine::Ref<engine::AudioSource> ref(source);
    engine::Tweens::To([ref] { return ref.alive() ? ref->volume() : 0.0f; },
                       [ref](float v) {
                           if (engine::AudioSource* s = ref.get()) s->setVolume(v);
                       },
                       0.0f, quick ? kQuickFadeSeconds : kFadeSeconds)
        ->SetTarget(source)
        ->OnComplete(std::move(done));
}

// ---- stingers ----

void AudioManager::PlayStinger(Stingers stinger, bool shouldPlaySong) {
    // Comes first so that the song return of an earlier stinger cannot break into this one;
    // whether the song comes back is decided anew by shouldPlaySong.
    StopSongResumeTask();
    if (!Live()) {
        WarnNotReady();
        return;
    }
    // Looked up before the fade and held by the callback, so the stinger no longer depends on the
    // library once the fade has begun.
    engine::AudioClipPtr clip = GetStingerClip(stinger);
    // With effects off the stinger does nothing at all and the song goes on.
    if (s_instance->isDisabled || !FxEnabled) return;
    StopSong(
        [clip, shouldPlaySong] {
            if (clip) PlayClipOnce(clip, nullptr, 1.0f);
            // A stinger without a clip brings the song back at once when asked to.
            if (shouldPlaySong)
                s_songResumeTask = std::make_unique<Task>(ResumeSongAfterStinger(clip ? clip->length() : 0.0f), true,
                                                          LifeTime::Scene, 0.0f);
        },
        true);
}

// Plays over the song on the effects source, at once and without a throttle: two calls in one
// frame start the clip twice.
void AudioManager::PlayStingerWithoutStopingSong(Stingers stinger) {
    if (!Live()) {
        WarnNotReady();
        return;
    }
    if (s_instance->isDisabled || !FxEnabled) return;
    if (engine::AudioClipPtr clip = GetStingerClip(stinger)) PlayClipOnce(clip, nullptr, 1.0f);
}

engine::Routine AudioManager::ResumeSongAfterStinger(float length) {
    // The song is chosen after the waits, from the scene shown and the music switch at that
    // moment. A length of 0 still leaves the wait for the next frame.
    co_yield engine::WaitSeconds(length);
    co_yield engine::WaitNextFrame();
    PlaySong();
}

void AudioManager::StopSongResumeTask() {
    if (!s_songResumeTask) return;
    s_songResumeTask->Stop();
    s_songResumeTask.reset();
}

bool AudioManager::songResumePending() { return s_songResumeTask && s_songResumeTask->Running(); }

// ---- looped effect ----

void AudioManager::PlaySoundLoop(AudioTag tag) {
    if (!Live()) {
        WarnNotReady();
        return;
    }
    if (s_instance->isDisabled || !FxEnabled) return;
    engine::AudioClipPtr clip = GetClip(tag);
    // A running loop is faded out quickly before the new one starts, even when it is the same tag.
    // The callback carries the clip, so the lookup is not repeated after the fade.
    StopSoundLoop(
        [clip] {
            AudioManager* m = instance();
            engine::AudioSource* loop = m ? m->CurrentLoopFxSource.get() : nullptr;
            if (!loop) return;
            loop->setClip(clip);
            loop->setLoop(true);
            loop->setEnabled(true);
            loop->setVolume(1.0f);
            loop->Play();
        },
        true);
}

// Follows the same three cases as StopSong, but neither switches the source off nor unloads the
// clip, since the library still refers to it.
void AudioManager::StopSoundLoop(AfterStop afterStop, bool quick) {
    if (!Live()) {
        WarnNotReady();
        return;
    }
    engine::AudioSource* loop = s_instance->CurrentLoopFxSource.get();
    if (!loop || !loop->clip()) {
        if (afterStop) afterStop();
        return;
    }
    const bool playing = loop->isPlaying();
    LogManager::Debug(kTag, "loop Sound is playing: {0}", playing ? "True" : "False");
    if (!playing) {
        // Paused: cleared at once.
        loop->Stop();
        loop->setClip(nullptr);
        if (afterStop) afterStop();
        return;
    }
    engine::Ref<engine::AudioSource> ref(loop);
    FadeOut(loop, quick, [ref, afterStop = std::move(afterStop)] {
        if (engine::AudioSource* s = ref.get(); s && s->isPlaying()) {
            s->Stop();
            s->setClip(nullptr);
        }
        if (afterStop) afterStop();
    });
}

void AudioManager::PauseSoundLoop(bool pause) {
    if (!Live()) {
        WarnNotReady();
        return;
    }
    engine::AudioSource* loop = s_instance->CurrentLoopFxSource.get();
    if (!loop || !loop->clip()) return;
    // Pausing leaves the clip on the source, so the loop can go on later; StopSoundLoop sees a
    // paused loop as not playing and clears it without a fade.
    if (pause) loop->Pause();
    else loop->UnPause();
}

// ---- lookups ----

namespace {

// The library field each tag plays; tags missing here have no clip of their own.
struct TagClip {
    AudioTag tag;
    // A pointer to a member, not a clip: the table stays constant while each lookup reads the
    // field of the library present at that time.
    engine::AudioClipPtr AudioLibrary::*field;
};

// Several tags may share a field, as UiClose, ButtonClickClip and ButtonCloseClip do. They are
// throttled by tag and not by clip, so two of them can sound in the same frame. Tags kept in lists
// are handled in GetClip before this table is searched.
const TagClip kTagClips[] = {
    {AudioTag::ChestCardFly, &AudioLibrary::ChestCardFlyClip},
    {AudioTag::ChestCardLand, &AudioLibrary::UiLifeFillClip},
    {AudioTag::UiLifeFill, &AudioLibrary::UiLifeFillClip},
    {AudioTag::LifeFillClip, &AudioLibrary::UiLifeFillClip},
    {AudioTag::ChestCardTurn, &AudioLibrary::ChestCardTurnClip},
    {AudioTag::ChestFly, &AudioLibrary::ChestFlyClip},
    {AudioTag::UiBuyBooster, &AudioLibrary::UiBuyBoosterClip},
    {AudioTag::PurchaseBooster, &AudioLibrary::UiBuyBoosterClip},
    {AudioTag::UiClick, &AudioLibrary::UiClickClip},
    {AudioTag::UiClose, &AudioLibrary::UiCloseClip},
    {AudioTag::ButtonClickClip, &AudioLibrary::UiCloseClip},
    {AudioTag::ButtonCloseClip, &AudioLibrary::UiCloseClip},
    {AudioTag::UiCoinCollect, &AudioLibrary::UiCoinCollectClip},
    {AudioTag::UiEpisodeUnlockCelebration, &AudioLibrary::UiEpisodeUnlockCelebrationClip},
    {AudioTag::UiEpisodeUnlockLand, &AudioLibrary::UiEpisodeUnlockLandClip},
    {AudioTag::UiGameplayStar1, &AudioLibrary::UiGameplayStar1Clip},
    {AudioTag::UiGameplayStar2, &AudioLibrary::UiGameplayStar2Clip},
    {AudioTag::UiGameplayStar3, &AudioLibrary::UiGameplayStar3Clip},
    {AudioTag::UiGoalComplete, &AudioLibrary::UiGoalCompleteClip},
    {AudioTag::UiLevelUnlock, &AudioLibrary::UiLevelUnlockClip},
    {AudioTag::LevelUnlockClip, &AudioLibrary::UiLevelUnlockClip},
    {AudioTag::UiPopupStar1, &AudioLibrary::UiPopupStar1Clip},
    {AudioTag::LevelCompleteStar1, &AudioLibrary::UiPopupStar1Clip},
    {AudioTag::UiPopupStar2, &AudioLibrary::UiPopupStar2Clip},
    {AudioTag::LevelCompleteStar2, &AudioLibrary::UiPopupStar2Clip},
    {AudioTag::UiPopupStar3, &AudioLibrary::UiPopupStar3Clip},
    {AudioTag::LevelCompleteStar3, &AudioLibrary::UiPopupStar3Clip},
    {AudioTag::SpecialItemPlace, &AudioLibrary::SpecialItemPlace},
    {AudioTag::CrownInfoDialogFill, &AudioLibrary::UiCrownInfoDialogFill},
    {AudioTag::CrownProgressFill, &AudioLibrary::UiCrownInfoDialogFill},
    {AudioTag::CrownInfoDialogParticle, &AudioLibrary::UiCrownInfoDialogParticle},
    {AudioTag::CrownShine, &AudioLibrary::UiCrownInfoDialogParticle},
    {AudioTag::CrownEgoDialog, &AudioLibrary::UiCrownEgoDialog},
    {AudioTag::CrownWarning, &AudioLibrary::UiCrownEgoDialog},
    {AudioTag::DailyBonusCardFly, &AudioLibrary::DailyBonusCardFly},
    {AudioTag::DailyBonusCardTurn, &AudioLibrary::DailyBonusCardTurn},
    {AudioTag::DailyBonusCardLand, &AudioLibrary::DailyBonusCardLand},
    {AudioTag::UiLifeCollect, &AudioLibrary::UiLifeCollectClip},
    {AudioTag::LevelWinCoinReward, &AudioLibrary::LevelWinCoinReward},
    {AudioTag::ChestCardCountIncrease, &AudioLibrary::ChestCardCountIncrease},
    {AudioTag::GapBonusScore, &AudioLibrary::GapBonusScoreClip},
    {AudioTag::FireflyDestory, &AudioLibrary::FrieflyDestoryClip},
    {AudioTag::FireflyRelease, &AudioLibrary::FrieflyReleaseClip},
    {AudioTag::ZorbelBall, &AudioLibrary::BoosterZorbelBallExplodeClip},
    {AudioTag::ZorbelFire, &AudioLibrary::BoosterZorbelFireExplodeClip},
    {AudioTag::Twitster, &AudioLibrary::BoosterTwisterClip},
    {AudioTag::StartBomb, &AudioLibrary::BoosterStarBombExplodeClip},
    {AudioTag::StartRocket, &AudioLibrary::BoosterStarRocketExplodeClip},
    {AudioTag::BallRollIn, &AudioLibrary::BallRollInClip},
    {AudioTag::Combo1, &AudioLibrary::Combo1Clip},
    {AudioTag::Combo2, &AudioLibrary::Combo2Clip},
    {AudioTag::Combo3, &AudioLibrary::Combo3Clip},
    {AudioTag::Combo4, &AudioLibrary::Combo4Clip},
    {AudioTag::DragonflyDetach, &AudioLibrary::DragonflyDetachClip},
    {AudioTag::DragonflyRoolLoop, &AudioLibrary::DragonflyFlyRollLoopClip},
    {AudioTag::DragonflyEndLevel, &AudioLibrary::DragonflyEndLevelClip},
    {AudioTag::ColorBombExplode, &AudioLibrary::ColorBombExplodeClip},
    {AudioTag::CakraExplode, &AudioLibrary::CakraExplodeClip},
    {AudioTag::CakraCharged, &AudioLibrary::CakraChargedClip},
    {AudioTag::CakraBllObtain, &AudioLibrary::CakraBallObtainClip},
    {AudioTag::SkullBallExplode, &AudioLibrary::SkullBallExplodeClip},
    {AudioTag::TimeEndLevel, &AudioLibrary::TimeEndLevelClip},
    {AudioTag::BallRelease, &AudioLibrary::BallReleaseClip},
    {AudioTag::FrozenBallBroken, &AudioLibrary::FrozenBallBrokenClip},
    {AudioTag::ShooterLanding, &AudioLibrary::ShooterLandingClip},
    {AudioTag::ShooterJump, &AudioLibrary::ShooterJumpClip},
    {AudioTag::BallInPath, &AudioLibrary::BallInPathClip},
    {AudioTag::BallHitInPath, &AudioLibrary::BallHitPathClip},
    {AudioTag::DragonflyRelease, &AudioLibrary::DragonflyReleaseClip},
    {AudioTag::FlowerAppear, &AudioLibrary::FlowerAppearClip},
    {AudioTag::FlowerHit, &AudioLibrary::FlowerHitClip},
    {AudioTag::RewersePowerup, &AudioLibrary::RewersePowerupClip},
    {AudioTag::SlowPowerup, &AudioLibrary::RewersePowerupClip},
    {AudioTag::StopPowerup, &AudioLibrary::RewersePowerupClip},
    {AudioTag::BallRollInStop, &AudioLibrary::BallRoolInStopClip},
    {AudioTag::FlySnowFrozen, &AudioLibrary::FlySnowFrozenClip},
    {AudioTag::PearBallExplode, &AudioLibrary::PearlBallExplodeClip},
    {AudioTag::DragonflyDragAllBallsToHole, &AudioLibrary::DragonflyDragAllBallsToHoleClip},
    {AudioTag::FlowerScore, &AudioLibrary::FlowerScoreClip},
    {AudioTag::Strike, &AudioLibrary::StrikeClip},
    {AudioTag::FireballExplode, &AudioLibrary::FireBallExplodeClip},
    {AudioTag::LevelSucceed, &AudioLibrary::LevelSucceedClip},
    {AudioTag::MineBallExplode, &AudioLibrary::MineBallExplodeClip},
    {AudioTag::GummyBallExplode, &AudioLibrary::GummyBallExplodeClip},
    {AudioTag::ShooterSwapBalls, &AudioLibrary::ShooterSwapBallsClip},
    {AudioTag::VaduvorHit, &AudioLibrary::VaduvorHitClip},
    {AudioTag::VaduvorLose, &AudioLibrary::VaduvorLoseClip},
    {AudioTag::VaduvorWink, &AudioLibrary::VaduvorWinkClip},
    {AudioTag::VaduvorTPin, &AudioLibrary::VaduvorTPinClip},
    {AudioTag::VaduvorTPout, &AudioLibrary::VaduvorTPoutClip},
    {AudioTag::CollectHit, &AudioLibrary::CollectHitClip},
    {AudioTag::TournamentStarApppear, &AudioLibrary::TournamentStarApppearClip},
    {AudioTag::TournamentStarMoveCenter, &AudioLibrary::TournamentStarMoveCenterClip},
    {AudioTag::TournamentStarHitCup, &AudioLibrary::TournamentStarHitCupClip},
    {AudioTag::TournamentStarMoveCup, &AudioLibrary::TournamentStarMoveCupClip},
    {AudioTag::LeagueClaimSuccess, &AudioLibrary::LeagueClaimSuccessClip},
    {AudioTag::LeagueGoldCollect, &AudioLibrary::LeagueGoldCollectClip},
    {AudioTag::TournamentTrophyCoins, &AudioLibrary::LeagueGoldCollectClip},
    {AudioTag::LevelFailSlideClip, &AudioLibrary::StingerLevelFailedClip},
    {AudioTag::LifeChallengeHearthLanding, &AudioLibrary::LifeChallengeHearthLandingClip},
    {AudioTag::LeagueUnlock, &AudioLibrary::LeagueUnlockClip},
    {AudioTag::LeagueLevelComplete, &AudioLibrary::LeagueLevelCompleteClip},
    {AudioTag::WheelSpinWon, &AudioLibrary::WheelSpinWonClip},
};

}  // namespace

// Null can mean no library, an unlisted tag, a list that is too short or an empty field; callers
// cannot tell these apart.
engine::AudioClipPtr AudioManager::GetClip(AudioTag tag) {
    AudioLibrary* lib = AudioLibrary::Instance();
    if (!lib) return nullptr;
    if (tag == AudioTag::ClassicExplode) {
        const auto& list = lib->ClassicExplodeClip;
        if (list.empty()) return nullptr;
        // The index is valid only as long as Next leaves out its upper bound: three clips need 0,
        // 1 or 2. An empty list has been ruled out above.
        return list[size_t(ClipRandom().Next(0, int(list.size())))];
    }
    // Relies on the star chest tags having consecutive numbers in this order: StarChestOpen2 gives
    // index 1, the second clip of the list.
    if (SlotOf(tag) >= SlotOf(AudioTag::StarChestOpen1) && SlotOf(tag) <= SlotOf(AudioTag::StarChestOpen3)) {
        const size_t index = size_t(SlotOf(tag) - SlotOf(AudioTag::StarChestOpen1));
        const auto& list = lib->StarChesCollect;
        return index < list.size() ? list[index] : nullptr;
    }
    for (const TagClip& e : kTagClips)
        if (e.tag == tag) return lib->*e.field;
    return nullptr;
}

// Tags whose sound mutes ClassicExplode for the length of their clip. None of them is listed in
// kTagClips, so they take effect through PlayAudioProps, where the pair brings its own clip.
bool AudioManager::IsBlockingTag(AudioTag tag) {
    switch (tag) {
    case AudioTag::ComboBombBomb:
    case AudioTag::ComboDiscoDisco:
    case AudioTag::ComboMerge:
    case AudioTag::ComboRocketBombExplode:
    case AudioTag::ComboRocketBombSpin:
    case AudioTag::ComboRocketRocket:
    case AudioTag::EasterEggExplode:
    case AudioTag::EasterEggTransform:
    case AudioTag::ItemBalloon:
    case AudioTag::ItemBalloonGenerator1:
    case AudioTag::ItemBubble:
    case AudioTag::ItemBubblePlace:
    case AudioTag::ItemCan1:
    case AudioTag::ItemCan2:
    case AudioTag::ItemCan3:
    case AudioTag::ItemCanClear:
    case AudioTag::ItemCrate1:
    case AudioTag::ItemCrate23:
    case AudioTag::ItemFish:
    case AudioTag::ItemFrame:
    case AudioTag::ItemGiantDuck:
    case AudioTag::ItemGiantPinata_1_2:
    case AudioTag::ItemGiantPinata_3:
    case AudioTag::ItemLightbulb1:
    case AudioTag::ItemLightbulb2:
    case AudioTag::ItemMagichat:
    case AudioTag::ItemSpecialBomb:
    case AudioTag::ItemSpecialCreate:
    case AudioTag::ItemSpecialDiscoExplode:
    case AudioTag::ItemSpecialDiscoRay:
    case AudioTag::ItemSpecialRocket:
    case AudioTag::ItemWaterMelon1:
    case AudioTag::ItemWaterMelon2:
        return true;
    default:
        return false;
    }
}

// Reads the library on each call, and a null result is not an error: PlayStinger still fades the
// song out and can bring it back.
engine::AudioClipPtr AudioManager::GetStingerClip(Stingers stinger) {
    AudioLibrary* lib = AudioLibrary::Instance();
    if (!lib) return nullptr;
    switch (stinger) {
    case Stingers::StingerBoosterUnlocked: return lib->StingerBoosterUnlockedClip;
    case Stingers::StingerEndGameOfferIntro: return lib->StingerEndGameOfferIntroClip;
    case Stingers::StingerEndGameOfferAccepted: return lib->StingerEndGameOfferAcceptedClip;
    case Stingers::StingerLevelComplete: return lib->StingerLevelCompleteClip;
    case Stingers::StingerLevelFailed: return lib->StingerLevelFailedClip;
    case Stingers::StingerCelebration: return lib->StingerCelebrationClip;
    case Stingers::StingerLogo: return lib->StingerLogoClip;
    default: return nullptr;
    }
}

// ---- state ----

float AudioManager::lastPlayTime(AudioTag tag) {
    const int slot = SlotOf(tag);
    // The lists are empty until a manager has woken, and 0 is returned then as for a tag that has
    // not been played.
    return slot >= 0 && slot < int(s_lastPlayTimes.size()) ? s_lastPlayTimes[size_t(slot)] : 0.0f;
}

int AudioManager::lastPlayFrame(AudioTag tag) {
    const int slot = SlotOf(tag);
    return slot >= 0 && slot < int(s_lastPlayFrames.size()) ? s_lastPlayFrames[size_t(slot)] : 0;
}

void AudioManager::ResetStatics() {
    // Stopped before the rest is cleared, so that no waiting task calls PlaySong on the reset
    // state.
    StopSongResumeTask();
    // Only lets go of the manager; its object is not destroyed here.
    s_instance = nullptr;
    FxEnabled = false;
    s_musicEnabled = false;
    s_lastPlayTimes.clear();
    s_lastPlayFrames.clear();
    s_blockingSoundEndTime = 0.0f;
    s_queuedSounds.clear();
    s_mapSong = "Map2";
    s_gameSongs = {"GamePlay2"};
    s_gameSongIndex = -1;
    ClipPlayed.Clear();
}

}  // namespace tamrik
