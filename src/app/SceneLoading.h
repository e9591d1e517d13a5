// The transition overlay that covers every scene change: made in the first scene and kept
// across scene loads. It shows either the splash picture (leaving the first scene, and into
// or out of the progress refresh) or the loading picture with an optional hint, announces
// the change on the event hub, releases what the old scene held, loads the new scene, waits
// until the new scene reports ready (offering a connection dialog while the map cannot get
// its pictures) and uncovers the screen. The same overlay can cover the screen without a
// scene change while the map loads pages.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ApplicationContext.h"
#include "app/SceneName.h"
#include "app/SplashImageLoader.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"

namespace engine::ui {
class CanvasGroup;
}

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace tamrik {

class HintController;
class SceneLoadingBackground;
class SplashDialogManager;

enum class InternetRequiredShowReason : int { None = 0, NoConnection = 1, PoorConnectionTimeout = 2 };

// What the overlay shows. Pinwheel, Treasure, Treehouse and LifeChallenge are kept for hints
// this game does not show.
enum class TransitionState : int {
    None = 0,
    Brizo = 1,
    Hint = 2,
    Pinwheel = 3,
    Treasure = 4,
    Treehouse = 5,
    InitialSplash = 6,
    ProgressSplash = 7,
    LifeChallenge = 8,
    RandomRotor = 9,
    SaveYourProgress = 10,
};

// What the map screen's controller (the object tagged "MapManager") tells the overlay about
// its pages.
class IMapPageLoader {
public:
    virtual ~IMapPageLoader() = default;
    virtual void RemoveMapPages() = 0;
    virtual bool IsRequiredMapPageSpritesLoaded() = 0;
    // The first live page whose pictures are not loaded yet; 0 when all are.
    virtual int GetRequiredMapPageId() = 0;
};

class SceneLoading : public engine::Component {
public:
    static constexpr float FadeInDur = 0.2f;
    static constexpr float FadeOutDur = 0.2f;
    // Where the overlay waits out of sight.
    static constexpr float ParkedAt = 1000.0f;

    // Scene data of the first scene.
    engine::Ref<engine::Camera> SceneLoadingCamera;
    engine::Ref<tamrik::SplashImageLoader> SplashImageLoader;
    engine::Ref<tamrik::SplashDialogManager> SplashDialogManager;
    engine::Ref<engine::GameObject> SceneLoadingGO;
    engine::Ref<engine::SpriteRenderer> BackgroundGO;
    engine::Ref<engine::SpriteRenderer> HintSpriteGO;
    engine::Ref<engine::SpriteRenderer> HintSpriteGlowGO;
    engine::Ref<engine::SpriteRenderer> LoadingSpriteGO;
    engine::Ref<HintController> RotorHintScript;
    engine::Ref<engine::TextRenderer> HintText;
    engine::Ref<engine::TextRenderer> LoadingText;
    engine::Ref<SceneLoadingBackground> BackgroundScript;

    TransitionState state = TransitionState::None;
    // The map page the connection dialog waits for; -1 when none.
    int pendingMapPage = -1;
    InternetRequiredShowReason reason = InternetRequiredShowReason::None;
    // The orientation last laid out, and the camera's size in portrait.
    bool portrait = true;
    float baseSize = 5.0f;
    // True from the first step of a transition to the step that runs its completion.
    bool IsSceneLoading = false;

    // The new scene has reported ready (true at start).
    static bool SceneLoaded() { return s_sceneLoaded; }
    static void SceneLoaded(bool value) { s_sceneLoaded = value; }

    // An overlay without pictures, for runs that start in another scene than the first.
    static SceneLoading* CreatePlain();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // Chooses and starts the transition of one scene change.
    void Show(std::shared_ptr<ApplicationContext> context, SceneName newScene, SceneName oldScene,
              std::function<void()> onComplete);
    // The splash of the first scene, until the first change hides it.
    void ShowInitialSplash();
    engine::Routine ShowSplash(SplashType type);
    engine::Routine HideSplash();
    // Cover and uncover the screen without a scene change (the map's page loads).
    engine::Routine ShowStaticLoading();
    engine::Routine HideStaticLoading(int frames);

    // Whether the map scene waits for page pictures that need a connection.
    bool ShouldShowInternetRequiredDialog(const std::string& sceneName);
    void ShowInternetConnectionRequiredDialog();
    void HideInternetConnectionRequiredDialog();
    bool internetDialogShown() const { return m_internetDialogShown; }

    void ArrangeForOrientation(bool force);

    static void ResetStatics() { s_sceneLoaded = true; }

private:
    engine::Routine HintTransition(std::shared_ptr<ApplicationContext> context, SceneName newScene, SceneName oldScene,
                                   std::function<void()> onComplete);
    engine::Routine SplashTransition(SceneName newScene, SceneName oldScene, std::function<void()> onComplete);
    engine::Routine LoadNextScene(SceneName oldScene, SceneName newScene);
    void Finish(const std::function<void()>& onComplete);

    void ArrangePlainLoading();
    void ArrangePreLevelHint();
    void ArrangeEndLevelHint(const ApplicationContext& context);
    void ArrangeRotorHint();
    void ArrangeSaveProgressHint();
    void LoadHintSprite(int index);

    void Fade(engine::SpriteRenderer* renderer, float from, float to, float duration);
    void Fade(engine::TextRenderer* text, float from, float to, float duration);
    void SetActive(engine::Component* part, bool on);
    void Park();
    IMapPageLoader* MapPages() const;

    // While the splash covers the screen, the next scene's interface canvases (its display
    // and dialogs, some drawn over every camera) fade in with the splash fading out instead of
    // standing on top of it: how much the splash covers, 0 to 1, and the groups put on the
    // canvases for it (removed when the splash is gone).
    float SplashCover() const;
    void CoverOverlays(float cover);
    std::vector<engine::Ref<engine::ui::CanvasGroup>> m_coverGroups;

    bool m_internetDialogShown = false;
    static inline bool s_sceneLoaded = true;
};

TAMRIK_RESET_STATICS(SceneLoading);

}  // namespace tamrik
