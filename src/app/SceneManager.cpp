/*
 * Decides whether a requested scene change may run and passes it to the overlay, which does the
 * loading. LoadLevel checks the request, updates the context and the old and current scene, then
 * calls Show. When the transition ends, the overlay calls RunPendingRequest, which feeds a parked
 * request back into LoadLevel. The context, the overlay and the parked request are shared by the
 * whole file and cleared by ResetStatics.
 */
#include "app/SceneManager.h"

#include <optional>

#include "app/SceneLoading.h"
#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/EnumNames.h"

namespace tamrik {

namespace {
struct PendingRequest {
    SceneName scene;
    std::shared_ptr<ApplicationContext> context;
};

// Shared, so a running transition keeps its context alive even if another one is set meanwhile.
std::shared_ptr<ApplicationContext> g_context;
engine::Ref<SceneLoading> g_overlay;
// Holds one request at most; a newer one replaces it.
std::optional<PendingRequest> g_pending;
}  // namespace

constexpr engine::EnumName<SceneName> kSceneTexts[] = {
    {SceneName::GamePlay, "GamePlay"},
    {SceneName::Map, "Map"},
    {SceneName::Loader, "Loader"},
    {SceneName::OnlineLoader, "OnlineLoader"},
    {SceneName::InitialLoading, "InitialLoading"},
    {SceneName::ForcedUpdate, "ForcedUpdate"},
    {SceneName::ForcedRestart, "ForcedRestart"},
    {SceneName::RefreshingProgress, "RefreshingProgress"},
    {SceneName::MarketingLoaderScene, "MarketingLoaderScene"},
    {SceneName::None, "None"},
};

const char* SceneNameText(SceneName scene) { return engine::NameOf(kSceneTexts, scene, "None"); }

// The scenes' own names; any other scene is the map's.
constexpr engine::EnumName<SceneName> kSceneNames[] = {
    {SceneName::GamePlay, "GamePlayScene"},
    {SceneName::Map, "NewMapScene"},
    {SceneName::Loader, "LoaderScene"},
    {SceneName::OnlineLoader, "OnlineLoaderScene"},
    {SceneName::InitialLoading, "LoadingScreenScene"},
    {SceneName::ForcedUpdate, "ForceUpdate"},
    {SceneName::ForcedRestart, "ForceRestart"},
    {SceneName::RefreshingProgress, "RefreshingProgress"},
    {SceneName::MarketingLoaderScene, "MarketingLoaderScene"},
};

const char* SceneManager::GetSceneName(SceneName scene) { return engine::NameOf(kSceneNames, scene, "MapScene"); }

// The name the engine loads by, which may differ from GetSceneName: the level scene is announced
// as GamePlayScene but loaded as GamePlay.
const char* SceneManager::EngineSceneName(SceneName scene) {
    switch (scene) {
        case SceneName::GamePlay: return "GamePlay";
        case SceneName::Map: return MapEngineScene;
        case SceneName::InitialLoading: return LoadingScreenScene;
        case SceneName::RefreshingProgress: return RefreshingProgressScene;
        default: return GetSceneName(scene);
    }
}

ApplicationContext& SceneManager::CurrentApplicationContext() {
    if (!g_context) g_context = std::make_shared<ApplicationContext>();
    return *g_context;
}

void SceneManager::SetCurrentApplicationContext(std::shared_ptr<ApplicationContext> context) {
    // Null becomes a new empty context, so Show receives a valid one from LoadLevel.
    g_context = context ? std::move(context) : std::make_shared<ApplicationContext>();
}

SceneLoading* SceneManager::RegisteredLoadingSceneScript() { return g_overlay.get(); }

void SceneManager::RegisterLoadingSceneScript(SceneLoading* overlay) { g_overlay = overlay; }

// Tries the registered overlay, then the tagged object, and finally makes a plain one, so the
// caller gets an overlay in any run.
SceneLoading& SceneManager::FindLoadingSceneScript() {
    if (g_overlay) return *g_overlay;
    if (engine::GameObject* tagged = engine::GameObject::FindWithTag("SceneLoading"))
        if (auto* overlay = tagged->GetComponent<SceneLoading>()) {
            LogManager::Debug(LogTags::Common, "Scene Manager > Loading scene script found");
            g_overlay = overlay;
            return *overlay;
        }
    SceneLoading* plain = SceneLoading::CreatePlain();
    g_overlay = plain;
    return *plain;
}

bool SceneManager::IsSceneLoading() {
    // Looks for an overlay but makes none: merely asking must not create one.
    if (!g_overlay) {
        engine::GameObject* tagged = engine::GameObject::FindWithTag("SceneLoading");
        if (SceneLoading* overlay = tagged ? tagged->GetComponent<SceneLoading>() : nullptr) g_overlay = overlay;
    }
    return g_overlay && g_overlay->IsSceneLoading;
}

void SceneManager::LoadLevel(SceneName scene, std::shared_ptr<ApplicationContext> context,
                             std::function<void()> onComplete) {
    s_requests.push_back(scene);
    SceneLoading& overlay = FindLoadingSceneScript();
    // A request made during a transition is recorded in s_requests but not started;
    // LeaveLoadingSceneFor is the call that parks one.
    if (overlay.IsSceneLoading) return;
    const char* engineName = EngineSceneName(scene);
    // Checked before anything changes, so a missing scene leaves the context and the current scene
    // as they were.
    if (!engine::SceneManager::HasScene(engineName)) {
        LogManager::Warning(LogTags::Common, "Scene {0} is not part of this build; staying in the current scene",
                            std::string(engineName));
        return;
    }
    SetCurrentApplicationContext(std::move(context));
    s_old = s_current;
    s_current = scene;
    LogManager::Debug(LogTags::Common, "Scene Manager > ******************************* SCENE IS GOING TO CHANGE FROM: {0} >>>>>>> {1} ",
                      std::string(SceneNameText(s_old)), std::string(SceneNameText(s_current)));
    overlay.Show(g_context, s_current, s_old, std::move(onComplete));
}

void SceneManager::LeaveLoadingSceneFor(SceneName scene, std::shared_ptr<ApplicationContext> context) {
    // Ends the wait of a transition still running into the loading scene. That transition can then
    // finish and start the request parked below.
    SceneLoading::SceneLoaded(true);
    if (IsSceneLoading()) {
        g_pending = PendingRequest{scene, std::move(context)};
        return;
    }
    LoadLevel(scene, std::move(context));
}

void SceneManager::RunPendingRequest() {
    if (!g_pending) return;
    // Taken out and cleared before LoadLevel, so the same request cannot run twice.
    PendingRequest request = std::move(*g_pending);
    g_pending.reset();
    LoadLevel(request.scene, std::move(request.context));
}

void SceneManager::ResetStatics() {
    // With InitialLoading as the current scene, the first change after a reset takes the splash
    // path.
    s_current = SceneName::InitialLoading;
    s_old = SceneName::InitialLoading;
    s_requests.clear();
    g_context.reset();
    g_overlay = nullptr;
    g_pending.reset();
}

}  // namespace tamrik
