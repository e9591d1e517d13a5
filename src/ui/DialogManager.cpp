#include "ui/DialogManager.h"

#include <algorithm>

#include "core/LogManager.h"
#include "core/audio/AudioManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WEndLevel.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WSceneGame.h"
#include "level_features/WHUD.h"
#include "ui/LevelCompletedDialog.h"
#include "ui/LevelEndFlow.h"
#include "ui/LevelFailedDialogScript.h"
#include "ui/OutOfMovesDialogScript.h"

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

void DialogManager::Track(DialogScript* dialog, const std::string& name, bool counted, bool revealed) {
    dialog->Init(this, name, counted);
    asked.push_back(name);
    LogManager::Debug(LogTags::DIALOG, "Dialog shown: {0}", name);
    (revealed ? m_revealing : m_open).emplace_back(dialog);
}

DialogScript* DialogManager::Open(const std::string& name, bool counted) {
    // A dialog without a panel: an object of its own under the manager.
    engine::GameObject* go = engine::GameObject::Create(name, transform());
    auto* dialog = go->AddComponent<DialogScript>();
    Track(dialog, name, counted);
    return dialog;
}

DialogScript* DialogManager::CurrentDialog() {
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
        if (*it && (*it)->isOpen()) return it->get();
    return nullptr;
}

int DialogManager::CountOf(const std::string& name) const {
    return static_cast<int>(std::count(asked.begin(), asked.end(), name));
}

void DialogManager::Update() {
    for (const engine::Ref<DialogScript>& d : m_revealing) m_open.push_back(d);
    m_revealing.clear();
    std::erase_if(m_open, [](const engine::Ref<DialogScript>& d) { return !d || !d->isOpen(); });
    // The pause popup closes on the next click, space or back key press, as its resume button would.
    if (DialogScript* top = CurrentDialog(); top && top->name() == "Paused" && engine::Time::frameCount() > m_pausedFrame)
        if (engine::Input::GetMouseButtonUp(0) || engine::Input::GetKeyDown(engine::KeyCode::Space) ||
            (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !BackButtonDisabled)) {
            top->OkClicked();
            m_pauseClosedFrame = engine::Time::frameCount();
        }
}

engine::Routine DialogManager::ShowGoalBanner(int level, std::function<void()> endAction) {
    co_yield engine::WaitFrames(3);
    asked.push_back("GoalBanner");
    LogManager::Debug(LogTags::DIALOG, "Goal banner of level {0}", level);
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
    engine::Ref<DialogScript> dialog = Open(name, false);
    Invoke(name, [dialog] {
        WMain::isGamePaused = false;
        WMain::PopupTimeIsUpShown = false;
        if (dialog) dialog->Close();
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
    engine::Ref<DialogScript> dialog = Open("Prelevel", true);
    dialog->onOk = std::move(play);
    dialog->onCancel = std::move(cancel);
    LogManager::Debug(LogTags::DIALOG, "Pre-level dialog of level {0}", level);
    // The player presses play.
    Invoke("Prelevel", [dialog] {
        if (dialog) dialog->OkClicked();
    }, kOfferSeconds);
}

void DialogManager::ShowAlert(const std::string& text, engine::Vector3) {
    lastAlert = text;
    LogManager::Debug(LogTags::DIALOG, "Alert: {0}", text);
    engine::Ref<DialogScript> dialog = Open("Alert", false);
    Invoke("Alert", [dialog] {
        if (dialog) dialog->OkClicked();
    }, kOfferSeconds);
}

void DialogManager::ShowBuyBoosterDialog(std::function<void(const Package&)> onBuy, std::function<void()> onCancel,
                                         const Package& package) {
    engine::Ref<DialogScript> dialog = Open("BuyBooster", true);
    dialog->onOk = [onBuy = std::move(onBuy), package] {
        if (onBuy) onBuy(package);
    };
    dialog->onCancel = std::move(onCancel);
    Invoke("BuyBooster", [dialog] {
        if (dialog) dialog->CancelClicked();
    }, kOfferSeconds);
}

void DialogManager::ShowBuyCoinsDialog(std::function<void()> onPurchase, std::function<void()> onCancel,
                                       const std::string& trigger, int requiredAmount) {
    engine::Ref<DialogScript> dialog = Open("BuyCoins", true);
    dialog->onOk = std::move(onPurchase);
    dialog->onCancel = std::move(onCancel);
    LogManager::Debug(LogTags::DIALOG, "Coin store opened by {0} for {1} coins", trigger, requiredAmount);
    Invoke("BuyCoins", [dialog] {
        if (dialog) dialog->CancelClicked();
    }, kOfferSeconds);
}

void DialogManager::ShowOutOfMovesDialog() {
    OutOfMovesDialogScript* offer = OutOfMovesDialogScript::Create();
    Track(offer, "OutOfMoves", true, true);
    offer->onOk = [] {
        if (WHUD* hud = WHUD::instance()) hud->FreeEgoCount += 1;
        WEndLevel::AcceptRewind();
    };
    offer->onCancel = [] {
        WSceneGame::isEndGame = false;
        WMain::isGamePaused = false;
        WEndLevel::SetEndGameBallsEntering();
        if (WMain* main = WMain::Instance())
            for (WLevelPath* path : main->levelPaths)
                if (path && path->chainOfAllBalls && path->chainOfAllBalls->First())
                    path->chainOfAllBalls->First()->Value->nearbyHole = false;
    };
    // Headless (or with a scripted answer) the offer answers itself; in the window the
    // player presses one of its buttons.
    if (!outOfMovesChoice && !engine::Application::isHeadless()) return;
    engine::Ref<DialogScript> dialog = offer;
    Invoke("OutOfMoves", [dialog] {
        if (!dialog) return;
        const OfferChoice choice = outOfMovesChoice ? outOfMovesChoice() : OfferChoice::Decline;
        if (choice == OfferChoice::Accept) dialog->OkClicked();
        else dialog->CancelClicked();
    }, kOfferSeconds);
}

LevelCompletedDialog* DialogManager::ShowLevelCompletedDialog(std::function<void()> okAction,
                                                              std::function<void()> cancelAction, bool firstShowing) {
    LevelCompletedDialog* dialog = LevelCompletedDialog::Create();
    Track(dialog, "LevelComplete", true, true);
    levelEnd = "LevelComplete";
    dialog->ArrangePopup(WMetaData::currentLevel, "Level Won!", std::move(okAction), std::move(cancelAction), firstShowing);
    return dialog;
}

LevelFailedDialogScript* DialogManager::ShowLevelFailedDialog(std::function<void()> retryAction,
                                                              std::function<void()> exitAction, bool countAsFailure) {
    LevelFailedDialogScript* dialog = LevelFailedDialogScript::Create();
    Track(dialog, "LevelFailed", true, true);
    levelEnd = "LevelFailed";
    AudioManager::Play(AudioTag::LevelFailSlideClip, PlayMode::Frame);
    dialog->ArrangePopup(WMetaData::currentLevel, "Level Failed!", std::move(retryAction), std::move(exitAction),
                         countAsFailure);
    return dialog;
}

void DialogManager::ShowLevelCompleteDialog(int stars, int score) {
    LogManager::Debug(LogTags::DIALOG, "Level complete: {0} stars, {1} points", stars, score);
    ShowLevelCompletedDialog([] { LevelEndFlow::GameCompleted(); }, [] { LevelEndFlow::GameCompleted(); }, true);
}

void DialogManager::ShowLevelFailedDialog(int score) {
    LogManager::Debug(LogTags::DIALOG, "Level failed with {0} points", score);
    // The end is shown once; a second report of the same loss books nothing.
    if (!levelEnd.empty()) return;
    ShowLevelFailedDialog([] { LevelEndFlow::RetryLevel(); }, [] { LevelEndFlow::LevelExitConfirmed(false); }, true);
}

}  // namespace tamrik
