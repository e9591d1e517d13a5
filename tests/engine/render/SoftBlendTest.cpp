// Our own blended copies stand in for SDL's only where they give its result to the bit: the
// check against SDL must find a way for plain and tinted copies on this SDL, and copies of
// every alpha over destinations of every alpha, cut by the picture's edges and by the clip
// rectangle, must then equal SDL_BlitSurface's.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <random>

#include "engine/render/sdl/SoftBlend.h"

using engine::SoftBlend;

namespace {

SDL_Surface* Random(int w, int h, std::mt19937& rng, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<uint32_t*>(s->pixels);
    for (int i = 0; i < w * h; ++i) {
        uint32_t a = opaque ? 255u : (i % 5 == 0 ? 0u : i % 7 == 0 ? 255u : rng() & 255u);
        p[i] = (a << 24) | (rng() & 0xFFFFFFu);
    }
    return s;
}

// The same copy done twice on copies of `base`: by SDL_BlitSurface and by SoftBlend (which
// must take it). Both results are handed back for comparison; the caller frees them.
struct Both {
    SDL_Surface* sdl;
    SDL_Surface* ours;
};
Both BlendBoth(SDL_Surface* src, SDL_Rect from, SDL_Surface* base, SDL_Rect to, const uint8_t tint[4]) {
    Both out{SDL_ConvertSurface(base, base->format, 0), SDL_ConvertSurface(base, base->format, 0)};
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(src, tint[0], tint[1], tint[2]);
    SDL_SetSurfaceAlphaMod(src, tint[3]);
    SDL_Rect sdlFrom = from, sdlTo = to;
    SDL_BlitSurface(src, &sdlFrom, out.sdl, &sdlTo);
    EXPECT_TRUE(SoftBlend::Blend(src, from, out.ours, to, tint[0], tint[1], tint[2], tint[3]));
    return out;
}
void Free(Both b) {
    SDL_FreeSurface(b.sdl);
    SDL_FreeSurface(b.ours);
}

TEST(SoftBlend, FindsSdlsOwnBlendForPlainAndTintedCopies) {
    // Without a way that matches, every copy would fall back to SDL's slower blitter.
    EXPECT_TRUE(SoftBlend::PlainMatchesSdl());
    EXPECT_TRUE(SoftBlend::TintedMatchesSdl());
}

TEST(SoftBlend, CopiesEqualSdlsBitForBitWithTintsEdgesAndClips) {
    std::mt19937 rng(7);
    struct Case {
        SDL_Rect from, to;
        bool clipped;
        SDL_Rect clip;
        uint8_t r, g, b, a;
        bool opaqueDestination;
    };
    const Case cases[] = {
        {{0, 0, 50, 40}, {10, 12, 50, 40}, false, {}, 255, 255, 255, 255, true},
        {{0, 0, 50, 40}, {10, 12, 50, 40}, false, {}, 255, 255, 255, 255, false},
        {{5, 3, 30, 20}, {-7, -4, 30, 20}, false, {}, 120, 200, 255, 255, true},     // off the top-left
        {{0, 0, 50, 40}, {70, 55, 50, 40}, false, {}, 255, 255, 255, 90, false},     // off the bottom-right
        {{-4, -6, 50, 40}, {20, 20, 50, 40}, false, {}, 30, 60, 90, 200, true},     // source rectangle past its picture
        {{0, 0, 50, 40}, {15, 15, 50, 40}, true, {20, 18, 25, 13}, 255, 255, 255, 255, false},
        {{10, 10, 40, 30}, {0, 0, 40, 30}, true, {5, 5, 60, 60}, 0, 0, 0, 180, true},
        {{0, 0, 50, 40}, {200, 10, 50, 40}, false, {}, 255, 255, 255, 255, true},    // wholly outside
    };
    SDL_Surface* src = Random(50, 40, rng, false);
    for (const Case& c : cases) {
        SDL_Surface* ours = Random(100, 80, rng, c.opaqueDestination);
        SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, SDL_PIXELFORMAT_ARGB8888);
        std::memcpy(sdl->pixels, ours->pixels, size_t(ours->pitch) * 80);
        SDL_SetClipRect(ours, c.clipped ? &c.clip : nullptr);
        SDL_SetClipRect(sdl, c.clipped ? &c.clip : nullptr);
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(src, c.r, c.g, c.b);
        SDL_SetSurfaceAlphaMod(src, c.a);
        SDL_Rect from = c.from, to = c.to;
        SDL_BlitSurface(src, &from, sdl, &to);
        ASSERT_TRUE(SoftBlend::Blend(src, c.from, ours, c.to, c.r, c.g, c.b, c.a));
        EXPECT_EQ(0, std::memcmp(ours->pixels, sdl->pixels, size_t(ours->pitch) * 80))
            << "copy to " << c.to.x << "," << c.to.y << " tint " << int(c.r) << "," << int(c.g) << "," << int(c.b)
            << "," << int(c.a);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdl);
    }
    SDL_FreeSurface(src);
}

// Every source alpha over every destination alpha (one pixel each, random colours), plain and
// with each kind of tint: a blend chosen on the check's few samples must hold for all of them.
TEST(SoftBlend, EverySourceAlphaOverEveryDestinationAlphaEqualsSdl) {
    std::mt19937 rng(11);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* base = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* sp = static_cast<uint32_t*>(src->pixels);
    auto* bp = static_cast<uint32_t*>(base->pixels);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            sp[y * 256 + x] = (uint32_t(x) << 24) | (rng() & 0xFFFFFFu);
            bp[y * 256 + x] = (uint32_t(y) << 24) | (rng() & 0xFFFFFFu);
        }
    const uint8_t tints[][4] = {{255, 255, 255, 255}, {255, 255, 255, 1},   {255, 255, 255, 128}, {255, 255, 255, 254},
                                {0, 0, 0, 255},       {200, 100, 50, 255},  {1, 254, 128, 255},   {90, 180, 255, 77},
                                {0, 0, 0, 0},         {255, 255, 255, 0}};
    for (const auto& t : tints) {
        const Both b = BlendBoth(src, {0, 0, 256, 256}, base, {0, 0, 256, 256}, t);
        const auto* o = static_cast<const uint32_t*>(b.ours->pixels);
        const auto* w = static_cast<const uint32_t*>(b.sdl->pixels);
        int wrong = 0, firstAt = -1;
        for (int i = 0; i < 256 * 256; ++i)
            if (o[i] != w[i] && wrong++ == 0) firstAt = i;
        EXPECT_EQ(wrong, 0) << "tint " << int(t[0]) << "," << int(t[1]) << "," << int(t[2]) << "," << int(t[3])
                            << ": first at source alpha " << (firstAt % 256) << " over " << (firstAt / 256);
        Free(b);
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(base);
}

// Copies of every width up to a few groups of four pixels, from and to every offset within a
// group, plain and tinted, of pictures with every kind of alpha and of wholly opaque ones, so
// that the rows' ends (done one pixel at a time), unaligned rows and runs of opaque pixels are
// covered.
TEST(SoftBlend, NarrowAndUnalignedCopiesEqualSdl) {
    std::mt19937 rng(5);
    const uint8_t tints[][4] = {{255, 255, 255, 255}, {200, 100, 50, 180}};
    for (const bool opaqueSource : {false, true})
        for (const auto& t : tints) {
            SDL_Surface* src = Random(24, 6, rng, opaqueSource);
            for (int w = 1; w <= 13; ++w)
                for (int sx = 0; sx < 4; ++sx)
                    for (int dx = 0; dx < 4; ++dx) {
                        SDL_Surface* base = Random(32, 8, rng, (w + dx) % 2 == 0);
                        const Both b = BlendBoth(src, {sx, 1, w, 5}, base, {dx, 2, w, 5}, t);
                        EXPECT_EQ(0, std::memcmp(b.ours->pixels, b.sdl->pixels, size_t(base->pitch) * 8))
                            << "width " << w << " from " << sx << " to " << dx << " tint alpha " << int(t[3])
                            << (opaqueSource ? ", opaque picture" : "");
                        Free(b);
                        SDL_FreeSurface(base);
                    }
            SDL_FreeSurface(src);
        }
}

TEST(SoftBlend, LeavesOtherFormatsAndStretchesToSdl) {
    std::mt19937 rng(3);
    SDL_Surface* src = Random(10, 10, rng, false);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_FALSE(SoftBlend::Blend(src, {0, 0, 10, 10}, dst, {0, 0, 10, 10}, 255, 255, 255, 255));
    SDL_Surface* same = Random(20, 20, rng, true);
    EXPECT_FALSE(SoftBlend::Blend(src, {0, 0, 10, 10}, same, {0, 0, 20, 20}, 255, 255, 255, 255));
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    SDL_FreeSurface(same);
}

}  // namespace
