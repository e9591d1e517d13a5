#include "app/ShellBackendLinks.h"

#include "app/SceneManager.h"
#include "app/SondryNativeTools.h"
#include "app/UserIdChangeListener.h"
#include "backend/BackendCaller.h"
#include "backend/NetworkHelper.h"
#include "backend/SondryHttpLogger.h"
#include "core/LogManager.h"
#include "core/Task.h"
#include "engine/Time.h"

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

bool ShellBackendLinks::IsCloudServiceReady() { return SondryNativeTools::Instance().CloudService() != nullptr; }

void ShellBackendLinks::StartTraceroute(const std::string& host) { SondryNativeTools::Instance().StartTraceroute(host); }

bool ShellBackendLinks::IsMapSceneCurrent() { return SceneManager::CurrentSceneName() == SceneName::Map; }

bool ShellBackendLinks::IsLevelSceneCurrent() { return SceneManager::CurrentSceneName() == SceneName::GamePlay; }

void ShellBackendLinks::LoadMapScene() { SceneManager::LoadLevel(SceneName::Map); }

void ShellBackendLinks::UserIdChanged() { UserIdChangeListener::UserIdChanged(); }

void ShellBackendLinks::StartHttpClient() {
    static ShellBackendLinks links;
    SondryHttpLogger::Install();
    BackendLinks::Set(&links);
    if (BackendCaller::RootPoint().empty()) {
        static bool told = false;
        if (!told) LogManager::Warning(LogTags::INIT, "No back end is set (\"root_point\"): the game runs offline.");
        told = true;
        return;
    }
    LogManager::Debug(LogTags::INIT, "Back end at {0}", BackendCaller::RootPoint());
    Task(FirstContact(), true, LifeTime::App);
}

}  // namespace tamrik
