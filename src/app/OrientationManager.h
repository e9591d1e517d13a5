// The screen's orientation: tests of its shape (portrait, ultra-wide, notch), the lock of the
// device's rotation to one family (portrait upright and upside down, or landscape left and
// right), and, per scene, the UI camera's size for the orientation, camera shakes and the
// conversions between the game and UI cameras.
#pragma once

#include "core/Task.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Sequence.h"

#include <optional>
#include "engine/StaticState.h"

namespace engine {
class Camera;
class SpriteRenderer;
}

namespace tamrik {

// What the game has asked of the device's rotation: which orientations it may turn to, and
// whether it follows the sensor. The desktop window does not rotate; the values are kept for
// whoever shows the game on a device.
struct ScreenRotation {
    enum class Mode : int { Portrait = 1, LandscapeLeft = 3, AutoRotation = 5 };
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    Mode orientation = Mode::AutoRotation;

    static ScreenRotation& Current();
    static void ResetStatics() { Current() = ScreenRotation{}; }
};

class OrientationManager : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<engine::Camera> UiCamera;
    // The level scene's background, which follows the UI camera while the level is turned
    // (the level's manager hands it over; none outside a level).
    engine::Ref<engine::SpriteRenderer> CurrentBackGroundImage;

    // Set when created.
    int defaultLayer = 0;
    int uiLayer = 5;
    bool isPortrait = true;
    float portraitAspect = 1.0f;
    float uiBaseSize = 5.0f;

    engine::Sequence::Ptr uiShake;
    engine::Sequence::Ptr gameShake;
    // The pending delayed unlock of the rotation.
    static inline std::optional<Task> reEnableTask;

    engine::Event<bool> OnOrientationChanged;
    virtual void NotifyOrientationChanged(bool portrait) { OnOrientationChanged.Invoke(portrait); }

    // No camera, or one whose width over height is at most 1.
    static bool IsPortrait(const engine::Camera* camera);
    // The camera's aspect when at most 1, else its inverse.
    static float GetPortraitAspect(const engine::Camera* camera);
    // The long side is at least twice the short side.
    static bool IsUltraWide();
    static bool IsUltraWide(int width, int height);
    // The safe area is more than 10 pixels shorter than the screen.
    static bool IsIphoneX();
    static bool IsLandscapeDisabled() { return IsIphoneX() || IsUltraWide(); }
    static bool HasBottomOffset() { return true; }

    // Locks the rotation to the family of the camera's shape (portrait whenever landscape is
    // disabled).
    static void DisableOrientationChange(const engine::Camera* camera);
    static void FixOrientationToPortraitOrLandscape(bool portrait);
    // Unlocks the rotation 0.1 s later, when auto-rotation is on and landscape allowed.
    static void EnableOrientationChange();
    static engine::Routine EnableOrientationChangeWithDelay();

    void Awake() override;
    void ArrangeForOrientation(bool force);
    // Left, right, top and bottom of the UI camera's view in world units.
    engine::Vector4 GetUiCameraBounds() const;
    float GetUiCameraMainCameraRatio() const;
    // A main-camera world point to the UI camera's world point at the same screen spot.
    engine::Vector3 PositionInUiCamera(engine::Vector3 point) const;
    engine::Vector3 PositionInMainCamera(engine::Vector3 point) const;
    // World y of the top of the main camera's view, truncated toward zero.
    float GetY() const;
    void ShakeUiCameraWithVector(engine::Vector3 v);
    void ShakeGameCameraWithVector(engine::Vector3 v);
    // The level's background drawn by the UI camera (or back by the main camera).
    void PushBackgroundToUi();
    void PushBackgroundToGamePlay();

    static void ResetStatics();

private:
    static void LockFamily(bool portrait);
    static engine::Sequence::Ptr Shake(engine::Camera* camera, engine::Vector3 v);
};

TAMRIK_RESET_STATICS(ScreenRotation);
TAMRIK_RESET_STATICS(OrientationManager);

}  // namespace tamrik
