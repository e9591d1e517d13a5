// The level core's sounds: single effects by tag, the looping ball-roll sound and the music
// stop, played through the game's audio manager. What the level asked for is also kept, so
// its sound rules can be followed (and checked) without a sound device.
#pragma once

#include <string>
#include <vector>

#include "core/audio/AudioTag.h"
#include "core/audio/PlayMode.h"
#include "engine/Math.h"
#include "engine/StaticState.h"

namespace tamrik {

class LevelSounds {
public:
    static void Play(AudioTag tag, PlayMode mode);
    // As Play, heard from where the world position shows on the screen: left, middle or right.
    static void PlayAt(AudioTag tag, PlayMode mode, const engine::Vector3& worldPosition);
    // Where a world position shows across the main camera's view, as a place between the
    // speakers: -1 the left edge, 1 the right edge (0 without a camera).
    static float PanOf(const engine::Vector3& worldPosition);
    static void PlaySoundLoop(AudioTag tag);
    static void StopSoundLoop();
    static void StopSong();

    // The looping sound now asked for ("" when none).
    static const std::string& CurrentLoop();
    // Every request since the last reset, as "play:Tag", "loop:Tag", "stoploop", "stopsong".
    static const std::vector<std::string>& Requests();
    static int CountOf(const std::string& request);
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(LevelSounds);

}  // namespace tamrik
