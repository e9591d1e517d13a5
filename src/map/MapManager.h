// The map scene's controller: its two cameras (the map camera over the route, the interface
// camera of panels and dialogs), drag scrolling with an inertia glide between the limits, the
// counted touch block that dialogs and jobs raise and lower, taps on level stops that open the
// pre-level dialog, the start-up job list of the first showing, and the hand-over that starts
// a level. The map touch manager classifies each frame's press or release before the map
// manager reads the drag, so a release that ends a scroll opens nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/StaticState.h"
#include "level_features/TutorialManager.h"

namespace engine {
class Camera;
class GameObject;
class Template;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace tamrik {

class BasicJob;
class DialogManager;
class JobQueue;
class MapLevelStop;
class MapPageManager;
class MapTouchManager;

class MapManager : public engine::Component, public ITutorialMapControls {
public:
    static constexpr float kSpinnerScale = 0.8f;
    static constexpr float kPageWaitSeconds = 5.0f;
    static constexpr float kScrollThreshold = 0.5f;

    // Set in the scene.
    engine::Ref<engine::GameObject> LoadingSpinner;
    engine::Ref<MapPageManager> CurrentMapPageManager;
    engine::Ref<engine::ui::CanvasGroup> PrelevelPopup;
    engine::Ref<engine::Camera> UiCamera;
    engine::Ref<MapTouchManager> CurrentTouchManager;
    engine::Ref<TutorialManager> CurrentTutorialManager;
    engine::Ref<DialogManager> CurrentDialogManager;
    engine::Template* TreasureChestTemplate = nullptr;
    engine::Ref<engine::ui::CanvasGroup> UiCanvasGroup;

    float MinScrollY = 0;
    float MaxScrollY = 0;
    bool Scrollable = true;

    // The level scene was shown since the app started; the map was shown since then.
    static inline bool GamePlaySceneShown = false;
    static inline bool MapSceneShown = false;
    static void ResetStatics() {
        GamePlaySceneShown = false;
        MapSceneShown = false;
    }

    static MapManager* GetCurrentMapManager() { return s_current.get(); }
    engine::Camera* MapCamera() const { return m_mapCamera.get(); }

    // Starts a level: makes it the level in play (a league level for the source "league"),
    // and loads the level scene with a context that names the level, the replay and where it
    // was opened from ("Map", "Automatic", "league"). No life is used here: the level scene
    // uses one when the level starts.
    static void OpenSelectedLevel(int level, bool replay, const std::string& source,
                                  std::function<void()> onComplete = nullptr);
    // The pre-level dialog of a level, or past the last level the news that more will come.
    void OpenPrelevelPopup(int level, const std::string& openFrom, std::function<void()> onCancel);
    void OpenNextPreLevelDialog(std::function<void()> onCancel = nullptr);

    // From the touch manager.
    void UserTouchedLevel(MapLevelStop* stop);
    void UserTouchedTreasureEventChest();
    void UserTouchedEmpty() {}

    void HardCancelTouch();
    void HardEnableTouch();
    void CancelAllTouches();
    void EnableAllTouches();
    bool IsTouchesCancelled() const { return m_hardBlock > 0; }
    bool IsTouchEnabled() const;
    bool IsTouchIgnoredDueToScroll() const { return m_scrolled; }
    int hardBlockCount() const { return m_hardBlock; }

    bool DoesCurrentJobQueueContains(const BasicJob& job) const;
    bool IsPortrait() const;
    float GetCameraRatio() const;
    engine::Vector3 PositionInUiCamera(engine::Vector3 p) const;
    void ArrangeForOrientation(bool force);

    // The glide after a release: running, and where it is going.
    bool IsGliding() const { return m_glide.active; }
    float glideTarget() const { return m_glide.target; }
    void StopGlide() { m_glide.active = false; }
    float lastDelta() const { return m_lastDelta; }
    JobQueue* startUpQueue() const { return m_startUp.get(); }

    // ITutorialMapControls.
    void SetControlsInteractable(bool interactable) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartGlide();
    void StepGlide();
    void ClampCamera();
    void RunStartUpSequence();
    void SetCameraY(float y);
    void PageSpriteWait();
    void EndPageWait();

    static inline engine::Ref<MapManager> s_current;
    engine::Ref<engine::Camera> m_mapCamera;
    bool m_portrait = true;
    float m_mapBaseSize = 5.0f;
    float m_uiBaseSize = 5.0f;
    int m_hardBlock = 0;
    bool m_scrolled = false;
    bool m_dialogGesture = false;
    float m_startY = 0;
    float m_lastY = 0;
    float m_lastDelta = 0;
    struct Glide {
        bool active = false;
        float startY = 0;
        float target = 0;
        float elapsed = 0;
        float duration = 0;
    } m_glide;
    int m_awaitedPage = -1;
    float m_waitStart = -1;
    engine::Vector3 m_spinnerScale{1, 1, 1};
    std::shared_ptr<JobQueue> m_startUp;
    bool m_dropStartUp = false;
};

TAMRIK_RESET_STATICS(MapManager);

}  // namespace tamrik
