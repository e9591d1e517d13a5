// The software device on its own surface copies upright pictures straight from the
// textures' pixels, while the pictures it keeps for still layers are drawn by the renderer
// from uploaded textures. Both must give the same picture for the same draws: clips (set,
// changed, lifted) must reach the straight copies and must not leak from them into the
// renderer's own draws, and tints, blends, mirrored, scaled and plain copies must match.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlDevice.h"

using namespace engine;

namespace {

constexpr int kSize = 160;

// 40 x 30: a colour ramp across, alpha falling down the rows, so that a wrong tint, blend,
// mirror or part of the picture shows.
TexturePtr RampTexture() {
    Bitmap img(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const uint32_t a = 255u - uint32_t(y) * 6u;
            img.at(x, y) = (a << 24) | (uint32_t(x * 6) << 16) | (uint32_t(200 - x * 4) << 8) | uint32_t(40 + y * 5);
        }
    return Texture::Create("ramp", std::move(img));
}

// An upright quad from (x0, y0) to (x1, y1) showing u0..u1, v0..v1 (u1 < u0 mirrors it).
struct Quad {
    DrawVertex v[4];
};
Quad Upright(float x0, float y0, float x1, float y1, float u0, float u1, float v0, float v1, uint8_t r = 255,
             uint8_t g = 255, uint8_t b = 255, uint8_t a = 255) {
    Quad q;
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) q.v[i] = {xs[i], ys[i], r, g, b, a, us[i], vs[i]};
    return q;
}

struct Step {
    const char* what;
    bool clipped;
    IntRect clip;
    Quad quad;
    BlendMode blend;
    bool withTexture;
};

// Records the steps as the drawing code gives them to a device.
DrawRecording Record(const std::vector<Step>& steps, const TexturePtr& tex) {
    DrawRecording rec;
    CommandRecorder recorder(rec);
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (const Step& s : steps) {
        recorder.SetClip(s.clipped ? &s.clip : nullptr);
        recorder.Draw(s.withTexture ? tex : nullptr, s.quad.v, 4, idx, 6, s.blend);
    }
    return rec;
}

Bitmap DrawnStraight(const DrawRecording& rec) {
    auto device = SdlDevice::CreateSoftware(kSize, kSize);
    device->BeginFrame(kSize, kSize);
    device->Clear({0, 0, kSize, kSize}, Color(0.1f, 0.1f, 0.2f, 1));
    rec.Replay(*device, 0, rec.size());
    device->EndFrame();
    Bitmap out;
    EXPECT_TRUE(device->ReadPixels(out));
    return out;
}

Bitmap DrawnAsLayer(const DrawRecording& rec) {
    auto device = SdlDevice::CreateSoftware(kSize, kSize);
    device->BeginFrame(kSize, kSize);
    device->DrawLayer(1, {0, 0, kSize, kSize}, Color(0.1f, 0.1f, 0.2f, 1), rec, 0, rec.size(), true);
    device->EndFrame();
    EXPECT_EQ(device->stats().layersRedrawn, 1);
    Bitmap out;
    EXPECT_TRUE(device->ReadPixels(out));
    return out;
}

int Differing(const Bitmap& a, const Bitmap& b) {
    int n = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

}  // namespace

TEST(DirectCopyTest, StraightCopiesLookAsTheRenderersDraws) {
    const TexturePtr tex = RampTexture();
    const IntRect clip{30, 20, 50, 40};
    const std::vector<std::vector<Step>> cases = {
        {{"plain copy at its own size", false, {}, Upright(10, 10, 50, 40, 0, 1, 0, 1), BlendMode::Alpha, true}},
        {{"tinted and half transparent", false, {}, Upright(10, 10, 50, 40, 0, 1, 0, 1, 255, 120, 60, 128),
          BlendMode::Alpha, true}},
        {{"additive", false, {}, Upright(10, 10, 50, 40, 0, 1, 0, 1, 200, 200, 255, 200), BlendMode::Additive, true}},
        {{"mirrored both ways at its own size", false, {}, Upright(20, 30, 60, 60, 1, 0, 1, 0), BlendMode::Alpha, true}},
        {{"a part, scaled up", false, {}, Upright(5, 5, 125, 95, 0.25f, 0.75f, 0.2f, 0.8f), BlendMode::Alpha, true}},
        {{"clipped", true, clip, Upright(10, 10, 90, 70, 0, 1, 0, 1), BlendMode::Alpha, true}},
        // A straight copy under a clip, then a fill by the renderer with none: the fill must
        // not be cut by the copy's clip; then a copy after the renderer set a clip again.
        {{"copy under a clip", true, clip, Upright(10, 10, 90, 70, 0, 1, 0, 1), BlendMode::Alpha, true},
         {"fill with no clip", false, {}, Upright(100, 100, 150, 150, 0, 1, 0, 1, 250, 40, 40, 255), BlendMode::Alpha,
          false},
         {"fill under another clip", true, {0, 90, 120, 20}, Upright(0, 80, 160, 120, 0, 1, 0, 1, 40, 250, 40, 160),
          BlendMode::Alpha, false},
         {"copy under that clip", true, {0, 90, 120, 20}, Upright(60, 70, 100, 100, 0, 1, 0, 1), BlendMode::Alpha,
          true},
         {"copy with the clip lifted", false, {}, Upright(110, 10, 150, 40, 0, 1, 0, 1), BlendMode::Alpha, true}},
    };
    for (const std::vector<Step>& steps : cases) {
        std::string name;
        for (const Step& s : steps) name += std::string(name.empty() ? "" : ", ") + s.what;
        SCOPED_TRACE(name);
        const DrawRecording rec = Record(steps, tex);
        const Bitmap straight = DrawnStraight(rec), layer = DrawnAsLayer(rec);
        EXPECT_EQ(Differing(straight, layer), 0);
        // Something was drawn where the last step put it (inside its clip).
        const Step& last = steps.back();
        const int cx = int(last.quad.v[0].x + last.quad.v[2].x) / 2, cy = int(last.quad.v[0].y + last.quad.v[2].y) / 2;
        EXPECT_NE(straight.at(cx, cy), DrawnStraight(DrawRecording()).at(cx, cy));
    }
}

TEST(DirectCopyTest, AClipHidesTheStraightCopyOutsideIt) {
    const TexturePtr tex = RampTexture();
    const DrawRecording rec =
        Record({{"clipped", true, {30, 20, 50, 40}, Upright(10, 10, 90, 70, 0, 1, 0, 1), BlendMode::Alpha, true}}, tex);
    const Bitmap out = DrawnStraight(rec), empty = DrawnStraight(DrawRecording());
    EXPECT_EQ(out.at(20, 15), empty.at(20, 15)) << "left of and above the clip";
    EXPECT_EQ(out.at(85, 65), empty.at(85, 65)) << "right of and below the clip";
    EXPECT_NE(out.at(50, 40), empty.at(50, 40)) << "inside the clip";
}

TEST(DirectCopyTest, AChangedPictureIsCopiedAnew) {
    Bitmap img(20, 20, 0xFFFF0000u);
    const TexturePtr tex = Texture::Create("changing", std::move(img));
    auto device = SdlDevice::CreateSoftware(kSize, kSize);
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    const Quad q = Upright(10, 10, 30, 30, 0, 1, 0, 1);
    auto draw = [&] {
        device->BeginFrame(kSize, kSize);
        device->Clear({0, 0, kSize, kSize}, Color::black());
        device->Draw(tex, q.v, 4, idx, 6, BlendMode::Alpha);
        device->EndFrame();
        Bitmap out;
        EXPECT_TRUE(device->ReadPixels(out));
        return out.at(20, 20);
    };
    EXPECT_EQ(draw(), 0xFFFF0000u);
    tex->SetImage(Bitmap(20, 20, 0xFF0000FFu));
    EXPECT_EQ(draw(), 0xFF0000FFu) << "the new pixels, not the ones first seen";
    tex->SetImage(Bitmap(40, 40, 0xFF00FF00u));
    EXPECT_EQ(draw(), 0xFF00FF00u) << "a new size (the quad now shows a resampled copy)";
}

// A screenshot is drawn straight into the bitmap that keeps it: the same picture as one read
// back from a device's own surface, made opaque as the read-back makes it (the clear here is
// half transparent, and the copies blend over it).
TEST(DirectCopyTest, DrawingIntoABitmapGivesThePictureReadBack) {
    const TexturePtr tex = RampTexture();
    const DrawRecording rec = Record(
        {{"copy", false, {}, Upright(10, 10, 50, 40, 0, 1, 0, 1, 255, 120, 60, 128), BlendMode::Alpha, true},
         {"scaled, clipped", true, {30, 20, 90, 90}, Upright(5, 5, 125, 95, 0.25f, 0.75f, 0.2f, 0.8f), BlendMode::Alpha,
          true}},
        tex);
    auto draw = [&](SdlDevice& device) {
        device.BeginFrame(kSize, kSize);
        device.Clear({0, 0, kSize, kSize}, Color(0.1f, 0.1f, 0.2f, 0.5f));
        rec.Replay(device, 0, rec.size());
        device.EndFrame();
    };
    auto own = SdlDevice::CreateSoftware(kSize, kSize);
    draw(*own);
    Bitmap readBack;
    ASSERT_TRUE(own->ReadPixels(readBack));

    Bitmap target(kSize, kSize);
    auto into = SdlDevice::CreateSoftware(target);
    ASSERT_TRUE(into);
    draw(*into);
    into->FinishPicture();
    into.reset();
    EXPECT_EQ(Differing(target, readBack), 0);
    EXPECT_EQ(target.at(1, 1) >> 24, 255u) << "opaque where only the clear was drawn";
    EXPECT_NE(target.at(30, 25), target.at(1, 1)) << "the copies are in the picture";

    Bitmap none;
    EXPECT_FALSE(SdlDevice::CreateSoftware(none)) << "an empty picture has nothing to draw into";
}
