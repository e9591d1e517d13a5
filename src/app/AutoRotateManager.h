// Owns the process-wide auto-rotation flag: locks the rotation to the loading camera's family
// when it is created, and again to the current camera's family whenever the application
// regains focus once the map has been shown. Lives across scene changes.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticState.h"

namespace engine {
class Camera;
}

namespace tamrik {

class AutoRotateManager : public engine::Component {
public:
    engine::Ref<engine::Camera> LoadingCamera;

    static inline engine::Ref<AutoRotateManager> instance;
    static inline bool autoRotateEnabled = true;
    // Set by the map each time it starts.
    static inline bool RotateAllowed = false;

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Logs the flag and answers it.
    static bool IsAutorotateEnabled();
    static bool IsAutoRotateEnabled() { return false; }
    // "portrait" or "landscape" by the loading camera; "null" without a manager.
    static std::string GetOrientationStr();

    static void ResetStatics();
};

TAMRIK_RESET_STATICS(AutoRotateManager);

}  // namespace tamrik
