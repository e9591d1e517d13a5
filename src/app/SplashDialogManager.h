// Two full-screen dialogs that can stand over the splash, each on a black background: one
// asks for an internet connection, one tells that the device is banned.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Template;
}  // namespace engine

namespace tamrik {

class SplashDialogManager : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Camera> CurrentCamera;
    engine::Ref<engine::GameObject> BlackBackground;
    const engine::Template* InternetRequiredTemplate = nullptr;
    const engine::Template* DeviceBannedTemplate = nullptr;

    // The internet-required dialog while it is shown.
    engine::Ref<engine::GameObject> internetDialog;

    void ShowInternetConnectionRequiredDialog();
    void HideInternetConnectionRequiredDialog();
    void ShowDeviceBannedDialog();

private:
    // A copy of the template under the manager, out of sight, drawn by the manager's camera
    // in front of everything.
    engine::GameObject* CreateSplashDialog(const engine::Template* tmpl);
    void ShowSplashDialog(engine::GameObject* dialog);
    void HideSplashDialog(engine::GameObject* dialog);
};

}  // namespace tamrik
