// The audio back end in use and the live audio sources. The back end is chosen on first use
// (or by the window host at start-up): silent when the engine runs headless or the audio
// device cannot open, SDL_mixer otherwise, with a log line either way. Once a frame, after
// LateUpdate, the sources start their delayed plays and drop finished ones.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;
class AudioSource;
class RecordingAudioBackend;

class AudioSystem {
public:
    enum class Kind { Silent, Mixer, Recording };

    static AudioSystem& Get();

    // Chooses the back end for the current run (headless or not); done on first use anyway.
    void Boot();
    // Forces a back end (tests of the mixer path use the dummy SDL driver); a mixer that does
    // not open falls back to silence. Sounding plays move over to the new back end.
    void Use(Kind kind);
    Kind kind() const { return m_kind; }
    // The recording back end when it is the one in use (Use(Kind::Recording)), else none.
    RecordingAudioBackend* recording();
    AudioBackend& backend();

    // The clock sources keep their state on, in microseconds: the engine's unscaled game time,
    // which stands still while the game is paused and ignores the time scale, as sound does.
    static int64_t Now();

    // Engine use.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void StopClip(AudioClip* clip);
    const std::vector<AudioSource*>& sources() const { return m_sources; }

private:
    AudioSystem() = default;
    void EnsureBackend();
    void Switch(std::unique_ptr<AudioBackend> next, Kind kind);
    void SyncAll();

    std::unique_ptr<AudioBackend> m_backend;
    Kind m_kind = Kind::Silent;
    bool m_forced = false;
    bool m_chosenHeadless = false;
    bool m_systemAdded = false;
    std::vector<AudioSource*> m_sources;
};

}  // namespace engine
