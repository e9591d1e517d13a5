#include "engine/render/sdl/SoftBlend.h"

#include <SDL.h>

#ifdef __SSE2__
#include <emmintrin.h>
#include <immintrin.h>
#endif

#include <cstring>
#include <vector>

// The blend loops are compiled at -O3 by GCC whatever the build's level, so that they are
// vectorised in every build; clang has no such per-function level and optimises them as the
// build does.
#if defined(__GNUC__) && !defined(__clang__)
#define TAMRIK_BLEND_LOOP __attribute__((optimize("O3")))
#else
#define TAMRIK_BLEND_LOOP
#endif

namespace engine {

namespace {

// x * y / 255 for two bytes. The rounding shift some blitters use instead, ((t + (t >> 8)) >> 8)
// with t = x y + 1, gives the same for every pair of bytes, so one division serves both.
inline uint32_t Div255(uint32_t x, uint32_t y) { return x * y / 255u; }

// Untinted source-over, as blitters of 32-bit pixels with per-pixel alpha do it (SDL picks
// one by the processor; the check below finds which).
struct PlainWay {
    // The colour channels: 0 d + ((s - d) a >> 8) on channel pairs, 1 the same per channel,
    // 2 (s a >> 8) + (d (255 - a) >> 8) per channel.
    int colour;
    // Alpha: 0 a + (da (255 - a) >> 8); 1 da + ((a - da) 255 >> 8); 2 da kept;
    // 3 da + ((a - da) a >> 8); 4 (255 a >> 8) + (da (255 - a) >> 8).
    int alpha;
    // An opaque source pixel: copied whole (true) or its colour only, the alpha kept.
    bool opaqueWhole;
};

template <int Colour, int Alpha, bool Whole>
inline uint32_t BlendPlain(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    const uint32_t k = 255u - a;
    uint32_t rgb = 0;
    if constexpr (Colour == 0) {
        uint32_t s1 = s & 0xFF00FFu, d1 = d & 0xFF00FFu;
        d1 = (d1 + ((s1 - d1) * a >> 8)) & 0xFF00FFu;
        uint32_t s2 = s & 0xFF00u, d2 = d & 0xFF00u;
        d2 = (d2 + ((s2 - d2) * a >> 8)) & 0xFF00u;
        rgb = d1 | d2;
    } else if constexpr (Colour == 1) {
        for (int shift = 0; shift <= 16; shift += 8) {
            const int sc = int((s >> shift) & 255u), dc = int((d >> shift) & 255u);
            rgb |= (uint32_t(dc + (((sc - dc) * int(a)) >> 8)) & 255u) << shift;
        }
    } else {
        rgb = (((((s >> 16) & 255u) * a) >> 8) + ((((d >> 16) & 255u) * k) >> 8)) << 16 |
              (((((s >> 8) & 255u) * a) >> 8) + ((((d >> 8) & 255u) * k) >> 8)) << 8 |
              ((((s & 255u) * a) >> 8) + (((d & 255u) * k) >> 8));
    }
    const int da = int(d >> 24);
    int outA;
    if constexpr (Alpha == 0) outA = int(a) + (da * int(k) >> 8);
    else if constexpr (Alpha == 1) outA = da + (((int(a) - da) * 255) >> 8);
    else if constexpr (Alpha == 2) outA = da;
    else if constexpr (Alpha == 3) outA = da + (((int(a) - da) * int(a)) >> 8);
    else outA = (255 * int(a) >> 8) + (da * int(k) >> 8);
    const uint32_t mixed = rgb | ((uint32_t(outA) & 255u) << 24);
    const uint32_t opaque = Whole ? s : (s & 0x00FFFFFFu) | (d & 0xFF000000u);
    // Selected, not branched on, so that the loop over a row vectorises.
    return a == 0 ? d : a == 255 ? opaque : mixed;
}

// Tinted source-over, as SDL's generic blitters do it: the tint and alpha multiplied in, the
// colour premultiplied, then source plus destination times one minus alpha.
inline uint32_t BlendTinted(uint32_t s, uint32_t d, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
    constexpr auto Mul = Div255;
    const uint32_t sa = Mul(s >> 24, ma);
    uint32_t sr = Mul((s >> 16) & 255u, mr), sg = Mul((s >> 8) & 255u, mg), sb = Mul(s & 255u, mb);
    // Premultiplied below full alpha; at full alpha the product is the value itself.
    sr = Mul(sr, sa);
    sg = Mul(sg, sa);
    sb = Mul(sb, sa);
    const uint32_t k = 255u - sa;
    const uint32_t dr = sr + Mul(k, (d >> 16) & 255u), dg = sg + Mul(k, (d >> 8) & 255u), db = sb + Mul(k, d & 255u);
    const uint32_t da = sa + Mul(k, d >> 24);
    // A source pixel that ends up fully transparent leaves the destination as it was.
    return sa == 0 ? d : (da << 24) | (dr << 16) | (dg << 8) | db;
}

struct Area {
    const uint32_t* src;
    int srcPitch;  // in pixels
    uint32_t* dst;
    int dstPitch;
    int w, h;
};

template <int Colour, int Alpha, bool Whole>
TAMRIK_BLEND_LOOP void RunPlainWay(const Area& r) {
    for (int y = 0; y < r.h; ++y) {
        const uint32_t* __restrict s = r.src + size_t(y) * size_t(r.srcPitch);
        uint32_t* __restrict d = r.dst + size_t(y) * size_t(r.dstPitch);
        for (int x = 0; x < r.w; ++x) d[x] = BlendPlain<Colour, Alpha, Whole>(s[x], d[x]);
    }
}

#ifdef __SSE2__
// The way SDL blends on this kind of processor, four pixels at a time: per channel
// (s a >> 8) + (d (255 - a) >> 8), alpha as a channel whose source is 255; a source pixel of
// alpha 0 leaves the destination, one of alpha 255 is copied.
void RunSumOfShiftsSse2(const Area& r) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i k255 = _mm_set1_epi16(255);
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i full = _mm_set1_epi32(255);
    for (int y = 0; y < r.h; ++y) {
        const uint32_t* s = r.src + size_t(y) * size_t(r.srcPitch);
        uint32_t* d = r.dst + size_t(y) * size_t(r.dstPitch);
        int x = 0;
        for (; x + 4 <= r.w; x += 4) {
            const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            const __m128i alpha = _mm_srli_epi32(sp, 24);
            const __m128i none = _mm_cmpeq_epi32(alpha, zero);
            const __m128i whole = _mm_cmpeq_epi32(alpha, full);
            if (_mm_movemask_epi8(none) == 0xFFFF) continue;
            // Four opaque pixels (most of a ball, a panel's inside) are copied as they are.
            if (_mm_movemask_epi8(whole) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sp);
                continue;
            }
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            __m128i lanes[2];
            for (int half = 0; half < 2; ++half) {
                const __m128i s16 = half == 0 ? _mm_unpacklo_epi8(sp, zero) : _mm_unpackhi_epi8(sp, zero);
                const __m128i d16 = half == 0 ? _mm_unpacklo_epi8(dp, zero) : _mm_unpackhi_epi8(dp, zero);
                const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
                const __m128i k16 = _mm_sub_epi16(k255, a16);
                const __m128i src = _mm_or_si128(s16, alphaLane);
                lanes[half] = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(src, a16), 8),
                                            _mm_srli_epi16(_mm_mullo_epi16(d16, k16), 8));
            }
            const __m128i mixed = _mm_packus_epi16(lanes[0], lanes[1]);
            const __m128i keep = _mm_or_si128(none, whole);
            const __m128i out = _mm_or_si128(_mm_or_si128(_mm_and_si128(none, dp), _mm_and_si128(whole, sp)),
                                             _mm_andnot_si128(keep, mixed));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
        }
        for (; x < r.w; ++x) d[x] = BlendPlain<2, 4, true>(s[x], d[x]);
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define TAMRIK_SOFTBLEND_AVX2 1
// The same sums eight pixels at a time, where the processor has AVX2. Every step works inside
// each 128-bit half as the four-pixel loop does, so each pixel gets the same result.
__attribute__((target("avx2"))) void RunSumOfShiftsAvx2(const Area& r) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i k255 = _mm256_set1_epi16(255);
    const __m256i alphaLane = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i full = _mm256_set1_epi32(255);
    for (int y = 0; y < r.h; ++y) {
        const uint32_t* s = r.src + size_t(y) * size_t(r.srcPitch);
        uint32_t* d = r.dst + size_t(y) * size_t(r.dstPitch);
        int x = 0;
        for (; x + 8 <= r.w; x += 8) {
            const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
            const __m256i alpha = _mm256_srli_epi32(sp, 24);
            const __m256i none = _mm256_cmpeq_epi32(alpha, zero);
            const __m256i whole = _mm256_cmpeq_epi32(alpha, full);
            if (_mm256_movemask_epi8(none) == -1) continue;
            if (_mm256_movemask_epi8(whole) == -1) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), sp);
                continue;
            }
            const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
            __m256i lanes[2];
            for (int half = 0; half < 2; ++half) {
                const __m256i s16 = half == 0 ? _mm256_unpacklo_epi8(sp, zero) : _mm256_unpackhi_epi8(sp, zero);
                const __m256i d16 = half == 0 ? _mm256_unpacklo_epi8(dp, zero) : _mm256_unpackhi_epi8(dp, zero);
                const __m256i a16 = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
                const __m256i k16 = _mm256_sub_epi16(k255, a16);
                const __m256i src = _mm256_or_si256(s16, alphaLane);
                lanes[half] = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(src, a16), 8),
                                               _mm256_srli_epi16(_mm256_mullo_epi16(d16, k16), 8));
            }
            const __m256i mixed = _mm256_packus_epi16(lanes[0], lanes[1]);
            const __m256i keep = _mm256_or_si256(none, whole);
            const __m256i out = _mm256_or_si256(
                _mm256_or_si256(_mm256_and_si256(none, dp), _mm256_and_si256(whole, sp)), _mm256_andnot_si256(keep, mixed));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), out);
        }
        for (; x < r.w; ++x) d[x] = BlendPlain<2, 4, true>(s[x], d[x]);
    }
}
#endif
#endif

using PlainRun = void (*)(const Area&);
template <int Colour, int Alpha>
PlainRun PlainRunFor(bool whole) {
    return whole ? &RunPlainWay<Colour, Alpha, true> : &RunPlainWay<Colour, Alpha, false>;
}
template <int Colour>
PlainRun PlainRunFor(int alpha, bool whole) {
    switch (alpha) {
        case 0: return PlainRunFor<Colour, 0>(whole);
        case 1: return PlainRunFor<Colour, 1>(whole);
        case 2: return PlainRunFor<Colour, 2>(whole);
        case 3: return PlainRunFor<Colour, 3>(whole);
        default: return PlainRunFor<Colour, 4>(whole);
    }
}
PlainRun PlainRunFor(const PlainWay& w) {
#ifdef __SSE2__
    if (w.colour == 2 && w.alpha == 4 && w.opaqueWhole) {
#ifdef TAMRIK_SOFTBLEND_AVX2
        static const bool avx2 = __builtin_cpu_supports("avx2");
        if (avx2) return &RunSumOfShiftsAvx2;
#endif
        return &RunSumOfShiftsSse2;
    }
#endif
    switch (w.colour) {
        case 0: return PlainRunFor<0>(w.alpha, w.opaqueWhole);
        case 1: return PlainRunFor<1>(w.alpha, w.opaqueWhole);
        default: return PlainRunFor<2>(w.alpha, w.opaqueWhole);
    }
}
void RunPlain(const Area& r, const PlainWay& way) { PlainRunFor(way)(r); }

#ifdef __SSE2__
// Div255 on eight 16-bit lanes whose products fit 16 bits (two bytes'): the product's high half
// by 0x8081, shifted right by 7, is the product divided by 255 for every such product.
inline __m128i Div255x8(__m128i x, __m128i y) {
    return _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(x, y), _mm_set1_epi16(short(0x8081))), 7);
}
#endif

// The tinted blend, four pixels at a time where the processor has SSE2 (the same sums: a
// source pixel whose alpha ends up 0 adds 0 and keeps 255/255 of the destination, so it needs
// no case of its own).
TAMRIK_BLEND_LOOP void RunTinted(const Area& r, uint8_t mr, uint8_t mg, uint8_t mb, uint8_t ma) {
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i k255 = _mm_set1_epi16(255);
    // Lanes of a pixel widened to 16 bits: blue, green, red, alpha.
    const __m128i tint = _mm_set_epi16(ma, mr, mg, mb, ma, mr, mg, mb);
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
#endif
    for (int y = 0; y < r.h; ++y) {
        const uint32_t* __restrict s = r.src + size_t(y) * size_t(r.srcPitch);
        uint32_t* __restrict d = r.dst + size_t(y) * size_t(r.dstPitch);
        int x = 0;
#ifdef __SSE2__
        for (; x + 4 <= r.w; x += 4) {
            const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(sp, 24), zero)) == 0xFFFF) continue;
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            __m128i lanes[2];
            for (int half = 0; half < 2; ++half) {
                const __m128i s16 = half == 0 ? _mm_unpacklo_epi8(sp, zero) : _mm_unpackhi_epi8(sp, zero);
                const __m128i d16 = half == 0 ? _mm_unpacklo_epi8(dp, zero) : _mm_unpackhi_epi8(dp, zero);
                const __m128i tinted = Div255x8(s16, tint);
                const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xFF), 0xFF);
                // The colour premultiplied by the alpha; the alpha lane times 255/255 stays.
                const __m128i pre = Div255x8(tinted, _mm_or_si128(a16, alphaLane));
                lanes[half] = _mm_add_epi16(pre, Div255x8(_mm_sub_epi16(k255, a16), d16));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lanes[0], lanes[1]));
        }
#endif
        for (; x < r.w; ++x) d[x] = BlendTinted(s[x], d[x], mr, mg, mb, ma);
    }
}

// Sample pictures for the check: every kind of alpha (none, full, in between) over
// destinations of every alpha.
struct Sample {
    SDL_Surface* src = nullptr;
    SDL_Surface* dst = nullptr;
    SDL_Surface* want = nullptr;
    Sample() {
        const int w = 61, h = 23;
        src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        want = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!src || !dst || !want) return;
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        auto* sp = static_cast<uint32_t*>(src->pixels);
        auto* dp = static_cast<uint32_t*>(dst->pixels);
        for (int i = 0; i < w * h; ++i) {
            uint32_t s = next() & 0xFFFFFFu, d = next() & 0xFFFFFFu;
            const uint32_t pick = next() % 8;
            const uint32_t sa = pick == 0 ? 0u : pick == 1 ? 255u : pick == 2 ? 1u : pick == 3 ? 254u : next() & 255u;
            const uint32_t da = (i % 3 == 0) ? 255u : next() & 255u;
            sp[i] = (sa << 24) | s;
            dp[i] = (da << 24) | d;
        }
    }
    ~Sample() {
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
        SDL_FreeSurface(want);
    }
    bool ok() const { return src && dst && want; }
    // SDL's own blend of the sample with the tint.
    void Expect(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        std::memcpy(want->pixels, dst->pixels, size_t(dst->pitch) * size_t(dst->h));
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(src, r, g, b);
        SDL_SetSurfaceAlphaMod(src, a);
        SDL_BlitSurface(src, nullptr, want, nullptr);
    }
    template <class F>
    bool Same(F blend) {
        std::vector<uint32_t> out(static_cast<uint32_t*>(dst->pixels),
                                  static_cast<uint32_t*>(dst->pixels) + size_t(dst->w) * size_t(dst->h));
        Area area{static_cast<const uint32_t*>(src->pixels), src->pitch / 4, out.data(), dst->w, src->w, src->h};
        blend(area);
        return std::memcmp(out.data(), want->pixels, out.size() * 4) == 0;
    }
};

struct Choice {
    bool checked = false;
    bool usable = false;
    PlainWay plain{};
};
Choice& PlainChoice() {
    static Choice c;
    if (c.checked) return c;
    c.checked = true;
    Sample sample;
    if (!sample.ok()) return c;
    sample.Expect(255, 255, 255, 255);
    for (int colour = 0; colour < 3; ++colour)
        for (int alpha = 0; alpha < 5; ++alpha)
            for (bool whole : {true, false}) {
                const PlainWay way{colour, alpha, whole};
                if (sample.Same([&way](const Area& a) { RunPlain(a, way); })) {
                    c.plain = way;
                    c.usable = true;
                    return c;
                }
            }
    return c;
}
Choice& TintedChoice() {
    static Choice c;
    if (c.checked) return c;
    c.checked = true;
    Sample sample;
    if (!sample.ok()) return c;
    // Each kind of tint SDL tells apart: colour only, alpha only, both.
    const uint8_t tints[][4] = {{200, 100, 50, 255}, {255, 255, 255, 128}, {0, 90, 255, 180}, {17, 17, 17, 3}};
    for (const auto& t : tints) {
        sample.Expect(t[0], t[1], t[2], t[3]);
        if (!sample.Same([&](const Area& a) { RunTinted(a, t[0], t[1], t[2], t[3]); })) return c;
    }
    c.usable = true;
    return c;
}

// Cuts the span [at, at + length) to [lo, hi); what is cut at its front moves the other side's
// start along with it.
void ClipSpan(int& at, int& other, int& length, int lo, int hi) {
    if (at < lo) {
        const int cut = lo - at;
        length -= cut;
        other += cut;
        at = lo;
    }
    if (at + length > hi) length = hi - at;
}

}  // namespace

bool SoftBlend::PlainMatchesSdl() { return PlainChoice().usable; }
bool SoftBlend::TintedMatchesSdl() { return TintedChoice().usable; }

bool SoftBlend::Blend(SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, const SDL_Rect& to, uint8_t r, uint8_t g,
                      uint8_t b, uint8_t a) {
    if (!src || !dst || from.w != to.w || from.h != to.h) return false;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888 || dst->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const bool tinted = r != 255 || g != 255 || b != 255 || a != 255;
    if (tinted ? !TintedMatchesSdl() : !PlainMatchesSdl()) return false;
    // Clipped as SDL_BlitSurface clips: the source to its picture, then the destination to the
    // surface's clip rectangle, each cut moving the other side along.
    int sx = from.x, sy = from.y, w = from.w, h = from.h, dx = to.x, dy = to.y;
    ClipSpan(sx, dx, w, 0, src->w);
    ClipSpan(sy, dy, h, 0, src->h);
    const SDL_Rect& clip = dst->clip_rect;
    ClipSpan(dx, sx, w, clip.x, clip.x + clip.w);
    ClipSpan(dy, sy, h, clip.y, clip.y + clip.h);
    if (w <= 0 || h <= 0) return true;
    if ((SDL_MUSTLOCK(src) && SDL_LockSurface(src) != 0)) return false;
    if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) != 0) {
        if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
        return false;
    }
    const Area area{static_cast<const uint32_t*>(src->pixels) + size_t(sy) * size_t(src->pitch / 4) + size_t(sx),
                    src->pitch / 4,
                    static_cast<uint32_t*>(dst->pixels) + size_t(dy) * size_t(dst->pitch / 4) + size_t(dx),
                    dst->pitch / 4, w, h};
    if (!tinted) RunPlain(area, PlainChoice().plain);
    else RunTinted(area, r, g, b, a);
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
    return true;
}

}  // namespace engine
