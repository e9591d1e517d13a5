/*
 * Checks the picture helpers against real files and registered assets: bit tests, resizing,
 * sorting of a container's renderers, sprites from a folder or from resources, and a skeleton's
 * atlas texture. Tests that need a file write it below the folders made in SetUp and then load it
 * back, pointing the resource root there first where the loader goes through resources. Most
 * loaders answer a missing or refused picture with null, so the tests pair a good load with
 * failing ones, and several also look in the captured log for the reason. Alpha is the main thing
 * followed through the loads, since some paths keep it and others make the picture opaque.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/LogManager.h"
#include "support/CoreShellFake.h"
#include "core/image/BitwiseUtils.h"
#include "core/image/ImageUtils.h"
#include "core/image/SortingTools.h"
#include "core/image/TextureExtensions.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "level/Sorting.h"
#include "support/EngineTest.h"

namespace {

using tamrik::ImageUtils;

class ImageTest : public testing_support::EngineTest {
protected:
    // The base class is set up first. The two folders must exist before a test body runs, because
    // opening an output file does not create missing directories.
    void SetUp() override {
        EngineTest::SetUp();
        tamrik::LogManager::SetLogToConsole(true);
        std::filesystem::create_directories(dataDir() + "/res/Pictures");
        std::filesystem::create_directories(dataDir() + "/friends/img");
    }
    void TearDown() override {
        EngineTest::TearDown();
    }
    // A w x h picture, left half red and right half half-transparent blue.
    static engine::Bitmap Picture(int w, int h) {
        // Pixels hold alpha in the top byte, so a shift right by 24 reads it: 0xFF for the red
        // half, 0x80 for the blue one.
        engine::Bitmap b(w, h, 0xFFFF0000u);
        // The blue half starts at w / 2, so a picture 4 wide has blue columns 2 and 3. The tests
        // read alpha in the last column, where it is 0x80 before any conversion.
        for (int y = 0; y < h; ++y)
            for (int x = w / 2; x < w; ++x) b.at(x, y) = 0x800000FFu;
        return b;
    }
    // Binary mode keeps the bytes as given, with no newline translation. The temporary stream
    // closes at the end of the statement, so the file is complete when the call returns.
    void WriteBytes(const std::string& file, const std::vector<uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

};

TEST_F(ImageTest, BitTestsReadTheValueAsUnsignedWithTheBitModulo32) {
    struct Row {
        int value, bit;
        bool set;
    };
    // The bit number wraps at 32: 32 reads bit 0 and 33 reads bit 1 of 5 (binary 101), while -1
    // reads bit 31. The rows with the top bit set are negative as int, and must still test like
    // plain unsigned patterns.
    const Row rows[] = {{5, 0, true}, {5, 1, false}, {5, 2, true}, {5, 32, true}, {5, 33, false},
                        {-1, 31, true}, {1 << 31, 31, true}, {1 << 31, 30, false}, {1 << 31, -1, true}};
    for (const Row& r : rows) EXPECT_EQ(tamrik::BitwiseUtils::IsBitSet(r.value, r.bit), r.set) << r.value << " bit " << r.bit;
}

TEST_F(ImageTest, ResizingScalesThePictureAndKeepsOrDropsAlpha) {
    engine::Texture t("pic", Picture(4, 2));
    // Halving 4x2 to 2x1 leaves one pixel for each colour half, so (0, 0) must stay pure red and
    // (1, 0) must still carry the alpha of the blue half.
    tamrik::TextureExtensions::ResizePro(t, 2, 1);
    ASSERT_EQ(t.width(), 2);
    ASSERT_EQ(t.height(), 1);
    EXPECT_EQ(t.image().at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(t.image().at(1, 0) >> 24, 0x80u) << "the pixel layout is kept, alpha included";

    engine::Texture opaque("pic", Picture(4, 2));
    // With RGB24 the same blue area, now enlarged to 8x4, must come back opaque although its
    // source alpha was 0x80.
    tamrik::TextureExtensions::ResizePro(opaque, 8, 4, tamrik::TextureFormat::RGB24, false);
    EXPECT_EQ(opaque.width(), 8);
    EXPECT_EQ(opaque.image().at(7, 3) >> 24, 0xFFu);

    engine::Texture tiny("pic", Picture(4, 2));
    const uint64_t version = tiny.version();
    // Sizes below 1 are raised to 1, so 0 and -3 give a 1x1 texture. The version must rise as
    // well, because it is how a change of the pixels shows.
    tamrik::TextureExtensions::ResizePro(tiny, 0, -3);
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);
    EXPECT_GT(tiny.version(), version);
}

TEST_F(ImageTest, ContainerSortingMovesEveryRendererInactiveOnesToo) {
    engine::GameObject* container = engine::GameObject::Create("Social");
    auto* a = container->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", container->transform());
    auto* b = hidden->AddComponent<engine::SpriteRenderer>();
    b->setSortingOrder(3);
    // The child is switched off before the sorting call, so a search limited to active objects
    // would miss b and leave its order at 3.
    hidden->SetActive(false);
    container->transform()->setLocalPosition({1, 2, 5});

    // The order is added to what each renderer had, 0 + 10 and 3 + 10, which keeps their relative
    // depth; the layer is replaced. The last argument becomes the container's local z, while x and
    // y stay.
    tamrik::SortingTools::ChangeContainerSorting(container->transform(), "UI", 10, 0);
    EXPECT_EQ(container->transform()->localPosition(), (engine::Vector3{1, 2, 0}));
    EXPECT_EQ(a->sortingOrder(), 10);
    EXPECT_EQ(b->sortingOrder(), 13);
    EXPECT_EQ(a->sortingLayerName(), "UI");
    EXPECT_EQ(b->sortingLayerName(), "UI");

    tamrik::Sorting back;
    back.LayerId = engine::SortingLayer::NameToID("UI");
    // A negative order takes the earlier shift back: 10 - 10 = 0 and 13 - 10 = 3.
    back.Order = -10;
    tamrik::SortingTools::IncreaseSortingLayer(container->transform(), back);
    EXPECT_EQ(a->sortingOrder(), 0);
    EXPECT_EQ(b->sortingOrder(), 3);
}

TEST_F(ImageTest, SpritesFromFilesStayInsideTheirFolder) {
    const std::string folder = dataDir() + "/friends/img/";
    ASSERT_TRUE(Picture(6, 4).SavePNG(folder + "1234.png"));
    engine::SpritePtr s = ImageUtils::GetSpriteFromPath(folder, "1234.png");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->rect().width, 6.0f);
    EXPECT_FLOAT_EQ(s->rect().height, 4.0f);
    EXPECT_EQ(s->pivot(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(s->texture()->image().at(5, 0) >> 24, 0x80u) << "file pictures keep their alpha";

    EXPECT_EQ(ImageUtils::GetSpriteFromPath(folder, "missing.png"), nullptr);
    // This file really exists one level above the folder, so the null for "../secret.png" comes
    // from refusing the name and not from a failed lookup.
    ASSERT_TRUE(Picture(2, 2).SavePNG(dataDir() + "/friends/secret.png"));
    // The names cover climbing out with either slash, the bare parent folder, a subfolder and an
    // empty name. Only a plain file name is accepted.
    for (const char* bad : {"../secret.png", "..", "a/b.png", "", "..\\secret.png"})
        EXPECT_EQ(ImageUtils::GetSpriteFromPath(folder, bad), nullptr) << bad;
    EXPECT_TRUE(m_log->Contains("Not a picture file name: ../secret.png"));

    // Here the name is acceptable and the file is there, so the failure must come from the decoder
    // and be logged as such.
    WriteBytes(folder + "junk.png", {1, 2, 3, 4, 5});
    EXPECT_EQ(ImageUtils::GetSpriteFromPath(folder, "junk.png"), nullptr);
    EXPECT_TRUE(m_log->Contains("could not be decoded"));
}

TEST_F(ImageTest, PicturesDeclaringAHugeSizeAreRefusedBeforeDecoding) {
    // The array ends right after the header and holds no picture data, so the refusal can rest
    // only on the declared size. At 65536 x 65536 the pixel count is 2^32, which no longer fits in
    // 32 bits.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                0, 1, 0, 0, 0, 1, 0, 0, 8, 6, 0, 0, 0};  // 65536 x 65536
    engine::Bitmap out;
    EXPECT_FALSE(ImageUtils::Decode(png, "huge", out));
    EXPECT_TRUE(m_log->Contains("The picture huge is too large: 65536x65536"));
}

TEST_F(ImageTest, BackgroundsAndResourceSpritesDecodeWithoutAlpha) {
    engine::Resources::SetRoot(dataDir() + "/res");
    // The picture is saved with its extension but asked for as "Pictures/bg" without one.
    ASSERT_TRUE(Picture(8, 6).SavePNG(dataDir() + "/res/Pictures/bg.png"));
    WriteBytes(dataDir() + "/res/Pictures/broken.bytes", {0, 1, 2});

    engine::TexturePtr bg = ImageUtils::LoadBackgroundTexture("Pictures/bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->name(), "BackgroundTexture - Pictures/bg");
    EXPECT_EQ(bg->width(), 8);
    EXPECT_EQ(bg->height(), 6);
    // Column 7 lies in the blue half, stored with alpha 0x80; a background must come out opaque.
    EXPECT_EQ(bg->image().at(7, 0) >> 24, 0xFFu);
    EXPECT_EQ(bg->wrapMode(), engine::TextureWrapMode::Clamp);

    // An asset that is found but cannot be decoded differs from one that is not found: the first
    // gives the blank 1024 x 1822 texture, the second gives null.
    engine::TexturePtr broken = ImageUtils::LoadBackgroundTexture("Pictures/broken");
    ASSERT_NE(broken, nullptr) << "a picture that does not decode leaves the blank texture";
    EXPECT_EQ(broken->width(), 1024);
    EXPECT_EQ(broken->height(), 1822);
    EXPECT_EQ(ImageUtils::LoadBackgroundTexture("Pictures/none"), nullptr);

    // The size asked for sets only the sprite's rectangle. The texture behind it keeps the
    // picture's own width of 8.
    engine::SpritePtr s = ImageUtils::ResourceToSprite("Pictures/bg", 4, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->rect().width, 4.0f) << "the rectangle is the size asked for";
    EXPECT_FLOAT_EQ(s->rect().height, 3.0f);
    EXPECT_EQ(s->texture()->width(), 8);
    EXPECT_EQ(ImageUtils::ResourceToSprite("Pictures/none", 4, 3), nullptr);
}

TEST_F(ImageTest, AMissingAssetGivesTheSharedDefaultSprite) {
    engine::Resources::SetRoot(dataDir() + "/res");
    // With no shell installed yet, the fallback is the engine's white sprite. Once the shell
    // supplies a default image, the same missing path gives that one instead.
    EXPECT_EQ(ImageUtils::AssetToSprite("Pictures/none", 10, 10), engine::Sprites::White());
    engine::SpritePtr library = engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2), {0, 0, 2, 2});
    testing_support::CoreShellFake shell;
    shell.defaultImage = [library] { return library; };
    shell.Install();
    EXPECT_EQ(ImageUtils::AssetToSprite("Pictures/none", 10, 10), library);
    // An asset that does load must win over the shell's default image.
    ASSERT_TRUE(Picture(8, 6).SavePNG(dataDir() + "/res/Pictures/icon.png"));
    engine::SpritePtr icon = ImageUtils::AssetToSprite("Pictures/icon", 8, 6);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon, library);
}

TEST_F(ImageTest, NavigationTexturesAreRenamedAndClamped) {
    engine::Sprites::RegisterTexture("Navigation/arrows", 4, 4, [](engine::Bitmap& b) { b.Fill(0xFFFFFFFFu); });
    engine::TexturePtr t = ImageUtils::LoadNavigationTexture("Navigation/arrows");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "Navigation------------------------------------- Navigation/arrows");
    EXPECT_EQ(t->wrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_EQ(t->filterMode(), engine::FilterMode::Bilinear);
    EXPECT_EQ(ImageUtils::LoadNavigationTexture("Navigation/none"), nullptr);
}

// A skeleton's first atlas shows the texture asked for; a missing skeleton, one without an
// atlas, or a missing texture gives none and changes nothing.
TEST_F(ImageTest, ASkeletonsFirstAtlasShowsTheLoadedTexture) {
    engine::Sprites::RegisterTexture("Skins/red", 4, 4, [](engine::Bitmap& b) { b.Fill(0xFF0000FFu); });
    auto data = engine::SkeletonData::Define("Anim/hero");
    auto first = std::make_shared<engine::Material>();
    auto second = std::make_shared<engine::Material>();
    // The order of insertion matters: page1 is the atlas that will receive the texture, and page2
    // must stay untouched.
    data->atlases().push_back({"page1", first});
    data->atlases().push_back({"page2", second});
    auto bare = engine::SkeletonData::Define("Anim/bare");

    // The texture is missing while the skeleton is valid, so this shows that nothing is written to
    // the material before both have been found.
    EXPECT_EQ(ImageUtils::LoadSkeletonAssetFromResources("Anim/hero", "Skins/none"), nullptr);
    EXPECT_EQ(first->mainTexture(), nullptr);
    EXPECT_EQ(ImageUtils::LoadSkeletonAssetFromResources("Anim/none", "Skins/red"), nullptr);
    EXPECT_EQ(ImageUtils::LoadSkeletonAssetFromResources("Anim/bare", "Skins/red"), nullptr);
    auto loaded = ImageUtils::LoadSkeletonAssetFromResources("Anim/hero", "Skins/red");
    // The returned object is the registered one and not a copy, so the new texture is seen by
    // every holder of this skeleton data.
    ASSERT_EQ(loaded, data);
    EXPECT_EQ(first->mainTexture(), engine::Sprites::LoadTexture("Skins/red"));
    EXPECT_EQ(second->mainTexture(), nullptr) << "only the first atlas";
    // Takes both definitions out again, so their names do not stay registered after the test.
    engine::SkeletonData::Unregister("Anim/hero");
    engine::SkeletonData::Unregister("Anim/bare");
}

}  // namespace
