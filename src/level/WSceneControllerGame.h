// Fits the level's camera, background and decorations to phones, tablets and wide screens.
#pragma once

#include "level/WScene.h"

namespace engine {
class Camera;
}

namespace tamrik {

class WSceneControllerGame : public WScene {
public:
    engine::GameObject* HUDInGame = nullptr;
    engine::Camera* mainCamera = nullptr;
    // The background's rectangle (its scale is the size in world units).
    engine::Transform* bgTransform = nullptr;

    void Start() override;
    static void ResetScreenWorldWH();

private:
    void FitBackgroundToScreen();
};

}  // namespace tamrik
