// The game's scene switch: every scene change goes through LoadLevel, which keeps the context
// for the next scene, marks a load as running (further requests are ignored until the new
// scene reports ready through SceneLoading) and asks the engine to build the scene. A scene
// the build does not have yet (the loader) is refused with a logged warning and the current
// scene stays.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/ApplicationContext.h"
#include "app/SceneName.h"

namespace tamrik {

class SceneManager {
public:
    // The map scene is not built yet. Until it is, every request for the map (the end of a
    // level, a failed level load, leaving a replay) opens the start screen, which stands in
    // for it; this is the one place that says so.
    static constexpr const char* MapStandInScene = "Start";
    // The engine scene that shows a game scene.
    static const char* EngineSceneName(SceneName scene);

    static void LoadLevel(SceneName scene, std::shared_ptr<ApplicationContext> context = nullptr,
                          std::function<void()> onComplete = nullptr);
    // The context the next (or current) scene reads; never none.
    static ApplicationContext& CurrentApplicationContext();
    static void SetCurrentApplicationContext(std::shared_ptr<ApplicationContext> context);
    static SceneName CurrentSceneName() { return s_current; }
    // The scene now shown, when it was entered other than by LoadLevel (start-up, tools).
    static void SetCurrentSceneName(SceneName scene) { s_current = scene; }
    static bool IsLoading() { return s_loading; }
    // Scenes asked for, oldest first (tests and tools read where the game wanted to go).
    static const std::vector<SceneName>& Requests() { return s_requests; }

    // Called when the new scene reports ready.
    static void FinishLoading();
    // Leaves the scene being loaded for another one: the loaded scene reports itself ready
    // first, since a request made while a scene loads is ignored.
    static void LeaveLoadingSceneFor(SceneName scene, std::shared_ptr<ApplicationContext> context = nullptr);
    static void ResetStatics();

private:
    static inline SceneName s_current = SceneName::None;
    static inline bool s_loading = false;
    static inline std::vector<SceneName> s_requests;
};

}  // namespace tamrik
