// Named pieces of music built from parts that follow each other on four sources: the map
// pieces end in a looping part, the normal-level pieces start over once they have gone quiet,
// the hard-level pieces repeat without their first part. Scenes wire the sources and the part
// lists; whatever calls it is set up with the scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/StaticState.h"

namespace tamrik {

class WAudioMusic : public engine::Component {
public:
    // The piece last asked for through PlaySound; kept for the whole run.
    static inline std::string currentMusicName;

    float maxMusicVolume = 1.0f;
    float musicVolumeMultiplier = 1.0f;
    engine::Ref<engine::AudioSource> audioSources1;
    engine::Ref<engine::AudioSource> audioSources2;
    engine::Ref<engine::AudioSource> audioSources3;
    engine::Ref<engine::AudioSource> audioSources4;
    // The game plays map clips 0 to 2, normal-level clips 0 to 3 and hard-level clips 0 to 5.
    std::vector<engine::AudioClipPtr> mapClips;
    std::vector<engine::AudioClipPtr> gameNormalLvlClips;
    std::vector<engine::AudioClipPtr> gameHardLvlClips;
    engine::AudioClipPtr levelCompleteClip;

    // "musicMapStart", "musicMapSecond", "musicGameNormalLvlA", "musicGameNormalLvlB",
    // "musicGameHardLvlA", "musicGameHardLvlB" or "LevelComplete"; the piece already asked for
    // does nothing.
    void PlaySound(const std::string& name);
    // Stops every source and the scheduling; the name is not forgotten, so asking for the same
    // piece again stays silent.
    void StopSound(const std::string& name);
    void SetVolume();
    void PauseSound() {}
    void UnPauseSound() {}
    void InitLoad() {}

    static void ResetStatics() { currentMusicName.clear(); }

private:
    void StartMusic(const std::string& name, bool repeat);
    void PlayLastPart(engine::AudioSource* source, const engine::AudioClipPtr& clip, float delay,
                      std::function<void()> callback);
    void RepeatCurrentMusic();
    engine::Routine WatchMusicEnd(std::string name, engine::Ref<engine::AudioSource> source, float delayCheck);
    engine::Routine InvokeAfter(float seconds, std::function<void()> callback);
    void StopSources();
};

TAMRIK_RESET_STATICS(WAudioMusic);

}  // namespace tamrik
