// The level scene's canvas controller: it opens the level-failed panel when the display reports
// a lost level (once the level's running animations have ended, or after 3 s at most), the
// level-won panel when it reports a won level, and leads back to the map afterwards (a new
// player's first win straight on to level 2). Retrying goes through the player's lives.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"

namespace tamrik {

class CanvasManager : public engine::Component {
public:
    // How long a loss waits at most for the running animations, and how often it looks again.
    static constexpr float kLostWaitSeconds = 3.0f;
    static constexpr float kLostPollSeconds = 0.1f;

    // Set once the level has ended (won, lost or left): the pause dialog's exit does nothing.
    bool GameEnded = false;

    // The canvas manager of the level scene, found on first use.
    static CanvasManager* Instance();

    // A second report of the same loss is ignored.
    void OnGameLost();
    void OnGameWon(int unused = 0);
    // The pause dialog's exit: the quit-level confirmation, then the level-failed panel.
    void OnOpenLoaderLevelClicked();
    // The level-won panel has closed.
    void GameCompleted();
    // Back to the map.
    void LevelExitConfirmed(bool isGameWon = false);
    // The failed panel's retry: the level again while a life is left.
    void RetryLevel();

    void Awake() override;
    static void ResetStatics();

private:
    engine::Routine ShowGameLost();
    // The loss of this level has been taken; a second report of it books nothing.
    bool m_lostTaken = false;
    engine::Routine ShowGameWon();
    void ShowLevelFailed(bool book);
    static inline engine::Ref<CanvasManager> s_instance;
};

TAMRIK_RESET_STATICS(CanvasManager);

}  // namespace tamrik
