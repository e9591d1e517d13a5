/*
 * Connects the level's code to the dialogs and the animation queue of whichever scene is running,
 * through two objects that Install registers with LevelLinks. Nearly every call looks the
 * DialogManager up afresh, because the two objects outlive the scenes and must not keep a manager.
 * Where there is none, the showing calls do nothing or return false and the queries return a
 * fallback number. The calls that end or restart a level go to LevelEndFlow instead and need no
 * manager here.
 */
#include "ui/LevelDialogsLink.h"

#include "engine/GameObject.h"

#include "level/LevelLinks.h"
#include "ui/AnimationQueueManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogScript.h"
#include "ui/LevelEndFlow.h"

namespace tamrik {

namespace {

// The level's view of the scene's dialogs. It keeps no state of its own, so it needs no reset
// between scenes. A true result from a showing call means only that a manager was there to ask;
// the manager may still have declined to open the panel.
class SceneDialogs : public ILevelDialogs {
public:
    bool Present() override { return DialogManager::Instance() != nullptr; }
    float ShutDownActiveHider() override {
        DialogManager* d = DialogManager::Instance();
        // A result of -1 means there was nothing to shut down: no manager, the map scene, or a
        // hider that is absent or inactive. Otherwise the value comes from ShutDownHider.
        if (!d || d->IsMapScene || !d->HiderWindow || !d->HiderWindow->activeSelf()) return -1;
        return d->ShutDownHider();
    }
    int ActiveDialogCounter() override {
        DialogManager* d = DialogManager::Instance();
        // Having no manager gives -1, which a caller can tell apart from a manager with 0 dialogs.
        return d ? d->ActiveDialogCounter : -1;
    }
    // The flag is static, so it can be set even while no scene has a manager.
    void SetBackButtonDisabled(bool disabled) override { DialogManager::BackButtonDisabled = disabled; }
    engine::Routine ShowGoalBanner(int level, std::function<void()> endAction) override {
        // Without a manager the base class supplies the routine, so the caller still gets one to
        // run and endAction is handed on; it is moved in just one of the two paths.
        if (DialogManager* d = DialogManager::Instance()) return d->ShowGoalBanner(level, std::move(endAction));
        return ILevelDialogs::ShowGoalBanner(level, std::move(endAction));
    }
    void ShowPausedDialog() override {
        if (DialogManager* d = DialogManager::Instance()) d->ShowPausedDialog();
    }
    void ShowTimeIsUpDialog() override {
        if (DialogManager* d = DialogManager::Instance()) d->ShowTimeIsUpDialog();
    }
    void ShowDragonflyLevelCleared() override {
        if (DialogManager* d = DialogManager::Instance()) d->ShowDragonflyLevelCleared();
    }
    void ShowLevelTutorialPage(const std::string& textKey) override {
        if (DialogManager* d = DialogManager::Instance()) d->ShowLevelTutorialPage(textKey);
    }
    void ShowBlockDialog() override {
        if (DialogManager* d = DialogManager::Instance()) d->ShowBlockDialog();
    }
    void CancelCurrentDialog() override {
        // The dialog receives a cancel rather than a plain close; with no dialog up the call does
        // nothing.
        if (DialogManager* d = DialogManager::Instance())
            if (DialogScript* top = d->CurrentDialog()) top->CancelClicked();
    }
    void ShowAlert(const std::string& text, engine::Vector3 position) override {
        if (DialogManager* d = DialogManager::Instance()) d->ShowAlert(text, position);
    }
    bool ShowPrelevelDialogForReplay(int level, std::function<void()> play, std::function<void()> cancel) override {
        DialogManager* d = DialogManager::Instance();
        // On false neither play nor cancel will run, so the caller has to carry on by itself.
        if (!d) return false;
        d->ShowPrelevelDialog(level, std::move(play), std::move(cancel), {}, true, false, false, false, false);
        return true;
    }
    void ShowBuyBoosterDialog(std::function<void(const Package&)> onBuy, std::function<void()> onCancel,
                              const Package& package) override {
        if (DialogManager* d = DialogManager::Instance())
            d->ShowBuyBoosterDialog(std::move(onBuy), std::move(onCancel), package);
    }
    void ShowBuyCoinsDialog(std::function<void()> onPurchase, std::function<void()> onCancel,
                            const std::string& trigger, int requiredAmount) override {
        if (DialogManager* d = DialogManager::Instance())
            d->ShowBuyCoinsDialog(std::move(onPurchase), std::move(onCancel), trigger, requiredAmount);
    }
    void ShowOutOfMovesDialog() override {
        if (DialogManager* d = DialogManager::Instance()) d->ShowOutOfMovesDialog();
    }
    bool ShowLevelCompletedDialog(std::function<void()> ok, std::function<void()> cancel, bool firstShowing) override {
        DialogManager* d = DialogManager::Instance();
        if (!d) return false;
        // The returned panel is dropped; the level learns of the player's choice through ok and
        // cancel alone.
        d->ShowLevelCompletedDialog(std::move(ok), std::move(cancel), firstShowing);
        return true;
    }
    bool ShowLevelFailedDialog(std::function<void()> retry, std::function<void()> exit, bool book) override {
        DialogManager* d = DialogManager::Instance();
        if (!d) return false;
        d->ShowLevelFailedDialog(std::move(retry), std::move(exit), book);
        return true;
    }
    void RetryLevel() override { LevelEndFlow::RetryLevel(); }
    void GameCompleted() override { LevelEndFlow::GameCompleted(); }
    void LevelExitConfirmed(bool isGameWon) override { LevelEndFlow::LevelExitConfirmed(isGameWon); }
};

// The level's canvas: the running animations of the scene's queue, and the pause menu's
// quit-level confirmation from the level scene's dialog manager.
class SceneCanvas : public ILevelCanvas {
public:
    int TasksCountInAction() override {
        DialogManager* d = DialogManager::Instance();
        AnimationQueueManager* queue = d ? d->CurrentAnimationQueueManager.get() : nullptr;
        // No manager or no queue counts as 0 running animations, so a caller waiting for them to
        // finish is not held up.
        return queue ? queue->GetTasksCountInAction() : 0;
    }
    bool ShowQuitLevelDialog(std::function<void()> confirm, std::function<void()> cancel) override {
        DialogManager* d = DialogManager::Instance();
        // The confirmation belongs to a level, so on the map it is refused with false, as it is
        // without a manager.
        if (!d || d->IsMapScene) return false;
        d->ShowQuitLevelDialog(std::move(confirm), std::move(cancel), false);
        return true;
    }
};

}  // namespace

void LevelDialogsLink::Install() {
    // Function-local statics are built on the first call and live until the program ends, so the
    // pointers given to LevelLinks stay valid across scenes. A repeated call registers the same
    // two objects again.
    static SceneCanvas canvas;
    static SceneDialogs dialogs;
    LevelLinks::SetCanvas(&canvas);
    LevelLinks::SetDialogs(&dialogs);
}

}  // namespace tamrik
