// Scenes by name: a builder function creates a scene's objects. Loading only records the
// request; at that frame's end every object not kept across loads is destroyed and the new
// scene is built (Awake and OnEnable at once, Start at the next frame).
#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/StaticState.h"

namespace engine {

class AsyncOperation;

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void RegisterScene(const std::string& name, Builder builder);
    // Forgets every registered builder: a fresh start of the game registers its scenes again,
    // so a scene one test or level run registered never builds in the next.
    static void ResetStatics();
    static bool HasScene(const std::string& name);
    static void LoadScene(const std::string& name);
    // Same request; the operation reports done from the frame after the load.
    static AsyncOperation LoadSceneAsync(const std::string& name);
    static const std::string& activeSceneName();
    // Raised after a scene was built, with its name.
    static Event<const std::string&>& sceneLoaded();

    // Engine use.
    static void Build(const std::string& name);
    static void RaiseLoaded(const std::string& name);
};

// An asynchronous operation (scene loads, resource releases) that reports done next frame.
class AsyncOperation {
public:
    explicit AsyncOperation(int doneFrame = 0) : m_doneFrame(doneFrame) {}
    bool isDone() const;
    float progress() const { return isDone() ? 1.0f : 0.9f; }

private:
    int m_doneFrame;
};

TAMRIK_RESET_STATICS(SceneManager);

}  // namespace engine
