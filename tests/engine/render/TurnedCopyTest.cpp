// The software device draws a turned picture (a spinning swirl) as a copy of a turned copy
// instead of rasterising its triangles: the picture must land where the triangles would put
// it, turned the same way, showing the same part of the texture, and a quad that is not a
// plain turned rectangle must still be drawn by its triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlDevice.h"
#include "engine/Math.h"

using namespace engine;

namespace {

constexpr int kSize = 200;
constexpr uint32_t kBackground = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u;

// 60 x 40 pixels: the left half red, the right half blue, and a green band on the right
// outside the part the quads show (u up to 0.75).
TexturePtr TwoColourTexture() {
    Bitmap img(80, 40, kRed);
    for (int y = 0; y < 40; ++y)
        for (int x = 30; x < 80; ++x) img.at(x, y) = x < 60 ? kBlue : kGreen;
    return Texture::Create("two-colour", std::move(img));
}

struct Quad {
    DrawVertex v[4];
};

// The part u 0..0.75 of the texture as a w x h rectangle centred at (cx, cy), turned by
// `degrees` clockwise on the screen; `mirror` swaps its u, `shear` leans its v edge.
Quad Turned(float cx, float cy, float w, float h, float degrees, bool mirror = false, float shear = 0) {
    const float a = degrees * engine::kPi / 180.0f;
    const float ex = std::cos(a), ey = std::sin(a);
    const float fx = -ey + shear * ex, fy = ex + shear * ey;
    Quad q;
    const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        const float s = corners[i][0] * w, t = corners[i][1] * h;
        q.v[i].x = cx + s * ex + t * fx;
        q.v[i].y = cy + s * ey + t * fy;
        const bool right = corners[i][0] > 0;
        q.v[i].u = (right != mirror) ? 0.75f : 0.0f;
        q.v[i].v = corners[i][1] > 0 ? 1.0f : 0.0f;
    }
    return q;
}

class TurnedCopyTest : public testing::Test {
protected:
    void SetUp() override { device = SdlDevice::CreateSoftware(kSize, kSize); }

    Bitmap Draw(const Quad& q, const TexturePtr& tex) {
        device->BeginFrame(kSize, kSize);
        device->Clear({0, 0, kSize, kSize}, Color::black());
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        device->Draw(tex, q.v, 4, idx, 6, BlendMode::Alpha);
        device->EndFrame();
        Bitmap out;
        EXPECT_TRUE(device->ReadPixels(out));
        return out;
    }

    std::unique_ptr<SdlDevice> device;
};

// Resampling softens the border between the halves by a pixel or two: a channel may be off
// by a little.
bool Near(uint32_t got, uint32_t want) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > 24) return false;
    return true;
}

// What the pixel at (x, y) must show, or 0 where it is too near an edge to say.
uint32_t Expected(int x, int y, float cx, float cy, float w, float h, float degrees, bool mirror) {
    const float a = degrees * engine::kPi / 180.0f;
    const float px = float(x) + 0.5f - cx, py = float(y) + 0.5f - cy;
    const float s = std::cos(a) * px + std::sin(a) * py, t = -std::sin(a) * px + std::cos(a) * py;
    const float margin = 2.0f;
    if (std::fabs(s) > w * 0.5f + margin || std::fabs(t) > h * 0.5f + margin) return kBackground;
    if (std::fabs(s) > w * 0.5f - margin || std::fabs(t) > h * 0.5f - margin) return 0;
    // u 0..0.75 of an 80-pixel texture: red up to pixel 30 (u 0.375), the middle of the quad.
    if (std::fabs(s) < margin) return 0;
    const bool leftHalf = s < 0;
    return leftHalf != mirror ? kRed : kBlue;
}

TEST_F(TurnedCopyTest, ATurnedRectangleIsCopiedWhereItsTrianglesWouldDrawIt) {
    struct Case {
        float w, h, degrees;
    };
    const Case cases[] = {
        {60, 40, 30}, {60, 40, 90}, {60, 40, 137}, {60, 40, 200}, {60, 40, 333},
        {90, 60, 45},  // drawn larger than the texture part
        {30, 20, 250},  // and smaller
    };
    const TexturePtr tex = TwoColourTexture();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " turned " << c.degrees);
        const Bitmap out = Draw(Turned(100, 100, c.w, c.h, c.degrees), tex);
        EXPECT_EQ(device->stats().turnedCopies, 1);
        int wrong = 0, checked = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const uint32_t want = Expected(x, y, 100, 100, c.w, c.h, c.degrees, false);
                if (want == 0) continue;
                ++checked;
                wrong += !Near(out.at(x, y), want);
                EXPECT_NE(out.at(x, y) & 0x00FFFFFFu, kGreen & 0x00FFFFFFu) << "outside the shown part at " << x << "," << y;
            }
        EXPECT_GT(checked, 1000);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(TurnedCopyTest, MirroredAndShearedQuadsStillGoThroughTheirTriangles) {
    const TexturePtr tex = TwoColourTexture();
    {
        SCOPED_TRACE("mirrored");
        const Bitmap out = Draw(Turned(100, 100, 60, 40, 30, true), tex);
        EXPECT_EQ(device->stats().turnedCopies, 0);
        int wrong = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const uint32_t want = Expected(x, y, 100, 100, 60, 40, 30, true);
                if (want != 0) wrong += !Near(out.at(x, y), want);
            }
        EXPECT_EQ(wrong, 0);
    }
    {
        SCOPED_TRACE("sheared");
        Draw(Turned(100, 100, 60, 40, 30, false, 0.4f), tex);
        EXPECT_EQ(device->stats().turnedCopies, 0);
        EXPECT_GT(device->stats().triangles, 0);
    }
}

TEST_F(TurnedCopyTest, TheTurnedCopyTakesTheQuadsColourAndIsMadeOncePerStep) {
    const TexturePtr tex = TwoColourTexture();
    Quad q = Turned(100, 100, 60, 40, 60);
    for (DrawVertex& v : q.v) v.a = 128;
    const Bitmap out = Draw(q, tex);
    const uint32_t inside = out.at(100 - 12, 100 - 8);  // left half, near the centre
    const int red = int((inside >> 16) & 255);
    EXPECT_NEAR(red, 128, 3) << "half-transparent red over black";
    const size_t cached = device->cachedTextureCount();
    Draw(Turned(100.4f, 99.7f, 60, 40, 60.2f), tex);
    EXPECT_EQ(device->cachedTextureCount(), cached) << "the same step of the turn is copied again";
}

// An upright quad whose texture coordinates reach past the picture (a spotlight moved by its
// UV rectangle) is one copy of the part inside, as its triangles drew it with the coordinates
// clamped at the corners.
TEST_F(TurnedCopyTest, AnUprightQuadReachingPastItsPictureIsACopyOfTheClampedPart) {
    const TexturePtr tex = TwoColourTexture();
    Quad q;
    const float xs[4] = {20, 180, 180, 20}, ys[4] = {50, 50, 150, 150};
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = xs[i];
        q.v[i].y = ys[i];
        q.v[i].u = xs[i] > 100 ? 0.75f : -0.5f;
        q.v[i].v = ys[i] > 100 ? 1.5f : 0.0f;
    }
    const Bitmap out = Draw(q, tex);
    EXPECT_EQ(device->cachedTextureCount(), 2u) << "the picture and its scaled copy: drawn as a copy";
    EXPECT_EQ(device->stats().drawCalls, 1);
    int wrong = 0;
    for (int y = 52; y < 148; ++y)
        for (int x = 22; x < 178; ++x) {
            if (std::abs(x - 100) < 3) continue;  // the border between the halves
            wrong += !Near(out.at(x, y), x < 100 ? kRed : kBlue);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(out.at(10, 100), kBackground);
    EXPECT_EQ(out.at(100, 160), kBackground);
}

}  // namespace

// A nine-slice panel turned on the screen (a wobbling card) is one picture: its nine cells
// turned and edged one by one left seams of the background where two soft edges met.
TEST(TurnedSlicedPanelTest, ATurnedPanelShowsNoSeamBetweenItsCells) {
    // A plain opaque panel with 12-pixel borders.
    constexpr uint32_t kPanel = 0xFF8040C0u;
    const TexturePtr tex = Texture::Create("panel", Bitmap(48, 48, kPanel));
    const auto sprite = Sprite::Create(tex, {0, 0, 48, 48}, {0.5f, 0.5f}, 1.0f, {12, 12, 12, 12});
    for (float degrees : {4.0f, 11.0f, -7.5f, 30.0f}) {
        auto device = SdlDevice::CreateSoftware(kSize, kSize);
        device->BeginFrame(kSize, kSize);
        device->Clear({0, 0, kSize, kSize}, Color::black());
        const float w = 130.4f, h = 97.7f, cx = 100.3f, cy = 99.6f;
        // Local y up, the screen's y down, as every camera and canvas draws.
        const Matrix4x4 mvp =
            Matrix4x4::TRS({cx, cy, 0}, Quaternion::AngleAxis(degrees, {0, 0, 1}), {1, -1, 1});
        {
            DrawContext ctx(*device, kSize, kSize);
            ctx.Use(tex, BlendMode::Alpha);
            ctx.AddSliced(mvp, {-w / 2, -h / 2, w, h}, *sprite, Color32{255, 255, 255, 255}, 1.0f);
        }
        device->EndFrame();
        Bitmap out;
        ASSERT_TRUE(device->ReadPixels(out));
        // Every pixel well inside the turned panel shows the panel's colour; the cells meet
        // 12 pixels in from each edge.
        const float a = degrees * engine::kPi / 180.0f;
        int seams = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float px = float(x) + 0.5f - cx, py = float(y) + 0.5f - cy;
                const float s = std::cos(a) * px + std::sin(a) * py, t = -std::sin(a) * px + std::cos(a) * py;
                if (std::fabs(s) > w / 2 - 2.5f || std::fabs(t) > h / 2 - 2.5f) continue;
                if (!Near(out.at(x, y), kPanel)) ++seams;
            }
        EXPECT_EQ(seams, 0) << "turned by " << degrees << " degrees";
    }
}
