/*
 * Connects the level's outcome to its dialogs and to the pause state. Awake hands WEndLevel an
 * object that forwards each outcome to the static popup methods here, and OnDestroy takes it away
 * again. The popups go through the WHUD instance and show nothing while there is none. isEndGame
 * joins the parts: Awake clears it, the win popup sets it, and Update reads it to keep the game
 * paused.
 */
#include "level/WSceneGame.h"

#include <memory>

#include "app/SceneLoading.h"
#include "core/LogManager.h"
#include "core/audio/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "level/LevelManager.h"
#include "level/LevelSounds.h"
#include "level/WBallPool.h"
#include "level/WEndLevel.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level_features/WHUD.h"
#include "level_features/WVaduvor.h"
#include "level/LevelLinks.h"

namespace tamrik {

namespace {
// Routes the end of the level to this scene's popups.
class SceneEndActions : public LevelEndActions {
public:
    void OpenPopupLevelFailed() override { WSceneGame::OpenPopupLevelFailed(); }
    void OpenPopupLevelComplete() override { WSceneGame::OpenPopupLevelComplete(); }
    void OpenRewindPopup() override { WSceneGame::OpenPopupLevelRewind(); }
    void ShowTimeIsUpDialog() override {
        LevelLinks::Dialogs().ShowTimeIsUpDialog();
    }
    void ShowDragonflyLevelCleared() override {
        LevelLinks::Dialogs().ShowDragonflyLevelCleared();
    }
    void BossLevelWon() override {
        LogManager::Debug(LogTags::Level, "The boss is beaten");
        // The boss's defeat opens the popup when it ends; a level without the boss ends here.
        if (!WVaduvor::ShowDefeat()) OpenPopupLevelComplete();
    }
    void StartCurveClearBonus() override {
        if (WMain* main = WMain::Instance()) main->StartCurveClearBonus();
    }
};
}  // namespace

// Counts the marks reached, so their order does not matter and an exact hit earns the star: marks
// of 1000, 2000 and 3000 with a score of 2000 give 2. A level missing from the table gives 0.
int WSceneGame::StarsForScore(int score) {
    auto& table = WMetaData::GetAllLevelsData();
    auto it = table.find(WMetaData::currentLevel);
    if (it == table.end()) return 0;
    int stars = 0;
    for (int mark : it->second.scoreStars)
        if (score >= mark) ++stars;
    return std::min(stars, 3);
}

// Visibility stays on from the unlocking level upwards, while the first-use flag holds on that
// level alone: level 19 shows boosters 1 and 2 and flags only booster 2.
void WSceneGame::SetInLevelBoosterVisibility(int level) {
    WHUD::showBoostersRoot = level > 8;
    WHUD::showBooster1 = level > 8;
    WHUD::showBooster2 = level > 18;
    WHUD::showBooster3 = level > 28;
    WHUD::booster1FirstUse = level == 9;
    WHUD::booster2FirstUse = level == 19;
    WHUD::booster3FirstUse = level == 29;
}

void WSceneGame::Awake() {
    // The flag is static and outlives the scene; left set, it would keep the next level paused and
    // refuse its win popup.
    isEndGame = false;
    SetInLevelBoosterVisibility(WMetaData::currentLevel);
    WEndLevel::SetActions(std::make_unique<SceneEndActions>());
}

void WSceneGame::OnDestroy() { WEndLevel::SetActions(nullptr); }

void WSceneGame::Start() {
    LevelSounds::StopSoundLoop();
    auto wait = []() -> engine::Routine { co_yield engine::WaitSeconds(0.3); };
    StartRoutine(wait());
    SceneLoading::SceneLoaded(true);
}

void WSceneGame::Update() {
    ILevelDialogs& dialogs = LevelLinks::Dialogs();
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) dialogs.ShowPausedDialog();
    // A count of 0 already means an open dialog; only a negative count means none.
    const bool dialogUp = dialogs.ActiveDialogCounter() >= 0;
    // Recomputed from scratch each frame, so a pause set elsewhere lasts only until the next
    // Update unless one of these conditions holds.
    WMain::isGamePaused = WHUD::isBoosterUnlockedTutorialActive || dialogUp || isEndGame;
}

void WSceneGame::OpenPopupLevelComplete() {
    LogManager::Debug(LogTags::Common, "LEVEL COMPLETED");
    if (isEndGame || !WHUD::instance()) return;
    // Set only once a HUD is there to show the win, so a call that comes too early does not use up
    // the single showing.
    isEndGame = true;
    WHUD::instance()->ShowWinDialog();
}

void WSceneGame::OpenPopupLevelFailed() {
    LogManager::Debug(LogTags::Common, "LEVEL FAILED");
    if (WHUD* hud = WHUD::instance()) hud->ShowLostDialog();
}

void WSceneGame::OpenPopupLevelRewind() {
    if (WHUD* hud = WHUD::instance()) hud->ShowRewindDialog();
}

// Opens no popup itself: it sets the state that the end of the level depends on and leaves the
// ending to the code that reads it.
void WSceneGame::PassLevel() {
    WMain* main = WMain::Instance();
    if (!main) return;
    main->currentLevel.timeForInsertingBalls = -1;
    if (WHUD* hud = WHUD::instance()) hud->IncreseScore(100000, engine::Vector3::zero(), "", 0xFFFFFFFFu, "", -1);
    WEndLevel::TimeEqualZero = true;
    if (WMetaData::GetCurrentLevelType() == LevelType::DESTROY_ALL) main->DestroyAllBalls();
    main->dragonFlyLeftToCollect = 0;
    WBall* flying = main->shooterFlyingBall.get();
    WBallPool::InstanceShooter(nullptr);
    if (flying) WBallPool::InstanceShooter()->Add(flying);
}

}  // namespace tamrik
