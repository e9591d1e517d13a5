// The loading overlay's pictures, drawn in code: the splash picture for both orientations,
// the logo, the spinner, the overlay's background, the pre-level hint cards, the rotor hint,
// the save-your-progress card with its glow, and the splash dialogs' panel.
#pragma once

namespace tamrik {

class ShellArt {
public:
    static constexpr const char* kSplashPortrait = "Shell/SplashPortrait";
    static constexpr const char* kSplashLandscape = "Shell/SplashLandscape";
    static constexpr const char* kLogo = "Shell/Logo";
    static constexpr const char* kSpinner = "Shell/Spinner";
    static constexpr const char* kBackground = "Shell/Background";
    static constexpr const char* kRotorHint = "Shell/RotorHint";
    static constexpr const char* kDialogPanel = "Shell/DialogPanel";
    static constexpr const char* kBlack = "Shell/Black";

    // Registers every picture once; the pixels are drawn on first use.
    static void Register();
};

}  // namespace tamrik
