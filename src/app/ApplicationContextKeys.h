// The keys one scene fills in the application context for the next.
#pragma once

namespace tamrik {

enum class ApplicationContextKeys : int {
    ReplayRequested = 0,       // bool: the level is played again (the pre-level dialog shows)
    LoadedLevel = 1,           // int: the level number
    AnalyticsLoaderScene = 2,  // text: how the level was entered ("Map", "Automatic", "TryAgain")
    LoaderSceneSource = AnalyticsLoaderScene,
    IsGameWon = 3,             // bool: the level that ends was won
    SceneLoadingHintType = 4,  // HintType (or its number): the picture the scene change shows
};

// Which picture the scene change shows.
enum class HintType : int { Brizo = 0, PreLevel = 1, EndLevel = 2 };

}  // namespace tamrik
