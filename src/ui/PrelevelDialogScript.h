// The panel between the map (or a finished level) and the start of a level: the level's
// number and type, the crown stage, the two start boosters the player may take in (chosen,
// bought on the way or locked until their level), the advert booster from level 30, and Play
// and Close. Play checks the lives and, on a replay of a won level while the tournament or the
// daily challenge runs, warns once; then it hands over to the opener's play action.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "backend/SalesData.h"
#include "data/InventoryItemType.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/DialogScript.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;

// What the pre-level panel is opened with; the side trips (buying, the lives) reopen it with
// the same request.
struct PrelevelRequest {
    int level = 1;
    std::function<void()> play;
    std::function<void()> cancel;
    std::vector<InventoryItemType> boosters;  // the start boosters chosen so far
    bool closeOnPlay = false;                 // the level scene's panel closes on Play
    bool watchAdsBooster = false;
};

class PrelevelDialogScript : public DialogScript {
public:
    // The first level that offers the advert booster.
    static constexpr int kAdvertBoosterLevel = 30;
    static constexpr float kAdvertImageSeconds = 1.6f;
    static constexpr const char* kWarningColour = "<color=#4F2F2BFF>";

    engine::Ref<engine::ui::Text> LevelNoText;
    engine::Ref<engine::ui::Image> LevelType;
    engine::Ref<engine::ui::Text> CrownText;
    std::array<engine::Ref<engine::ui::Image>, 3> CrownSprites;
    engine::Ref<engine::ui::Button> TntButton, RotorButton;
    engine::Ref<engine::ui::Text> TntCountText, RotorCountText;
    engine::Ref<engine::GameObject> TntSelected, RotorSelected;
    engine::Ref<engine::GameObject> WatchAdsElement;
    engine::Ref<engine::ui::Button> WatchAdsButton;
    engine::Ref<engine::ui::Image> WatchAdsBoosterImage;
    engine::Ref<engine::GameObject> WatchAdsSelected;
    engine::Ref<engine::GameObject> PlayButtonAdsIcon;
    engine::Ref<engine::GameObject> WarningPanel;
    engine::Ref<engine::ui::Text> WarningMessage;
    engine::Ref<engine::ui::Button> PlayButton, CloseButton;

    static PrelevelDialogScript* Create();

    // Fills the panel for the request; `onMap` when the map's dialog manager opened it.
    void ArrangePopup(DialogManager* manager, PrelevelRequest request, bool onMap);

    void PlayButtonClicked();
    void TntBoosterButtonTapped() { HandleBoosterButton(InventoryItemType::StartBomb); }
    void RotorBoosterButtonTapped() { HandleBoosterButton(InventoryItemType::StartRocket); }
    void WatchAdsButtonTapped();
    void TournamentWarningCloseButtonClicked();
    // Pays for a start booster bought on the way in and shows the panel again with it chosen.
    void BuyBoosterPackage(const Package& package);

    // The replay warning's text key: by whether the tournament runs, whether the daily
    // challenge warns of old levels, and the level's stars. Empty: no warning.
    static std::string ReplayWarningKey(bool tournamentRunning, bool oldLevelWarning, int stars);
    // A start booster's button is locked while the highest won level is below its unlock
    // level minus one.
    static bool IsBoosterLocked(int unlockLevel, int highestWon);

    bool warningShown() const { return m_warningShown; }
    const PrelevelRequest& request() const { return m_request; }

private:
    void HandleBoosterButton(InventoryItemType type);
    void RefreshBoosterSelection();
    void ArrangeBoosterBar();
    void ShowLevelTitle();
    void ShowCrownStage();
    void ShowWarning(bool shown);
    void ConfirmPlay();
    void ShowNoLives();
    // Shows the panel again with the same request (after a side trip).
    void ReopenPrelevelDialog();
    bool Chosen(InventoryItemType type) const;
    engine::Routine AdvertImageCycle();

    PrelevelRequest m_request;
    engine::Ref<DialogManager> m_manager;
    bool m_onMap = false;
    bool m_warningShown = false;
    bool m_cycleStarted = false;
    int m_stars = 0;
};

}  // namespace tamrik
