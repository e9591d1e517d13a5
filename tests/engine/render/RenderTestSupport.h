// Helpers for drawing tests: a camera that maps one world unit to 100 screen points over a
// small screen, and pixel reads from a software-rendered capture.
#pragma once

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Graphics.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderDevice.h"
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

// Records what is drawn instead of drawing it.
class RecordingDevice : public engine::RenderDevice {
public:
    struct Call {
        engine::TexturePtr texture;
        std::vector<engine::DrawVertex> vertices;
        std::vector<int> indices;
        engine::BlendMode blend;
    };
    std::vector<Call> calls;
    const char* name() const override { return "recording"; }
    bool rasterises() const override { return true; }
    void BeginFrame(int, int) override { calls.clear(); }
    void Clear(const engine::IntRect&, engine::Color) override {}
    void SetClip(const engine::IntRect*) override {}
    void Draw(const engine::TexturePtr& t, const engine::DrawVertex* v, int nv, const int* idx, int ni,
              engine::BlendMode b) override {
        calls.push_back({t, std::vector<engine::DrawVertex>(v, v + nv), std::vector<int>(idx, idx + ni), b});
    }
    void EndFrame() override {}
    bool ReadPixels(engine::Bitmap&) override { return false; }
};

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
