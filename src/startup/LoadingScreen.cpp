#include "startup/LoadingScreen.h"

#include "app/FocusListener.h"
#include "app/GameApplicationContext.h"
#include "app/HelperLocator.h"
#include "startup/GameStarterHelper.h"
#include "app/SceneLoading.h"
#include "app/ShellLinks.h"
#include "app/SondryNativeTools.h"
#include "app/UserIdChangeListener.h"
#include "app/VersionUpgrade.h"
#include "app/VyxAnalytics.h"
#include "core/LogManager.h"
#include "core/SlowCheckTime.h"
#include "core/WLocalization.h"
#include "core/screen/ScreenResolutionScaler.h"
#include "data/DatabaseManager.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "level/Sorting.h"
#include "level/WGameSettings.h"

namespace tamrik {

void LoadingScreen::Awake() {
    LogManager::SetLogToConsole(false);
    if (DatabaseManager* db = DatabaseManager::Instance()) db->Init();
    SlowCheckTime::Init();
    ShellLinks::Backend().InitSocialNetwork();
    VyxAnalytics::Init();
    DefinedSortingsExtensions::Init();
    engine::TweenSettings tweens;
    tweens.tweenCapacity = 500;
    tweens.sequenceCapacity = 100;
    tweens.logWarnings = false;
    engine::Tweens::Init(tweens);
    ShellLinks::Backend().InitHttpClient();
    ShellLinks::Backend().InitBadWords();
    VersionUpgrade::Instance().CheckVersionUpgrade();
    ShellLinks::Meta().InitEvents();
    FocusListener::RestoreGamePlayCrash();
    WLocalization::InitLanguage();
    if (WGameSettings::isMainland) {
        WGameSettings::BoosterStartRocketUnlockLevel = 21;
        WGameSettings::BoosterStartBombUnlockLevel = 21;
        WGameSettings::WeelyVipUnlockLevel = 100000;
        WGameSettings::openGameFinishAdLevel = 3;
    }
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
    co_yield engine::WaitNextFrame();
    co_yield engine::WaitNextFrame();
    CreateGameAppContext();
    co_yield engine::WaitNextFrame();
    co_yield engine::WaitNextFrame();
    VyxAnalytics::SetOnlineStatus(true);
    SondryNativeTools::Instance().StartCloudService();
    FocusListener::Init();
    InventoryHelper::Instance().SetInitialValues();
    UserIdChangeListener::UserIdChanged();
    CheckFullSync();
    co_yield engine::WaitNextFrame();
    co_yield engine::WaitSeconds(0.2);
    StartGame();
}

void LoadingScreen::CreateGameAppContext() {
    engine::GameObject* go = engine::GameObject::Create(GameAppContextName);
    go->AddComponent<GameApplicationContext>();
    engine::Object::DontDestroyOnLoad(go);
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
    HelperLocator::GameStarterHelper().StartGameFromBeginning();
}

}  // namespace tamrik
