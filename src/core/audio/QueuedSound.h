// One effect waiting for the end-of-frame flush of the audio manager.
#pragma once

#include "core/audio/AudioTag.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace tamrik {

struct QueuedSound {
    engine::AudioClipPtr Clip;
    // The source to play it on; none for the manager's effects source.
    engine::Ref<engine::AudioSource> AudioSource;
    AudioTag Tag = AudioTag::None;
    float Volume = 1.0f;
    // Where it sounds between the speakers: -1 left, 0 the middle, 1 right.
    float Pan = 0.0f;
};

}  // namespace tamrik
