// Keeps the current start of the game and makes new ones: the start from the loading screen,
// and the restart after a detected clock manipulation.
#pragma once

#include <memory>

#include "engine/StaticState.h"
#include "startup/GameStarter.h"

namespace tamrik {

class GameStarterHelper {
public:
    // The one helper of the process, made on first use.
    static GameStarterHelper& Instance();
    // A new initial start becomes the current one and starts the game.
    void StartGameFromBeginning();
    // The current start's type (Initial before the first start).
    GameStarterType GetGameStarterType() const;
    // Restarts behind the progress splash once no scene change runs; does nothing while the
    // first scene is shown.
    void StarGameFromTimeCheat();

    const std::shared_ptr<GameStarter>& current() const { return m_current; }

    // Drops the helper, as at a fresh start of the process.
    static void ResetStatics();

private:
    void RestartFromTimeCheat();
    std::shared_ptr<GameStarter> m_current;
};

TAMRIK_RESET_STATICS(GameStarterHelper);

}  // namespace tamrik
