// The voice-over player: the same shape as WAudioSound, with nothing to play yet. Scenes may
// wire it; every operation does nothing.
#pragma once

#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace tamrik {

class WAudioVoiceOver : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;
    float maxSoundVolume = 1.0f;
    float soundVolumeMultiplier = 1.0f;
    std::map<std::string, engine::AudioClipPtr> soundClips;

    void PlaySound(const std::string& /*name*/) {}
    void StopSound(const std::string& /*name*/) {}
    void SetVolume() {}
    void InitLoad() {}
};

}  // namespace tamrik
