// The level scene ("GamePlay"): camera, background, the loop and its timer, the loader with
// its path template, the ball batch, the shooter with its holders and touch areas, the display
// and the scene's controllers. The level played is WMetaData::currentLevel.
#pragma once

namespace tamrik {

class LevelScene {
public:
    static constexpr const char* kName = "GamePlay";
    // Registers the scene, its templates and its art (safe to call more than once).
    static void Register();
};

}  // namespace tamrik
