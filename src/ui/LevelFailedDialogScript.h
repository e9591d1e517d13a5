// The panel shown when a level is lost: the level's title, the score, and Retry and Menu.
// Counted as a failure, its arrangement records the loss: one more failed try of the level
// for the difficulty balancing, the end of the run of passes, the level-failed event, the
// crown rush's loss, the bridge's "FailLevel" and the "LevelFail" record, all once per level
// end (a second showing of the panel books nothing again).
// It is also the base of the level-won panel, which shares its title and score.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "ui/DialogPanel.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Text;
}

namespace tamrik {

class SocialConnectPanel;

class LevelFailedDialogScript : public DialogScript {
public:
    engine::Ref<SocialConnectPanel> FacebookConnect;  // connect button, or the player's picture and name
    engine::Ref<engine::ui::Text> LevelFailedText;  // the heading
    engine::Ref<engine::ui::Text> LevelNoText;      // the level's title
    engine::Ref<engine::ui::Text> ScoreText;
    engine::Ref<engine::GameObject> RetryButton, MenuButton;

    // The panel with its texts, its Retry (OK) and Menu (cancel) buttons and the social
    // network's connect (or the connected player) at its foot.
    static LevelFailedDialogScript* Create();

    void ArrangePopup(int level, const std::string& title, std::function<void()> okAction,
                      std::function<void()> cancelAction, bool countAsFailure);
    // The title ("LevelTitle" with the level, or "Stage" and the stage of a league level) and
    // the score. The title argument is not shown.
    virtual void UpdateText(const std::string& title, int level);
    // The menu leaves the scene, so the panel stays up meanwhile.
    void CancelClicked() override;
    // Closes, connects the social network, and shows the panel again with the same actions
    // (counting nothing a second time).
    virtual void FacebookConnectButtonTapped();

    int level() const { return m_level; }

    // The result record sent with "LevelFail" and "LevelPass", its keys in the order the
    // server reads them: `result` is -1 for a counted loss, 0 for a loss not counted, the
    // stars for a win.
    static std::string LevelResultPayload(int level, int crownStage, int result);
    // The crown stage the record reports: the crown rush's, never below 0.
    static int CrownStageForPayload();

protected:
    // The part of the arrangement both panels share.
    void ArrangeBase(int level, const std::string& title, std::function<void()> okAction,
                     std::function<void()> cancelAction);
    // The title and heading at the top of a panel of `height`, the score at `scoreY`.
    static void BuildBase(engine::GameObject* dialog, LevelFailedDialogScript* script, const std::string& heading,
                          float height, float scoreY);

    // The panel's column, top to bottom, as it shows now.
    virtual std::vector<DialogPanel::StackRow> Rows();
    // Stacks the column over the panel: what is hidden leaves no band.
    void LayOut();

    // The connect side trip from a panel: `reshow` opens it again however the connect ends.
    void ConnectAndReshow(const std::string& source, std::function<void()> reshow);

    int m_level = 0;
    std::function<void()> m_keptOk, m_keptCancel;
};

}  // namespace tamrik
