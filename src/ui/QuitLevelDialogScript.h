// The confirmation to leave the level (or the game): Quit and Play on. Leaving a level that
// would cost something asks once more: the first Quit shows a "don't give up" warning naming
// the crown stage, the daily challenge or the last life at stake, holds the Quit button for a
// second, and the next Quit leaves.
#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Button;
}

namespace tamrik {

// Where a "don't give up" warning is shown.
enum class WarningSource : int { QuitLevel = 0, OutOfMoves = 1 };

class WarningPopup {
public:
    // The text key of what a give-up would lose of the crown stage and the daily challenge;
    // empty: neither is at stake.
    static std::string StakeKey(bool crownAtStake, bool challengeAtStake);
    // The warning's text key: the running events' stake, else the last life's warning when no
    // life is left; empty: nothing at stake.
    static std::string WarningKey(const std::string& stakeKey, int livesLeft);
    // The key for the level in play; the running events say what is at stake.
    static std::string CurrentWarningKey(WarningSource source);
};

class QuitLevelDialogScript : public ConfirmDialogScript {
public:
    static constexpr float kMessageFadeSeconds = 0.3f;
    static constexpr float kQuitHoldSeconds = 1.0f;

    engine::Ref<engine::ui::Button> QuitButton;
    engine::Ref<engine::ui::Text> WarningText;

    static QuitLevelDialogScript* Create();

    void ArrangePopup(std::function<void()> onOk, std::function<void()> onCancel, bool quitGame);
    void OnQuitClicked();

    bool warningShown() const { return m_warningShown; }
    const std::string& warningKey() const { return m_warningKey; }

    void Update() override;

private:
    bool m_quitGame = false;
    bool m_warningShown = false;
    std::string m_warningKey;
    float m_fadeLeft = 0.0f;
    float m_reenableLeft = 0.0f;
};

}  // namespace tamrik
