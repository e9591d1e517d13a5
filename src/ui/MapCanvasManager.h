// The map canvas's controller: the lives panel refreshed once a second, the buy-lives and
// buy-coins buttons, the map's back and menu keys, point conversions between the map camera
// and the interface camera, and the panels the dialogs reach (coin panel, inbox button,
// unlimited-life panel). The small layout components of the canvas follow it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/StaticState.h"

namespace engine {
class Camera;
class GameObject;
class Sprite;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace tamrik {

class InboxButtonScript;
class LifePanelScript;
class MapUiOrientation;
class TopCoinPanelScript;

class MapCanvasManager : public engine::Component {
public:
    engine::Ref<engine::ui::Text> LivesText;
    engine::Ref<engine::ui::Text> TimeText;
    engine::Ref<engine::ui::Text> UnlimitedLivesTimeText;
    engine::Ref<engine::ui::Button> BuyBalancebutton;
    engine::Ref<engine::ui::Button> BuyLivesButton;
    engine::Ref<engine::GameObject> LivesTimePanel;
    engine::Ref<engine::GameObject> UnlimitedLivesTimePanel;
    engine::Ref<TopCoinPanelScript> CoinPanel;
    engine::Ref<InboxButtonScript> InboxButton;
    engine::Ref<LifePanelScript> UnlimitedLifePanel;
    engine::Ref<engine::Camera> UiCamera;
    engine::Ref<engine::Camera> MainCamera;
    // Lives-loop cycles run so far; it paces the log lines (every tenth cycle).
    int updateTick = 0;
    // Log lines written by the lives loop (tests read how often it logs).
    int livesLogLines = 0;

    static MapCanvasManager* Current() { return s_current.get(); }

    void UpdateLivesLoop();
    void UpdateLivesData();
    void BuyLivesClicked();
    void BuyBalanceClicked();
    // A map-camera point seen through the interface camera, and the reverse.
    engine::Vector3 PositionInMainCamera(engine::Vector3 p) const;
    engine::Vector3 PositionInUiCamera(engine::Vector3 p) const;
    float GetUiCameraMainCameraRatio() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void ResetStatics() { s_current = nullptr; }

private:
    static void SetShown(engine::GameObject* go, bool shown);
    static inline engine::Ref<MapCanvasManager> s_current;
};

// On a screen with a notch: the long top panel picture (180 high) and the safe-area offsets.
class SafeAreaPositioner : public engine::Component {
public:
    float TopSpace = 52;
    float BottomSpace = 30;
    engine::Ref<engine::ui::Image> TopPanelImage;
    std::shared_ptr<engine::Sprite> LongTopSprite;
    void Awake() override;
};

// Scales a side-panel button to its rectangle's height over `PreferredHeight`, and the side
// panel's spacing with it.
using MapUiOrientationRef = engine::Ref<MapUiOrientation>;

class MapButtonScaler : public engine::Component {
public:
    float PreferredHeight = 130;
    MapUiOrientationRef MapUiOrientation;
    void Awake() override;
    void Update() override;

private:
    void Check();
    engine::Vector2 m_lastSize{-1, -1};
};

// Adds its button's height to the side panel while enabled, and takes it away once when
// disabled, so a button that shows or hides changes the panel's height exactly once each way.
class LeftPanelButtonAlignment : public engine::Component {
public:
    engine::Ref<MapButtonScaler> Scaler;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool AddedHeight() const { return m_added; }

private:
    engine::Ref<tamrik::MapUiOrientation> m_orientation;
    bool m_added = false;
};

// A spinner: turns about z by speed x 5 degrees a second.
class Rotate : public engine::Component {
public:
    float speed = 0;
    void Update() override;
};

// The cap at the end of a radial progress bar follows the fill.
class RadialProgressBarCap : public engine::Component {
public:
    engine::Ref<engine::ui::Image> ProgressBar;
    void Update() override;
};

TAMRIK_RESET_STATICS(MapCanvasManager);

}  // namespace tamrik
