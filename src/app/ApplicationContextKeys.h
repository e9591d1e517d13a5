// The keys one scene fills in the application context for the next.
#pragma once

namespace tamrik {

enum class ApplicationContextKeys : int {
    ReplayRequested = 0,
    LoadedLevel = 1,
    LoaderSceneSource = 2,
    IsGameWon = 3,
    SceneLoadingHintType = 4,
};

}  // namespace tamrik
