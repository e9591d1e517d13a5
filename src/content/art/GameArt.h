// Registers the art the game draws in code under its sprite names: the balls' atlas with a
// sprite per colour, the ball mask and drop shadow, panels and buttons for nine-slice use,
// stars, hearts, coins, the close and play icons, particles and the path's hole. Each is drawn
// on first use; a PNG under resources/ with the same path takes its place.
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
