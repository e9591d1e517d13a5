// The splash picture of the transition overlay: lays the picture, the logo, the spinner and
// the progress text out for the overlay's camera, and fades them in and out.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace tamrik {

enum class SplashType : int { Initial = 0, Progress = 1 };

class SplashImageLoader : public engine::Component {
public:
    static constexpr int PortraitWidth = 760, PortraitHeight = 1518;
    static constexpr int LandscapeWidth = 2048, LandscapeHeight = 1536;
    static constexpr float FadeDuration = 0.3f;

    // Scene data.
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<engine::SpriteRenderer> SplashImage;
    engine::Ref<engine::GameObject> LoadingGO;
    engine::Ref<engine::GameObject> LogoImage;
    engine::Ref<engine::TextRenderer> RefreshingProgressGO;

    // The first splash, shown at start-up.
    void ShowInitialSplash();
    engine::Routine ShowSplash(SplashType type, bool isPortrait, bool fadeIn);
    // Fades the splash out and takes its picture away; the cached pictures go too, unless
    // the player is new to the game.
    engine::Routine HideSplash();
    void ClearSprites();
    // The splash picture of an orientation, decoded once from "Splash/splash" or
    // "Splash/splash_landscape"; none when the resource is missing or not a picture.
    engine::SpritePtr LoadSplashSprite(bool portrait);

    // The two pictures the scene was built with; the layout shows the one of the view's
    // orientation (a portrait picture stretched over a landscape window crops the logo away).
    void SetSplashSprites(engine::SpritePtr portrait, engine::SpritePtr landscape);

    void LayoutSplash(SplashType type);
    bool hasCachedSprites() const { return m_portraitSprite || m_landscapeSprite; }

private:
    engine::Routine FadeSplash(float from, float to, float duration);
    engine::SpritePtr m_portraitSprite, m_landscapeSprite;
    std::optional<std::vector<uint8_t>> m_portraitBytes, m_landscapeBytes;
};

}  // namespace tamrik
