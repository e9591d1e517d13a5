// Named effect clips, loaded from "FX/Sounds/Game", on a one-shot source and a loop source.
// Names it does not know are ignored.
#pragma once

#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace tamrik {

class WAudioSound : public engine::Component {
public:
    static constexpr const char* kFolder = "FX/Sounds/Game";

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> loopAudioSource;
    float maxSoundVolume = 1.0f;
    float soundVolumeMultiplier = 1.0f;
    std::map<std::string, engine::AudioClipPtr> soundClips;

    // Every clip of the folder under its name.
    void InitLoad();
    void PlaySound(const std::string& name);
    // Puts the clip on the one-shot source and stops that source.
    void StopSound(const std::string& name);
    // Plays the clip on the loop source (looping is the source's own setting).
    void PlaySoundLoop(const std::string& name);
    // Stops the loop source, whatever it plays.
    void StopSoundLoop(const std::string& name);
    void StopAllSoundLoops();
    void PauseSoundLoop(bool pause);
    void MuteSound(bool mute);
    // The clip's length in seconds; 0 for a name it does not know.
    float getSoundDuration(const std::string& name) const;
    void SetVolume();

private:
    engine::AudioClipPtr Find(const std::string& name) const;
};

}  // namespace tamrik
