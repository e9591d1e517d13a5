// Drawn textures made side by side: each pending one gets the very picture its generator
// draws, made once; textures made already, listed twice or without a generator are left as
// they are, and a generator that fails leaves a blank picture of its size, as a texture made
// alone does.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/render/Texture.h"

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

}  // namespace
}  // namespace engine
