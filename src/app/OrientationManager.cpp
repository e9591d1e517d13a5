/*
 * Decides between portrait and landscape from a camera's aspect, limits the rotations the screen
 * may take, and fits the UI camera to the result. Locking takes effect immediately, while
 * unlocking goes through a delayed task that a later lock cancels. Awake sets the base size and
 * aspect that ArrangeForOrientation needs for its later adjustments. The rest converts points
 * between the UI and main cameras, shakes either camera and moves the background between their
 * layers.
 */
#include "app/OrientationManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/AutoRotateManager.h"
#include "app/HelperLocator.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/render/SpriteRenderer.h"

namespace tamrik {

ScreenRotation& ScreenRotation::Current() {
    static ScreenRotation rotation;
    return rotation;
}

// A missing camera and an exactly square view both count as portrait.
bool OrientationManager::IsPortrait(const engine::Camera* camera) { return !camera || camera->aspect() <= 1.0f; }

float OrientationManager::GetPortraitAspect(const engine::Camera* camera) {
    const float aspect = camera ? camera->aspect() : 1.0f;
    // Folds a landscape aspect into its portrait equivalent, so both orientations of a screen give
    // the same number: 16:9 is 1.778 and becomes 0.5625.
    return aspect <= 1.0f ? aspect : 1.0f / aspect;
}

bool OrientationManager::IsUltraWide(int width, int height) {
    // Sorting the sides makes the answer independent of rotation. 2400 by 1080 gives 2.22 and is
    // ultra-wide; 1920 by 1080 gives 1.78 and is not.
    const int shortSide = std::min(width, height), longSide = std::max(width, height);
    if (shortSide <= 0) return false;
    return static_cast<float>(longSide) / static_cast<float>(shortSide) >= 2.0f;
}

bool OrientationManager::IsUltraWide() {
    try {
        return IsUltraWide(engine::Screen::width(), engine::Screen::height());
    } catch (const std::exception& e) {
        HelperLocator::GetCrashReportHelper().RecordCustomException("DetectOnlyPortrait", "Can't detect", e.what());
        return false;
    }
}

bool OrientationManager::IsIphoneX() {
    try {
        // The engine reports no display cutouts; the safe area tells a notch.
        return static_cast<float>(engine::Screen::height()) - engine::Screen::safeArea().height > 10.0f;
    } catch (const std::exception& e) {
        HelperLocator::GetCrashReportHelper().RecordCustomException("DetectIphoneX", "Can't detect", e.what());
        return false;
    }
}

void OrientationManager::LockFamily(bool portrait) {
    // Only the four permission flags change here; the orientation mode keeps its value. Both
    // directions within the chosen family stay allowed.
    ScreenRotation& r = ScreenRotation::Current();
    if (portrait) {
        r.autorotateToLandscapeLeft = r.autorotateToLandscapeRight = false;
        r.autorotateToPortrait = r.autorotateToPortraitUpsideDown = true;
        LogManager::Debug(LogTags::SCREEN_ORIENTATION, "Set Orientation to Portrait");
    } else {
        r.autorotateToPortrait = r.autorotateToPortraitUpsideDown = false;
        r.autorotateToLandscapeLeft = r.autorotateToLandscapeRight = true;
        LogManager::Debug(LogTags::SCREEN_ORIENTATION, "Set Orientation to Landscape");
    }
}

void OrientationManager::DisableOrientationChange(const engine::Camera* camera) {
    // A re-enable still waiting out its delay would otherwise undo this lock a moment later.
    if (reEnableTask) {
        reEnableTask->Stop();
        reEnableTask.reset();
    }
    // Locks to the orientation the camera shows now, unless landscape is disabled, which forces
    // portrait.
    LockFamily(IsPortrait(camera) || IsLandscapeDisabled());
}

void OrientationManager::FixOrientationToPortraitOrLandscape(bool portrait) {
    if (reEnableTask) {
        reEnableTask->Stop();
        reEnableTask.reset();
    }
    LockFamily(portrait || IsLandscapeDisabled());
}

void OrientationManager::EnableOrientationChange() {
    if (AutoRotateManager::IsAutorotateEnabled() && !IsLandscapeDisabled()) {
        // A repeated call starts the delay over, so at most one re-enable is pending.
        if (reEnableTask) reEnableTask->Stop();
        reEnableTask.emplace(EnableOrientationChangeWithDelay(), true, LifeTime::App);
    }
    // Says False because nothing has been switched on yet; the routine logs True once it has set
    // the flags. The line is written even when no task was started.
    LogManager::Debug(LogTags::SCREEN_ORIENTATION, "Enabled auto-rotation: False");
}

engine::Routine OrientationManager::EnableOrientationChangeWithDelay() {
    co_yield engine::WaitSeconds(0.1);
    // Tested again because the setting may have changed during the wait.
    if (AutoRotateManager::autoRotateEnabled && !IsLandscapeDisabled()) {
        ScreenRotation& r = ScreenRotation::Current();
        r.autorotateToPortrait = r.autorotateToPortraitUpsideDown = true;
        r.autorotateToLandscapeLeft = r.autorotateToLandscapeRight = true;
        r.orientation = ScreenRotation::Mode::AutoRotation;
        LogManager::Debug(LogTags::SCREEN_ORIENTATION, "Enabled auto-rotation: True");
    }
    reEnableTask.reset();
}

void OrientationManager::Awake() {
    // A negative result for an unknown layer name is raised to 0, so setLayer gets a valid index
    // later.
    defaultLayer = std::max(engine::LayerMask::NameToLayer("Default"), 0);
    uiLayer = std::max(engine::LayerMask::NameToLayer("UI"), 0);
    isPortrait = IsPortrait(MainCamera.get());
    portraitAspect = GetPortraitAspect(MainCamera.get());
    if (UiCamera && portraitAspect > 0.0f) {
        // Orthographic size is half the view's height, so dividing by the aspect keeps the half
        // width at 5 in portrait: 5 / 0.5625 is about 8.89, and 8.89 * 0.5625 is 5 again.
        UiCamera->setOrthographicSize(5.0f / portraitAspect);
        uiBaseSize = UiCamera->orthographicSize();
    }
    // Forced because isPortrait was just set above; without it an unchanged orientation would
    // return early, and neither the size nor the notification would follow. It has to come after
    // uiBaseSize and portraitAspect are set.
    ArrangeForOrientation(true);
}

void OrientationManager::ArrangeForOrientation(bool force) {
    const bool portrait = IsPortrait(UiCamera.get());
    if (!force && portrait == isPortrait) return;
    isPortrait = portrait;
    // With the base size from Awake the aspect cancels out, so the landscape half height is 5 /
    // 0.74, about 6.76, on every screen.
    if (UiCamera) UiCamera->setOrthographicSize(portrait ? uiBaseSize : uiBaseSize * portraitAspect / 0.74f);
    NotifyOrientationChanged(portrait);
}

engine::Vector4 OrientationManager::GetUiCameraBounds() const {
    if (!UiCamera) return {};
    const engine::Vector3 p = UiCamera->transform()->position();
    const float halfHeight = UiCamera->orthographicSize();
    const float halfWidth = halfHeight * UiCamera->aspect();
    // The order is left, right, top, bottom. A camera at the origin with size 5 and aspect 2 gives
    // -10, 10, 5, -5.
    return {p.x - halfWidth, p.x + halfWidth, p.y + halfHeight, p.y - halfHeight};
}

float OrientationManager::GetUiCameraMainCameraRatio() const {
    // The neutral ratio 1 also covers a main camera of size 0, which would be a division by zero.
    if (!UiCamera || !MainCamera || MainCamera->orthographicSize() == 0.0f) return 1.0f;
    return UiCamera->orthographicSize() / MainCamera->orthographicSize();
}

engine::Vector3 OrientationManager::PositionInUiCamera(engine::Vector3 point) const {
    if (!UiCamera || !MainCamera) return point;
    // Goes by way of screen coordinates, so the result appears at the same pixel in the UI camera
    // as the point does in the main one.
    return UiCamera->ScreenToWorldPoint(MainCamera->WorldToScreenPoint(point));
}

engine::Vector3 OrientationManager::PositionInMainCamera(engine::Vector3 point) const {
    if (!UiCamera || !MainCamera) return point;
    return MainCamera->ScreenToWorldPoint(UiCamera->WorldToScreenPoint(point));
}

float OrientationManager::GetY() const {
    if (!MainCamera) return 0.0f;
    // The top edge of the main camera's view, cut toward zero: 6.8 becomes 6.
    return std::trunc(MainCamera->transform()->position().y + MainCamera->orthographicSize());
}

engine::Sequence::Ptr OrientationManager::Shake(engine::Camera* camera, engine::Vector3 v) {
    engine::Transform* t = camera->transform();
    // Every step aims at an absolute position built from this starting point, so the camera ends
    // exactly where it began, after 0.11 seconds in all. The camera must not be null; both callers
    // check that.
    const engine::Vector3 p = t->position();
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::Tweens::Move(t, p + v, 0.03f)->SetEase(engine::TweenEase::Linear));
    sequence->Append(engine::Tweens::Move(t, p - v, 0.04f)->SetEase(engine::TweenEase::OutSine));
    sequence->Append(engine::Tweens::Move(t, p + v, 0.01f)->SetEase(engine::TweenEase::Linear));
    sequence->Append(engine::Tweens::Move(t, p - v * 0.5f, 0.01f)->SetEase(engine::TweenEase::Linear));
    sequence->Append(engine::Tweens::Move(t, p, 0.02f)->SetEase(engine::TweenEase::InSine));
    sequence->SetTarget(camera);
    return sequence;
}

void OrientationManager::ShakeUiCameraWithVector(engine::Vector3 v) {
    // A shake started during another would take the displaced position as its start and leave the
    // camera there, so the request is dropped.
    if (!UiCamera || (uiShake && uiShake->IsActive())) return;
    uiShake = Shake(UiCamera.get(), v);
}

void OrientationManager::ShakeGameCameraWithVector(engine::Vector3 v) {
    // A separate handle from the UI shake, so both cameras can shake at the same time.
    if (!MainCamera || (gameShake && gameShake->IsActive())) return;
    gameShake = Shake(MainCamera.get(), v);
}

void OrientationManager::PushBackgroundToUi() {
    engine::SpriteRenderer* background = CurrentBackGroundImage.get();
    if (!background) return;
    engine::GameObject* go = background->gameObject();
    go->setLayer(uiLayer);
    const engine::Vector3 p = go->transform()->position();
    // Centres the background in world space but keeps z, so its depth does not change.
    go->transform()->setPosition({0.0f, 0.0f, p.z});
}

void OrientationManager::PushBackgroundToGamePlay() {
    engine::SpriteRenderer* background = CurrentBackGroundImage.get();
    if (!background) return;
    engine::GameObject* go = background->gameObject();
    go->setLayer(defaultLayer);
    const engine::Vector3 p = go->transform()->localPosition();
    // Uses the local position, so the background is centred on its parent, not on the world origin
    // as in PushBackgroundToUi.
    go->transform()->setLocalPosition({0.0f, 0.0f, p.z});
}

void OrientationManager::ResetStatics() {
    // Stopped before the rotation state is reset, so a pending re-enable cannot write its flags
    // into the fresh state.
    if (reEnableTask) reEnableTask->Stop();
    reEnableTask.reset();
    ScreenRotation::ResetStatics();
}

}  // namespace tamrik
