// Drawn textures made side by side: each pending one gets the very picture its generator
// draws, made once; textures made already, listed twice or without a generator are left as
// they are, and a generator that fails leaves a blank picture of its size, as a texture made
// alone does. A frame paints all the new art of its cameras and overlays before it draws.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// A picture whose every pixel says which texture drew it and where.
Bitmap Numbered(int w, int h, uint32_t n) {
    Bitmap img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.at(x, y) = 0xFF000000u | (n << 16) | uint32_t(y * w + x);
    return img;
}

TEST(TextureMakeTest, EveryPendingTextureGetsItsOwnPictureOnce) {
    std::atomic<int> calls{0};
    std::vector<std::shared_ptr<Texture>> textures;
    for (uint32_t n = 0; n < 9; ++n) {
        const int w = 8 + int(n), h = 5 + int(n % 3);
        textures.push_back(std::make_shared<Texture>("t" + std::to_string(n), w, h, [w, h, n, &calls] {
            ++calls;
            return Numbered(w, h, n);
        }));
    }
    auto made = std::make_shared<Texture>("made", Numbered(4, 4, 77));
    std::vector<Texture*> list{made.get(), nullptr};
    for (auto& t : textures) list.push_back(t.get());
    list.push_back(textures[3].get());  // listed twice
    Texture::MakeAll(list);
    EXPECT_EQ(calls, 9);
    for (uint32_t n = 0; n < 9; ++n) {
        Texture& t = *textures[n];
        ASSERT_TRUE(t.hasPixels()) << n;
        const Bitmap want = Numbered(t.width(), t.height(), n);
        int differing = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) differing += t.image().at(x, y) != want.at(x, y);
        EXPECT_EQ(differing, 0) << n;
    }
    EXPECT_EQ(made->image().at(3, 3), Numbered(4, 4, 77).at(3, 3));
    Texture::MakeAll(list);
    EXPECT_EQ(calls, 9) << "made textures are not made again";
}

TEST(TextureMakeTest, AFailingOrWronglySizedDrawingLeavesAPictureOfTheTexturesSize) {
    auto failing = std::make_shared<Texture>("failing", 6, 4, []() -> Bitmap { throw std::runtime_error("no ink"); });
    auto small = std::make_shared<Texture>("small", 6, 4, [] { return Bitmap(3, 2, 0xFF00FF00u); });
    auto fine = std::make_shared<Texture>("fine", 2, 2, [] { return Bitmap(2, 2, 0xFF0000FFu); });
    Texture::MakeAll({failing.get(), small.get(), fine.get()});
    ASSERT_EQ(failing->image().width(), 6);
    ASSERT_EQ(failing->image().height(), 4);
    EXPECT_EQ(failing->image().at(5, 3), 0u);
    ASSERT_EQ(small->image().width(), 6);
    EXPECT_EQ(small->image().at(5, 3), 0xFF00FF00u) << "resampled to its size";
    EXPECT_EQ(fine->image().at(1, 1), 0xFF0000FFu);
}

// Draw calls the device was given, counted as they come.
class CountingDevice : public render_test::RecordingDevice {
public:
    std::atomic<size_t> draws{0};
    void Draw(const TexturePtr& t, const DrawVertex* v, int nv, const int* idx, int ni, BlendMode b) override {
        ++draws;
        RecordingDevice::Draw(t, v, nv, idx, ni, b);
    }
};

class FrameArtTest : public testing_support::EngineTest {};

// A sprite of each of two cameras (each drawing a layer of its own) and an image of a screen
// overlay, all with art still to be painted: every picture is painted before the device is
// given its first draw, not a camera's or an overlay's at a time between their drawings.
TEST_F(FrameArtTest, AFramesNewArtIsAllPaintedBeforeAnythingIsDrawn) {
    CountingDevice device;
    CountingDevice* dev = &device;
    std::mutex lock;
    std::map<std::string, size_t> drawsWhenPainted;
    auto art = [&](const std::string& name) {
        Sprites::RegisterSprite("Test/" + name, 16, 16, [&, name](Bitmap& img) {
            std::lock_guard<std::mutex> hold(lock);
            drawsWhenPainted[name] = dev->draws;
            img.Fill(0xFF00FF00u);
        });
        return Sprites::Load("Test/" + name);
    };
    Camera* first = render_test::MakeCamera(200, 200);
    first->setCullingMask(1 << 0);
    GameObject* secondGo = GameObject::Create("Second Camera");
    secondGo->transform()->setPosition({0, 0, -10});
    auto* second = secondGo->AddComponent<Camera>();
    second->setOrthographicSize(1.0f);
    second->setDepth(1);
    second->setClearFlags(CameraClearFlags::Depth);
    second->setCullingMask(1 << 5);
    for (auto [name, layer] : {std::pair{"First", 0}, std::pair{"Second", 5}}) {
        GameObject* go = GameObject::Create(name);
        go->setLayer(layer);
        go->AddComponent<SpriteRenderer>()->setSprite(art(name));
    }
    art("Overlay");
    ui::Canvas* canvas = ui::UiFactory::CreateCanvas("Canvas", ui::RenderMode::ScreenSpaceOverlay, nullptr, {200, 200});
    ui::UiFactory::CreateImage("Image", canvas->transform(), "Test/Overlay", {0, 0}, {50, 50});
    host().RunFrame();
    Graphics::Render(device, 200, 200);
    ASSERT_GE(dev->draws.load(), 3u);
    ASSERT_EQ(drawsWhenPainted.size(), 3u) << "each picture painted";
    for (const auto& [name, draws] : drawsWhenPainted) EXPECT_EQ(draws, 0u) << name;
}

}  // namespace
}  // namespace engine
