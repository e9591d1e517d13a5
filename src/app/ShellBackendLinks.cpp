#include "app/ShellBackendLinks.h"

#include "app/BackendServices.h"
#include "app/CloudService.h"
#include "app/FocusListener.h"
#include "app/PindleGame.h"
#include "app/SceneManager.h"
#include "app/ShellLinks.h"
#include "app/SondryNativeTools.h"
#include "app/UserIdChangeListener.h"
#include "backend/BackendCaller.h"
#include "backend/NetworkHelper.h"
#include "backend/SondryHttpLogger.h"
#include "core/LogManager.h"
#include "core/Task.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/net/Reachability.h"

namespace tamrik {

namespace {
// The first contact waits for the cloud service the start-up sequence starts, at most this long.
constexpr double kCloudWaitSeconds = 30;

engine::Routine FirstContact() {
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    while (!BackendLinks::Get().IsCloudServiceReady() && engine::Time::realtimeSinceStartupAsDouble() - start < kCloudWaitSeconds)
        co_yield engine::WaitNextFrame();
    NetworkHelper::RequestPing(nullptr);
    BackendCaller::Instance().Init();
}
}  // namespace

namespace {
ICloudService* Cloud() { return SondryNativeTools::Instance().CloudService(); }
}  // namespace

bool ShellBackendLinks::IsCloudServiceReady() { return Cloud() && Cloud()->IsReady(); }

int64_t ShellBackendLinks::CloudUserId() {
    if (!Cloud()) return 0;
    const CloudUser user = Cloud()->ActiveCloudUser();
    return user.IsValid() ? user.UserId : 0;
}

std::optional<std::string> ShellBackendLinks::CloudUserToken() {
    if (!Cloud()) return std::nullopt;
    const CloudUser user = Cloud()->ActiveCloudUser();
    if (!user.IsValid()) return std::nullopt;
    return user.UserToken;
}

void ShellBackendLinks::ClearCloudData() {
    if (Cloud()) Cloud()->ClearCloudData();
}

void ShellBackendLinks::StartTraceroute(const std::string& host) { SondryNativeTools::Instance().StartTraceroute(host); }

bool ShellBackendLinks::IsMapSceneCurrent() { return SceneManager::CurrentSceneName() == SceneName::Map; }

// The level scene counts as current once its load is over: the scene manager names it current
// from the start of the load, and a scene asked for while one loads is not loaded.
bool ShellBackendLinks::IsLevelSceneCurrent() {
    return SceneManager::CurrentSceneName() == SceneName::GamePlay && !SceneManager::IsSceneLoading();
}

namespace {
// A scene asked for while a transition runs is dropped by the scene switch, so the map is
// asked for once the running transition is over: a reply that wipes the player's data or
// brings another device's progress must show on a map built from it.
engine::Routine LoadMapWhenIdle() {
    while (SceneManager::IsSceneLoading()) co_yield engine::WaitNextFrame();
    SceneManager::LoadLevel(SceneName::Map);
}
}  // namespace

void ShellBackendLinks::LoadMapScene() {
    if (!SceneManager::IsSceneLoading()) {
        SceneManager::LoadLevel(SceneName::Map);
        return;
    }
    LogManager::Debug(LogTags::Common, "The map is loaded again once the running scene change is over");
    Task(LoadMapWhenIdle(), true, LifeTime::App);
}

void ShellBackendLinks::UserIdChanged() { UserIdChangeListener::UserIdChanged(); }

int32_t ShellBackendLinks::FocusCounter() { return FocusListener::FocusCounter(); }

bool ShellBackendLinks::IsPreviousSceneMap() { return SceneManager::OldSceneName() == SceneName::Map; }

void ShellBackendLinks::ReportBonusCoins(double coins, int32_t source) { PindleGame::instance().UMBonus(coins, source); }

int32_t ShellBackendLinks::ChampionsLeagueLevelNo() {
    IShellMeta& meta = ShellLinks::Meta();
    return meta.IsInChampionsLeague() ? meta.ChampionsLeagueLevelNo() : 0;
}

int64_t ShellBackendLinks::ChampionsLeagueId() {
    IShellMeta& meta = ShellLinks::Meta();
    return meta.IsInChampionsLeague() ? meta.ChampionsLeagueId() : 0;
}

void ShellBackendLinks::AppendGameStartFeatureCommands(CommandList& batch, bool fromMap, bool levelWinSent) {
    ShellLinks::Meta().AppendLeagueGameStartCommands(batch, fromMap, levelWinSent);
}

void ShellBackendLinks::AppendLevelWinFeatureCommands(CommandList& batch) {
    ShellLinks::Meta().AppendLeagueLevelWinCommands(batch);
}

void ShellBackendLinks::AppendAfterFullSyncCommands(CommandList& batch) {
    ShellLinks::Meta().AppendLeagueAfterFullSyncCommands(batch);
}

void ShellBackendLinks::CancelForceUpdateMessage() { SondryNativeTools::Instance().CancelForceUpdateMessage(); }

void ShellBackendLinks::StartHttpClient() {
    static ShellBackendLinks links;
    SondryHttpLogger::Install();
    if (!BackendLinks::IsSet()) BackendLinks::Set(&links);
    // On the desktop nobody tells the game whether the network is there: it finds out by
    // reaching for the back end (headless runs keep the reachability they were given).
    if (!engine::Application::isHeadless()) engine::Reachability::Watch(BackendCaller::RootPoint());
    if (BackendCaller::RootPoint().empty()) {
        if (!s_toldOffline) LogManager::Warning(LogTags::INIT, "No back end is set (\"root_point\"): the game runs offline.");
        s_toldOffline = true;
        return;
    }
    LogManager::Debug(LogTags::INIT, "Back end at {0}", BackendCaller::RootPoint());
    BackendServices::Install();
    Task(FirstContact(), true, LifeTime::App);
}

}  // namespace tamrik
