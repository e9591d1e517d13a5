// The map scene's controller, as far as the level scene reaches it.
#pragma once

namespace tamrik {

class MapManager {
public:
    // The level scene has been shown since the map last looked.
    static inline bool GamePlaySceneShown = false;
};

}  // namespace tamrik
