// What the windowed game shows and where it stands, written on request for a test that drives
// the real window from outside (an X server of its own, clicks and keys sent to the window).
// With `--probe DIR` each press of F12 writes DIR/probe-N.png, the frame on screen, and then
// DIR/probe-N.txt, the game's state: the scene, the level, whether play runs, the shots fired,
// the shooter's balls, the open dialogs, every button a player can press and every text field
// a player can type into with its centre in window pixels (origin top-left), every text on show
// by its path, and what the player owns as stored (lives, coins, boosters, the inbox, the star
// chest's stars, music and sound). The text file is written last, so a reader that sees it sees
// the picture too.
#pragma once

#include <string>

namespace tamrik {

class WindowProbe {
public:
    // Puts the probe in the game; it lives across scene loads.
    static void Install(const std::string& dir);
    // The state text as the probe writes it.
    static std::string State();
};

}  // namespace tamrik
