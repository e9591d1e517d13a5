// A tag with a clip of its own: items of the level features carry one, so that their sounds
// share the tag's throttle while bringing their own clip.
#pragma once

#include "core/audio/AudioTag.h"
#include "engine/audio/AudioClip.h"

namespace tamrik {

struct AudioProps {
    tamrik::AudioTag AudioTag = tamrik::AudioTag::None;
    engine::AudioClipPtr AudioClip;  // may be empty
};

}  // namespace tamrik
