// The panel between the map (or a finished level) and the start of a level: the level's
// number, the stars won on it, its type's picture with the goal in words, the crown stage, the
// two start boosters the player may take in (chosen, bought on the way, or locked with the
// level that opens them), the advert booster from level 30, and Play and Close. Play checks the lives and, on a replay of a won level while the tournament or the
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
    // The mainland edition's three advert boosters, earned by a watched advert.
    std::array<bool, 3> watchAdsBoosters{};
};

class PrelevelDialogScript : public DialogScript {
public:
    // The first level that offers the advert booster.
    static constexpr int kAdvertBoosterLevel = 30;
    static constexpr float kAdvertImageSeconds = 1.6f;
    // The distance between the centres of two booster slots in their row.
    static constexpr float kBoosterPitch = 170.0f;
    static constexpr const char* kWarningColour = "<color=#4F2F2BFF>";

    engine::Ref<engine::ui::Text> LevelNoText;
    // The stars the player has won on the level (empty ones for the rest).
    std::array<engine::Ref<engine::ui::Image>, 3> StarImages;
    engine::Ref<engine::ui::Image> LevelType;
    // What the level asks for, by its type.
    engine::Ref<engine::ui::Text> GoalText;
    engine::Ref<engine::ui::Text> CrownText;
    std::array<engine::Ref<engine::ui::Image>, 3> CrownSprites;
    engine::Ref<engine::ui::Button> TntButton, RotorButton;
    // Shown on a locked start booster: its picture dimmed, a padlock and the level it opens at.
    engine::Ref<engine::GameObject> TntLocked, RotorLocked;
    engine::Ref<engine::ui::Text> TntCountText, RotorCountText;
    engine::Ref<engine::GameObject> TntSelected, RotorSelected;
    engine::Ref<engine::GameObject> WatchAdsElement;
    engine::Ref<engine::ui::Button> WatchAdsButton;
    engine::Ref<engine::ui::Image> WatchAdsBoosterImage;
    engine::Ref<engine::GameObject> WatchAdsSelected;
    engine::Ref<engine::GameObject> PlayButtonAdsIcon;
    // The mainland edition's booster area: three advert boosters (the chakra's speed-up, slow
    // markers on the paths, a free revive), each earned by an advert, and the booster
    // information button.
    engine::Ref<engine::GameObject> WatchAdsBoosterGroup;
    std::array<engine::Ref<engine::ui::Button>, 3> WatchAdsBoosterButtons;
    std::array<engine::Ref<engine::GameObject>, 3> WatchAdsBoosterMarks;
    std::array<engine::Ref<engine::ui::Text>, 3> WatchAdsBoosterTexts;
    engine::Ref<engine::ui::Button> BoosterInfoButton;
    engine::Ref<engine::GameObject> WarningPanel;
    engine::Ref<engine::ui::Text> WarningMessage;
    engine::Ref<engine::ui::Button> PlayButton, CloseButton;
    // The booster tutorial: a dark mask over the panel with the start boosters lit above it,
    // and its message with an OK that closes it.
    engine::Ref<engine::ui::Image> TutorMask;
    engine::Ref<engine::GameObject> TutorialBoosterPanel;
    engine::Ref<engine::GameObject> TutorialBoosterMessagePanel;
    static constexpr float kBoosterTutorialDelay = 0.6f;
    static constexpr float kBoosterTutorialFade = 0.2f;

    static PrelevelDialogScript* Create();

    // Fills the panel for the request; `onMap` when the map's dialog manager opened it.
    void ArrangePopup(DialogManager* manager, PrelevelRequest request, bool onMap);
    // Clears everything the last showing left on the map's one panel before it shows again:
    // its actions and closed state, the chosen and advert boosters, their marks, the replay
    // warning, the booster tutorial and the presses they switched off, and the pop's scale
    // and place.
    void Reset();
    void ExecuteBeforeDestory() override;

    void PlayButtonClicked();
    void TntBoosterButtonTapped() { HandleBoosterButton(InventoryItemType::StartBomb); }
    void RotorBoosterButtonTapped() { HandleBoosterButton(InventoryItemType::StartRocket); }
    void WatchAdsButtonTapped();
    // A mainland advert booster, 1 to 3: an advert is shown and, watched, earns the booster.
    void WatchAdsButtonTapped(int index);
    void BoosterInfoButtonTapped();
    // Records the advert booster `index` (1 to 3) as earned; any other index changes nothing.
    static void WatchAdsAddBooster(int index);
    void TournamentWarningCloseButtonClicked();
    // Pays for a start booster bought on the way in and shows the panel again with it chosen.
    void BuyBoosterPackage(const Package& package);

    // The replay warning's text key: by whether the tournament runs, whether the daily
    // challenge warns of old levels, and the level's stars. Empty: no warning.
    static std::string ReplayWarningKey(bool tournamentRunning, bool oldLevelWarning, int stars);
    // A start booster's button is locked while the highest won level is below its unlock
    // level minus one.
    static bool IsBoosterLocked(int unlockLevel, int highestWon);

    // Whether the booster tutorial shows with the panel: the level that unlocks the rocket,
    // reached as the map's next level, on the map, once per player, not in the mainland edition.
    static bool ShowsBoosterTutorial(int level, int highestWon, bool onMap, bool alreadyShown, bool mainland);
    // Shows or hides the booster tutorial over the panel.
    void ArrangeForBoosterTutorial(bool shown);
    bool boosterTutorialShown() const { return m_boosterTutorialShown; }

    bool warningShown() const { return m_warningShown; }
    const PrelevelRequest& request() const { return m_request; }

private:
    void HandleBoosterButton(InventoryItemType type);
    void RefreshBoosterSelection();
    void ArrangeBoosterBar();
    void ShowLevelTitle();
    void CentreBoosterSlots(bool advert);
    void ShowStars();
    void ShowCrownStage();
    void ShowWarning(bool shown);
    void ConfirmPlay();
    void ShowNoLives();
    // Shows the panel again with the same request (after a side trip).
    void ReopenPrelevelDialog();
    // The request with what the player has chosen and earned since it was shown, for a side
    // trip that comes back to this dialog.
    PrelevelRequest CurrentRequest() const;
    bool Chosen(InventoryItemType type) const;
    // Runs as a scene task, so it keeps going while the map's panel is parked.
    static engine::Routine AdvertImageCycle(engine::Ref<engine::ui::Image> image);
    engine::Routine WaitAndShowBoosterTutorial();

    PrelevelRequest m_request;
    engine::Ref<DialogManager> m_manager;
    bool m_onMap = false;
    bool m_warningShown = false;
    bool m_boosterTutorialShown = false;
    bool m_cycleStarted = false;
    int m_stars = 0;
    engine::RoutineHandle m_tutorialWait;
    // The panel's place and scale as built, which a reveal or a hide cut short may have left
    // changed.
    engine::Vector3 m_topSectionHome;
    engine::Vector3 m_topSectionScale{1, 1, 1};
};

}  // namespace tamrik
