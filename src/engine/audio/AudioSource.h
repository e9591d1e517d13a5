// A component that plays sounds: one assigned clip (looping or not, now or after a delay)
// and any number of one-shots over it, each at the source's volume. The source keeps its own
// state on the engine's clock, so `isPlaying` and `time` answer the same with or without a
// sound device: a clip plays for exactly its length, a delayed play counts as playing from the
// call and sounds once its delay has passed, and a paused source is not playing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return m_clip; }
    // Assigning another clip stops the current one (one-shots go on).
    void setClip(AudioClipPtr clip);
    bool loop() const { return m_loop; }
    // Turning looping off lets the clip finish its current pass.
    void setLoop(bool loop);
    float volume() const { return m_volume; }
    void setVolume(float volume);  // 0 … 1
    bool mute() const { return m_mute; }
    void setMute(bool mute);

    // Plays the clip from its start; a paused source resumes instead. A disabled or inactive
    // source logs a warning and plays nothing.
    void Play();
    // Plays the clip from its start after `delay` seconds.
    void PlayDelayed(float delay);
    // Plays a clip once over whatever the source plays, at volume × volumeScale, placed at
    // `pan` between the speakers (-1 left, 0 the middle, 1 right).
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f, float pan = 0.0f);
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();

    // The clip or a one-shot is playing (or a delayed play is waiting) and not paused.
    bool isPlaying() const;
    // Seconds into the clip's current pass; 0 when stopped or still waiting for its delay.
    float time() const;

    void OnDisable() override;
    // The clock stands still while the game is paused; so does the sound.
    void OnApplicationPause(bool paused) override;

    // Engine use: once a frame, drops finished plays and mirrors the rest on the back end.
    void Sync(AudioBackend& backend, int64_t now);
    // The back end is being replaced: forget its channels (it stops them itself).
    void ForgetChannels();
    void StopClip(const AudioClip* clip);

private:
    struct Voice {
        AudioClipPtr clip;
        int64_t start = 0;      // clock time of the clip's position 0 (in the future while delayed)
        int64_t pausedAt = -1;  // clock time of the pause, or -1
        float scale = 1.0f;
        float pan = 0.0f;
        bool oneShot = false;
        int channel = -1;       // back-end channel while it sounds
        bool failed = false;    // the back end could not play it; not retried
    };

    bool CanPlay(const char* what) const;
    bool Loops(const Voice& v) const { return !v.oneShot && m_loop; }
    int64_t Position(const Voice& v, int64_t now) const;
    bool Finished(const Voice& v, int64_t now) const;
    float VoiceVolume(const Voice& v) const;
    void StartSound(Voice& v, int64_t now);
    void EndVoice(Voice& v);
    void StopMain();

    AudioClipPtr m_clip;
    bool m_loop = false;
    float m_volume = 1.0f;
    bool m_mute = false;
    std::optional<Voice> m_main;
    std::vector<Voice> m_oneShots;
    int m_reserved = -1;  // the channel kept for the clip
};

}  // namespace engine
