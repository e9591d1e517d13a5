/*
 * Runs the level scene from start-up to replay and fades its pause panel. Awake takes the level
 * number from WMetaData and records it in the static LastPlayed fields; Start then acts on whether
 * that worked. ResetScene publishes a replay context and starts ReplayRoutine, which after two
 * frames leads to the pre-level dialog or straight to StartLevelScene. The fades run as a routine
 * too, with m_fading and m_fade letting ShowPausePanel cut one short.
 */
#include "level/LevelManager.h"

#include <exception>
#include <memory>

#include "app/ApplicationContext.h"
#include "app/HelperLocator.h"
#include "app/OrientationManager.h"
#include "app/SceneLoading.h"
#include "app/SceneManager.h"
#include "core/LogManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelLinks.h"
#include "level/WMetaData.h"

namespace tamrik {

namespace {
constexpr float kPanelFadeSeconds = 0.2f;
constexpr float kPanelDimAlpha = 0.58f;
}  // namespace

// Also restores LastPlayedLevelResultStored, which ResetLastPlayedData leaves alone, so recording
// a new level does not wipe the outcome of the last write.
void LevelManager::ResetStatics() {
    LastPlayedLevel = 0;
    LastPlayedLevelWon = false;
    LastPlayedLevelWonFirstTime = false;
    LastPlayedLevelStarsWon = 0;
    LastPlayedLevelType = LevelProgressType::Default;
    LastPlayedLevelResultStored = true;
}

void LevelManager::Awake() {
    // The game runs in portrait; on an ultra-wide screen it stays so (the window keeps its shape).
    if (OrientationManager::IsUltraWide()) LogManager::Debug(LogTags::LEVEL, "Ultra-wide screen: portrait kept");
    engine::Time::setFixedDeltaTime(0.02f);
    // The replay path plays and reports the level in play, not a fixed level 1.
    CurrentLevel = WMetaData::currentLevel < 1 ? 1 : WMetaData::currentLevel;
    RecordLastPlayedLevel();
}

void LevelManager::RecordLastPlayedLevel() {
    try {
        ResetLastPlayedData();
        LastPlayedLevelType = WMetaData::levelProgressType;
        LastPlayedLevel = WMetaData::currentLevel;
        // Set last, so it becomes true only when everything above went through; Start reads it to
        // choose between the level and the map.
        levelDataReady = true;
    } catch (const std::exception& e) {
        HelperLocator::GetCrashReportHelper().RecordCustomException("LevelManager", "Can not parse level file", e.what());
        LogManager::Debug(LogTags::LEVEL, "LevelManager > Can not parse level file:{0}", std::string(e.what()));
        levelDataReady = false;
    }
}

void LevelManager::Start() {
    LevelLinks::Dialogs().SetBackButtonDisabled(true);
    LevelLinks::Map().GamePlaySceneShown();
    if (!levelDataReady) SceneManager::LeaveLoadingSceneFor(SceneName::Map);
    else SceneLoading::SceneLoaded(true);
}

void LevelManager::ResetLastPlayedData() {
    LastPlayedLevel = 0;
    LastPlayedLevelWon = false;
    LastPlayedLevelWonFirstTime = false;
    LastPlayedLevelStarsWon = 0;
    LastPlayedLevelType = LevelProgressType::Default;
}

void LevelManager::UpdateLevelDataAfterFacebookConnect() {
    // The record survives only when all three conditions hold; a win on level 2339 under another
    // progress type is cleared like the rest.
    if (LastPlayedLevelType == LevelProgressType::Default && LastPlayedLevelWon && LastPlayedLevel == 2339) return;
    ResetLastPlayedData();
}

void LevelManager::ResetScene() {
    LevelLinks::Dialogs().SetBackButtonDisabled(true);
    LevelLinks::Map().GamePlaySceneShown();
    auto context = std::make_shared<ApplicationContext>();
    context->Set(ApplicationContextKeys::LoadedLevel, CurrentLevel);
    context->Set(ApplicationContextKeys::ReplayRequested, true);
    context->Set(ApplicationContextKeys::LoaderSceneSource, std::string("TryAgain"));
    // The context must be in place before the routine starts, since ReplayRoutine reads
    // ReplayRequested back from it.
    SceneManager::SetCurrentApplicationContext(context);
    WMetaData::LevelStartType = "TryAgain";
    StartRoutine(ReplayRoutine());
}

engine::Routine LevelManager::ReplayRoutine() {
    co_yield engine::WaitFrames(2);
    const auto replay = SceneManager::CurrentApplicationContext().GetBool(ApplicationContextKeys::ReplayRequested);
    if (replay && *replay) {
        ShowPrelevelDialogForReplay();
        LevelLinks::Dialogs().SetBackButtonDisabled(false);
    } else {
        StartLevelScene();
    }
}

void LevelManager::ShowPrelevelDialogForReplay() {
    // Either a dialog manager or present dialogs is enough to go on; with neither, the level
    // starts unasked.
    if (!CurrentDialogManager && !LevelLinks::Dialogs().Present()) {
        StartLevelScene();
        return;
    }
    std::function<void()> cancel = [] {
        // Leaving from the replay goes back to the map as a level not won.
        auto context = std::make_shared<ApplicationContext>();
        context->Set(ApplicationContextKeys::IsGameWon, false);
        context->Set(ApplicationContextKeys::SceneLoadingHintType, 2);
        SceneManager::LoadLevel(SceneName::Map, context);
    };
    auto& session = HelperLocator::SessionDataHelper();
    // After the jump from level 1, cancelling starts level 2 instead of going back to the map. The
    // flag is cleared at once, so this holds for one showing.
    if (CurrentLevel == 2 && session.JumpFromLevel1ToLevel2) {
        cancel = [this] { StartLevelScene(); };
        session.JumpFromLevel1ToLevel2 = false;
    }
    // A false answer means no dialog opened, so the level is started from here.
    if (!LevelLinks::Dialogs().ShowPrelevelDialogForReplay(CurrentLevel, [this] { StartLevelScene(); }, cancel))
        StartLevelScene();
}

void LevelManager::StartLevelScene() {
    try {
        HelperLocator::GetNotificationCenter().TriggerLevelStarted(LevelProgressType::Default, CurrentLevel,
                                                                   CurrentLevel == 2340);
        SceneManager::LoadLevel(SceneName::GamePlay);
    } catch (const std::exception& e) {
        HelperLocator::GetCrashReportHelper().RecordCustomException("LevelManager", "ScrollAndStart", e.what());
    }
}

engine::Routine LevelManager::FadePanel(float from, float to, engine::GameObject* blocker, bool hideAtEnd) {
    m_fading = true;
    // Alpha moves in a straight line with elapsed time: fading from 0 to 0.58, 0.1 s in gives 0.58
    // * 0.5 = 0.29. The panel pointer is tested on each pass because it can change while the
    // routine waits.
    for (float t = 0.0f; t < kPanelFadeSeconds; t += engine::Time::deltaTime()) {
        if (PausePanel) {
            engine::Color c = PausePanel->color();
            c.a = from + (to - from) * (t / kPanelFadeSeconds);
            PausePanel->setColor(c);
        }
        co_yield engine::WaitNextFrame();
    }
    if (PausePanel) {
        engine::Color c = PausePanel->color();
        // The loop ends without applying a time at or past 0.2 s, so the exact end value is set
        // here.
        c.a = to;
        PausePanel->setColor(c);
        if (hideAtEnd) PausePanel->gameObject()->SetActive(false);
    }
    // The blocker stays active through the whole fade-out and is switched off only now.
    if (hideAtEnd && blocker) blocker->SetActive(false);
    m_fading = false;
}

void LevelManager::ShowPausePanel(bool show, engine::GameObject* blocker) {
    if (!PausePanel) return;
    engine::GameObject* panel = PausePanel->gameObject();
    if (m_fading) {
        StopRoutine(m_fade);
        // A stopped routine does not reach its own last lines, so the flag is cleared here.
        m_fading = false;
        engine::Debug::Log("Manually completing tween");
        // The interrupted fade is settled at the nearer end, 0.29 being half of 0.58: alpha 0.40
        // goes to 0.58, and 0.10 goes to 0.
        const bool wasShowing = panel->activeInHierarchy() && PausePanel->color().a > 0.29f;
        engine::Color c = PausePanel->color();
        c.a = wasShowing ? kPanelDimAlpha : 0.0f;
        PausePanel->setColor(c);
    }
    // Showing an active panel or hiding an inactive one starts no new fade.
    if (show && !panel->activeInHierarchy()) {
        if (blocker) blocker->SetActive(true);
        panel->SetActive(true);
        PausePanel->setColor(pausePanelClearColor);
        m_fade = StartRoutine(FadePanel(0.0f, kPanelDimAlpha, blocker, false));
    } else if (!show && panel->activeInHierarchy()) {
        PausePanel->setColor(pausePanelDimColor);
        m_fade = StartRoutine(FadePanel(kPanelDimAlpha, 0.0f, blocker, true));
    }
}

engine::Routine LevelManager::DelayedStart(int frames, std::function<void()> callback) {
    // Zero or a negative count skips the wait.
    if (frames > 0) co_yield engine::WaitFrames(frames);
    if (callback) callback();
}

void LevelManager::OpenLevelLoader() { SceneManager::LoadLevel(SceneName::Loader); }

}  // namespace tamrik
