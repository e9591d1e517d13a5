#include "app/SceneManager.h"

#include <vector>

#include "app/SceneLoading.h"
#include "core/LogManager.h"
#include "engine/Scene.h"

namespace tamrik {

namespace {
std::shared_ptr<ApplicationContext> g_context;
std::function<void()> g_onComplete;
}  // namespace

const char* SceneNameText(SceneName scene) {
    switch (scene) {
        case SceneName::GamePlay: return "GamePlay";
        case SceneName::Map: return "Map";
        case SceneName::Loader: return "Loader";
        case SceneName::OnlineLoader: return "OnlineLoader";
        case SceneName::InitialLoading: return "InitialLoading";
        case SceneName::ForcedUpdate: return "ForcedUpdate";
        case SceneName::ForcedRestart: return "ForcedRestart";
        case SceneName::RefreshingProgress: return "RefreshingProgress";
        case SceneName::MarketingLoaderScene: return "MarketingLoaderScene";
        case SceneName::None: return "None";
    }
    return "None";
}

const char* SceneManager::EngineSceneName(SceneName scene) {
    if (scene == SceneName::Map) return MapStandInScene;
    return SceneNameText(scene);
}

ApplicationContext& SceneManager::CurrentApplicationContext() {
    if (!g_context) g_context = std::make_shared<ApplicationContext>();
    return *g_context;
}

void SceneManager::SetCurrentApplicationContext(std::shared_ptr<ApplicationContext> context) {
    g_context = context ? std::move(context) : std::make_shared<ApplicationContext>();
}

void SceneManager::LoadLevel(SceneName scene, std::shared_ptr<ApplicationContext> context,
                             std::function<void()> onComplete) {
    s_requests.push_back(scene);
    if (s_loading) {
        LogManager::Debug(LogTags::Common, "Scene {0} asked for while a scene loads; ignored", SceneNameText(scene));
        return;
    }
    const char* name = EngineSceneName(scene);
    if (!engine::SceneManager::HasScene(name)) {
        LogManager::Warning(LogTags::Common, "Scene {0} is not part of this build; staying in the current scene", name);
        return;
    }
    SetCurrentApplicationContext(std::move(context));
    g_onComplete = std::move(onComplete);
    s_loading = true;
    s_current = scene;
    SceneLoading::ResetStatics();
    engine::SceneManager::LoadScene(name);
}

void SceneManager::FinishLoading() {
    if (!s_loading) return;
    s_loading = false;
    if (auto done = std::move(g_onComplete)) {
        g_onComplete = nullptr;
        done();
    }
}

void SceneManager::LeaveLoadingSceneFor(SceneName scene, std::shared_ptr<ApplicationContext> context) {
    SceneLoading::SceneLoaded(true);
    LoadLevel(scene, std::move(context));
}

void SceneManager::ResetStatics() {
    s_current = SceneName::None;
    s_loading = false;
    s_requests.clear();
    g_context.reset();
    g_onComplete = nullptr;
}

}  // namespace tamrik
