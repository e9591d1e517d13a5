/*
 * Decides when a level is over and carries that end through, using static state shared by the
 * methods. CheckIfEndGame runs the lose test before the win test and records the result in
 * endReached and endGameCause; HandleEndGame then passes it to the installed LevelEndActions. When
 * the player gives up, SetEndGameBallsEntering starts the rear chains, and
 * HandleEndGameBallsEntering runs tick by tick until no balls are left and it can open the closing
 * popup. AcceptRewind goes the other way and clears the recorded end so that play continues.
 */
#include "level/WEndLevel.h"

#include "core/LogManager.h"
#include "level/LevelData.h"
#include "level/LevelSounds.h"
#include "core/audio/AudioManager.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WGameSettings.h"
#include "level/WRechainer.h"
#include "level/WSceneGame.h"
#include "level/WChainChecker.h"
#include "level/WChainOfChains.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level_features/WDetachableBall.h"
#include "level_features/WHUD.h"
#include "level_features/WVaduvor.h"

namespace tamrik {

namespace {
std::unique_ptr<LevelEndActions> g_actions;

LevelType CurrentType() { return WMetaData::GetCurrentLevelType(); }

float HudTime() {
    WHUD* hud = WHUD::instance();
    return hud ? hud->tempTimeInLevel : 0.0f;
}
}  // namespace

int LevelEndActions::VaduvorStandsLeft() { return WVaduvor::GetNumerOfStandsLeft(); }

// The reference dies when SetActions or ResetStatics replaces the object, so do not store it.
// After SetActions(nullptr) the next call creates the default again.
LevelEndActions& WEndLevel::Actions() {
    if (!g_actions) g_actions = std::make_unique<LevelEndActions>();
    return *g_actions;
}

void WEndLevel::SetActions(std::unique_ptr<LevelEndActions> actions) { g_actions = std::move(actions); }

// Unlike Initialize, this also drops the installed actions, and it clears the balls-entering flag
// directly, so no sound call is made.
void WEndLevel::ResetStatics() {
    LevelFailedNotEnoughPoints = false;
    endReached = false;
    endGameCause = EndGameCause::NONE;
    BallLeftPath = false;
    TimeEqualZero = false;
    endHandled = false;
    s_endGameBallsEntering = false;
    g_actions.reset();
}

// The first star's score is the pass mark, and reaching it exactly is enough: with a mark of 1000,
// 999 fails and 1000 passes.
bool WEndLevel::HasPassScore() {
    WMain* main = WMain::Instance();
    if (!main) return false;
    auto& table = WMetaData::GetAllLevelsData();
    auto it = table.find(WMetaData::currentLevel);
    if (it == table.end() || it->second.scoreStars.empty()) {
        // Without the level's stars any score passes, so a level is never lost for lack of data.
        LogManager::Error(LogTags::Level, "No pass mark for level {0}", WMetaData::currentLevel);
        return true;
    }
    return main->scoreInCurrentLevel >= it->second.scoreStars[0];
}

bool WEndLevel::IsInsertTimeOver() {
    WMain* main = WMain::Instance();
    return main && HudTime() > static_cast<float>(main->currentLevel.timeForInsertingBalls);
}

// Adds up the balls of all paths that are still short of the hole, so balls past it do not delay
// the end.
bool WEndLevel::NoBallsOnPath() {
    WMain* main = WMain::Instance();
    if (!main) return true;
    int count = 0;
    for (WLevelPath* path : main->levelPaths)
        if (path && path->chainOfAllBalls) count += path->chainOfAllBalls->CountOfBalls();
    return count == 0;
}

bool WEndLevel::AllDragonfliesCollected() {
    WMain* main = WMain::Instance();
    return main && main->dragonFlyLeftToCollect == 0;
}

bool WEndLevel::AllVaduvorStandsCleared() { return Actions().VaduvorStandsLeft() == 0; }

// Returns true after any recorded end, even a win, so the result means a loss just while
// endReached is false.
bool WEndLevel::CheckLoseConditions() {
    if (endReached) return true;
    if (WMain::isGamePaused) return false;
    // Cleared on every unpaused test so that a ball leaving the path is not taken for a low score:
    // in DESTROY_ALL levels HandleEndGame picks the failed popup or the rewind offer by this flag.
    LevelFailedNotEnoughPoints = false;
    if (BallLeftPath) return true;
    bool finished = false;
    switch (CurrentType()) {
        case LevelType::DESTROY_ALL: finished = IsInsertTimeOver() && NoBallsOnPath(); break;
        case LevelType::TIMED: finished = TimeEqualZero; break;
        case LevelType::DRAGONFLY: finished = AllDragonfliesCollected(); break;
        case LevelType::VADUVOR: return AllVaduvorStandsCleared() && !HasPassScore();
        default: return false;
    }
    // Reaching the goal with enough score falls through to false and is left to
    // CheckWinConditions.
    if (finished && !HasPassScore()) {
        LevelFailedNotEnoughPoints = true;
        return true;
    }
    return false;
}

// Not a pure test: in DESTROY_ALL levels a true result also starts the curve-clear bonus, so the
// caller has to record the end at once, as CheckIfEndGame does. A win also waits until
// WDetachableBall::unchainedCntr is back at 0.
bool WEndLevel::CheckWinConditions() {
    if (endReached || WMain::isGamePaused || BallLeftPath || WDetachableBall::unchainedCntr != 0) return false;
    switch (CurrentType()) {
        case LevelType::DESTROY_ALL:
            if (IsInsertTimeOver() && NoBallsOnPath() && HasPassScore()) {
                Actions().StartCurveClearBonus();
                return true;
            }
            return false;
        case LevelType::TIMED: return TimeEqualZero && HasPassScore();
        case LevelType::DRAGONFLY: return AllDragonfliesCollected() && HasPassScore();
        case LevelType::VADUVOR: return HasPassScore() && AllVaduvorStandsCleared();
        default: return false;
    }
}

void WEndLevel::CheckIfEndGame() {
    // Without this return a recorded win would turn into LOOSE on the next call, because
    // CheckLoseConditions returns true once endReached is set.
    if (endReached) return;
    if (CheckLoseConditions()) {
        endReached = true;
        endGameCause = EndGameCause::LOOSE;
    } else if (CheckWinConditions()) {
        endReached = true;
        endGameCause = EndGameCause::WIN;
    }
}

void WEndLevel::HandleEndGame() {
    if (!endReached || endHandled) return;
    LevelEndActions& actions = Actions();
    // A BREAK end is neither lost nor won, so it opens no screen here except in DRAGONFLY levels,
    // where the last branch shows the failed popup.
    const bool lost = endGameCause == EndGameCause::LOOSE;
    const bool won = endGameCause == EndGameCause::WIN;
    switch (CurrentType()) {
        case LevelType::DESTROY_ALL:
            if (lost && LevelFailedNotEnoughPoints) actions.OpenPopupLevelFailed();
            else if (lost) OpenRewindPopup();
            break;
        case LevelType::TIMED:
            if (lost && TimeEqualZero) actions.ShowTimeIsUpDialog();
            else if (lost) OpenRewindPopup();
            else if (won) actions.ShowTimeIsUpDialog();
            break;
        case LevelType::DRAGONFLY: {
            WMain* main = WMain::Instance();
            // The rewind is offered just while dragonflies are still missing; a loss with all of
            // them collected gets the failed popup.
            if (lost && main && main->dragonFlyLeftToCollect > 0) OpenRewindPopup();
            else if (won) actions.ShowDragonflyLevelCleared();
            else actions.OpenPopupLevelFailed();
            break;
        }
        case LevelType::VADUVOR:
            if (lost) {
                OpenRewindPopup();
            } else if (won) {
                actions.BossLevelWon();
                LevelSounds::Play(AudioTag::VaduvorLose, PlayMode::Frame);
                LevelSounds::StopSong();
            }
            break;
        default: break;
    }
    endHandled = true;
}

void WEndLevel::HandleEndGameBallsEntering() {
    WMain* main = WMain::Instance();
    if (!main) return;
    const LevelType type = CurrentType();
    if (NoBallsOnPath()) {
        SetEndGameBallsEnteringFlag(false);
        main->gameIsStarted = false;
        WBallPool::DropPools();
        // A won DESTROY_ALL level opens no popup here; its win started the curve-clear bonus
        // instead.
        if (endGameCause == EndGameCause::WIN && type != LevelType::DESTROY_ALL) Actions().OpenPopupLevelComplete();
        else if (endGameCause == EndGameCause::LOOSE || endGameCause == EndGameCause::BREAK)
            Actions().OpenPopupLevelFailed();
        return;
    }
    if (type == LevelType::VADUVOR && endGameCause == EndGameCause::WIN) return;
    for (WLevelPath* path : main->levelPaths) {
        if (!path || !path->chainOfAllBalls || path->chainOfAllBalls->Count() == 0) continue;
        // End ticks run no chain programs, so a rear chain left in one (a recoil, a combo pull)
        // would stand for good: it keeps driving the balls home instead.
        if (WChain* rear = path->chainOfAllBalls->First()->Value.get(); rear && rear->causeOfMovement != WChain::FORWARD)
            rear->SetSetSpeedForward(WMain::EndGameSpeed);
        // Moving comes first so that the contact test between chains works on this tick's
        // positions.
        path->MoveAllBalls();
        path->chainOfAllBalls->CheckComboAndCollision(true);
        WChainChecker::CheckOrder(path->chainOfAllBalls.get(), true);
    }
}

// The mainland limit is tested before the held rewind, so at the limit a held one is not spent.
// With a limit of 1, a FreeEgoCount of 0 still passes and 1 gets the failed popup.
void WEndLevel::OpenRewindPopup() {
    WHUD* hud = WHUD::instance();
    if (WGameSettings::isMainland && hud && hud->FreeEgoCount >= WGameSettings::MaxReviveByVideoTimesInOneLevel) {
        Actions().OpenPopupLevelFailed();
        return;
    }
    if (WMetaData::HasWatchAdsBooster3) {
        WMetaData::HasWatchAdsBooster3 = false;
        if (hud) hud->WatchAdsBooster3Actived();
        AcceptRewind();
        return;
    }
    Actions().OpenRewindPopup();
}

void WEndLevel::AcceptRewind() {
    WSceneGame::isEndGame = false;
    WMain::isGamePaused = false;
    AudioManager::PlayStinger(Stingers::StingerEndGameOfferAccepted, true);
    WMain::PopupTimeIsUpShown = false;
    WMain* main = WMain::Instance();
    if (main) {
        const LevelType type = CurrentType();
        if ((type == LevelType::TIMED && main->currentLevel.timeToCompleteLevel != 0.0f) ||
            (type == LevelType::DRAGONFLY && main->currentLevel.dragonflyToCollect != 0))
            if (WHUD* hud = WHUD::instance()) {
                // Both values rise together, so their difference stays the same: 5 and 120 become
                // 25 and 140.
                hud->tempTimeInLevel += 20.0f;
                hud->maxAmount += 20.0f;
            }
    }
    WRechainer::HandleSpecialBehaviour(WBallType::rewind_ball, engine::Vector3::zero());
    Initialize();
    if (main)
        for (WBall* ball : main->GetAllBallsOnScreen()) ball->ballState = WBall::BallState::INPATH;
}

void WEndLevel::SetEndGameBallsEntering() {
    if (WMain* main = WMain::Instance()) {
        for (WLevelPath* path : main->levelPaths) {
            if (!path || !path->chainOfAllBalls) continue;
            for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
                if (!cn->Value) continue;
                // Just the rear chain is driven; the others stand until it reaches them and the
                // end ticks handle the contact.
                if (cn == path->chainOfAllBalls->First()) cn->Value->SetSetSpeedForward(WMain::EndGameSpeed);
                else cn->Value->SetStop();
            }
        }
    }
    SetEndGameBallsEnteringFlag(true);
}

bool WEndLevel::CheckIfShouldInsertBalls() {
    if (EndGameBallsEntering()) return false;
    WMain* main = WMain::Instance();
    if (!main) return false;
    const float insertTime = static_cast<float>(main->currentLevel.timeForInsertingBalls);
    switch (CurrentType()) {
        case LevelType::DRAGONFLY:
            // Both conditions are needed to stop entry: with an insert time of 60 and 5
            // dragonflies to collect, balls still enter at 70 if 4 have entered.
            if (HudTime() > insertTime && main->dragonflyEntered >= main->currentLevel.dragonflyToCollect) return false;
            return true;
        // Entry stops exactly when IsInsertTimeOver turns true, so a path that is empty before
        // then does not end the level.
        case LevelType::DESTROY_ALL: return !(HudTime() > insertTime);
        default: return true;
    }
}

void WEndLevel::Initialize() {
    endReached = false;
    endGameCause = EndGameCause::NONE;
    BallLeftPath = false;
    TimeEqualZero = false;
    endHandled = false;
    SetEndGameBallsEnteringFlag(false);
}

// Ends the level without either test; once the path is empty, HandleEndGameBallsEntering treats
// this cause like a loss.
void WEndLevel::Break() {
    endReached = true;
    endGameCause = EndGameCause::BREAK;
}

void WEndLevel::SetEndGameBallsEnteringFlag(bool value) {
    // The old value is needed so that clearing a flag that was not set makes no stop call.
    const bool was = s_endGameBallsEntering;
    s_endGameBallsEntering = value;
    if (CurrentType() == LevelType::TIMED) return;
    if (value) LevelSounds::PlaySoundLoop(AudioTag::BallRollIn);
    else if (was) LevelSounds::StopSoundLoop();
}

}  // namespace tamrik
