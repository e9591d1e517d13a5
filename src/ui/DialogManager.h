// The level scene's dialogs. This build has no dialog art yet: each dialog is recorded by
// name (with its text), stays open as long as a player would look at it, and then ends the
// way a player closing it would. Dialogs that ask the player something (the out-of-moves
// offer) take the answer from `outOfMovesChoice`, which declines by default.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/DialogScript.h"

namespace tamrik {

class DialogManager : public engine::Component {
public:
    // How the out-of-moves offer is answered.
    enum class OfferChoice { Decline, Accept };

    // How long the goal banner and the time-is-up popups stay up (seconds of game time).
    static constexpr float kBannerSeconds = 1.5f;
    static constexpr float kTimeIsUpSeconds = 1.0f;
    static constexpr float kOfferSeconds = 1.0f;

    static inline bool BackButtonDisabled = false;
    // Answers the next out-of-moves offers; the default declines.
    static inline std::function<OfferChoice()> outOfMovesChoice;

    // Raised by each counted dialog while it is open; 0 in a new scene.
    int ActiveDialogCounter = 0;
    // What was shown, oldest first: "GoalBanner", "TimeIsUp", "OutOfMoves", "LevelComplete"...
    std::vector<std::string> asked;
    // The last level end shown: "", "LevelComplete" or "LevelFailed".
    std::string levelEnd;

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
    // The out-of-moves offer (continue or give up).
    void ShowOutOfMovesDialog();
    void ShowLevelCompleteDialog(int stars, int score);
    void ShowLevelFailedDialog(int score);

    // The dialog on top, or none.
    DialogScript* CurrentDialog();
    int CountOf(const std::string& name) const;

    void Update() override;
    void Awake() override;

    // The dialog's own bookkeeping.
    void DialogClosed(DialogScript* dialog);
    static void ResetStatics();

private:
    std::shared_ptr<DialogScript> Open(const std::string& name, bool counted);
    void EndTimeIsUp(const std::string& name);
    std::vector<std::shared_ptr<DialogScript>> m_open;
    int m_pausedFrame = -1;
    int m_pauseClosedFrame = -1;
    static inline engine::Ref<DialogManager> s_instance;
};

}  // namespace tamrik
