#include "startup/GameStarter.h"

#include <exception>
#include <string>

#include "app/HelperLocator.h"
#include "app/SceneManager.h"
#include "core/DateTimeExtensions.h"
#include "core/LogManager.h"
#include "core/TimeHelper.h"
#include "data/LevelHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "level/WMetaData.h"
#include "map/MapManager.h"

namespace tamrik {

namespace {
// The screen's sleep time-out value that leaves it to the device's own setting.
constexpr int kSleepTimeoutSystemSetting = -2;
}  // namespace

void GameStarter::StartGame() {
    if (m_starterType == GameStarterType::Initial) ApplyEngineSettings();
    InitHelpers();
    LogManager::Debug(LogTags::INIT, "LoadingScreen > Tumbrel Android Build.");
    RecordFirstLaunch();
    LeaveLoadingScreen();
}

void GameStarter::ApplyEngineSettings() {
    engine::Screen::setSleepTimeout(kSleepTimeoutSystemSetting);
    engine::Application::setTargetFrameRate(60);
    // Vertical sync is off and there is one quality level in this engine; it reports no
    // low-memory condition.
    engine::Input::setMultiTouchEnabled(false);
}

void GameStarter::InitHelpers() {
    HelperLocator::GetCrashReportHelper().Init();
    HelperLocator::SessionDataHelper().Init();
    HelperLocator::PushNotificationHelper().Init();
    HelperLocator::StarChestHelper().Init();
    HelperLocator::GetITournamentHelper().Init();
    HelperLocator::TreasureEventHelper().Init();
    HelperLocator::DailyChallengeHelper().Init();
    TimeHelper::Init();
}

void GameStarter::RecordFirstLaunch() {
    try {
        SimpleDbPropertyDao& properties = SimpleDbPropertyDao::Instance();
        // The player (or the progress this install restored) was here before.
        if (properties.FindValueByKey(FirstPlayFlagKey).has_value()) {
            SetUserProgressFlags(false);
            return;
        }
        const int64_t nowMs = DateTimeExtensions::NowInTotalSeconds() * 1000;
        properties.UpdateOrCreateValueByKey(FirstPlayFlagKey, std::to_string(nowMs));
        SetUserProgressFlags(m_starterType == GameStarterType::Initial);
    } catch (const std::exception& e) {
        // Without the database the player is taken as known: a new player's shortcuts (level 2
        // straight after level 1) are the smaller loss than leaving the loading screen stuck.
        HelperLocator::GetCrashReportHelper().RecordCustomException("RecordFirstLaunch", "", e.what());
        SetUserProgressFlags(false);
    }
}

void GameStarter::SetUserProgressFlags(bool isNewUser) {
    LogManager::Debug(LogTags::INIT, "LoadingScreen > {0} User Progress Loaded.", std::string(isNewUser ? "New" : "Old"));
    tamrik::SessionDataHelper& session = HelperLocator::SessionDataHelper();
    session.NewComer = isNewUser;
    session.JumpFromLevel1ToLevel2 = isNewUser;
}

void GameStarter::StartGameFromTimeCheat() {
    HelperLocator::SessionDataHelper().ShowTimeCheatDialog = true;
    SetUserProgressFlags(false);
    LeaveLoadingScreen();
}

void GameStarter::LeaveLoadingScreen() {
    if (m_hasLeft) return;
    m_hasLeft = true;
    try {
        HelperLocator::CoinStoreHelper().Initialize();
    } catch (const std::exception& e) {
        // The store's offers cannot be read (the database refuses): the game still leaves the
        // loading screen, and the store starts without them.
        LogManager::Error(LogTags::INIT, "LoadingScreen > The coin store could not be set up: {0}", std::string(e.what()));
    }
    LogManager::Debug(LogTags::SCENE, "LoadingScreen > About to leave loading screen..(2)");
    // The first scene change's completion saves the settings store once.
    auto onShown = [] { HelperLocator::GetNotificationCenter().TriggerFirstTimeSave(); };
    if (RequestedLevel > 0) {
        WMetaData::LevelStartType = "Automatic";
        MapManager::OpenSelectedLevel(RequestedLevel, false, "Automatic", onShown);
        return;
    }
    const int highestWon = LevelHelper::Instance().GetHighestLevelUserWon();
    if (highestWon > 1) {
        SceneManager::LoadLevel(SceneName::Map, nullptr, onShown);
        return;
    }
    // A player who has won nothing enters level 1, one who has won level 1 enters level 2.
    WMetaData::LevelStartType = "Automatic";
    MapManager::OpenSelectedLevel(highestWon + 1, false, "Automatic", onShown);
}

void GameStarter::StopGracefully() { HelperLocator::GetNotificationCenter().OnHollinLoginFinished.RemoveKey(this); }

}  // namespace tamrik
