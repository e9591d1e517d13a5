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

// Which picture the scene change shows (stored under SceneLoadingHintType as its number).
enum class HintType : int { Brizo = 0, PreLevel = 1, EndLevel = 2 };

}  // namespace tamrik
