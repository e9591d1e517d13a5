// A large picture drawn scaled: with scaled copies made on a worker, the first frames draw a
// plain stretch and the resampled copy takes over once it is ready, ending on the very picture
// a device that resamples at once draws.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlDevice.h"
#include "render/RenderTestSupport.h"
#include "support/EngineTest.h"

namespace render_test {

using namespace engine;

class ScaledCopyTest : public testing_support::EngineTest {};

TEST_F(ScaledCopyTest, AWorkerMadeCopyEndsOnTheSamePicture) {
    MakeCamera(500, 500);
    // A two-tone 100-pixel picture stretched to 400 pixels.
    Bitmap img(100, 100, Bitmap::Pack(Color(0.9f, 0.2f, 0.1f, 1)));
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) img.at(x, y) = Bitmap::Pack(Color(0.1f, 0.3f, 0.9f, 1));
    auto tex = Texture::Create("twotone", std::move(img));
    GameObject* go = GameObject::Create("Picture");
    go->AddComponent<SpriteRenderer>()->setSprite(Sprite::Create(tex, {0, 0, 100, 100}));
    go->transform()->setLocalScale({4, 4, 1});
    host().RunFrame();

    auto sync = SdlDevice::CreateSoftware(500, 500);
    Graphics::Render(*sync, 500, 500);
    EXPECT_EQ(sync->cachedTextureCount(), 2u) << "the picture and its scaled copy at once";
    Bitmap expected;
    ASSERT_TRUE(sync->ReadPixels(expected));

    auto async = SdlDevice::CreateSoftware(500, 500);
    async->setAsyncScaling(true);
    Graphics::Render(*async, 500, 500);
    EXPECT_EQ(async->scaledCopyCount(), 0u) << "the first frame does not wait for the copy";
    EXPECT_EQ(async->pendingScaledCount(), 1u);
    // A loaded or instrumented machine can take seconds to make the copy; the frames go on
    // meanwhile (the still picture settles into the kept layer with the stand-in in it) and
    // must not throw the unfinished copy away.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (async->scaledCopyCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Graphics::Render(*async, 500, 500);
    }
    ASSERT_EQ(async->scaledCopyCount(), 1u) << "the copy took over";
    EXPECT_EQ(async->pendingScaledCount(), 0u);
    // A kept layer drawn with the stand-in is drawn again once the copy is there.
    Graphics::Render(*async, 500, 500);
    Bitmap got;
    ASSERT_TRUE(async->ReadPixels(got));
    ASSERT_EQ(got.width(), expected.width());
    int differing = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) differing += got.at(x, y) != expected.at(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

}  // namespace render_test
