// The start screen: a chain of balls rolling along a winding path into a hole, the title, the
// player's coins and lives, and a Play button that opens the player's next level (the level
// after the highest one won). It stands in for the map until the map exists: the game's
// requests for the map open this screen.
#pragma once

#include <string>

#include "app/SceneManager.h"

namespace tamrik {

class StartScreen {
public:
    // The engine scene the map's requests open.
    static constexpr const char* kName = SceneManager::MapStandInScene;
    // Registers the scene (and the art it uses).
    static void Register();
    // The level Play opens: one after the highest level won, at most the last level.
    static int NextLevel();
    // "Level N" in the player's language.
    static std::string LevelText(int level);
};

}  // namespace tamrik
