// The level scene's heads-up display. It owns its parts (the score, the booster buttons, the
// watch-ads rewards, the level clock, the tutorial overlays and the level's ends), each a class
// of its own with its widgets and state, and keeps the operations the level reaches it by.
// The display works without its widgets too (a test's bare display): every widget is looked
// at only while it is set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Random.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"
#include "level_features/HudBoosters.h"
#include "level_features/HudClock.h"
#include "level_features/HudLevelEnd.h"
#include "level_features/HudOverlays.h"
#include "level_features/HudScore.h"
#include "level_features/HudWatchAds.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace tamrik {

class WHUD : public engine::Component {
public:
    using ScoreLabel = HudScore::ScoreLabel;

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
    static constexpr int BoosterCount = HudBoosters::kCount;
    // Where the items' icons are found: this folder, then the item type's name.
    static constexpr const char* kItemSpriteFolder = "Level/Items/";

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

    // ---- The display's parts, each with its widgets and state ------------------------------
    HudScore score{*this};
    HudBoosters boosters{*this};
    HudWatchAds watchAds{*this};
    HudClock clock{*this};
    HudOverlays overlays{*this};
    HudLevelEnd levelEnd{*this};

    // ---- Shared by the parts -----------------------------------------------------------------
    // What the score bar shows; shared by every bar routine of the level.
    static inline int barScore = 0;
    // The three booster buttons (boosters 1 to 3), set by the level scene.
    std::vector<engine::Ref<engine::ui::Button>> BoosterBtns;
    // The display's root in the level: the tutorial overlays and the reward flights go under it.
    engine::Ref<engine::GameObject> HUDInGame;
    // Draws the booster reminder's intervals and buttons, and the free booster.
    std::unique_ptr<RandomSource> boosterRandom = std::make_unique<Random>();
    // Out-of-moves offers shown in this level.
    int EgoDialogIndex = 0;

    // ---- Score -----------------------------------------------------------------------------
    void IncreseScore(int points, engine::Vector3 position, const std::string& label, uint32_t color,
                      const std::string& secondText, int comboIndex) {
        score.IncreseScore(points, position, label, color, secondText, comboIndex);
    }
    void IncreseScoreTask(int count, engine::Vector3 position) { score.IncreseScoreTask(count, position); }
    void IncreseScoreSpecial(int count, engine::Vector3 position) { score.IncreseScoreSpecial(count, position); }
    void IncreseScoreBooster(int count, engine::Vector3 position) { score.IncreseScoreBooster(count, position); }

    // ---- Boosters --------------------------------------------------------------------------
    void BoosterButtonClicked(int booster) { boosters.BoosterButtonClicked(booster); }
    void ActivateBoosterCancelButton(bool show) { boosters.ActivateBoosterCancelButton(show); }
    void SetBoosterButtonsInteractable(bool on) { boosters.SetBoosterButtonsInteractable(on); }
    void BoosterCountersFix(int booster) { boosters.BoosterCountersFix(booster); }

    // ---- Watch-ads boosters and the free booster ---------------------------------------------
    void SendFreeBooster() { watchAds.SendFreeBooster(); }
    void SendWatchAdsBoosters() { watchAds.SendWatchAdsBoosters(); }
    void WatchAdsBooster3Actived() { watchAds.WatchAdsBooster3Actived(); }

    // ---- Level clock, pause and tutorial overlays --------------------------------------------
    // The clock's frame.
    void Update() override;
    void UpdateTimeInOfLevelInHud() { clock.UpdateTimeInOfLevelInHud(); }
    // Pauses the game for the seconds.
    engine::Routine StopAllFor(float seconds);
    void OnSettingsClick();
    void QuitButtonClicked() {}
    engine::GameObject* OpenTutorialOverlay(HudOverlay overlay) { return overlays.OpenTutorialOverlay(overlay); }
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

    // ---- End of level ------------------------------------------------------------------------
    // The level's three ends: won (a closing by level type, the title, then the won panel),
    // lost (the failed panel) and the rewind offer.
    void ShowWinDialog() { levelEnd.ShowWinDialog(); }
    void ShowLostDialog() { levelEnd.ShowLostDialog(); }
    void ShowRewindDialog() { levelEnd.ShowRewindDialog(); }

    void Awake() override;
    // The display's start, in order; each part of the display adds its step here.
    void Start() override;
    static void ResetStatics();

private:
    static inline engine::Ref<WHUD> s_instance;
};

TAMRIK_RESET_STATICS(WHUD);

}  // namespace tamrik
