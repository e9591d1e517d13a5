// Sounds and music by tag. A caller names an AudioTag and a throttle mode; the manager finds
// the clip in the scene's AudioLibrary, decides whether the play is allowed and queues it. The
// queue is played once per frame, after every update of the frame, as one-shots on the effects
// source. Besides the effects it plays one song at a time (faded out over 0.4 s, or 0.24 s
// when quick), stingers between songs that can bring the song back, and one looped effect.
//
// Everything class-wide (switches, throttles, queue, song index) lives for the whole run and
// outlasts the replacement of the manager object; the newest manager wins. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Task.h"
#include "core/audio/AudioProps.h"
#include "core/audio/AudioTag.h"
#include "core/audio/PlayMode.h"
#include "core/audio/QueuedSound.h"
#include "core/audio/Stingers.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/StaticState.h"

namespace tamrik {

class AudioManager : public engine::Component {
public:
    using AfterStop = std::function<void()>;

    // The three sources: the song, the one-shot effects, the looped effect.
    engine::Ref<engine::AudioSource> CurrentMusicSource;
    engine::Ref<engine::AudioSource> CurrentFxSource;
    engine::Ref<engine::AudioSource> CurrentLoopFxSource;
    // Set while the component is disabled: every play request is ignored then.
    bool isDisabled = false;

    // An object of that name with its three sources and the manager, which survives scene
    // loads (and replaces the manager there was).
    static AudioManager* Create(const std::string& name = "AudioManager");

    // Effects on or off; components with sources of their own read it too.
    static inline bool FxEnabled = false;
    static bool MusicEnabled() { return s_musicEnabled; }
    // Also plays (or fades out) the current scene's song.
    static void SetMusicEnabled(bool value);

    // Effects. `pan` places the sound between the speakers (-1 left, 0 the middle, 1 right),
    // as where on the screen it happens.
    static void Play(AudioTag tag, PlayMode mode = PlayMode::Frame, engine::AudioSource* source = nullptr,
                     float volume = 1.0f, float pan = 0.0f);
    // Waits `seconds` of game time, then plays the tag once a frame at most. The caller runs
    // it on a component of its own.
    static engine::Routine PlayLater(AudioTag tag, float seconds);
    // As Play, with the clip and the tag of the pair.
    static void PlayAudioProps(const AudioProps& props, PlayMode mode, engine::AudioSource* source = nullptr,
                               float volume = 1.0f);
    static void PlayAudioPropsLater(float delay, const AudioProps& props, PlayMode mode,
                                    engine::AudioSource* source = nullptr, float volume = 1.0f);
    // Drops every sound of the tag from this frame's queue.
    static void FilterQueue(AudioTag tag);
    // Cuts the effects and the looped effect at once.
    static void ForceStopAll();

    // Music.
    static void PlaySong();
    static void IncreaseSongCounter();
    // Fades the song out and clears it, then runs afterStop.
    static void StopSong(AfterStop afterStop = nullptr, bool quick = false);

    // Stingers.
    static void PlayStinger(Stingers stinger, bool shouldPlaySong);
    static void PlayStingerWithoutStopingSong(Stingers stinger);

    // The looped effect.
    static void PlaySoundLoop(AudioTag tag);
    static void StopSoundLoop(AfterStop afterStop = nullptr, bool quick = false);
    static void PauseSoundLoop(bool pause);

    // Lookups.
    static engine::AudioClipPtr GetClip(AudioTag tag);
    static bool IsBlockingTag(AudioTag tag);
    static engine::AudioClipPtr GetStingerClip(Stingers stinger);

    // Raised for every one-shot the flush (or a stinger) starts: clip, source, volume scale.
    static inline engine::Event<const engine::AudioClipPtr&, engine::AudioSource&, float> ClipPlayed;

    // State, for tools and tests.
    static AudioManager* instance() { return s_instance.get(); }
    static const std::vector<QueuedSound>& queuedSounds() { return s_queuedSounds; }
    static float lastPlayTime(AudioTag tag);
    static int lastPlayFrame(AudioTag tag);
    static float blockingSoundEndTime() { return s_blockingSoundEndTime; }
    static int gameSongIndex() { return s_gameSongIndex; }
    static const std::string& mapSong() { return s_mapSong; }
    static const std::vector<std::string>& gameSongs() { return s_gameSongs; }
    static bool songResumePending();
    // Back to the state of a fresh run (tests).
    static void ResetStatics();

    static constexpr const char* kMusicFolder = "FX/Musics/";
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kQuickFadeSeconds = 0.24f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool Live();
    static void WarnNotReady();
    // Throttle and bookkeeping of steps 5 to 8 of a play; false when the play is dropped.
    static bool Accept(AudioTag tag, PlayMode mode, const engine::AudioClipPtr& clip);
    static void EnqueueSound(engine::AudioClipPtr clip, engine::AudioSource* source, AudioTag tag, float volume,
                             float pan = 0.0f);
    static void PlayClipOnce(const engine::AudioClipPtr& clip, engine::AudioSource* source, float volume, float pan = 0.0f);
    static void PlayMusic(const std::string& name);
    static void ClearMusic(AfterStop afterStop);
    static void StopSongResumeTask();
    static engine::Routine ResumeSongAfterStinger(float length);
    // Fades a source's volume to 0, then runs `done` (not when the source is gone by then).
    static void FadeOut(engine::AudioSource* source, bool quick, std::function<void()> done);
    // The end-of-frame flush of the queue.
    static void Flush();
    static void EnsureFlushInstalled();
    static std::string SceneShown();

    static inline engine::Ref<AudioManager> s_instance;
    static inline bool s_musicEnabled = false;
    static inline std::vector<float> s_lastPlayTimes;
    static inline std::vector<int> s_lastPlayFrames;
    static inline float s_blockingSoundEndTime = 0.0f;
    static inline std::vector<QueuedSound> s_queuedSounds;
    static inline std::string s_mapSong = "Map2";
    static inline std::vector<std::string> s_gameSongs{"GamePlay2"};
    static inline int s_gameSongIndex = -1;
    static inline std::unique_ptr<Task> s_songResumeTask;
    static inline bool s_flushInstalled = false;
};

TAMRIK_RESET_STATICS(AudioManager);

}  // namespace tamrik
