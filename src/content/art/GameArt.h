// Registers the art the game draws in code under its sprite names: balls (with roll
// frames, masks and shadows), panels and buttons for nine-slice use, stars, hearts, coins,
// icons, effects and a background. Each is drawn on first use; a PNG under resources/ with
// the same path takes its place.
#pragma once

#include <string>
#include <vector>

namespace tamrik {

class GameArt {
public:
    // Safe to call more than once.
    static void Register();
    // Ball sprite names by colour family, as the level's texture table names them.
    static const std::vector<std::string>& BallNames();
};

}  // namespace tamrik
