// The level scene's heads-up display: the score with its counter, bar, stars and floating
// labels, the level clock, the booster buttons and the end-of-level hand-offs. The score part
// lives in WHUD.cpp; the display's other parts add their operations in files of their own.
// The display works without its widgets too (a test's bare display): every widget is looked
// at only while it is set.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Random.h"
#include "data/InventoryItemType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "level/WBallType.h"
#include "backend/SalesData.h"
#include "engine/StaticState.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace tamrik {

class BoosterIndicator;
class WinCharsAnimation;

// The display's full-screen tutorial overlays, one template each.
enum class HudOverlay : int {
    Aim, Switch, DragonFly, Frozen, BoosterUnlocked, Pearl, Skull, ShootVaduvor, ColorBomb, FireBomb, MineBall,
    ShooterTranslate, GemBall, LavaBall, ShootVaduvorMessage, Count
};

class WHUD : public engine::Component {
public:
    // One score label the display popped (kept, newest last, for the level's record).
    struct ScoreLabel {
        int points = 0;
        engine::Vector3 position;
        std::string text;
        uint32_t color = 0;
        int comboIndex = 0;
    };

    // Style of a score label: 0 to 5 a match's combo counter, or one of these.
    static constexpr int kStyleNone = -1;
    static constexpr int kStyleGapBonus = -2;
    static constexpr int kStyleStrike = -3;
    static constexpr int kStyleCharm = -4;

    // Seconds a floating label waits before it shows, and how long it lives.
    static constexpr float kLabelDelay = 0.3f;
    static constexpr float kLabelLifetime = 3.0f;
    // Length of the score bar in canvas units; the star markers sit along it.
    static constexpr float kScoreBarLength = 780.0f;

    static WHUD* instance();

    static inline bool isBoosterUnlockedTutorialActive = false;
    static inline bool showBoostersRoot = false;
    static inline bool showBooster1 = false;
    static inline bool showBooster2 = false;
    static inline bool showBooster3 = false;
    static inline bool booster1FirstUse = false;
    static inline bool booster2FirstUse = false;
    static inline bool booster3FirstUse = false;

    float tempTimeInLevel = 0.0f;
    float maxAmount = 0.0f;
    int FreeEgoCount = 0;

    // ---- Score ---------------------------------------------------------------------------
    // The widgets, set by the level scene.
    engine::Ref<engine::ui::Text> CurrentScoreText;
    engine::Ref<engine::ui::Image> ScoreFillBar;
    // Star markers on the bar (each with a VyxScoreBarStar) and the full stars they light.
    engine::Ref<engine::GameObject> ScoreStarEmpty1;
    engine::Ref<engine::GameObject> ScoreStarEmpty2;
    engine::Ref<engine::GameObject> ScoreStarEmpty3;
    engine::Ref<engine::GameObject> ScoreStarFull1;
    engine::Ref<engine::GameObject> ScoreStarFull2;
    engine::Ref<engine::GameObject> ScoreStarFull3;
    // The floating label: a text with an outline in its children and an animator on its root.
    const engine::Template* ScoreLbl = nullptr;

    // The level score before the last increase, the points of that increase, and how far the
    // counter has climbed toward it (0 to 0.5 s).
    int tempStartScoreOnAdding = 0;
    int tempDifferenceOfScoreOnAdding = 0;
    float tempTimeCounterForIncreasingScore = 0.0f;
    // What the score counter shows while it climbs.
    int displayedScore = 0;
    // What the bar shows; shared by every bar routine of the level.
    static inline int barScore = 0;
    // The score at which the bar is full: the third star's.
    float scoreBarMax = 0.0f;

    // Adds the points to the level score: pops the label, climbs the counter and the bar, and
    // lights every star whose threshold the increase reaches.
    void IncreseScore(int points, engine::Vector3 position, const std::string& label, uint32_t color,
                      const std::string& secondText, int comboIndex);
    // A match of `count` balls, scored by the combo counter.
    void IncreseScoreTask(int count, engine::Vector3 position);
    // Balls destroyed by a special ball: 50 each.
    void IncreseScoreSpecial(int count, engine::Vector3 position);
    // Balls destroyed by a booster: 100 each plus 1000.
    void IncreseScoreBooster(int count, engine::Vector3 position);
    // The floating label of an increase.
    void CreateScoreLabel(int points, engine::Vector3 position, const std::string& label, uint32_t color,
                          const std::string& secondText, int comboIndex);
    // The score's start: counter "0", bar empty, the level's stars read and their markers placed.
    void SetUpScore();
    // The bar's fill from barScore.
    void UpdateScoreBar();
    // The text of a label: the label, then "\n+" and the points unless they are 0.
    static std::string ScoreLabelText(int points, const std::string& label);
    // The level's three star thresholds; empty when the level has no entry.
    static const std::vector<int>& StarThresholds();

    std::vector<ScoreLabel> labels;

    // ---- Boosters (WHUDBoosters.cpp) -----------------------------------------------------
    static constexpr int BoosterCount = 3;
    // The three booster buttons (boosters 1 to 3) and their counters, set by the level scene.
    std::vector<engine::Ref<engine::ui::Button>> BoosterBtns;
    // The header's button that opens the pause dialog.
    engine::Ref<engine::ui::Button> SettingsButton;
    std::vector<engine::Ref<BoosterIndicator>> BoosterIndicators;
    engine::Ref<engine::GameObject> Booster1Locked;
    engine::Ref<engine::GameObject> Booster2Locked;
    engine::Ref<engine::GameObject> Booster3Locked;
    engine::Ref<engine::GameObject> BoostersRoot;
    engine::Ref<engine::GameObject> BoosterCancelBtn;
    // The counter's background with a count, and the empty one that shows "+".
    std::string BoosterIndicatorBg;
    std::string BoosterIndicatorAddBg;
    // The shock wave shown at the shooter's ball while booster 2 is armed.
    const engine::Template* shockWaveBallTemplate = nullptr;
    std::map<int, InventoryItemType> boosterItemTypes;
    // Free charges of this level, one per booster.
    std::vector<int32_t> freeBoosterCharges = std::vector<int32_t>(BoosterCount, 0);
    WBallType ballTypeBeforeBooster{};
    float reminderTimer = 0.0f;
    float reminderInterval = 5.0f;
    // Draws the reminder's intervals and buttons, and the free booster.
    std::unique_ptr<RandomSource> boosterRandom = std::make_unique<Random>();

    // Booster 1, 2 or 3 is free and unlimited on its unlock level.
    static bool IsBoosterUnlockLevel(int booster, int level);
    // "+" for none, else the count.
    static std::string BoosterCountText(int count);
    InventoryItemType BoosterItemType(int booster) const;
    // The buttons' start: free charges, counters, the unlock level's infinity and the locks.
    void SetUpBoosters();
    void ShowFreeBoosterBadge(int booster, bool on);
    void ShowUnlockLevelInfinity();
    void SetUpBoosterLocks();
    int GeFreeBoostersNumber(int booster);
    void BoosterButtonClicked(int booster);
    void OpenBuyBoosterDialog(int booster);
    void ActivateBooster(int booster);
    void ActivateBoosterCancelButton(bool show);
    void CancelBoosterButtonClicked();
    void SetBoosterButtonsInteractable(bool on);
    void SetSettingsButtonInteractable(bool on);
    // Books one use of in-level booster 1, 2 or 3: a free charge first, else an item.
    void BoosterCountersFix(int booster);
    void SetCounterBoosterIndicator(int booster);
    void SetCounterFreeBoosterIndicator(int booster);
    void ShowEmptyBoosterIndicator(int booster);
    void UpdateBoosterText(int booster);
    void UpdateBoosterCounts(int booster);
    void UpdateBoosterButton();
    void RefreshBoostersAfterPurchase(InventoryItemType bought);
    // The buy-booster dialog's buy: the pack is paid in coins.
    void BoosterDialogBuyButton(const Package& package);
    // Once a frame: now and then a button that can be pressed draws the eye.
    void PlayBoosterReminder();
    void PlayBoosterButtonsParticles(BoosterIndicator* indicator);

    // ---- Watch-ads boosters and the free booster (WHUDWatchAds.cpp) ----------------------
    static constexpr float kRewardFlightSeconds = 0.8f;
    static constexpr float kRewardFlightWait = 0.1f;
    // Where the items' icons are found: this folder, then the item type's name.
    static constexpr const char* kItemSpriteFolder = "Level/Items/";
    engine::Ref<engine::GameObject> WatchAdsGroup;
    engine::Ref<engine::GameObject> WatchAdsBooster1;
    engine::Ref<engine::GameObject> WatchAdsBooster2;
    engine::Ref<engine::GameObject> WatchAdsBooster3;
    // What the copy of the slow-marker icon that flies to the second path is made from.
    const engine::Template* WatchAdsBooster2Template = nullptr;
    engine::Ref<engine::GameObject> WatchAdsBooster3Target;
    engine::Ref<engine::GameObject> WatchAdsBooster3Active;
    engine::Ref<engine::ui::Image> WatchAdsReward;
    engine::Ref<engine::GameObject> HUDInGame;
    int32_t freeBoosterIndex = -1;
    // The button the free booster flies to.
    engine::Ref<engine::GameObject> freeBoosterFlyTarget;

    // The random free booster earned before the level flies into its button as a free charge.
    void SendFreeBooster();
    // The chakra speed-up, the paths' slow markers and the free revive fly to their places.
    void SendWatchAdsBoosters();
    // The free revive has been used.
    void WatchAdsBooster3Actived();
    // The free booster a draw of 0 to 99 gives on the level: the twister or the bomb.
    static InventoryItemType FreeBoosterFor(int draw, int level);
    // Flies the icon to the target (read every frame) in 0.8 s, shrinking by k, then runs the
    // end action; the watch-ads flights first wait a moment and move under the display's root.
    engine::Routine FlyRewardIcon(engine::Ref<engine::GameObject> icon, std::function<engine::Transform*()> target,
                                  float k, bool waitFirst, std::function<void()> end);

    // ---- Level clock, header and tutorial overlays (WHUDClock.cpp) ------------------------
    engine::Ref<engine::ui::Text> LevelTitleText;
    engine::Ref<engine::ui::Text> CurrentLevelText;
    engine::Ref<engine::ui::Text> CurrentTimeText;
    engine::Ref<engine::ui::Image> LevelTypeImage;
    engine::Ref<engine::ui::Image> GameProgressFillBar;
    // The badge's sprites by level type.
    std::string LevelTypeClear, LevelTypeTimed, LevelTypeRelease, LevelTypeVaduvor;
    std::array<const engine::Template*, static_cast<size_t>(HudOverlay::Count)> tutorialOverlays{};
    float levelProgress = 0.0f;
    // The overlays opened in this level, by name, oldest first.
    std::vector<std::string> overlaysOpened;

    // The clock's frame: down or up by level type, still while a booster is armed.
    void Update() override;
    // The clock, header, badge and progress bar at the display's start.
    void SetLevelProgressBar();
    void SetLevelTypeImage();
    void SetLevelHeader();
    void UpdateTimeInOfLevelInHud();
    // "m:ss" up to 600 s, "mm:ss" above (minutes wrap at 60), "0" below 0.
    static std::string FloatSecondsToTimeFormat(float seconds);
    // What the clock shows for a time, as one number: equal numbers read the same.
    static int64_t ClockShownValue(float seconds);
    // Pauses the game for the seconds.
    engine::Routine StopAllFor(float seconds);
    void OnSettingsClick();
    void QuitButtonClicked() {}
    // A copy of the overlay's template stretched over the display; none without a template.
    engine::GameObject* OpenTutorialOverlay(HudOverlay overlay);
    void CreateAimTutorialRoot() { OpenTutorialOverlay(HudOverlay::Aim); }
    void CreateSwitchTutorialRoot() { OpenTutorialOverlay(HudOverlay::Switch); }
    void CreateDragonFlyTutorialRoot() { OpenTutorialOverlay(HudOverlay::DragonFly); }
    void CreateFrozenTutorialRoot() { OpenTutorialOverlay(HudOverlay::Frozen); }
    void CreateBoosterUnlockedTutorialRoot() { OpenTutorialOverlay(HudOverlay::BoosterUnlocked); }
    void CreatePearlTutorialRoot() { OpenTutorialOverlay(HudOverlay::Pearl); }
    void CreateSkullTutorialRoot() { OpenTutorialOverlay(HudOverlay::Skull); }
    void CreateShootVaduvorTutorialRoot() { OpenTutorialOverlay(HudOverlay::ShootVaduvor); }
    void CreateColorBombTutorialRoot() { OpenTutorialOverlay(HudOverlay::ColorBomb); }
    void CreateFireBombTutorialRoot() { OpenTutorialOverlay(HudOverlay::FireBomb); }
    void CreateMineBallTutorialRoot() { OpenTutorialOverlay(HudOverlay::MineBall); }
    void CreateShooterTranslatetutorial() { OpenTutorialOverlay(HudOverlay::ShooterTranslate); }
    void CreateGemBallTutorialRoot() { OpenTutorialOverlay(HudOverlay::GemBall); }
    void CreateLavaBallTutorialRoot() { OpenTutorialOverlay(HudOverlay::LavaBall); }
    void CreateShootVaduvorMessage() { OpenTutorialOverlay(HudOverlay::ShootVaduvorMessage); }
    static const char* OverlayName(HudOverlay overlay);

    // ---- End of level (WHUDEnd.cpp) ---------------------------------------------------------
    // The level-completed title; the scene's own when unset.
    engine::Ref<tamrik::WinCharsAnimation> WinCharsAnimation;
    // Out-of-moves offers shown in this level.
    int EgoDialogIndex = 0;
    // Seconds the dragonfly level's balls take to the hole.
    static constexpr float kDragSeconds = 0.8f;

    // The level's three ends: won (a closing by level type, the title, then the won panel),
    // lost (the failed panel) and the rewind offer.
    void ShowWinDialog();
    void ShowLostDialog();
    void ShowRewindDialog();
    void OpenWinDialogWithAds();
    void OpenLostDialog();
    // Blocks input and shows the level-completed title after the delay.
    void PopGroundBalls(float delay);
    engine::Routine DragAllBallsToTheHole();
    engine::Routine PopAllBallsInOrder();
    engine::Routine PopAllBallsOnScreen();

    bool boosterButtonsInteractable = false;
    bool boosterCancelButtonShown = false;
    std::vector<int> boostersBooked;

    void Awake() override;
    // The display's start, in order; each part of the display adds its step here.
    void Start() override;
    static void ResetStatics();

private:
    engine::Routine CountScoreText();
    engine::Routine FillScoreBar(int step);
    engine::Routine PopScoreOnMatch3(int points, engine::Vector3 position, std::string label, uint32_t color,
                                     int comboIndex);
    engine::GameObject* StarMarker(int k) const;
    engine::GameObject* FullStar(int k) const;

    engine::RoutineHandle m_countRoutine;
    // The clock's last text and its ClockShownValue.
    int64_t m_clockShown = -2;
    std::string m_clockText;
    static inline engine::Ref<WHUD> s_instance;
};

TAMRIK_RESET_STATICS(WHUD);

}  // namespace tamrik
