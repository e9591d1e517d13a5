// A camera's still renderers are kept as one picture and copied: the picture must always be
// the one drawing everything would give, and the still part must not be drawn again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlDevice.h"
#include "engine/render/RenderTestSupport.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr int kSize = 200;

class StillLayerTest : public testing_support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        camera = render_test::MakeCamera(kSize, kSize, Color(0.2f, 0.3f, 0.2f));
        ground = Square("ground", Color(0.8f, 0.6f, 0.3f), {0, 0, 1}, 160, -10);
        track = Square("track", Color(0.3f, 0.2f, 0.1f), {-0.3f, 0.2f, 0}, 60, -5);
        ball = Square("ball", Color(0.1f, 0.4f, 1.0f), {0.2f, -0.2f, 0}, 30, 0);
        device = SdlDevice::CreateSoftware(kSize, kSize);
    }
    void TearDown() override {
        Graphics::SetStillLayers(true);
        EngineTest::TearDown();
    }
    SpriteRenderer* Square(const std::string& name, Color c, Vector3 pos, int pixels, int order) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->setSprite(render_test::Square(pixels, c));
        sr->setSortingOrder(order);
        return sr;
    }
    // The frame on the kept device, and the same frame drawn whole on a fresh one.
    void ExpectSameAsDrawnWhole(const char* when) {
        SCOPED_TRACE(when);
        Graphics::Render(*device, kSize, kSize);
        Bitmap kept;
        ASSERT_TRUE(device->ReadPixels(kept));
        Graphics::SetStillLayers(false);
        auto fresh = SdlDevice::CreateSoftware(kSize, kSize);
        Graphics::Render(*fresh, kSize, kSize);
        Bitmap whole;
        ASSERT_TRUE(fresh->ReadPixels(whole));
        Graphics::SetStillLayers(true);
        int differing = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) differing += kept.at(x, y) != whole.at(x, y);
        EXPECT_EQ(differing, 0);
    }
    Camera* camera = nullptr;
    SpriteRenderer* ground = nullptr;
    SpriteRenderer* track = nullptr;
    SpriteRenderer* ball = nullptr;
    std::unique_ptr<SdlDevice> device;
};

TEST_F(StillLayerTest, OnlyWhatMovesIsDrawnOnceTheRestHasStoodStill) {
    std::vector<int> redrawn;
    for (int frame = 0; frame < Graphics::kStillFramesBeforeKept + 5; ++frame) {
        ball->transform()->setPosition({0.2f + 0.05f * float(frame), -0.2f, 0});
        Graphics::Render(*device, kSize, kSize);
        redrawn.push_back(device->stats().layersRedrawn);
    }
    // Kept once, when ground and track had stood still long enough; never drawn again.
    int keptAt = -1;
    for (size_t f = 0; f < redrawn.size(); ++f)
        if (redrawn[f] != 0) {
            EXPECT_EQ(keptAt, -1) << "drawn again at frame " << f;
            keptAt = int(f);
        }
    EXPECT_EQ(keptAt, Graphics::kStillFramesBeforeKept);
    const DeviceStats& s = device->stats();
    EXPECT_EQ(s.layersCopied, 1);
    EXPECT_EQ(s.layersRedrawn, 0) << "ground and track were kept from the frame before";
    EXPECT_EQ(s.drawCalls, 2) << "the kept picture and the ball";
    EXPECT_EQ(s.clears, 0) << "the kept picture holds the camera's clear";
}

TEST_F(StillLayerTest, ThePictureIsAlwaysTheWholeDrawing) {
    struct Case {
        const char* what;
        std::function<void(StillLayerTest&)> change;
    };
    const Case cases[] = {
        {"nothing changes", [](StillLayerTest&) {}},
        {"the ball moves", [](StillLayerTest& t) { t.ball->transform()->setPosition({-0.4f, 0.3f, 0}); }},
        {"a still sprite moves", [](StillLayerTest& t) { t.track->transform()->setPosition({0.4f, -0.4f, 0}); }},
        {"a still sprite changes colour", [](StillLayerTest& t) { t.ground->setColor(Color(0.2f, 0.9f, 0.9f)); }},
        {"a still sprite is switched off", [](StillLayerTest& t) { t.track->setEnabled(false); }},
        {"a sprite appears under the others",
         [](StillLayerTest& t) { t.Square("new", Color(1, 0, 0), {0.5f, 0.5f, 2}, 50, -20); }},
        {"the camera's colour changes", [](StillLayerTest& t) { t.camera->setBackgroundColor(Color(0, 0, 0.5f)); }},
        {"the picture of a still sprite changes",
         [](StillLayerTest& t) {
             TexturePtr tex = t.ground->sprite()->texture();
             tex->SetImage(Bitmap(tex->width(), tex->height(), Bitmap::Pack(Color(0.5f, 0, 0.5f))));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int frame = 0; frame < Graphics::kStillFramesBeforeKept + 2; ++frame) Graphics::Render(*device, kSize, kSize);
        c.change(*this);
        for (int frame = 0; frame < Graphics::kStillFramesBeforeKept + 2; ++frame)
            ExpectSameAsDrawnWhole(("frame " + std::to_string(frame) + " after the change").c_str());
        EXPECT_EQ(device->stats().layersCopied, 1) << "the still picture is kept again";
    }
}

// A sprite drawn each frame in the middle of the still ones (a turning shooter under the
// track's level): the still ones it does not meet stay in the kept picture, and the picture
// stays the whole drawing as it comes over one of them and leaves it again.
TEST_F(StillLayerTest, StillSpritesAfterAMovingOneAreKeptWhileItDoesNotMeetThem) {
    SpriteRenderer* mover = Square("mover", Color(1.0f, 0.9f, 0.1f), {0.6f, -0.6f, 0}, 20, -7);
    for (int frame = 0; frame < Graphics::kStillFramesBeforeKept + 5; ++frame) {
        mover->transform()->setPosition({0.6f + 0.02f * float(frame % 3), -0.6f, 0});
        Graphics::Render(*device, kSize, kSize);
    }
    const DeviceStats& s = device->stats();
    EXPECT_EQ(s.layersCopied, 1);
    EXPECT_EQ(s.layersRedrawn, 0);
    EXPECT_EQ(s.drawCalls, 2) << "the kept picture (ground, track and the ball, which stands still) and the mover";
    ExpectSameAsDrawnWhole("beside the track");

    // Across the track and on past it, a step a frame.
    bool keptTrackOut = false;
    for (int step = 0; step <= 24; ++step) {
        const float t = float(step) / 24.0f;
        mover->transform()->setPosition({0.6f - 1.4f * t, -0.6f + 1.2f * t, 0});
        ExpectSameAsDrawnWhole(("step " + std::to_string(step)).c_str());
        keptTrackOut = keptTrackOut || device->stats().drawCalls > 2;
    }
    EXPECT_TRUE(keptTrackOut) << "the track was drawn on its own while the mover was over it";
}

// Pictures shown at another size than their own (resampled copies) and see-through ones are
// kept as the whole drawing shows them, in a camera that covers part of the screen: what lies
// outside its part is left as it was.
TEST_F(StillLayerTest, ResampledAndSeeThroughPicturesAreKeptAsDrawnWholeInsideTheCamerasPart) {
    Bitmap img(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) img.at(x, y) = Bitmap::Pack(Color(float(x) / 39.0f, float(y) / 39.0f, 0.5f, 0.3f + 0.7f * float(x + y) / 78.0f));
    auto tex = Texture::Create("gradient", std::move(img));
    SpriteRenderer* big = Square("big", Color(1, 1, 1), {-0.1f, 0.1f, 0}, 10, -8);
    big->setSprite(Sprite::Create(tex, {0, 0, 40, 40}));
    big->transform()->setLocalScale({2.6f, 2.6f, 1});
    camera->setRect({0.1f, 0.2f, 0.7f, 0.6f});
    for (int frame = 0; frame < Graphics::kStillFramesBeforeKept + 4; ++frame) {
        ball->transform()->setPosition({0.2f + 0.03f * float(frame), -0.2f, 0});
        ExpectSameAsDrawnWhole(("frame " + std::to_string(frame)).c_str());
    }
    EXPECT_EQ(device->stats().layersCopied, 1) << "the still sprites are kept";
}

}  // namespace
