// The panel shown when a level is won: the level's title, the stars the score earned, the
// score and Continue. On its first showing it settles the win: the life the level used comes
// back, the best score and stars are saved (they never go down), and the level-won event (and
// the new-star event when the level has more stars than before) is raised. Then the stars
// won light up one by one.
#pragma once

#include <array>
#include <utility>
#include <vector>
#include <functional>
#include <string>

#include "data/InventoryItemType.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/LevelFailedDialogScript.h"

namespace engine::ui {
class Image;
}

namespace tamrik {

class LevelCompletedDialog : public LevelFailedDialogScript {
public:
    static constexpr float kStarsDelay = 0.5f;
    static constexpr float kStarSeconds = 0.3f;

    std::array<engine::Ref<engine::ui::Image>, 3> Stars;
    engine::Ref<engine::GameObject> StarsPanel;
    engine::Ref<engine::GameObject> ContinueButton;
    engine::Ref<engine::ui::Text> ShareButtonText;
    // What this win paid: each reward's picture and count (hidden when it paid nothing).
    engine::Ref<engine::GameObject> RewardsPanel;

    static LevelCompletedDialog* Create();

    // Fills the panel; the first showing also settles the win.
    void ArrangePopup(int level, const std::string& title, std::function<void()> okAction,
                      std::function<void()> cancelAction, bool firstShowing);
    void UpdateText(const std::string& title, int level) override;
    // Both leave the scene, so the panel stays up meanwhile.
    void OkClicked() override;
    void CancelClicked() override;
    void FacebookConnectButtonTapped() override;

    // What a first win of the level adds to the inventory (none for most levels).
    static std::vector<std::pair<InventoryItemType, int>> FirstPassRewards(int level);
    // The crown rush's win, then the level's first-pass rewards while it is the highest won.
    static void GrantFirstPassRewards(int level);

    int previousStars() const { return m_previousStars; }
    int wonStars() const { return m_wonStars; }
    // How many stars are lit now.
    int shownStars() const { return m_shownStars; }
    // What the panel shows as paid by this win.
    const std::vector<std::pair<InventoryItemType, int>>& paid() const { return m_paid; }

protected:
    std::vector<DialogPanel::StackRow> Rows() override;

private:
    void Settle(int level);
    // A first win of levels 12, 22 and above subscribes the player to the events' news.
    static void SubscribePushTopics(int level);
    void ShowStars(int count);
    void ShowRewards();
    engine::Routine StarAnimation();

    std::vector<std::pair<InventoryItemType, int>> m_paid;

    int m_previousStars = 0;
    int m_wonStars = 0;
    int m_shownStars = 0;
    bool m_firstShowing = true;
};

}  // namespace tamrik
