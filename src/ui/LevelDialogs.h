// The dialogs of playing a level: the pre-level panel and the start boosters bought from it,
// the booster offer and information, the no-lives panel, the pause and quit-level dialogs, the
// block dialog, the level tutorial page, the out-of-moves offer and the level's end panels.
// The scene's dialog manager owns one and opens these dialogs through it; the panels on show
// (one pause, one quit-level, one end panel, one pre-level panel, one no-lives panel at a
// time, and the map's parked pre-level panel) are this object's.
#pragma once

#include <functional>
#include <string>

#include "backend/SalesData.h"
#include "engine/Ref.h"
#include "ui/PrelevelDialogScript.h"

namespace engine {
class GameObject;
}

namespace tamrik {

class DialogManager;
class DialogScript;
class LevelCompletedDialog;
class LevelFailedDialogScript;
class OutOfMovesDialogScript;

class LevelDialogs {
public:
    explicit LevelDialogs(DialogManager& dialogs) : m_dialogs(dialogs) {}

    void ShowPausedDialog();
    void ShowLevelTutorialPage(const std::string& textKey);
    void ShowBlockDialog();
    void ShowQuitLevelDialog(std::function<void()> ok, std::function<void()> cancel, bool quitGame);
    void ShowPrelevelDialog(const PrelevelRequest& request);
    void BuyPrelevelBooster(const PrelevelRequest& request, const Package& package);
    void ShowBuyBoosterDialog(std::function<void(const Package&)> onBuy, std::function<void()> onCancel,
                              const Package& package);
    void ShowBoosterInfoDialog(std::function<void()> action);
    void ShowNoMoreLives(std::function<void()> livesEarned, const std::string& title, std::function<void()> cancel,
                         std::function<void()> noConnection, bool automatic);
    OutOfMovesDialogScript* ShowOutOfMovesDialog(std::function<void()> ok, std::function<void()> cancel);
    LevelCompletedDialog* ShowLevelCompletedDialog(std::function<void()> okAction, std::function<void()> cancelAction,
                                                   bool firstShowing);
    LevelFailedDialogScript* ShowLevelFailedDialog(std::function<void()> retryAction, std::function<void()> exitAction,
                                                   bool countAsFailure);
    void ShowLevelCompleteDialog(int stars, int score);
    void ShowLevelFailedDialog(int score);

    // The map's pre-level panel, which is parked for its next showing instead of destroyed.
    bool IsParkedPanel(const DialogScript* script) const {
        return script && script == m_mapPrelevel.get();
    }

private:
    DialogManager& m_dialogs;
    engine::Ref<engine::GameObject> m_quitLevel;
    engine::Ref<engine::GameObject> m_paused;
    // The map's one pre-level panel, parked (inactive) between its showings and reset for the
    // next; it goes with the map scene.
    engine::Ref<PrelevelDialogScript> m_mapPrelevel;
    // The level's end panel (won or failed) until it closes, and the pre-level panel until it
    // closes: one of each at a time.
    engine::Ref<engine::GameObject> m_levelEndPanel;
    engine::Ref<PrelevelDialogScript> m_prelevel;
    engine::Ref<engine::GameObject> m_noLives;
};

}  // namespace tamrik
