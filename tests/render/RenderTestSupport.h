// Helpers for drawing tests: a camera that maps one world unit to 100 screen points over a
// small screen, and pixel reads from a software-rendered capture.
#pragma once

#include <string>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Graphics.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace render_test {

// A main camera at z -10 whose view is `w` x `h` screen points at 100 points per unit.
inline engine::Camera* MakeCamera(int w, int h, engine::Color background = engine::Color::black()) {
    engine::Screen::SetSize(w, h);
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->setTag("MainCamera");
    go->transform()->setPosition({0, 0, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->setOrthographicSize(float(h) / 200.0f);
    cam->setBackgroundColor(background);
    return cam;
}

// A plain-colour square sprite of `pixels` at 100 pixels per unit.
inline engine::SpritePtr Square(int pixels, engine::Color c) {
    engine::Bitmap img(pixels, pixels, engine::Bitmap::Pack(c));
    auto tex = engine::Texture::Create("square", std::move(img));
    return engine::Sprite::Create(tex, {0, 0, float(pixels), float(pixels)});
}

inline engine::Bitmap Capture() {
    engine::Bitmap img;
    engine::Graphics::Capture(img);
    return img;
}

// The colour at a screen point given y up (captures have y down).
inline engine::Color At(const engine::Bitmap& img, int x, int yUp) { return img.GetColor(x, img.height() - 1 - yUp); }

inline bool Near(engine::Color a, engine::Color b, float tol = 0.03f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

}  // namespace render_test
