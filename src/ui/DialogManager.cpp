#include "ui/DialogManager.h"

#include <algorithm>

#include "core/LogManager.h"
#include "core/audio/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WEndLevel.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WSceneGame.h"
#include "level_features/WHUD.h"

namespace tamrik {

DialogManager* DialogManager::Instance() {
    if (!s_instance) s_instance = engine::FindObjectOfType<DialogManager>();
    return s_instance.get();
}

void DialogManager::Awake() { s_instance = this; }

void DialogManager::ResetStatics() {
    BackButtonDisabled = false;
    outOfMovesChoice = nullptr;
    s_instance = nullptr;
}

std::shared_ptr<DialogScript> DialogManager::Open(const std::string& name, bool counted) {
    asked.push_back(name);
    LogManager::Debug(LogTags::Common, "Dialog shown: {0}", name);
    m_open.push_back(std::make_shared<DialogScript>(this, name, counted));
    return m_open.back();
}

void DialogManager::DialogClosed(DialogScript* dialog) {
    // Closed dialogs stay owned until the next frame: a button's action may still be running.
    (void)dialog;
}

DialogScript* DialogManager::CurrentDialog() {
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
        if ((*it)->isOpen()) return it->get();
    return nullptr;
}

int DialogManager::CountOf(const std::string& name) const {
    return static_cast<int>(std::count(asked.begin(), asked.end(), name));
}

void DialogManager::Update() {
    std::erase_if(m_open, [](const auto& d) { return !d->isOpen(); });
    // The pause popup closes on the next click or space press, as its resume button would.
    if (DialogScript* top = CurrentDialog(); top && top->name() == "Paused" && engine::Time::frameCount() > m_pausedFrame)
        if (engine::Input::GetMouseButtonUp(0) || engine::Input::GetKeyDown(engine::KeyCode::Space)) {
            top->OkClicked();
            m_pauseClosedFrame = engine::Time::frameCount();
        }
}

engine::Routine DialogManager::ShowGoalBanner(int level, std::function<void()> endAction) {
    co_yield engine::WaitFrames(3);
    asked.push_back("GoalBanner");
    LogManager::Debug(LogTags::Common, "Goal banner of level {0}", level);
    co_yield engine::WaitSeconds(kBannerSeconds);
    ActiveDialogCounter -= 1;
    if (endAction) endAction();
}

void DialogManager::ShowPausedDialog() {
    if (DialogScript* top = CurrentDialog(); top && top->name() == "Paused") return;
    // The key press that closed the pause popup does not open it again.
    if (m_pauseClosedFrame == engine::Time::frameCount()) return;
    Open("Paused", true);
    m_pausedFrame = engine::Time::frameCount();
}

void DialogManager::EndTimeIsUp(const std::string& name) {
    WMain::isGamePaused = true;
    WMain::PopupTimeIsUpShown = true;
    auto dialog = Open(name, false);
    Invoke(name, [dialog] {
        WMain::isGamePaused = false;
        WMain::PopupTimeIsUpShown = false;
        dialog->Close();
        if (WEndLevel::GetEndGameCause() == WEndLevel::EndGameCause::WIN) WSceneGame::OpenPopupLevelComplete();
        else if (WEndLevel::GetEndGameCause() == WEndLevel::EndGameCause::LOOSE) WEndLevel::OpenRewindPopup();
    }, kTimeIsUpSeconds);
}

void DialogManager::ShowTimeIsUpDialog() { EndTimeIsUp("TimeIsUp"); }
void DialogManager::ShowDragonflyLevelCleared() { EndTimeIsUp("DragonflyLevelCleared"); }

void DialogManager::ShowLevelTutorialPage(const std::string& textKey) {
    if (DialogScript* top = CurrentDialog(); top && top->name() == "LevelTutorial") return;
    asked.push_back("LevelTutorial:" + textKey);
}

void DialogManager::ShowBlockDialog() {
    if (DialogScript* top = CurrentDialog()) top->CancelClicked();
    Open("Block", false);
}

void DialogManager::ShowPrelevelDialog(int level, std::function<void()> play, std::function<void()> cancel,
                                       const std::vector<int>&, bool, bool, bool, bool, bool) {
    auto dialog = Open("Prelevel", true);
    dialog->onOk = std::move(play);
    dialog->onCancel = std::move(cancel);
    LogManager::Debug(LogTags::Common, "Pre-level dialog of level {0}", level);
    // The player presses play.
    Invoke("Prelevel", [dialog] { dialog->OkClicked(); }, kOfferSeconds);
}

void DialogManager::ShowOutOfMovesDialog() {
    auto dialog = Open("OutOfMoves", true);
    dialog->onOk = [] {
        if (WHUD* hud = WHUD::instance()) hud->FreeEgoCount += 1;
        WEndLevel::AcceptRewind();
    };
    dialog->onCancel = [] {
        WSceneGame::isEndGame = false;
        WMain::isGamePaused = false;
        WEndLevel::SetEndGameBallsEntering();
        if (WMain* main = WMain::Instance())
            for (WLevelPath* path : main->levelPaths)
                if (path && path->chainOfAllBalls && path->chainOfAllBalls->First())
                    path->chainOfAllBalls->First()->Value->nearbyHole = false;
    };
    Invoke("OutOfMoves", [dialog] {
        const OfferChoice choice = outOfMovesChoice ? outOfMovesChoice() : OfferChoice::Decline;
        if (choice == OfferChoice::Accept) dialog->OkClicked();
        else dialog->CancelClicked();
    }, kOfferSeconds);
}

void DialogManager::ShowLevelCompleteDialog(int stars, int score) {
    Open("LevelComplete", false);
    levelEnd = "LevelComplete";
    LogManager::Debug(LogTags::Common, "Level complete: {0} stars, {1} points", stars, score);
}

void DialogManager::ShowLevelFailedDialog(int score) {
    Open("LevelFailed", false);
    levelEnd = "LevelFailed";
    LogManager::Debug(LogTags::Common, "Level failed with {0} points", score);
}

}  // namespace tamrik
