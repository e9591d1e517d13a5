#include "app/SplashImageLoader.h"

#include <algorithm>

#include "app/HelperLocator.h"
#include "app/OrientationManager.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "core/motion/Auto.h"
#include "core/motion/Ease.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"

namespace tamrik {

void SplashImageLoader::LayoutSplash(SplashType type) {
    const bool progress = type == SplashType::Progress;
    if (LoadingGO) LoadingGO->SetActive(!progress);
    if (RefreshingProgressGO) {
        RefreshingProgressGO->gameObject()->SetActive(progress);
        if (progress) RefreshingProgressGO->setText(WLocalization::Get("RefreshingProgress"));
    }
    if (!MainCamera) return;
    const float s = MainCamera->orthographicSize();
    const float a = MainCamera->aspect();
    // A picture still shown follows the view's orientation when both are at hand.
    if (SplashImage && SplashImage->sprite() && m_portraitSprite && m_landscapeSprite) {
        const engine::SpritePtr& fitting = a > 1.0f ? m_landscapeSprite : m_portraitSprite;
        if (SplashImage->sprite() != fitting) SplashImage->setSprite(fitting);
    }
    // The picture covers the whole view.
    float k = 1.0f;
    if (SplashImage && SplashImage->sprite()) {
        const engine::Vector2 size = SplashImage->sprite()->size();
        if (size.x > 0 && size.y > 0) k = std::max(2.0f * s / size.y, 2.0f * s * a / size.x);
        SplashImage->transform()->setLocalScale({k, k, k});
    }
    const float u = s / 9.0f;
    for (engine::Transform* t : {LoadingGO ? LoadingGO->transform() : nullptr,
                                 RefreshingProgressGO ? RefreshingProgressGO->transform() : nullptr}) {
        if (!t) continue;
        t->setLocalPosition({0.0f, 1.25f * u - s, t->localPosition().z});
        t->setLocalScale({u, u, u});
    }
    if (LogoImage) {
        LogoImage->transform()->setLocalPosition({0.0f, s - 3.0f * u, 0.0f});
        LogoImage->transform()->setLocalScale({k, k, k});
    }
}

void SplashImageLoader::SetSplashSprites(engine::SpritePtr portrait, engine::SpritePtr landscape) {
    m_portraitSprite = std::move(portrait);
    m_landscapeSprite = std::move(landscape);
}

void SplashImageLoader::ShowInitialSplash() { LayoutSplash(SplashType::Initial); }

engine::Routine SplashImageLoader::ShowSplash(SplashType type, bool isPortrait, bool fadeIn) {
    OrientationManager::FixOrientationToPortraitOrLandscape(isPortrait);
    LayoutSplash(type);
    for (engine::SpriteRenderer* r : GetComponentsInChildren<engine::SpriteRenderer>(true)) r->setColor(engine::Color::white());
    if (RefreshingProgressGO) RefreshingProgressGO->setColor(engine::Color::white());
    if (fadeIn) co_yield FadeSplash(0.0f, 1.0f, FadeDuration);
}

engine::Routine SplashImageLoader::HideSplash() {
    co_yield FadeSplash(1.0f, 0.0f, FadeDuration);
    if (SplashImage) SplashImage->setSprite(nullptr);
    if (LoadingGO) LoadingGO->SetActive(false);
    if (RefreshingProgressGO) RefreshingProgressGO->gameObject()->SetActive(false);
    // A new player sees the splash again soon (the first levels come without the map).
    if (!HelperLocator::SessionDataHelper().NewComer) ClearSprites();
}

engine::Routine SplashImageLoader::FadeSplash(float from, float to, float duration) {
    for (engine::SpriteRenderer* r : GetComponentsInChildren<engine::SpriteRenderer>(false))
        StartRoutine(Auto::FadeTo(r, from, to, duration, Ease::SineInOut));
    if (RefreshingProgressGO && RefreshingProgressGO->gameObject()->activeInHierarchy())
        StartRoutine(Auto::FadeTo(RefreshingProgressGO.get(), from, to, duration, Ease::SineInOut));
    co_yield engine::WaitSeconds(duration);
}

void SplashImageLoader::ClearSprites() {
    m_portraitSprite.reset();
    m_landscapeSprite.reset();
    m_portraitBytes.reset();
    m_landscapeBytes.reset();
    if (SplashImage) SplashImage->setSprite(nullptr);
}

engine::SpritePtr SplashImageLoader::LoadSplashSprite(bool portrait) {
    engine::SpritePtr& cached = portrait ? m_portraitSprite : m_landscapeSprite;
    if (cached) return cached;
    std::optional<std::vector<uint8_t>>& bytes = portrait ? m_portraitBytes : m_landscapeBytes;
    if (!bytes) bytes = engine::Resources::LoadBytes(portrait ? "Splash/splash" : "Splash/splash_landscape");
    if (!bytes) return nullptr;
    std::optional<engine::Bitmap> image = engine::Bitmap::LoadMemory(*bytes);
    if (!image) {
        LogManager::Error(LogTags::Common, "The splash picture is not a picture");
        return nullptr;
    }
    auto texture = engine::Texture::Create(portrait ? "Splash/splash" : "Splash/splash_landscape", std::move(*image));
    cached = engine::Sprite::Create(texture, {0, 0, float(texture->width()), float(texture->height())}, {0.5f, 0.5f}, 100.0f);
    return cached;
}

}  // namespace tamrik
