// A resampled picture is the alpha-weighted filter of its source, channel by channel: an area
// average when shrinking, a tent when growing. The reference below computes each output pixel
// plainly, one channel at a time; the game's resampler must give the very same pixels (the
// art cache and the screenshots rely on it), whatever the sizes and the alpha of the source,
// and whether it is made in one pass or in bands of rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {
namespace {

struct Weights {
    int first = 0;
    std::vector<float> w;
};

// The source samples each destination sample reads along one axis, and their weights.
std::vector<Weights> AlongAxis(int src, int dst) {
    std::vector<Weights> out(static_cast<size_t>(dst));
    const float scale = float(src) / float(dst);
    for (int i = 0; i < dst; ++i) {
        Weights& t = out[size_t(i)];
        if (scale > 1.0f) {
            const float a = float(i) * scale, b = a + scale;
            const int s0 = int(std::floor(a)), s1 = std::min(src - 1, int(std::ceil(b)) - 1);
            t.first = s0;
            for (int s = s0; s <= s1; ++s) t.w.push_back(std::max(0.0f, std::min(b, float(s + 1)) - std::max(a, float(s))));
        } else {
            const float c = (float(i) + 0.5f) * scale - 0.5f;
            const int s0 = int(std::floor(c));
            const float f = c - float(s0);
            const int a = std::clamp(s0, 0, src - 1), b = std::clamp(s0 + 1, 0, src - 1);
            t.first = a;
            t.w = a == b ? std::vector<float>{1.0f} : std::vector<float>{1.0f - f, f};
        }
        float sum = 0;
        for (float v : t.w) sum += v;
        if (sum > 0)
            for (float& v : t.w) v /= sum;
    }
    return out;
}

// Rows first (premultiplied by alpha), then columns; then each channel over the cover.
Bitmap Reference(const Bitmap& src, int w, int h) {
    const std::vector<Weights> tx = AlongAxis(src.width(), w), ty = AlongAxis(src.height(), h);
    std::vector<float> across(size_t(w) * size_t(src.height()) * 4);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < w; ++x) {
            float* acc = &across[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const Weights& t = tx[size_t(x)];
            for (size_t k = 0; k < t.w.size(); ++k) {
                const uint32_t p = src.at(t.first + int(k), y);
                const float a = float(p >> 24) / 255.0f * t.w[k];
                acc[0] += float((p >> 16) & 255) * a;
                acc[1] += float((p >> 8) & 255) * a;
                acc[2] += float(p & 255) * a;
                acc[3] += a;
            }
        }
    Bitmap out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Weights& t = ty[size_t(y)];
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < t.w.size(); ++k)
                for (int c = 0; c < 4; ++c) acc[c] += across[(size_t(t.first + int(k)) * size_t(w) + size_t(x)) * 4 + size_t(c)] * t.w[k];
            const uint32_t a = uint32_t(std::clamp(acc[3], 0.0f, 1.0f) * 255.0f + 0.5f);
            if (a == 0) continue;
            auto ch = [&](float v) { return uint32_t(std::clamp(v / acc[3], 0.0f, 255.0f) + 0.5f) & 255u; };
            out.at(x, y) = (a << 24) | (ch(acc[0]) << 16) | (ch(acc[1]) << 8) | ch(acc[2]);
        }
    return out;
}

// Noise of every kind of pixel: transparent, opaque, faint, and any alpha.
Bitmap Noisy(int w, int h, uint32_t seed) {
    Bitmap img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            switch ((seed >> 5) % 4) {
                case 0: img.at(x, y) = 0; break;
                case 1: img.at(x, y) = seed | 0xFF000000u; break;
                case 2: img.at(x, y) = seed & 0x01FFFFFFu; break;
                default: img.at(x, y) = seed; break;
            }
        }
    return img;
}

TEST(ResizedTest, EveryPixelIsTheAlphaWeightedFilterOfItsSource) {
    struct Case {
        int sw, sh, dw, dh;
    };
    const Case cases[] = {
        {96, 171, 180, 320},  // a screen background grown
        {95, 190, 180, 360},  // grown taller than the screen
        {100, 60, 37, 23},    // shrunk by a fraction
        {180, 320, 45, 80},   // shrunk four times
        {7, 5, 300, 200},     // a tiny picture blown up
        {1, 1, 5, 3},         // one pixel
        {64, 64, 64, 10},     // one axis alone
        {33, 17, 33, 40},
        {200, 100, 199, 101},  // one smaller, the other larger, by one
        {5, 300, 17, 3},
        // Large enough to be made in bands of rows on several threads.
        {384, 683, 720, 1280},  // the level background grown to the screen
        {1000, 1000, 600, 500},  // shrunk
        {300, 7, 1000, 263},     // bands of uneven heights, rows reading the same source rows
        {5, 3, 100000, 3},       // fewer rows than bands
    };
    uint32_t seed = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh);
        const Bitmap src = Noisy(c.sw, c.sh, seed += 7919);
        const Bitmap got = src.Resized(c.dw, c.dh), want = Reference(src, c.dw, c.dh);
        ASSERT_EQ(got.width(), c.dw);
        ASSERT_EQ(got.height(), c.dh);
        int differing = 0;
        for (int y = 0; y < c.dh; ++y)
            for (int x = 0; x < c.dw; ++x) differing += got.at(x, y) != want.at(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(ResizedTest, AWhollyTransparentPictureStaysTransparentAndAnOpaqueOneOpaque) {
    const Bitmap clear(40, 30), opaque(40, 30, 0xFF336699u);
    for (const auto& [w, h] : {std::pair{13, 70}, std::pair{90, 9}}) {
        const Bitmap a = clear.Resized(w, h), b = opaque.Resized(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                EXPECT_EQ(a.at(x, y), 0u);
                EXPECT_EQ(b.at(x, y), 0xFF336699u);
            }
    }
}

}  // namespace
}  // namespace engine
