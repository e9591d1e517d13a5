#include "startup/LoadingScreen.h"

#include <string>

#include "app/FocusListener.h"
#include "app/GameApplicationContext.h"
#include "startup/GameStarterHelper.h"
#include "app/SceneLoading.h"
#include "app/SceneManager.h"
#include "app/ShellLinks.h"
#include "app/SondryNativeTools.h"
#include "app/UserIdChangeListener.h"
#include "app/VersionUpgrade.h"
#include "app/VyxAnalytics.h"
#include "backend/BackendCaller.h"
#include "backend/BackendLinks.h"
#include "backend/LoginCommand.h"
#include "backend/NetworkHelper.h"
#include "core/LogManager.h"
#include "core/SlowCheckTime.h"
#include "core/device/ToastMessageUtils.h"
#include "core/WLocalization.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/screen/ScreenResolutionScaler.h"
#include "data/DatabaseManager.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "level/Sorting.h"
#include "level/WGameSettings.h"

namespace tamrik {

namespace {
// One start-up step: a step that fails (a database that cannot be opened on a read-only or full
// disk) is logged, and the steps after it still run, so the game starts with defaults.
template <typename F>
void StartUpStep(const char* what, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::Common, "Start-up step {0} failed: {1}", std::string(what), std::string(e.what()));
    }
}
}  // namespace

void LoadingScreen::Awake() {
    LogManager::SetLogToConsole(false);
    TellWhenProgressCannotBeKept();
    StartUpStep("database", [] {
        if (DatabaseManager* db = DatabaseManager::Instance()) db->Init();
    });
    StartUpStep("slow check time", [] { SlowCheckTime::Init(); });
    StartUpStep("social network", [] { ShellLinks::Backend().InitSocialNetwork(); });
    StartUpStep("analytics", [] { VyxAnalytics::Init(); });
    DefinedSortingsExtensions::Init();
    engine::TweenSettings tweens;
    tweens.tweenCapacity = 500;
    tweens.sequenceCapacity = 100;
    tweens.logWarnings = false;
    engine::Tweens::Init(tweens);
    StartUpStep("HTTP client", [] { ShellLinks::Backend().InitHttpClient(); });
    StartUpStep("word filter", [] { ShellLinks::Backend().InitBadWords(); });
    StartUpStep("version upgrade", [] { VersionUpgrade::Instance().CheckVersionUpgrade(); });
    StartUpStep("events", [] { ShellLinks::Meta().InitEvents(); });
    StartUpStep("crash restore", [] { FocusListener::RestoreGamePlayCrash(); });
    WLocalization::InitLanguage();
    if (WGameSettings::isMainland) {
        WGameSettings::BoosterStartRocketUnlockLevel = 21;
        WGameSettings::BoosterStartBombUnlockLevel = 21;
        WGameSettings::WeelyVipUnlockLevel = 100000;
        WGameSettings::openGameFinishAdLevel = 3;
    }
}

void LoadingScreen::TellWhenProgressCannotBeKept() {
    if (engine::Application::dataFolderWritable()) return;
    LogManager::Error(LogTags::Common, "The data folder {0} cannot be written: progress will not be kept this run",
                      engine::Application::persistentDataPath());
    // Shown over the first scenes of the run, so the player knows before playing.
    if (engine::GameObject* toast = ToastMessageUtils::ShowMessage(
            "Progress cannot be saved on this computer this time.",
            ToastMessageUtils::Position::top, 10.0f))
        engine::Object::DontDestroyOnLoad(toast);
}

void LoadingScreen::Start() {
    // The result of the scaling does not matter here, only that it is over.
    ScreenResolutionScaler::SetResolution([ref = engine::Ref<LoadingScreen>(this)](const std::string&, float) {
        if (LoadingScreen* screen = ref.get()) screen->OnResolutionSet();
    });
}

void LoadingScreen::OnResolutionSet() {
    if (SceneLoading* overlay = SceneLoadingScript.get()) {
        if (overlay->SceneLoadingCamera) overlay->SceneLoadingCamera->setClearFlags(engine::CameraClearFlags::Depth);
        overlay->ShowInitialSplash();
    }
    StartRoutine(StartupSequence());
}

engine::Routine LoadingScreen::StartupSequence() {
    // Each step as in Awake: one that fails (its data cannot be read or written) is logged and
    // the game still starts, with defaults, instead of staying on the loading screen.
    co_yield engine::WaitNextFrame();
    co_yield engine::WaitNextFrame();
    StartUpStep("game context", [this] { CreateGameAppContext(); });
    StartUpStep("audio", [] { CreateAudio(); });
    co_yield engine::WaitNextFrame();
    co_yield engine::WaitNextFrame();
    StartUpStep("online status", [] { VyxAnalytics::SetOnlineStatus(true); });
    StartUpStep("cloud service", [] { SondryNativeTools::Instance().StartCloudService(); });
    StartUpStep("focus listener", [] { FocusListener::Init(); });
    StartUpStep("initial inventory", [] { InventoryHelper::Instance().SetInitialValues(); });
    StartUpStep("user id", [] { UserIdChangeListener::UserIdChanged(); });
    StartUpStep("full sync", [this] { CheckFullSync(); });
    co_yield engine::WaitNextFrame();
    co_yield engine::WaitSeconds(0.2);
    co_yield WaitForRestore();
    StartUpStep("first scene", [this] { StartGame(); });
}

// A device without progress or a user id of its own whose cloud record names an account (a
// reinstall, a new computer): the login that the cloud service starts may restore that
// account's progress. The start-up waits behind the splash until the login has answered and
// any restore it asked for has ended, at most kRestoreWaitSeconds, so that a restored player
// is taken to the map and not into level 1 (which costs a life).
engine::Routine LoadingScreen::WaitForRestore() {
    const double deadline = engine::Time::realtimeSinceStartupAsDouble() + kRestoreWaitSeconds;
    auto timeLeft = [deadline] { return engine::Time::realtimeSinceStartupAsDouble() < deadline; };
    if (LevelHelper::Instance().GetHighestLevelUserWon() > 1) co_return;
    if (BackendCaller::RootPoint().empty() || !NetworkHelper::IsThereConnection()) co_return;
    while (!BackendLinks::Get().IsCloudServiceReady() && timeLeft()) co_yield engine::WaitNextFrame();
    // Logged in already: only a restore on its way is waited for. Not yet: only a login with
    // the record's account.
    const bool loggedIn = UserIdHelper::Instance().UserId() > 0;
    if (loggedIn && !LoginReply::RestoreInProgress()) co_return;
    if (!loggedIn && BackendLinks::Get().CloudUserId() <= 0) co_return;
    LogManager::Debug(LogTags::INIT, "LoadingScreen > Waiting for the cloud account's restore");
    const int answersBefore = LoginReply::LoginAnswers();
    while (timeLeft()) {
        const bool loggedIn = UserIdHelper::Instance().UserId() > 0;
        if (loggedIn && !LoginReply::RestoreInProgress()) break;
        if (!loggedIn && LoginReply::LoginAnswers() > answersBefore) break;  // the login failed
        co_yield engine::WaitNextFrame();
    }
    if (!timeLeft()) LogManager::Warning(LogTags::INIT, "LoadingScreen > The restore did not answer in time; the game starts");
}

void LoadingScreen::CreateGameAppContext() {
    engine::GameObject* go = engine::GameObject::Create(GameAppContextName);
    go->AddComponent<GameApplicationContext>();
    engine::Object::DontDestroyOnLoad(go);
}

void LoadingScreen::CreateAudio() {
    if (AudioManager::instance()) return;
    AudioManager* manager = AudioManager::Create();
    // One library for every scene: each scene plays the same clips by tag.
    if (!AudioLibrary::Instance()) manager->gameObject()->AddComponent<AudioLibrary>()->AssignDefaultClips();
}

void LoadingScreen::CheckFullSync() {
    const int synced = engine::SettingsStore::GetInt(NewSyncLevelsKey, 0);
    if (synced > 0) return;
    if (LevelHelper::Instance().GetHighestLevelUserWon() > 1) {
        // The counter is raised by the full sync's reply; until one succeeds every start asks again.
        ShellLinks::Backend().SendFullSync(
            [](bool success, bool clientChosen) { ShellLinks::Backend().ReloadMapIfNeeded(success, clientChosen); });
        return;
    }
    // Nothing worth syncing yet.
    engine::SettingsStore::SetInt(NewSyncLevelsKey, synced + 1);
}

void LoadingScreen::StartGame() {
    if (m_gameStarted) return;
    m_gameStarted = true;
    GameStarterHelper::Instance().StartGameFromBeginning();
}

}  // namespace tamrik
