// The end of the level in play: the end state, the lose and win tests of each level type, the
// hand-over of a decided end to the level's screens, the end ticks that let the remaining
// balls roll into the hole, and whether new balls may still enter.
#pragma once

#include <memory>
#include <string>
#include <vector>
#include "engine/StaticState.h"

namespace tamrik {

// What the level scene does with a decided end: its popups, the rewind offer and the
// curve-clear bonus. The level scene installs its own; the plain one records what was asked.
class LevelEndActions {
public:
    virtual ~LevelEndActions() = default;
    virtual void OpenPopupLevelFailed() { asked.push_back("LevelFailed"); }
    virtual void OpenPopupLevelComplete() { asked.push_back("LevelComplete"); }
    virtual void OpenRewindPopup() { asked.push_back("RewindOffer"); }
    virtual void ShowTimeIsUpDialog() { asked.push_back("TimeIsUp"); }
    virtual void ShowDragonflyLevelCleared() { asked.push_back("DragonflyLevelCleared"); }
    virtual void BossLevelWon() { asked.push_back("BossLevelWon"); }
    virtual void StartCurveClearBonus() { asked.push_back("CurveClearBonus"); }
    // The stands the boss still has (0: all cleared).
    virtual int VaduvorStandsLeft();

    std::vector<std::string> asked;
};

class WEndLevel {
public:
    enum class EndGameCause : int { NONE = 0, WIN = 1, LOOSE = 2, BREAK = 3 };

    static inline bool LevelFailedNotEnoughPoints = false;
    static inline bool endReached = false;
    static inline EndGameCause endGameCause = EndGameCause::NONE;
    static inline bool BallLeftPath = false;
    static inline bool TimeEqualZero = false;
    static inline bool endHandled = false;

    static LevelEndActions& Actions();
    static void SetActions(std::unique_ptr<LevelEndActions> actions);

    // Lose test, then win test; records the end.
    static void CheckIfEndGame();
    static bool CheckLoseConditions();
    static bool CheckWinConditions();
    static bool HasPassScore();
    static bool IsInsertTimeOver();
    static bool NoBallsOnPath();
    static bool AllDragonfliesCollected();
    static bool AllVaduvorStandsCleared();
    // Hands a decided end to its screen, once.
    static void HandleEndGame();
    // One end tick.
    static void HandleEndGameBallsEntering();
    // The rewind offer: a held free rewind is spent at once, else the player is asked (in the
    // mainland edition only as often as the level allows).
    static void OpenRewindPopup();
    // The level is given back: the end is cleared and the chains roll back (the offer taken).
    static void AcceptRewind();
    // The player gave up: the remaining balls are driven into the hole.
    static void SetEndGameBallsEntering();
    static bool EndGameBallsEntering() { return endReached && s_endGameBallsEntering; }
    static bool CheckIfShouldInsertBalls();
    static void Initialize();
    static void Break();
    static void SetEndGameBallsEnteringFlag(bool value);
    static bool IsEndGame() { return endReached; }
    static EndGameCause GetEndGameCause() { return endGameCause; }

    static void ResetStatics();

private:
    static inline bool s_endGameBallsEntering = false;
};

TAMRIK_RESET_STATICS(WEndLevel);

}  // namespace tamrik
