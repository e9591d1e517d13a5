#include "content/LeaderboardButton.h"

#include "content/MetaButtons.h"
#include "content/map/MapCanvasArt.h"
#include "core/WLocalization.h"
#include "engine/ui/Button.h"
#include "ui/DialogManager.h"

namespace tamrik {

using namespace engine;

void LeaderboardButton::AddTo(Transform* canvasRoot) {
    // A round button in the left column, under the meta buttons.
    Transform* left = MetaButtons::SidePanel(canvasRoot, MetaButtons::Side::Left);
    MetaButtons::AddSideButton(left, "LeaderboardButton", WLocalization::Get("Leaderboard"), MapCanvasArt::kIconLeaderboard,
                               MapCanvasArt::kSideButtonGold, [] {
                                   if (DialogManager* dialogs = DialogManager::Instance()) dialogs->ShowLeaderboardDialog();
                               });
}

}  // namespace tamrik
