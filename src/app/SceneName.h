// The game's scenes, as the scene switch names them.
#pragma once

namespace tamrik {

enum class SceneName : int {
    GamePlay = 0,
    Map = 1,
    Loader = 2,
    OnlineLoader = 3,
    InitialLoading = 4,
    ForcedUpdate = 5,
    ForcedRestart = 6,
    RefreshingProgress = 7,
    MarketingLoaderScene = 8,
    None = 9,
};

// The value's name ("GamePlay", "Map", ...), as log lines show it.
const char* SceneNameText(SceneName scene);

}  // namespace tamrik
