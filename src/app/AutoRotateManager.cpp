/*
 * Keeps the screen locked to one orientation family through OrientationManager and holds the flag
 * that tells others whether rotation is on. The first manager to wake survives scene changes and
 * locks by its loading camera; each later return of focus locks again by the camera in use,
 * provided RotateAllowed is set. The flag and the instance are static, so the state is shared by
 * the whole process.
 */
#include "app/AutoRotateManager.h"

#include "app/OrientationManager.h"
#include "core/LogManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace tamrik {

namespace {
const char* Word(bool value) { return value ? "True" : "False"; }
}  // namespace

void AutoRotateManager::Awake() {
    // One manager for the whole run: a later copy removes itself.
    if (instance && instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::Object::DontDestroyOnLoad(gameObject());
    // The flag starts as true, so until a manager has woken IsAutorotateEnabled answers true.
    autoRotateEnabled = false;
    OrientationManager::DisableOrientationChange(LoadingCamera.get());
    instance = this;
}

void AutoRotateManager::OnApplicationFocus(bool hasFocus) {
    LogManager::Debug(LogTags::APP_FOCUS, "AutoRotateManager > Has Focus:{0}", std::string(Word(hasFocus)));
    // Before RotateAllowed is set, the lock made in Awake stands and focus changes are only
    // logged.
    if (!RotateAllowed) {
        LogManager::Debug(LogTags::APP_FOCUS, "AutoRotateManager > Rotate not allowed. Focus:{0}",
                          std::string(Word(hasFocus)));
        return;
    }
    if (!hasFocus) return;
    autoRotateEnabled = false;
    // The main camera is preferred and the search by name runs only without one. If that finds
    // nothing either, the call below receives null.
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        // The last camera named "UICamera".
        for (engine::Camera* c : engine::Camera::allCameras())
            if (c->gameObject()->name() == "UICamera") camera = c;
    }
    OrientationManager::DisableOrientationChange(camera);
}

bool AutoRotateManager::IsAutorotateEnabled() {
    LogManager::Debug(LogTags::SCREEN_ORIENTATION, "AutoRotate Enabled: {0}", std::string(Word(autoRotateEnabled)));
    return autoRotateEnabled;
}

std::string AutoRotateManager::GetOrientationStr() {
    AutoRotateManager* manager = instance.get();
    if (!manager) return "null";
    return OrientationManager::IsPortrait(manager->LoadingCamera.get()) ? "portrait" : "landscape";
}

// Puts back the same values as the initialisers in the class; change both together, or a reset run
// starts differently from a fresh one.
void AutoRotateManager::ResetStatics() {
    instance = nullptr;
    autoRotateEnabled = true;
    RotateAllowed = false;
}

}  // namespace tamrik
