/*
 * Creates splash dialogs hidden, then shows or hides them together with a shared black background.
 * Creation and showing are separate steps: a dialog stays invisible until ShowSplashDialog
 * restores its scale and position. A missing template yields null, which the show step ignores,
 * leaving the background as it was.
 */
#include "app/SplashDialogManager.h"

#include "core/LogManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/ui/Canvas.h"

namespace tamrik {

engine::GameObject* SplashDialogManager::CreateSplashDialog(const engine::Template* tmpl) {
    if (!tmpl) {
        LogManager::Error(LogTags::DIALOG, "A splash dialog has no template");
        return nullptr;
    }
    engine::GameObject* dialog = engine::Instantiate(*tmpl, {0, 0, 0}, engine::Quaternion::identity(), transform());
    // Parked far away at zero scale, so nothing is seen before ShowSplashDialog undoes both.
    dialog->transform()->setPosition({1000, 1000, 1000});
    dialog->transform()->setLocalScale({0, 0, 0});
    if (auto* canvas = dialog->GetComponent<engine::ui::Canvas>()) {
        canvas->setWorldCamera(CurrentCamera.get());
        canvas->setSortingLayerName("Dialogs");
        canvas->setSortingOrder(32765);
    }
    return dialog;
}

void SplashDialogManager::ShowSplashDialog(engine::GameObject* dialog) {
    if (!dialog) return;
    dialog->transform()->setLocalScale({1, 1, 1});
    dialog->transform()->setPosition({0, 0, 0});
    if (BlackBackground) BlackBackground->SetActive(true);
}

// The background goes off even for a null dialog, so hiding without a shown dialog still clears
// the screen.
void SplashDialogManager::HideSplashDialog(engine::GameObject* dialog) {
    if (dialog) engine::Object::Destroy(dialog);
    if (BlackBackground) BlackBackground->SetActive(false);
}

void SplashDialogManager::ShowInternetConnectionRequiredDialog() {
    internetDialog = CreateSplashDialog(InternetRequiredTemplate);
    ShowSplashDialog(internetDialog.get());
}

void SplashDialogManager::HideInternetConnectionRequiredDialog() {
    HideSplashDialog(internetDialog.get());
    // Destroy was only given the object, so the handle is dropped here and a second hide passes
    // null.
    internetDialog = nullptr;
}

void SplashDialogManager::ShowDeviceBannedDialog() { ShowSplashDialog(CreateSplashDialog(DeviceBannedTemplate)); }

}  // namespace tamrik
