// What every scene's dialogs stand on: the interface camera "UICamera", the scene's
// animation queue, the dialog manager with its dim layer (an image over the whole screen and
// a collider over the camera's view that takes the touches meant for the scene), the floating
// alerts and the shared pictures.
#pragma once

namespace engine {
class GameObject;
}

namespace tamrik {

class DialogManager;

class DialogLayer {
public:
    // Orthographic size of the interface camera (the level's camera shows the same height).
    static constexpr float kUiCameraSize = 6.8266664f;
    // Adds the layer to `host` in the scene being built.
    static DialogManager* AddToScene(engine::GameObject* host, bool mapScene);
};

}  // namespace tamrik
