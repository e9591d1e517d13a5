// The game's first scene, "LoadingScreenScene": the transition overlay (its camera, the
// splash picture with logo, spinner and progress text, the loading picture with its hints,
// the splash dialogs), the rotation lock, the focus minute counter and the loading screen
// that brings the game up.
#pragma once

namespace tamrik {

class LoadingScene {
public:
    static constexpr const char* kName = "LoadingScreenScene";
    static constexpr const char* kInternetRequiredDialog = "Shell/InternetRequiredDialog";
    static constexpr const char* kDeviceBannedDialog = "Shell/DeviceBannedDialog";
    // The overlay camera's half height in portrait: the hint layouts place the spinner down
    // to 6.4 units below the centre.
    static constexpr float kOverlaySize = 7.0f;

    // Registers the scene, its pictures and the dialog templates.
    static void Register();
};

}  // namespace tamrik
