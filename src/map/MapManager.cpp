/*
 * Runs the map screen: its cameras, drag scrolling, touch blocking and the way from a tapped stop
 * to the gameplay scene. Awake sizes the cameras and wires up the dialogs, and Start may run the
 * start-up jobs. After that Update works in a fixed order, with taps first, then orientation and
 * limits, the glide, the wait for a page picture and last the drag. A tap goes through
 * UserTouchedLevel and OpenPrelevelPopup to OpenSelectedLevel, which loads the level. Blocks set
 * with HardCancelTouch are counted, and EnableAllTouches does nothing until as many
 * HardEnableTouch calls have come.
 */
#include "map/MapManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/ApplicationContext.h"
#include "app/AutoRotateManager.h"
#include "app/HelperLocator.h"
#include "app/OrientationManager.h"
#include "app/SceneLoading.h"
#include "app/SceneManager.h"
#include "app/VersionHelper.h"
#include "backend/CommandManager.h"
#include "backend/NetworkHelper.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/LevelHelper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "level/WMetaData.h"
#include "map/MapGeometry.h"
#include "map/MapJobLinks.h"
#include "map/MapJobList.h"
#include "map/MapLevelStop.h"
#include "app/ShellLinks.h"
#include "map/MapPageManager.h"
#include "map/MapTouch.h"
#include "ui/BasicJob.h"
#include "ui/DialogManager.h"
#include "engine/Math.h"

namespace tamrik {

using namespace engine;

// Uses no map instance, so the pre-level dialog's callback can call it without holding the map.
// The level and its type are written to WMetaData before the scene load is requested, and the
// context carries the rest; a source of "league" selects the league type and other sources the
// default.
void MapManager::OpenSelectedLevel(int level, bool replay, const std::string& source, std::function<void()> onComplete) {
    WMetaData::currentLevel = level;
    WMetaData::levelProgressType = source == "league" ? LevelProgressType::League : LevelProgressType::Default;
    LogManager::Debug(LogTags::MAP, "MapManager > Open Selected Level:{0} IsReplay:{1} OpenFrom:{2}", level, replay, source);
    auto context = std::make_shared<ApplicationContext>();
    context->Set(ApplicationContextKeys::LoadedLevel, level);
    if (replay) context->Set(ApplicationContextKeys::ReplayRequested, true);
    context->Set(ApplicationContextKeys::LoaderSceneSource, source);
    WMetaData::LevelStartType = source;
    if (LevelHelper::Instance().GetMaxReachedCoreLevel() > 5)
        context->Set(ApplicationContextKeys::SceneLoadingHintType, static_cast<int>(HintType::PreLevel));
    SceneManager::LoadLevel(SceneName::GamePlay, context, std::move(onComplete));
}

void MapManager::Awake() {
    // The map is a portrait screen on very wide displays.
    if (OrientationManager::IsUltraWide() && Screen::width() > Screen::height())
        OrientationManager::FixOrientationToPortraitOrLandscape(true);
    Time::setFixedDeltaTime(0.2f);
    m_mapCamera = Camera::main();
    if (m_mapCamera) {
        m_mapBaseSize = 5.67f / OrientationManager::GetPortraitAspect(m_mapCamera.get()) / 1.77f;
        m_mapCamera->setOrthographicSize(m_mapBaseSize);
    }
    if (UiCamera) m_uiBaseSize = UiCamera->orthographicSize();
    // Forced so the sizes are set whatever m_portrait holds; it derives both from the base sizes
    // stored just above, so it has to follow them.
    ArrangeForOrientation(true);
    if (LoadingSpinner) {
        LoadingSpinner->SetActive(false);
        m_spinnerScale = LoadingSpinner->transform()->localScale();
    }
    if (CurrentDialogManager) {
        Ref<MapManager> self = this;
        CurrentDialogManager->OnDialogDisplayed = [self] {
            if (!self) return;
            if (self->CurrentTouchManager) self->CurrentTouchManager->DisableLevelSelection();
            if (self->CurrentTutorialManager) self->CurrentTutorialManager->DisableButtons();
        };
        CurrentDialogManager->OnDialogHidden = [self] {
            if (!self) return;
            if (self->CurrentTouchManager) self->CurrentTouchManager->EnableLevelSelection();
            if (self->CurrentTutorialManager) self->CurrentTutorialManager->EnableButtons();
        };
    }
    if (PrelevelPopup) PrelevelPopup->gameObject()->SetActive(false);
    CommandManager::SendGameStartCommands();
    HelperLocator::GetNotificationCenter().TriggerMapManagerAwake();
    if (CurrentMapPageManager && m_mapCamera) CurrentMapPageManager->CustomAwake(m_mapCamera.get());
    s_current = this;
    SceneLoading::SceneLoaded(true);
    WMetaData::levelProgressType = LevelProgressType::Default;
}

void MapManager::Start() {
    OrientationManager::EnableOrientationChange();
    AudioManager::PlaySong();
    HelperLocator::PushNotificationHelper().SendMaxEpisodeReached(LevelHelper::Instance().GetMaxReachedCoreLevel());
    auto& session = HelperLocator::SessionDataHelper();
    if (session.ShowTimeCheatDialog) {
        session.ShowTimeCheatDialog = false;
    } else if (!MapSceneShown && !GamePlaySceneShown) {
        RunStartUpSequence();
    }
    // Set after the check above, which would otherwise never let the start-up list run.
    MapSceneShown = true;
}

void MapManager::RunStartUpSequence() {
    Ref<MapManager> self = this;
    // The map's dialog queue waits for the start-up list, as it waits for the after-level one,
    // so that news queued meanwhile never opens over one of the list's popups.
    Ref<DialogManager> dialogs = CurrentDialogManager;
    if (dialogs) dialogs->DeactivateDialogQueue();
    // The finished queue is only flagged here and released in a later Update, because releasing it
    // now could destroy the queue while it is still running this callback. The dialogs are
    // captured apart from the map, so their queue is switched on again even when the map is gone.
    m_startUp = std::make_shared<JobQueue>([self, dialogs] {
        if (dialogs) dialogs->ActivateDialogQueue();
        if (self) self->m_dropStartUp = true;
    });
    MapJobArgs args{LevelProgressType::Default, 0, 0, CurrentMapPageManager.get()};
    args.mapStart = true;
    args.dialogs = CurrentDialogManager.get();
    for (MapJobKind kind : MapJobList::StartUp())
        if (auto job = MapJobList::Make(kind, args)) m_startUp->Queue(job);
    m_startUp->Start();
}

bool MapManager::IsPortrait() const { return OrientationManager::IsPortrait(m_mapCamera.get()); }

float MapManager::GetCameraRatio() const {
    if (!UiCamera || !m_mapCamera) return 1.0f;
    return UiCamera->orthographicSize() / m_mapCamera->orthographicSize();
}

// Maps a point of the map camera's world to the place in the UI camera's world that covers the
// same screen pixel; without both cameras the point comes back unchanged.
Vector3 MapManager::PositionInUiCamera(Vector3 p) const {
    if (!UiCamera || !m_mapCamera) return p;
    Vector3 screen = m_mapCamera->WorldToScreenPoint(p);
    return UiCamera->ScreenToWorldPoint(screen);
}

// Update calls this without force, so the scroll limits follow a change of the top position, while
// the camera sizes change only when the orientation flips or force is set.
void MapManager::ArrangeForOrientation(bool force) {
    if (!m_mapCamera) return;
    const float size = m_mapCamera->orthographicSize();
    const float top = CurrentMapPageManager ? CurrentMapPageManager->GetTopYPosition() : MapGeometry::kTopY;
    // The orthographic size is half the view height, so these limits keep the view's edges inside
    // the map: with a top of 30 and a size of 2 the camera stops at 28.
    MinScrollY = MapGeometry::kBottomY + size;
    MaxScrollY = top - size;
    const bool portrait = IsPortrait();
    if (!force && portrait == m_portrait) return;
    LogManager::Debug(LogTags::SCREEN_ORIENTATION,
                      "ArrangeForOrientation > force: {0}  - _isPortrait: {1} - currentOrientation: {2} - Input.Orientation: {3}",
                      force, m_portrait, portrait, portrait ? "Portrait" : "Landscape");
    m_portrait = portrait;
    const float aspect = OrientationManager::GetPortraitAspect(m_mapCamera.get());
    // Landscape scales from the stored base sizes and not the current ones, so repeated turns
    // don't add up. An aspect of 1.5 makes the map size 2.25 times its base.
    m_mapCamera->setOrthographicSize(portrait ? m_mapBaseSize : m_mapBaseSize * aspect * aspect);
    if (UiCamera) UiCamera->setOrthographicSize(portrait ? m_uiBaseSize : m_uiBaseSize * aspect * 1.33f);
    const float newSize = m_mapCamera->orthographicSize();
    MinScrollY = MapGeometry::kBottomY + newSize;
    MaxScrollY = top - newSize;
    // Early in the game, near the bottom of the map, the camera is placed on the player; otherwise
    // it keeps its height, clamped to the new limits.
    if (m_mapCamera->transform()->position().y < 1.4f && LevelHelper::Instance().GetMaxReachedCoreLevel() <= 6 &&
        CurrentMapPageManager)
        CurrentMapPageManager->AdjustCameraPositionToPlayer(0);
    else
        SetCameraY(std::clamp(m_mapCamera->transform()->position().y, MinScrollY, MaxScrollY));
    if (CurrentDialogManager) CurrentDialogManager->ArrangeDialogManager();
}

void MapManager::SetCameraY(float y) {
    Transform* t = m_mapCamera->transform();
    Vector3 p = t->position();
    t->setPosition({p.x, y, p.z});
}

void MapManager::ClampCamera() {
    const float y = m_mapCamera->transform()->position().y;
    if (y > MaxScrollY) {
        SetCameraY(MaxScrollY);
        m_glide.active = false;
    } else if (y < MinScrollY) {
        SetCameraY(MinScrollY);
        m_glide.active = false;
    }
}

void MapManager::StartGlide() {
    const MapGeometry::Glide g = MapGeometry::GlideFor(m_lastDelta);
    if (!g.starts) return;
    m_glide.active = true;
    m_glide.startY = m_mapCamera->transform()->position().y;
    // Subtracted for the same reason as in the drag: the camera moves against the finger, so the
    // map follows it.
    m_glide.target = m_glide.startY - g.travel;
    m_glide.elapsed = 0;
    m_glide.duration = g.duration;
}

void MapManager::StepGlide() {
    if (!m_glide.active) return;
    // Capped at the duration, so t ends at exactly 1 and the sine never turns back down. Halfway
    // through, t is 0.5 and the eased value about 0.71, so most of the way is covered early.
    m_glide.elapsed = std::min(m_glide.elapsed + Time::deltaTime(), m_glide.duration);
    const float t = m_glide.elapsed / m_glide.duration;
    const float eased = std::sin(t * engine::kPi * 0.5f);  // SineOut
    float y = m_glide.startY + (m_glide.target - m_glide.startY) * eased;
    bool done = m_glide.elapsed >= m_glide.duration;
    if (done) y = m_glide.target;
    // The target isn't clamped when the glide starts, so one that reaches a limit stops there and
    // counts as finished.
    if (y >= MaxScrollY || y <= MinScrollY) {
        y = std::clamp(y, MinScrollY, MaxScrollY);
        done = true;
    }
    SetCameraY(y);
    if (done) {
        m_glide.active = false;
        // A glide that ends by itself re-centres the page window on the camera.
        if (CurrentMapPageManager) CurrentMapPageManager->SyncCenterPageWithCameraPosition();
    }
}

void MapManager::Update() {
    if (m_dropStartUp) {
        m_dropStartUp = false;
        m_startUp.reset();
    }
    if (!m_mapCamera) return;
    // Press and release are classified first, so a release that ends a scroll sees the flag.
    if (CurrentTouchManager) CurrentTouchManager->Step();
    // Limits have to be current before the clamp and the glide use them.
    ArrangeForOrientation(false);
    ClampCamera();
    StepGlide();
    PageSpriteWait();
    if (!Scrollable) {
        m_lastDelta = 0;
        return;
    }
    bool press = false, move = false, release = false;
    float y = 0;
    if (Input::touchCount() == 1) {
        const Touch touch = Input::GetTouch(0);
        y = touch.position.y;
        press = touch.phase == TouchPhase::Began;
        move = touch.phase == TouchPhase::Moved;
        release = touch.phase == TouchPhase::Ended;
    } else {
        y = Input::mousePosition().y;
        press = Input::GetMouseButtonDown(0);
        release = Input::GetMouseButtonUp(0);
        move = !press && !release && Input::GetMouseButton(0);
    }
    const float screenHeight = float(std::max(Screen::height(), 1));
    const float size = m_mapCamera->orthographicSize();
    if (press) {
        m_scrolled = false;
        m_glide.active = false;
        // Decided once at the press, so a gesture that began on a dialog neither scrolls nor
        // glides even after leaving it.
        m_dialogGesture = CurrentTouchManager && MapTouchHelper(this).IsDialogHit(Input::mousePosition());
        m_startY = m_lastY = y;
        m_lastDelta = 0;
    } else if (move && !m_dialogGesture) {
        // Twice the orthographic size is the view height, so 100 pixels on a 1000 pixel screen at
        // size 2 are 0.4 units. The distance is taken from the press and not the last frame, so a
        // slow drag also counts as a scroll, and moving back doesn't undo that.
        if (std::fabs(2.0f * size * (y - m_startY) / screenHeight) > kScrollThreshold) m_scrolled = true;
        m_glide.active = false;
        m_lastDelta = 2.0f * size * (y - m_lastY) / screenHeight;
        m_lastY = y;
        SetCameraY(std::clamp(m_mapCamera->transform()->position().y - m_lastDelta, MinScrollY, MaxScrollY));
    } else if (release) {
        m_scrolled = false;
        if (!m_dialogGesture) StartGlide();
    }
}

// Scrolling waits for a page whose picture is not set yet (a picture that comes later, as a
// download would); the pages drawn here always carry theirs.
void MapManager::PageSpriteWait() {
    if (!SceneLoading::SceneLoaded() || !CurrentMapPageManager) return;
    if (m_awaitedPage >= 0) {
        if (CurrentMapPageManager->IsSpriteSettedForMapId(m_awaitedPage)) {
            LogManager::Debug(LogTags::MAP_BUNDLE, "Waiting map loaded. Enable scroll - MapId: {0}", m_awaitedPage);
            EndPageWait();
        } else if (Time::time() - m_waitStart > kPageWaitSeconds) {
            LogManager::Debug(LogTags::MAP_BUNDLE, "Waiting map timeout. Enable scroll and Show Dialog - MapId: {0}", m_awaitedPage);
            // Ends the wait before the dialog opens; the other way round, re-enabling touches
            // could turn level selection back on under the open dialog.
            EndPageWait();
            if (CurrentDialogManager)
                CurrentDialogManager->ShowNoConnectionDialog([] {}, WLocalization::Get("strMapBundleInternetRequiredScroll"));
        }
        return;
    }
    if (!Scrollable) return;
    // The index counts from 0 and page ids from 1. At index 4 the current page is 5: a negative
    // delta moves the camera up and asks for page 6, a positive one asks for page 4. m_lastDelta
    // outlives the release, so a glide is checked too.
    const int i = MapPageManager::GetMapIndexFromPosition(m_mapCamera->transform()->position().y);
    int id = -1;
    if (m_lastDelta < 0 && i + 2 <= 135) id = i + 2;
    else if (m_lastDelta > 0 && i >= 1) id = i;
    if (id < 0 || CurrentMapPageManager->IsSpriteSettedForMapId(id)) return;
    LogManager::Debug(LogTags::MAP_BUNDLE, "Wait map load. Disable scroll - CurrentMapId: {0} RequiredMapId: {1}", i + 1, id);
    m_glide.active = false;
    // Takes back the last drag step, which moved the camera by minus this delta.
    SetCameraY(m_mapCamera->transform()->position().y + m_lastDelta);
    if (LoadingSpinner) {
        LoadingSpinner->SetActive(true);
        LoadingSpinner->transform()->setLocalScale(m_spinnerScale * kSpinnerScale);
    }
    // This block and the back button one below are both lifted in EndPageWait, so each wait must
    // pass through it exactly once.
    HardCancelTouch();
    DialogManager::HardDisableBackButton();
    m_awaitedPage = id;
    // Offline the time-out comes after 1 s.
    m_waitStart = Time::time() - (NetworkHelper::IsThereConnection() ? 0.0f : 4.0f);
}

void MapManager::EndPageWait() {
    m_awaitedPage = -1;
    m_waitStart = -1;
    if (LoadingSpinner) {
        LoadingSpinner->transform()->setLocalScale(m_spinnerScale);
        LoadingSpinner->SetActive(false);
    }
    HardEnableTouch();
    DialogManager::HardEnableBackButton();
}

void MapManager::OnDestroy() {
    // Cleared only when it still names this map, so a newer map that registered itself in its
    // Awake stays current.
    if (s_current.get() == this) s_current = nullptr;
    if (CurrentDialogManager) {
        CurrentDialogManager->OnDialogDisplayed = nullptr;
        CurrentDialogManager->OnDialogHidden = nullptr;
    }
}

// ---- Touch block --------------------------------------------------------------------------

void MapManager::HardCancelTouch() {
    // Blocks nest: after two of these calls, one HardEnableTouch leaves the count at 1 and doesn't
    // turn touches back on.
    ++m_hardBlock;
    CancelAllTouches();
    if (CurrentTutorialManager) CurrentTutorialManager->HardDisableButtons();
}

void MapManager::HardEnableTouch() {
    // Lowered before EnableAllTouches, which refuses while the count is above 0. An extra call
    // stops at 0 and so can't cancel a later block.
    m_hardBlock = std::max(0, m_hardBlock - 1);
    if (CurrentTutorialManager) CurrentTutorialManager->HardEnableButtons();
    if (m_hardBlock == 0) EnableAllTouches();
}

void MapManager::CancelAllTouches() {
    if (CurrentTouchManager) CurrentTouchManager->DisableLevelSelection();
    else Scrollable = false;
    if (CurrentTutorialManager) CurrentTutorialManager->DisableButtons();
    if (PrelevelPopup) PrelevelPopup->setInteractable(false);
    if (UiCanvasGroup) UiCanvasGroup->setInteractable(false);
}

void MapManager::EnableAllTouches() {
    if (m_hardBlock > 0) return;
    if (CurrentTouchManager) CurrentTouchManager->EnableLevelSelection();
    else Scrollable = true;
    if (CurrentTutorialManager) CurrentTutorialManager->EnableButtons();
    if (PrelevelPopup) PrelevelPopup->setInteractable(true);
    if (UiCanvasGroup) UiCanvasGroup->setInteractable(true);
}

bool MapManager::IsTouchEnabled() const { return !UiCanvasGroup || UiCanvasGroup->interactable(); }

void MapManager::SetControlsInteractable(bool interactable) {
    if (UiCanvasGroup) UiCanvasGroup->setInteractable(interactable);
    // Scrolling comes back only when no hard block is left.
    Scrollable = interactable && m_hardBlock == 0;
}

bool MapManager::DoesCurrentJobQueueContains(const BasicJob& job) const {
    // The start-up queue is kept until an Update after it ends; from then on only the page
    // manager's queue is asked.
    if (m_startUp && m_startUp->ContainsJob(job)) return true;
    return CurrentMapPageManager && CurrentMapPageManager->DoesCurrentJobQueueContains(job);
}

// ---- Taps ---------------------------------------------------------------------------------

void MapManager::UserTouchedLevel(MapLevelStop* stop) {
    if (!stop) return;
    LogManager::Debug(LogTags::MAP, "MapManager > User Touched Level:{0} ", stop->LevelNo);
    if (!stop->isUnlocked) {
        LogManager::Debug(LogTags::MAP, "MapManager > Clicked Locked Level: {0}", stop->LevelNo);
        return;
    }
    LogManager::Debug(LogTags::MAP, "MapManager > User Clicked Level: {0}", stop->LevelNo);
    // A drag that ends over a stop is not a tap. This works because the touch manager steps before
    // Update clears m_scrolled on release.
    if (m_scrolled) return;
    m_glide.active = false;
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    OpenPrelevelPopup(stop->LevelNo, "Map", nullptr);
}

void MapManager::UserTouchedTreasureEventChest() {
    LogManager::Debug(LogTags::MAP, "MapManager > User Touched Treasure Chest");
    if (m_scrolled) return;
    m_glide.active = false;
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    if (CurrentDialogManager) CurrentDialogManager->ShowTreasureEventChestDetailDialog("levelbutton", nullptr);
}

void MapManager::OpenPrelevelPopup(int level, const std::string& openFrom, std::function<void()> onCancel) {
    DialogManager* dialogs = CurrentDialogManager ? CurrentDialogManager.get() : DialogManager::Instance();
    // Returns before WMetaData is touched, so a level past the last isn't made the current one
    // here.
    if (level > MapGeometry::kLastLevel) {
        // The caller's cancel runs when the news closes, so a job waiting on it goes on.
        if (!dialogs) {
            if (onCancel) onCancel();
            return;
        }
        dialogs->UpdateUserAboutNewLevels(onCancel, VersionHelper::ShouldUpdate(), [onCancel] {
            VersionHelper::UpdateAction();
            if (onCancel) onCancel();
        });
        return;
    }
    WMetaData::currentLevel = level;
    WMetaData::levelProgressType = openFrom == "league" ? LevelProgressType::League : LevelProgressType::Default;
    if (!dialogs) {
        if (onCancel) onCancel();
        return;
    }
    dialogs->ShowPrelevelDialog(level, [level, openFrom] { OpenSelectedLevel(level, false, openFrom); },
                                std::move(onCancel), {}, true, false, false, false, false);
}

void MapManager::OpenNextPreLevelDialog(std::function<void()> onCancel) {
    if (MapJobLinks::Events().LeagueState().canPlay) {
        // The callback is copied here and not moved, because the core level's popup below still
        // needs it when the league page doesn't open.
        if (CurrentMapPageManager && CurrentMapPageManager->LeaguePage && MapJobLinks::Panels().OpenLeaguePagePrelevel(onCancel)) return;
        WMetaData::levelProgressType = LevelProgressType::Default;
        LogManager::Error(LogTags::MAP, "OpenNextPreLevelDialog=====>LeaguePage Null");
    }
    OpenPrelevelPopup(LevelHelper::Instance().GetMaxReachedCoreLevel(), "Map", std::move(onCancel));
}

}  // namespace tamrik
