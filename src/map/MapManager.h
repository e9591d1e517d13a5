// The map scene's controller, as far as the rest of the game reaches it today: whether the
// level scene was shown, and the hand-over that starts a level.
#pragma once

#include <functional>
#include <string>
#include "engine/StaticState.h"

namespace tamrik {

class MapManager {
public:
    // The level scene has been shown since the map last looked.
    static inline bool GamePlaySceneShown = false;
    static void ResetStatics() { GamePlaySceneShown = false; }

    // Starts a level: makes it the level in play (a league level for the source "league"),
    // and loads the level scene with a context that names the level, the replay and where it
    // was opened from ("Map", "Automatic", "league"). No life is used here: the level scene
    // uses one when the level starts.
    static void OpenSelectedLevel(int level, bool replay, const std::string& source,
                                  std::function<void()> onComplete = nullptr);
};

TAMRIK_RESET_STATICS(MapManager);

}  // namespace tamrik
