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
    // The object layer of everything the overlay draws. Its camera draws that layer alone and
    // the scenes' own cameras leave it out, so that during a fade each camera draws its own
    // pictures once, at its own scale, and no copy of the scene shows under the overlay.
    static int OverlayLayer();
    // A scene camera's mask with the overlay's layer left out.
    static int WithoutOverlay(int cullingMask);

    // Registers the scene, its pictures and the dialog templates.
    static void Register();
};

}  // namespace tamrik
