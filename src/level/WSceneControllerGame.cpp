/*
 * Fits the scene to the screen once, when it starts, and does nothing per frame. Start first lets
 * FitBackgroundToScreen rescale the shared background root and shift the decorations, then
 * stretches the scene's own background by the size BackgroundSize measures. The final camera size
 * and the stored screen dimensions are settled last.
 */
#include "level/WSceneControllerGame.h"

#include <cmath>
#include <utility>

#include "core/WUtil.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "level/WGameSettings.h"
#include "level/WMain.h"
#include "level/WMetaData.h"

namespace tamrik {

void WSceneControllerGame::Start() {
    mainCamera = engine::Camera::main();
    WMain* main = WMain::Instance();
    const bool tablet = WUtil::IsTablet();
    const bool wide = WUtil::IsWideScreen();
    if (main && main->BackgroundRoot) main->BackgroundRoot->setLocalScale(tablet ? engine::Vector3{1.33f, 1.33f, 0.0f} : engine::Vector3{1.0f, 1.0f, 0.0f});
    if (mainCamera) mainCamera->setOrthographicSize(tablet ? 5.12f : 3.84f);
    if (tablet || wide) FitBackgroundToScreen();
    if (bgTransform && mainCamera) {
        // The background covers aspect x 13.66 world units. A picture that already has a size
        // of its own is scaled by the ratio, not by the whole size again (which would blow a
        // screen-sized picture up 13.66 times and show a small part of it).
        const engine::Vector2 own = BackgroundSize();
        // With an aspect of 0.5 and a picture of 5 x 10 units, both factors come to 1.366 (6.83 /
        // 5 and 13.66 / 10).
        bgTransform->setLocalScale({mainCamera->aspect() * 13.66f / own.x, 13.66f / own.y, 1.0f});
    }
    if (mainCamera)
        mainCamera->setOrthographicSize(tablet ? 6.8266664f : wide ? WGameSettings::orthographicSizeWidePortrait() : 6.8266664f);
    ResetScreenWorldWH();
}

// Needs a bgTransform. The first sprite found wins, looked for on the object itself and then on
// its direct children. A missing or non-positive size becomes 1 x 1, so Start can divide by the
// result.
engine::Vector2 WSceneControllerGame::BackgroundSize() const {
    const engine::SpriteRenderer* sr = bgTransform->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!sr || !sr->sprite())
        for (engine::Transform* child : bgTransform->children()) {
            sr = child->gameObject()->GetComponent<engine::SpriteRenderer>();
            if (sr && sr->sprite()) break;
        }
    if (!sr || !sr->sprite()) return {1.0f, 1.0f};
    const engine::Vector2 size = sr->sprite()->size();
    if (size.x <= 0.0f || size.y <= 0.0f) return {1.0f, 1.0f};
    return size;
}

void WSceneControllerGame::FitBackgroundToScreen() {
    WMain* main = WMain::Instance();
    if (!main || !main->BackgroundRoot) return;
    float f = 1.0f;
    // An aspect ratio of 2.0 gives 2.0 / 1.7778 = 1.125; screens that are not wide keep 1.
    if (WUtil::IsWideScreen()) f = WUtil::GetAspectRatio() / (16.0f / 9.0f);
    main->BackgroundRoot->setLocalScale({f, f, 0.0f});
    if (!main->AddonsRoot || main->AddonsRoot->children().empty()) return;
    const float yFactor = WUtil::IsTablet() ? 4.0f / 3.0f : 1.0f;
    for (engine::Transform* child : main->AddonsRoot->children().front()->children()) {
        auto* sr = child->gameObject()->GetComponent<engine::SpriteRenderer>();
        if (!sr || !sr->sprite()) continue;
        // Pivots are kept normalised: 0 and 1 are the rectangle's edges.
        const engine::Vector2 pivot = sr->sprite()->pivot();
        const bool centred = pivot.x == 0.5f && pivot.y == 0.5f;
        const bool onEdge = pivot.x == 0.0f || pivot.x == 1.0f || pivot.y == 0.0f || pivot.y == 1.0f;
        if (centred || !onEdge) continue;
        const engine::Vector3 p = child->localPosition();
        // The offset is multiplied in place, so a second run would push the same pieces out again.
        child->setLocalPosition({p.x * f, p.y * yFactor, p.z});
    }
}

// Leaves the smaller value as the width, so calling it again changes nothing.
void WSceneControllerGame::ResetScreenWorldWH() {
    if (WMetaData::ScreenWorldWidth > WMetaData::ScreenWorldHeight)
        std::swap(WMetaData::ScreenWorldWidth, WMetaData::ScreenWorldHeight);
}

}  // namespace tamrik
