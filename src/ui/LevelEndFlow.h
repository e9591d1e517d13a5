// Where the level scene goes once its end panel is answered: after a win back to the map (a
// new player's first win goes straight on to level 2), after a loss the level again while a
// life is left, or back to the map. The map is reached through the scene switch, which opens
// the start screen in its place for now.
#pragma once

namespace tamrik {

class LevelEndFlow {
public:
    // Continue on the level-won panel.
    static void GameCompleted();
    // Leaves for the map with the level's result.
    static void LevelExitConfirmed(bool isGameWon = false);
    // Retry on the level-failed panel: the level again when the player has a life; without
    // one the map, whose lives panel tells when the next life comes.
    static void RetryLevel();
};

}  // namespace tamrik
