// Fits the level's camera, background and decorations to phones, tablets and wide screens.
#pragma once

#include "level/WScene.h"

#include "engine/Math.h"

namespace engine {
class Camera;
}

namespace tamrik {

class WSceneControllerGame : public WScene {
public:
    engine::GameObject* HUDInGame = nullptr;
    engine::Camera* mainCamera = nullptr;
    // The background's root: scaled so the background covers the camera's view.
    engine::Transform* bgTransform = nullptr;

    void Start() override;
    static void ResetScreenWorldWH();

private:
    void FitBackgroundToScreen();
    // The world size of the background picture at scale 1 (a unit rectangle when it has none).
    engine::Vector2 BackgroundSize() const;
};

}  // namespace tamrik
