// The level core's sounds by tag name: single effects, the looping ball-roll sound and the
// music stop. The game's audio service takes these over once it is in place; until then each
// request is logged and kept, so the level's sound rules can be followed and checked.
#pragma once

#include <string>
#include <vector>

namespace tamrik {

enum class SoundPlayMode { Frame, Multiple };

class LevelSounds {
public:
    static void Play(const std::string& tag, SoundPlayMode mode);
    static void PlaySoundLoop(const std::string& tag);
    static void StopSoundLoop();
    static void StopSong();

    // The looping sound now asked for ("" when none).
    static const std::string& CurrentLoop();
    // Every request since the last reset, as "play:Tag", "loop:Tag", "stoploop", "stopsong".
    static const std::vector<std::string>& Requests();
    static int CountOf(const std::string& request);
    static void ResetStatics();
};

}  // namespace tamrik
