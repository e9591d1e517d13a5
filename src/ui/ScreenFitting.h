// Components that fit backgrounds and banners to the camera and the screen's orientation, and
// the layout and fade of the loading information screen.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace tamrik {

// Scales a 1024-unit-wide background picture to the camera's width, and up to its height
// where the width alone leaves the top or bottom bare.
class BackgroundImageDisplayer : public engine::Component {
public:
    engine::Ref<engine::Camera> BackgroundCamera;
    engine::Ref<engine::GameObject> BackgroundImage;
    void Awake() override { ScreenSizeChanged(); }
    void ScreenSizeChanged();
};

// A banner picture twice and a bit as wide in landscape.
class BannerOrientationArranger : public engine::Component {
public:
    engine::Ref<engine::GameObject> BgImage;
    bool wasPortrait = true;
    void Awake() override;
    void Update() override;

private:
    void Apply();
    engine::Ref<engine::Camera> m_camera;
};

// Stretches its object across the camera's width (an asset `AssetWidth` hundredths wide).
class DynamicScaler : public engine::Component {
public:
    float AssetWidth = 1;
    void Start() override;
};

class LoadingInfoDialog : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> BackgroundSpriteRenderer;
    engine::Transform* Content = nullptr;
    std::vector<engine::Ref<engine::SpriteRenderer>> FadeSpriteRenderers;
    std::vector<engine::Ref<engine::ui::Text>> FadeTextMeshRenderers;
    bool SingleImage = false;
    engine::Ref<engine::GameObject> LoadingCanvas;
    // Whether the screen is a tablet's (the content shrinks to 0.8).
    static constexpr bool IsTablet = false;

    void Init(engine::Camera* camera);
    void Fade(float startAlpha, float endAlpha, float duration);
};

}  // namespace tamrik
