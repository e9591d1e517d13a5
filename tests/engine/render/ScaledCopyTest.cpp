// A large picture drawn scaled: with scaled copies made on a worker, the first frames draw a
// plain stretch and the resampled copy takes over once it is ready, ending on the very picture
// a device that resamples at once draws. A copy kept in the art cache is drawn in a later run
// without the picture it was made from.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlDevice.h"
#include "engine/render/RenderTestSupport.h"
#include "support/EngineTest.h"

namespace render_test {

using namespace engine;

class ScaledCopyTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        ArtCache::Close();
        Sprites::ClearCache();
        EngineTest::TearDown();
    }
};

// A two-tone 100-pixel picture.
Bitmap TwoTone() {
    Bitmap img(100, 100, Bitmap::Pack(Color(0.9f, 0.2f, 0.1f, 1)));
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) img.at(x, y) = Bitmap::Pack(Color(0.1f, 0.3f, 0.9f, 1));
    return img;
}

int DifferingPixels(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.at(x, y) != b.at(x, y) ? 1 : 0;
    return differing;
}

TEST_F(ScaledCopyTest, AWorkerMadeCopyEndsOnTheSamePicture) {
    MakeCamera(500, 500);
    // The picture stretched to 400 pixels.
    auto tex = Texture::Create("twotone", TwoTone());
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
    EXPECT_EQ(DifferingPixels(got, expected), 0);
}

// Drawn art whose resampled copy the art cache keeps: a later run (the textures made anew, a
// new device) draws it tinted from the kept copy, neither drawing nor reading the picture
// itself, and its frame is the very one the first run drew. A plain white picture (drawn as a
// filled rectangle, no copy made) is made again and gives the same frame too.
TEST_F(ScaledCopyTest, AKeptCopyIsDrawnInALaterRunWithoutThePictureItself) {
    testing_support::TempDir dir;
    ASSERT_TRUE(ArtCache::Open(dir.path()));
    MakeCamera(500, 500);
    for (const bool white : {false, true}) {
        const std::string name = white ? "Test/KeptCopyWhite" : "Test/KeptCopyTwoTone";
        int draws = 0;
        Sprites::RegisterTexture(name, 100, 100, [&draws, white](Bitmap& img) {
            ++draws;
            img = white ? Bitmap(100, 100, 0xFFFFFFFFu) : TwoTone();
        });
        auto run = [&] {
            GameObject* go = GameObject::Create("Picture");
            auto* r = go->AddComponent<SpriteRenderer>();
            r->setSprite(Sprite::Create(Sprites::LoadTexture(name), {0, 0, 100, 100}));
            r->setColor(Color(1.0f, 0.8f, 0.6f, 0.7f));
            go->transform()->setLocalScale({4, 4, 1});
            host().RunFrame();
            auto dev = SdlDevice::CreateSoftware(500, 500);
            Graphics::Render(*dev, 500, 500);
            Bitmap frame;
            EXPECT_TRUE(dev->ReadPixels(frame));
            Object::Destroy(go);
            host().RunFrame();
            return frame;
        };
        const Bitmap first = run();
        EXPECT_EQ(draws, 1) << name;
        Sprites::ClearCache();
        const Bitmap later = run();
        EXPECT_EQ(draws, 1) << name << ": read back, not drawn again";
        EXPECT_EQ(Sprites::LoadTexture(name)->hasPixels(), white)
            << name << (white ? ": a filled rectangle, no copy kept" : ": drawn from the kept copy alone");
        EXPECT_EQ(DifferingPixels(first, later), 0) << name;
    }
}

// Cells of large drawn art (an atlas), at their own size and at a size too small for a copy of
// small art to be kept, are copied out and kept in the art cache, so that a later run drawing
// the same cells never makes the whole picture; the cells look the same either way.
TEST_F(ScaledCopyTest, CellsOfLargeArtAreDrawnInALaterRunWithoutTheWholePicture) {
    testing_support::TempDir dir;
    ASSERT_TRUE(ArtCache::Open(dir.path()));
    static constexpr int kSide = 1024;
    int made = 0;
    auto atlas = [&made] {
        auto tex = std::make_shared<Texture>("Test/Atlas", kSide, kSide, [&made] {
            ++made;
            Bitmap img(kSide, kSide);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    img.at(x, y) = (uint32_t(128 + (x + y) % 128) << 24) | uint32_t(x * 2654435761u ^ y * 40503u) >> 8;
            return img;
        });
        tex->setArtKey("test:atlas");
        return tex;
    };
    // Cell (0, 0) at its own size, cell (1, 2) at 29 x 29 (841 pixels), both half transparent.
    auto draw = [](const TexturePtr& tex) {
        auto dev = SdlDevice::CreateSoftware(160, 120);
        dev->BeginFrame(160, 120);
        dev->Clear({0, 0, 160, 120}, Color(0.2f, 0.3f, 0.1f, 1));
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        const float c = 64.0f / kSide;
        auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0) {
            const DrawVertex v[4] = {{x0, y0, 255, 255, 255, 200, u0, v0}, {x1, y0, 255, 255, 255, 200, u0 + c, v0},
                                     {x1, y1, 255, 255, 255, 200, u0 + c, v0 + c}, {x0, y1, 255, 255, 255, 200, u0, v0 + c}};
            dev->Draw(tex, v, 4, idx, 6, BlendMode::Alpha);
        };
        quad(10, 10, 74, 74, 0, 0);
        quad(100, 20, 129, 49, c, 2 * c);
        dev->EndFrame();
        Bitmap frame;
        EXPECT_TRUE(dev->ReadPixels(frame));
        return frame;
    };
    const Bitmap first = draw(atlas());
    EXPECT_EQ(made, 1);
    const TexturePtr later = atlas();
    const Bitmap second = draw(later);
    EXPECT_EQ(made, 1) << "the whole picture is not made again";
    EXPECT_FALSE(later->hasPixels());
    EXPECT_EQ(DifferingPixels(first, second), 0);
    EXPECT_NE(first.at(40, 40), first.at(5, 5)) << "the own-size cell is drawn";
    EXPECT_NE(first.at(114, 34), first.at(5, 5)) << "the small cell is drawn";
}

// The files of an art cache folder (each build's subfolder) by name, with their bytes.
std::map<std::string, std::string> CacheFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[std::filesystem::relative(e.path(), folder).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// The copies a frame is drawn from, made beforehand side by side: the frame is the very one
// drawn without that, the draw makes no copy more, the art cache keeps the same files, and
// neither a plain white picture (a filled rectangle) nor art still to be made gets a copy
// beforehand (the draw makes that as before).
TEST_F(ScaledCopyTest, CopiesMadeBeforeTheDrawGiveTheSameFrameAndFiles) {
    auto twoTone = Texture::Create("twotone", TwoTone());
    twoTone->setArtKey("test:twotone");
    auto white = Texture::Create("white", Bitmap(100, 100, 0xFFFFFFFFu));
    white->setArtKey("test:white");
    // Quads as (texture, corners x0 y0 x1 y1, u of the left and right edges, alpha), and one
    // turned quad; the first stretched quad twice. The picture still to be made is a new one
    // in each recording.
    struct Upright {
        TexturePtr tex;
        float x0, y0, x1, y1, uL, uR;
        uint8_t alpha;
    };
    auto record = [&](DrawRecording& rec, const TexturePtr& pending) {
        const std::vector<Upright> upright{
            {twoTone, 10, 10, 160, 140, 0, 1, 200},    // stretched
            {twoTone, 10, 10, 160, 140, 0, 1, 200},    // the same again: one copy
            {twoTone, 200, 10, 300, 110, 1, 0, 255},   // mirrored at its own size
            {white, 10, 200, 250, 260, 0, 1, 180},     // white, stretched: filled
            {pending, 300, 200, 390, 390, 0, 1, 255},  // not made yet
        };
        CommandRecorder recorder(rec);
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        for (const Upright& q : upright) {
            const DrawVertex v[4] = {{q.x0, q.y0, 255, 255, 255, q.alpha, q.uL, 0},
                                     {q.x1, q.y0, 255, 255, 255, q.alpha, q.uR, 0},
                                     {q.x1, q.y1, 255, 255, 255, q.alpha, q.uR, 1},
                                     {q.x0, q.y1, 255, 255, 255, q.alpha, q.uL, 1}};
            recorder.Draw(q.tex, v, 4, idx, 6, BlendMode::Alpha);
        }
        // 80 x 50, turned by 30 degrees about (320, 80).
        const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
        DrawVertex v[4];
        const float corners[4][2] = {{-40, -25}, {40, -25}, {40, 25}, {-40, 25}};
        for (int i = 0; i < 4; ++i) {
            v[i].x = 320 + corners[i][0] * c - corners[i][1] * s;
            v[i].y = 80 + corners[i][0] * s + corners[i][1] * c;
            v[i].u = corners[i][0] > 0 ? 1.0f : 0.0f;
            v[i].v = corners[i][1] > 0 ? 1.0f : 0.0f;
        }
        recorder.Draw(twoTone, v, 4, idx, 6, BlendMode::Alpha);
    };
    auto frame = [&](bool prepare, size_t& copiesBeforeDraw) {
        auto pending = std::make_shared<Texture>("pending", 100, 100, [] { return TwoTone(); });
        pending->setArtKey("test:pending");
        DrawRecording rec;
        record(rec, pending);
        auto dev = SdlDevice::CreateSoftware(400, 400);
        dev->BeginFrame(400, 400);
        dev->Clear({0, 0, 400, 400}, Color(0.2f, 0.3f, 0.1f, 1));
        if (prepare) dev->PrepareToDraw({&rec});
        copiesBeforeDraw = dev->scaledCopyCount();
        rec.Replay(*dev, 0, rec.size());
        dev->EndFrame();
        Bitmap out;
        EXPECT_TRUE(dev->ReadPixels(out));
        EXPECT_EQ(dev->scaledCopyCount(), 4u) << "stretched, mirrored, turned and the pending picture's";
        EXPECT_TRUE(pending->hasPixels()) << "made by the draw";
        return out;
    };
    testing_support::TempDir plainCache, preparedCache;
    size_t before = 0;
    ASSERT_TRUE(ArtCache::Open(plainCache.path()));
    const Bitmap plain = frame(false, before);
    ArtCache::Close();
    ASSERT_TRUE(ArtCache::Open(preparedCache.path()));
    // The cache folders differ; a copy already kept would be read, not made.
    const Bitmap prepared = frame(true, before);
    EXPECT_EQ(before, 3u) << "all but the pending picture's copy made before the draw";
    EXPECT_EQ(DifferingPixels(plain, prepared), 0);
    EXPECT_NE(prepared.at(50, 50), prepared.at(5, 5)) << "the stretched quad is drawn";
    const auto plainFiles = CacheFiles(plainCache.path()), preparedFiles = CacheFiles(preparedCache.path());
    EXPECT_EQ(plainFiles.size(), 4u);
    EXPECT_TRUE(plainFiles == preparedFiles) << "the same files with the same bytes";
}

}  // namespace render_test
