// The art cache gives back exactly the picture kept under a key and size, nothing for another
// key, size or a spoiled file, keeps each build's pictures apart (and clears out other builds'
// stale folders), and drawn sprites read from it are the pictures their drawing makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/ArtCache.h"
#include "engine/render/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

Bitmap Pattern(int w, int h, uint32_t seed) {
    Bitmap img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.at(x, y) = (seed * 2654435761u) ^ uint32_t(x * 7919 + y * 104729);
    return img;
}

bool SamePixels(const Bitmap& a, const Bitmap& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + size_t(a.width()) * size_t(a.height()), b.data());
}

struct ArtCacheTest : ::testing::Test {
    testing_support::TempDir dir;
    void TearDown() override { ArtCache::Close(); }
};

TEST_F(ArtCacheTest, GivesBackWhatWasKeptAndNothingElse) {
    ASSERT_FALSE(ArtCache::BuildId().empty());
    EXPECT_FALSE(ArtCache::Find("a", 4, 4)) << "closed: nothing";
    ASSERT_TRUE(ArtCache::Open(dir.path()));
    EXPECT_EQ(ArtCache::folder(), (fs::path(dir.path()) / ArtCache::BuildId()).string());
    const Bitmap a = Pattern(13, 7, 1);
    ArtCache::Keep("drawn:A", a);
    auto back = ArtCache::Find("drawn:A", 13, 7);
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePixels(*back, a));
    EXPECT_FALSE(ArtCache::Find("drawn:B", 13, 7));
    EXPECT_FALSE(ArtCache::Find("drawn:A", 7, 13));
    // Keeping again under the key replaces the picture.
    ArtCache::Keep("drawn:A", Pattern(13, 7, 2));
    EXPECT_FALSE(SamePixels(*ArtCache::Find("drawn:A", 13, 7), a));
    // A file cut short or made longer is not read.
    for (const auto& entry : fs::directory_iterator(ArtCache::folder())) {
        fs::resize_file(entry.path(), fs::file_size(entry.path()) - 1);
        EXPECT_FALSE(ArtCache::Find("drawn:A", 13, 7));
        std::ofstream(entry.path(), std::ios::app | std::ios::binary) << "xx";
        EXPECT_FALSE(ArtCache::Find("drawn:A", 13, 7));
    }
}

TEST_F(ArtCacheTest, OpeningRemovesOnlyOtherBuildsStaleFolders) {
    const fs::path old = fs::path(dir.path()) / "00000000deadbeef00000000";
    const fs::path recent = fs::path(dir.path()) / "11111111cafef00d11111111";
    const fs::path mine = fs::path(dir.path()) / "not-a-build";
    for (const auto& p : {old, recent, mine}) fs::create_directories(p);
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(2));
    fs::last_write_time(mine, fs::file_time_type::clock::now() - std::chrono::hours(2));
    ASSERT_TRUE(ArtCache::Open(dir.path()));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(recent)) << "a build just replaced may still be writing there";
    EXPECT_TRUE(fs::exists(mine)) << "not a build's folder";
}

TEST_F(ArtCacheTest, DrawnSpritesReadBackTheirOwnPictures) {
    int draws = 0;
    Sprites::RegisterTexture("Test/CachedArt", 24, 16, [&draws](Bitmap& img) {
        ++draws;
        img = Pattern(24, 16, 5);
    });
    ASSERT_TRUE(ArtCache::Open(dir.path()));
    const Bitmap first = Sprites::LoadTexture("Test/CachedArt")->image();
    EXPECT_EQ(draws, 1);
    Sprites::ClearCache();
    const Bitmap second = Sprites::LoadTexture("Test/CachedArt")->image();
    EXPECT_EQ(draws, 1) << "read from the cache, not drawn again";
    EXPECT_TRUE(SamePixels(first, second));
    EXPECT_FALSE(Sprites::LoadTexture("Test/CachedArt")->artKey().empty());
    Sprites::ClearCache();
}

}  // namespace
