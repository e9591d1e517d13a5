/*
 * Sizes pictures and loading content from the orthographic camera's view, whose height is twice
 * orthographicSize and whose width is that times the aspect. The background fits when it wakes or
 * when ScreenSizeChanged is called, the scaler once at Start, and the loading screen when Init is
 * called; only the banner checks for changes every frame.
 */
#include "ui/ScreenFitting.h"

#include "app/OrientationManager.h"
#include "core/motion/TweenExtensions.h"
#include "engine/Camera.h"
#include "engine/CameraHelper.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace tamrik {

using engine::Vector3;

void BackgroundImageDisplayer::ScreenSizeChanged() {
    if (!BackgroundCamera || !BackgroundImage) return;
    const float size = BackgroundCamera->orthographicSize();
    // Fits the width first. With size 6.4 and aspect 0.5 this gives 1, which makes 1024 against a
    // view height of 1280, so the next step raises the scale to 1.25.
    float s = size * BackgroundCamera->aspect() / 3.2f;
    // The picture is 1024 hundredths tall at scale 1: grow it until it covers the view's height.
    if (1024 * s < 200 * size) s *= (200 * size) / (1024 * s);
    BackgroundImage->transform()->setLocalScale({s, s, s});
}

void BannerOrientationArranger::Awake() {
    m_camera = engine::Camera::main();
    wasPortrait = OrientationManager::IsPortrait(m_camera.get());
    Apply();
}

void BannerOrientationArranger::Update() {
    const bool portrait = OrientationManager::IsPortrait(m_camera.get());
    // Writes the scale only when the orientation flips.
    if (portrait == wasPortrait) return;
    wasPortrait = portrait;
    Apply();
}

void BannerOrientationArranger::Apply() {
    if (!BgImage) return;
    const Vector3 s = BgImage->transform()->localScale();
    // The x scale is set outright, not multiplied, so repeated flips don't build up.
    BgImage->transform()->setLocalScale({wasPortrait ? 1.0f : 2.2f, s.y, s.z});
}

void DynamicScaler::Start() {
    engine::Transform* parent = transform()->parent();
    const float parentX = parent ? parent->lossyScale().x : 1.0f;
    const float width = engine::CameraHelper::ViewSize().x;
    // Dividing by the parent's scale cancels it out. A view 7.2 wide, an asset of 720 and a parent
    // scale of 2 give 0.5 * 7.2 * 100 / 720 = 0.5. A zero in either divisor counts as 1.
    const float x = (parentX != 0 ? 1.0f / parentX : 1.0f) * width * (100.0f / (AssetWidth != 0 ? AssetWidth : 1.0f));
    transform()->setLocalScale({x, transform()->localScale().y, 1});
}

void LoadingInfoDialog::Init(engine::Camera* camera) {
    if (!camera) return;
    const float h = 2 * camera->orthographicSize();
    const float w = h * camera->aspect();
    if (BackgroundSpriteRenderer) {
        engine::Transform* bg = BackgroundSpriteRenderer->transform();
        // A single picture is scaled evenly by width, 7.2 units being scale 1; otherwise the
        // sprite is stretched to the view's width and height separately.
        bg->setLocalScale(SingleImage ? Vector3{w / 7.2f, w / 7.2f, w / 7.2f} : Vector3{w, h, 0});
        bg->setPosition({0, 0, 0});
    }
    if (IsTablet && Content) Content->setLocalScale({0.8f, 0.8f, 0.8f});
    // This is 1.5 above the lower edge of a view centred on 0: a height of 12.8 gives -4.9.
    if (LoadingCanvas) LoadingCanvas->transform()->setPosition({0, (1 - h) * 0.5f + 1, 0});
}

void LoadingInfoDialog::Fade(float startAlpha, float endAlpha, float duration) {
    for (auto& r : FadeSpriteRenderers) {
        if (!r) continue;
        engine::Color c = r->color();
        // The start alpha is applied at once, so nothing shows at its old alpha before the tween's
        // first step.
        c.a = startAlpha;
        r->setColor(c);
        engine::Ref<engine::SpriteRenderer> ref = r;
        engine::Tweens::ToAlpha([ref] { return ref ? ref->color() : engine::Color(); },
                                [ref](engine::Color v) {
                                    if (ref) ref->setColor(v);
                                },
                                endAlpha, duration)
            ->SetTarget(r.get());
    }
    for (auto& t : FadeTextMeshRenderers) {
        if (!t) continue;
        engine::Color c = t->color();
        c.a = startAlpha;
        t->setColor(c);
        TweenExtensions::DOFadeText(t.get(), endAlpha, duration);
    }
}

}  // namespace tamrik
