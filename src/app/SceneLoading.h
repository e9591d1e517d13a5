// The new scene tells the scene switch that it is ready; the switch then ends its loading
// state and runs the caller's completion action.
#pragma once

namespace tamrik {

class SceneLoading {
public:
    static bool SceneLoaded() { return s_sceneLoaded; }
    static void SceneLoaded(bool value);
    static void ResetStatics() { s_sceneLoaded = false; }

private:
    static inline bool s_sceneLoaded = false;
};

}  // namespace tamrik
