// Keeps the current start of the game and makes new ones: the start from the loading screen,
// and the restart after a detected clock manipulation.
#pragma once

#include <memory>

#include "app/GameStarter.h"

namespace tamrik {

class GameStarterHelper {
public:
    // A new initial start becomes the current one and starts the game.
    void StartGameFromBeginning();
    // The current start's type (Initial before the first start).
    GameStarterType GetGameStarterType() const;
    // Restarts behind the progress splash once no scene change runs; does nothing while the
    // first scene is shown.
    void StarGameFromTimeCheat();

    const std::shared_ptr<GameStarter>& current() const { return m_current; }

private:
    void RestartFromTimeCheat();
    std::shared_ptr<GameStarter> m_current;
};

}  // namespace tamrik
