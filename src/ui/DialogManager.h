// The level scene's dialogs. The level's end (won, failed) and the rewind offer show panels
// over the level that the player answers with their buttons. The other dialogs have no panel
// yet: each is recorded by name, stays open as long as a player would look at it, and then
// ends the way a player closing it would. In headless runs the rewind offer is answered by
// `outOfMovesChoice` (declining by default) after a moment; in the window the player answers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "level_features/BoosterPackages.h"
#include "ui/DialogScript.h"
#include "engine/StaticState.h"

namespace tamrik {

class LevelCompletedDialog;
class LevelFailedDialogScript;
class OutOfMovesDialogScript;

class DialogManager : public engine::Component {
public:
    // How the out-of-moves offer is answered.
    enum class OfferChoice { Decline, Accept };

    // How long the goal banner and the time-is-up popups stay up (seconds of game time).
    static constexpr float kBannerSeconds = 1.5f;
    static constexpr float kTimeIsUpSeconds = 1.0f;
    static constexpr float kOfferSeconds = 1.0f;

    static inline bool BackButtonDisabled = false;
    // Answers the next out-of-moves offers; the default declines. Set, it answers in the
    // window too.
    static inline std::function<OfferChoice()> outOfMovesChoice;

    // Raised by each counted dialog while it is open; 0 in a new scene.
    int ActiveDialogCounter = 0;
    // What was shown, oldest first: "GoalBanner", "TimeIsUp", "OutOfMoves", "LevelComplete"...
    std::vector<std::string> asked;
    // The last level end shown: "", "LevelComplete" or "LevelFailed".
    std::string levelEnd;
    // The text of the last alert.
    std::string lastAlert;

    // The scene's manager, found on first use.
    static DialogManager* Instance();

    // Waits three frames, shows the level's goal banner and runs the end action once it has
    // gone; its closing lowers the counter without having raised it.
    engine::Routine ShowGoalBanner(int level, std::function<void()> endAction);
    void ShowPausedDialog();
    // Pauses the level, then after a moment opens the level-complete popup (a win) or the
    // rewind offer (a loss).
    void ShowTimeIsUpDialog();
    void ShowDragonflyLevelCleared();
    void ShowLevelTutorialPage(const std::string& textKey);
    // Cancels the open dialog, then blocks input until it is cancelled itself.
    void ShowBlockDialog();
    void ShowPrelevelDialog(int level, std::function<void()> play, std::function<void()> cancel,
                            const std::vector<int>& boosters, bool flag1, bool flag2, bool flag3, bool flag4,
                            bool flag5);
    // A short message over the level ("Alert"); it goes after a moment, as a tap would close it.
    void ShowAlert(const std::string& text, engine::Vector3 position);
    // The offer of a booster pack ("BuyBooster"): OK buys it, cancel runs onCancel. Without a
    // panel it closes after a moment as a player declining it would.
    void ShowBuyBoosterDialog(std::function<void(const Package&)> onBuy, std::function<void()> onCancel,
                              const Package& package);
    // The coin store ("BuyCoins"), opened for `requiredAmount` coins: onPurchase when coins
    // were bought, onCancel when it is closed. Without a panel it closes after a moment.
    void ShowBuyCoinsDialog(std::function<void()> onPurchase, std::function<void()> onCancel,
                            const std::string& trigger, int requiredAmount);
    // The out-of-moves offer (play on with a rewind, or give up).
    void ShowOutOfMovesDialog();
    // The level-won panel of the level in play; its OK (Continue) and cancel run the actions.
    // The first showing settles the win.
    LevelCompletedDialog* ShowLevelCompletedDialog(std::function<void()> okAction, std::function<void()> cancelAction,
                                                   bool firstShowing);
    // The level-failed panel of the level in play: OK retries, cancel leaves. Counted as a
    // failure, it records the loss.
    LevelFailedDialogScript* ShowLevelFailedDialog(std::function<void()> retryAction, std::function<void()> exitAction,
                                                   bool countAsFailure);
    // The level's end as the level scene reports it: the panels above with the level scene's
    // own actions (back to the map, or the level again).
    void ShowLevelCompleteDialog(int stars, int score);
    void ShowLevelFailedDialog(int score);

    // The dialog on top, or none.
    DialogScript* CurrentDialog();
    int CountOf(const std::string& name) const;

    void Update() override;
    void Awake() override;

    static void ResetStatics();

private:
    DialogScript* Open(const std::string& name, bool counted);
    // Takes a dialog into the open list. A revealed dialog becomes the current one at the
    // manager's next update, as a queued reveal would: whatever closes the current dialog in
    // the meantime closes the one that was up before it.
    void Track(DialogScript* dialog, const std::string& name, bool counted, bool revealed = false);
    void EndTimeIsUp(const std::string& name);
    std::vector<engine::Ref<DialogScript>> m_open;
    std::vector<engine::Ref<DialogScript>> m_revealing;
    int m_pausedFrame = -1;
    int m_pauseClosedFrame = -1;
    static inline engine::Ref<DialogManager> s_instance;
};

TAMRIK_RESET_STATICS(DialogManager);

}  // namespace tamrik
