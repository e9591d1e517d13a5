// The game's scene switch: every scene change goes through LoadLevel, which remembers the
// current and the previous scene and the context the old scene filled for the new one, and
// hands the change to the transition overlay (SceneLoading). A change asked for while another
// runs is dropped, its completion never runs. A scene this build does not have is refused
// with a logged warning and the current scene stays.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/ApplicationContext.h"
#include "app/SceneName.h"
#include "engine/StaticState.h"

namespace tamrik {

class SceneLoading;

class SceneManager {
public:
    // The engine scene of the map: every request for the map (the end of a level, a failed
    // level load, leaving a replay) lands there.
    static constexpr const char* MapEngineScene = "NewMapScene";
    // The engine scenes of the first scene and of the progress refresh.
    static constexpr const char* LoadingScreenScene = "LoadingScreenScene";
    static constexpr const char* RefreshingProgressScene = "RefreshingProgress";

    // The scene's own name ("GamePlayScene", "NewMapScene", "LoadingScreenScene", ...), as the
    // event hub and the log give it; "MapScene" for None and unknown values.
    static const char* GetSceneName(SceneName scene);
    // The engine scene that shows a game scene.
    static const char* EngineSceneName(SceneName scene);

    // Changes the scene; onComplete runs when the new scene is uncovered.
    static void LoadLevel(SceneName scene, std::shared_ptr<ApplicationContext> context = nullptr,
                          std::function<void()> onComplete = nullptr);
    // A transition runs.
    static bool IsSceneLoading();
    static bool IsLoading() { return IsSceneLoading(); }

    // The context the next (or current) scene reads; never none.
    static ApplicationContext& CurrentApplicationContext();
    static void SetCurrentApplicationContext(std::shared_ptr<ApplicationContext> context);
    static SceneName CurrentSceneName() { return s_current; }
    static SceneName OldSceneName() { return s_old; }
    // The scene now shown, when it was entered other than by LoadLevel (tools, tests).
    static void SetCurrentSceneName(SceneName scene) { s_current = scene; }

    // The overlay: the registered one, else the object tagged "SceneLoading", else a plain one
    // made now.
    static SceneLoading& FindLoadingSceneScript();
    static SceneLoading* RegisteredLoadingSceneScript();
    static void RegisterLoadingSceneScript(SceneLoading* overlay);

    // Leaves the scene being loaded for another one: the loaded scene reports itself ready,
    // and the change follows once the running one has ended (at once when none runs).
    static void LeaveLoadingSceneFor(SceneName scene, std::shared_ptr<ApplicationContext> context = nullptr);
    // The overlay calls this when a change has ended.
    static void RunPendingRequest();

    // Scenes asked for, oldest first, dropped ones too (tests and tools read where the game
    // wanted to go).
    static const std::vector<SceneName>& Requests() { return s_requests; }
    static void ResetStatics();

private:
    static inline SceneName s_current = SceneName::InitialLoading;
    static inline SceneName s_old = SceneName::InitialLoading;
    static inline std::vector<SceneName> s_requests;
};

TAMRIK_RESET_STATICS(SceneManager);

}  // namespace tamrik
