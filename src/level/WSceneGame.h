// The game-scene controller: decides every frame whether play is paused, opens the pause
// dialog on the space key, and shows the level's end (complete at most once per level,
// failed, and the rewind offer) through the level's display.
#pragma once

#include "level/WScene.h"
#include "engine/StaticState.h"

namespace tamrik {

class LevelManager;

class WSceneGame : public WScene {
public:
    // The end of the level has been shown to the player.
    static inline bool isEndGame = false;

    LevelManager* CurrentLevelManager = nullptr;

    static void OpenPopupLevelComplete();
    static void OpenPopupLevelFailed();
    static void OpenPopupLevelRewind();
    // A development action: the level counts as passed on the next tick of play.
    static void PassLevel();
    // The in-level booster buttons the level number unlocks.
    static void SetInLevelBoosterVisibility(int level);
    // The stars a score earns on the level in play (0 to 3).
    static int StarsForScore(int score);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void ResetStatics() { isEndGame = false; }
};

TAMRIK_RESET_STATICS(WSceneGame);

}  // namespace tamrik
