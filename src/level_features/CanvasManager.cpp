/*
 * Takes the level's end from play to its closing dialog. A loss, a win or a confirmed quit sets
 * GameEnded and opens the matching dialog, whose buttons call back into the small forwarding
 * methods here. Loss and quit share m_lostTaken, so whichever comes first is the only one taken.
 */
#include "level_features/CanvasManager.h"

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "level/LevelManager.h"
#include "level/LevelSounds.h"
#include "level/LevelLinks.h"

namespace tamrik {

CanvasManager* CanvasManager::Instance() {
    // Looks in the scene when no Awake has registered the manager yet, or when the registered one
    // is gone.
    if (!s_instance) s_instance = engine::FindObjectOfType<CanvasManager>();
    return s_instance.get();
}

void CanvasManager::Awake() { s_instance = this; }

void CanvasManager::ResetStatics() {
    s_instance = nullptr;
}

void CanvasManager::OnGameLost() {
    // Repeated loss reports, or one arriving after a confirmed quit, stop here, so the failed
    // dialog is not opened and booked twice.
    if (m_lostTaken) return;
    m_lostTaken = true;
    GameEnded = true;
    StartRoutine(ShowGameLost());
}

void CanvasManager::OnGameWon(int) {
    GameEnded = true;
    LevelManager::LastPlayedLevelWon = true;
    StartRoutine(ShowGameWon());
}

engine::Routine CanvasManager::ShowGameLost() {
    const double start = engine::Time::time();
    // Lets running canvas tasks finish before the dialog covers them. The time limit keeps a task
    // that never ends from blocking the dialog for good.
    while (LevelLinks::Canvas().TasksCountInAction() > 0 && engine::Time::time() - start < kLostWaitSeconds)
        co_yield engine::WaitSeconds(kLostPollSeconds);
    ShowLevelFailed(true);
}

engine::Routine CanvasManager::ShowGameWon() {
    if (!LevelLinks::Dialogs().ShowLevelCompletedDialog([this] { GameCompleted(); }, [this] { GameCompleted(); }, true))
        LogManager::Error(LogTags::DIALOG, "The level scene has no dialogs; the won level goes back to the map");
    co_return;
}

void CanvasManager::ShowLevelFailed(bool book) {
    // A false result means no dialog opened and no button will ever call back, so the exit is made
    // here as a lost level.
    if (LevelLinks::Dialogs().ShowLevelFailedDialog([this] { RetryLevel(); }, [this] { LevelExitConfirmed(false); }, book))
        return;
    LogManager::Error(LogTags::DIALOG, "The level scene has no dialogs; the lost level goes back to the map");
    LevelExitConfirmed(false);
}

void CanvasManager::RetryLevel() { LevelLinks::Dialogs().RetryLevel(); }

void CanvasManager::GameCompleted() { LevelLinks::Dialogs().GameCompleted(); }

void CanvasManager::LevelExitConfirmed(bool isGameWon) { LevelLinks::Dialogs().LevelExitConfirmed(isGameWon); }

void CanvasManager::OnOpenLoaderLevelClicked() {
    if (GameEnded) return;
    LevelSounds::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    engine::Ref<CanvasManager> self = this;
    // Leaving is the level's loss: it is taken once, like a loss in play.
    auto confirm = [self] {
        // Checked again on confirmation, because the manager may be gone or the level lost in play
        // while the question was open.
        if (!self || self->m_lostTaken) return;
        self->m_lostTaken = true;
        self->GameEnded = true;
        // Unlike a loss in play, a quit opens the failed dialog at once without waiting for canvas
        // tasks.
        self->ShowLevelFailed(true);
    };
    if (!LevelLinks::Canvas().ShowQuitLevelDialog(confirm, [] {}))
        LogManager::Warning(LogTags::DIALOG, "No quit-level confirmation in this build; the level goes on");
}

}  // namespace tamrik
