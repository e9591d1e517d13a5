#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <zlib.h>

#include "engine/Debug.h"
#include "engine/render/SideBySide.h"

namespace engine {

Bitmap::Bitmap(int width, int height, uint32_t fill)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_pixels(size_t(m_width) * size_t(m_height), fill) {}

uint32_t Bitmap::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return at(x, y);
}

Color Bitmap::GetColor(int x, int y) const { return Unpack(Get(x, y)); }

void Bitmap::Fill(uint32_t argb) { std::fill(m_pixels.begin(), m_pixels.end(), argb); }

uint32_t Bitmap::Pack(Color c) { return c.ToARGB(); }

Color Bitmap::Unpack(uint32_t p) {
    return {float((p >> 16) & 255) / 255.0f, float((p >> 8) & 255) / 255.0f, float(p & 255) / 255.0f,
            float(p >> 24) / 255.0f};
}

namespace {
// A byte's value over 255, looked up rather than divided for every channel of every pixel
// blended (the very quotient: the table is made by the same, correctly rounded, division).
constexpr std::array<float, 256> kByte = [] {
    std::array<float, 256> v{};
    for (int i = 0; i < 256; ++i) v[size_t(i)] = float(i) / 255.0f;
    return v;
}();

inline uint32_t Over(uint32_t dst, float sr, float sg, float sb, float sa) {
    if (sa <= 0.0f) return dst;
    auto q = [](float v) { return uint32_t(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    // A wholly opaque source: the sum below comes to the source itself (the destination's
    // share is exactly 0 and the cover exactly 1), so it is packed as it is.
    if (sa == 1.0f) return (255u << 24) | (q(sr) << 16) | (q(sg) << 8) | q(sb);
    float da = kByte[dst >> 24];
    float oa = sa + da * (1.0f - sa);
    if (oa <= 0.0f) return 0;
    float dr = kByte[(dst >> 16) & 255], dg = kByte[(dst >> 8) & 255], db = kByte[dst & 255];
    float k = da * (1.0f - sa);
    float r = (sr * sa + dr * k) / oa, g = (sg * sa + dg * k) / oa, b = (sb * sa + db * k) / oa;
    return (q(oa) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
}
}  // namespace

void Bitmap::BlendPixel(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    float a = c.a * Mathf::Clamp01(coverage);
    if (!(a > 0.0f)) return;  // no cover, or a cover or alpha that is not a number
    uint32_t& d = at(x, y);
    d = Over(d, c.r, c.g, c.b, a);
}

void Bitmap::Blend(const Bitmap& src, int dx, int dy) {
    for (int y = 0; y < src.height(); ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= m_height) continue;
        for (int x = 0; x < src.width(); ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= m_width) continue;
            uint32_t s = src.at(x, y);
            uint32_t sa = s >> 24;
            if (sa == 0) continue;
            uint32_t& d = at(tx, ty);
            if (sa == 255 || (d >> 24) == 0) {
                d = s;
                continue;
            }
            d = Over(d, float((s >> 16) & 255) / 255.0f, float((s >> 8) & 255) / 255.0f, float(s & 255) / 255.0f,
                     float(sa) / 255.0f);
        }
    }
}

Bitmap Bitmap::Crop(int x, int y, int w, int h) const {
    Bitmap out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.at(i, j) = Get(x + i, y + j);
    return out;
}

void Bitmap::MultiplyAlpha(float f) {
    f = Mathf::Clamp01(f);
    for (uint32_t& p : m_pixels) {
        uint32_t a = uint32_t(float(p >> 24) * f + 0.5f);
        p = (p & 0x00FFFFFFu) | (a << 24);
    }
}

namespace {
// Weights of source samples for each destination sample along one axis: an area filter when
// shrinking, a tent (bilinear) filter when growing.
struct Tap {
    int first = 0;
    std::vector<float> w;
};

std::vector<Tap> Taps(int src, int dst) {
    std::vector<Tap> taps(size_t(std::max(dst, 0)));
    float scale = float(src) / float(dst);
    for (int i = 0; i < dst; ++i) {
        Tap& t = taps[size_t(i)];
        if (scale > 1.0f) {
            float a = float(i) * scale, b = a + scale;
            int s0 = int(std::floor(a)), s1 = std::min(src - 1, int(std::ceil(b)) - 1);
            t.first = s0;
            for (int s = s0; s <= s1; ++s) {
                float lo = std::max(a, float(s)), hi = std::min(b, float(s + 1));
                t.w.push_back(std::max(0.0f, hi - lo));
            }
        } else {
            float c = (float(i) + 0.5f) * scale - 0.5f;
            int s0 = int(std::floor(c));
            float f = c - float(s0);
            int a = std::clamp(s0, 0, src - 1), b = std::clamp(s0 + 1, 0, src - 1);
            if (a == b) {
                t.first = a;
                t.w = {1.0f};
            } else {
                t.first = a;
                t.w = {1.0f - f, f};
            }
        }
        float sum = 0;
        for (float v : t.w) sum += v;
        if (sum > 0)
            for (float& v : t.w) v /= sum;
    }
    return taps;
}
}  // namespace

namespace {
// Output rows [y0, y1) of `src` resampled into `out` (w x h) through the taps. Premultiplied
// float channels, horizontal pass then vertical pass. The horizontal pass of a source row is
// made when the first output row needs it and kept in a ring while later rows still do (output
// rows read source rows in order), so the whole intermediate picture (16 bytes a pixel) never
// exists at once. A row's pixels depend on its taps' source rows alone, so bands of rows made
// apart give the same pixels as one pass.
void ResampleRows(const Bitmap& src, Bitmap& out, const std::vector<Tap>& tx, const std::vector<Tap>& ty, int y0,
                  int y1) {
    const int w = out.width(), sw = src.width();
    size_t window = 1;
    for (int y = y0; y < y1; ++y) window = std::max(window, ty[size_t(y)].w.size());
    const size_t rowFloats = size_t(w) * 4;
    std::vector<float> ring(window * rowFloats);
    std::vector<int> held(window, -1);
#if defined(__SSE2__)
    // The four channels of a pixel side by side in one register (blue, green, red, alpha, as
    // they lie in memory), each lane doing what the plain loop below does to its channel, in
    // the same order: the same floats, so the same pixels. A source row is unpacked once (its
    // channels as floats, 1 in the alpha lane, and its alpha over 255) for all its taps.
    std::vector<float> channels(size_t(sw) * 4), alphas(static_cast<size_t>(sw));
    const __m128 colourLanes = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 oneInAlpha = _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f);
    auto sourceRow = [&](int y) -> const float* {
        const size_t slot = size_t(y) % window;
        float* row = &ring[slot * rowFloats];
        if (held[slot] == y) return row;
        held[slot] = y;
        const uint32_t* from = src.data() + size_t(y) * size_t(sw);
        const __m128i zero = _mm_setzero_si128();
        for (int x = 0; x < sw; ++x) {
            const uint32_t p = from[x];
            const __m128i lanes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), zero), zero);
            _mm_storeu_ps(&channels[size_t(x) * 4], _mm_or_ps(_mm_and_ps(_mm_cvtepi32_ps(lanes), colourLanes), oneInAlpha));
            alphas[size_t(x)] = float(p >> 24) / 255.0f;
        }
        for (int x = 0; x < w; ++x) {
            const Tap& t = tx[size_t(x)];
            __m128 acc = _mm_setzero_ps();
            for (size_t k = 0; k < t.w.size(); ++k) {
                const size_t at = size_t(t.first) + k;
                const __m128 a = _mm_set1_ps(alphas[at] * t.w[k]);
                acc = _mm_add_ps(acc, _mm_mul_ps(_mm_loadu_ps(&channels[at * 4]), a));
            }
            _mm_storeu_ps(&row[size_t(x) * 4], acc);
        }
        return row;
    };
    std::vector<const float*> rows(window);
    const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    for (int y = y0; y < y1; ++y) {
        const Tap& t = ty[size_t(y)];
        for (size_t k = 0; k < t.w.size(); ++k) rows[k] = sourceRow(t.first + int(k));
        uint32_t* line = out.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            __m128 acc = _mm_setzero_ps();
            for (size_t k = 0; k < t.w.size(); ++k)
                acc = _mm_add_ps(acc, _mm_mul_ps(_mm_loadu_ps(rows[k] + size_t(x) * 4), _mm_set1_ps(t.w[k])));
            const float cover = _mm_cvtss_f32(_mm_shuffle_ps(acc, acc, _MM_SHUFFLE(3, 3, 3, 3)));
            const uint32_t a = uint32_t(Mathf::Clamp01(cover) * 255.0f + 0.5f);
            if (a == 0) {
                line[x] = 0;
                continue;
            }
            // Each channel over the cover, clamped to 0..255, rounded: packed to bytes in place.
            const __m128 v = _mm_add_ps(_mm_min_ps(_mm_max_ps(_mm_div_ps(acc, _mm_set1_ps(cover)), zero), top), half);
            const __m128i q = _mm_cvttps_epi32(v);
            const uint32_t bgr = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(q, q), _mm_setzero_si128())));
            line[x] = (a << 24) | (bgr & 0x00FFFFFFu);
        }
    }
#else
    auto sourceRow = [&](int y) -> const float* {
        const size_t slot = size_t(y) % window;
        float* row = &ring[slot * rowFloats];
        if (held[slot] == y) return row;
        held[slot] = y;
        for (int x = 0; x < w; ++x) {
            const Tap& t = tx[size_t(x)];
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < t.w.size(); ++k) {
                uint32_t p = src.at(t.first + int(k), y);
                float a = float(p >> 24) / 255.0f * t.w[k];
                acc[0] += float((p >> 16) & 255) * a;
                acc[1] += float((p >> 8) & 255) * a;
                acc[2] += float(p & 255) * a;
                acc[3] += a;
            }
            float* m = &row[size_t(x) * 4];
            for (int c = 0; c < 4; ++c) m[c] = acc[c];
        }
        return row;
    };
    std::vector<const float*> rows(window);
    for (int y = y0; y < y1; ++y) {
        const Tap& t = ty[size_t(y)];
        // At most `window` consecutive rows: each has a slot of its own.
        for (size_t k = 0; k < t.w.size(); ++k) rows[k] = sourceRow(t.first + int(k));
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < t.w.size(); ++k) {
                const float* m = rows[k] + size_t(x) * 4;
                for (int c = 0; c < 4; ++c) acc[c] += m[c] * t.w[k];
            }
            uint32_t a = uint32_t(Mathf::Clamp01(acc[3]) * 255.0f + 0.5f);
            if (a == 0) {
                out.at(x, y) = 0;
                continue;
            }
            auto ch = [&](float v) { return uint32_t(std::clamp(v / acc[3], 0.0f, 255.0f) + 0.5f) & 255u; };
            out.at(x, y) = (a << 24) | (ch(acc[0]) << 16) | (ch(acc[1]) << 8) | ch(acc[2]);
        }
    }
#endif
}

// Pictures of at least this many pixels are resampled in bands on a few threads (a screen-sized
// background or splash on a scene's first frame); smaller ones in one pass, where starting a
// thread would cost more than it saves.
constexpr size_t kBandedPixels = 256 * 1024;
constexpr int kBands = 4;
}  // namespace

Bitmap Bitmap::Resized(int w, int h) const {
    if (w <= 0 || h <= 0 || empty()) return Bitmap(std::max(w, 0), std::max(h, 0));
    if (w == m_width && h == m_height) return *this;
    const std::vector<Tap> tx = Taps(m_width, w), ty = Taps(m_height, h);
    Bitmap out(w, h);
    const int bands = size_t(w) * size_t(h) >= kBandedPixels ? std::min(kBands, h) : 1;
    RunSideBySide(bands, [&](int b) {
        ResampleRows(*this, out, tx, ty, int(int64_t(h) * b / bands), int(int64_t(h) * (b + 1) / bands));
    });
    return out;
}

Color Bitmap::SampleBilinear(float u, float v) const {
    if (empty()) return Color::clear();
    float x = u * float(m_width) - 0.5f, y = v * float(m_height) - 0.5f;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    auto px = [&](int i, int j) { return GetColor(std::clamp(i, 0, m_width - 1), std::clamp(j, 0, m_height - 1)); };
    Color a = Color::LerpUnclamped(px(x0, y0), px(x0 + 1, y0), fx);
    Color b = Color::LerpUnclamped(px(x0, y0 + 1), px(x0 + 1, y0 + 1), fx);
    return Color::LerpUnclamped(a, b, fy);
}

namespace {
std::optional<Bitmap> FromSurface(SDL_Surface* loaded, const std::string& what) {
    if (!loaded) {
        Debug::LogError("Could not read the image " + what + ": " + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        Debug::LogError("Could not convert the image " + what + ": " + SDL_GetError());
        return std::nullopt;
    }
    Bitmap img(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
        std::copy(row, row + s->w, img.data() + size_t(y) * size_t(s->w));
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return img;
}
}  // namespace

std::optional<Bitmap> Bitmap::LoadFile(const std::string& file) { return FromSurface(IMG_Load(file.c_str()), file); }

std::optional<Bitmap> Bitmap::LoadMemory(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        Debug::LogError("Could not read an image: no bytes");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    return FromSurface(IMG_Load_RW(rw, 1), "from memory");
}

namespace {
void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// One chunk: length, type, body, CRC over type and body.
void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* body, size_t size) {
    PutBig32(out, uint32_t(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), body, body + size);
    PutBig32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// The pixels a PNG is written from, and how many channels of each it keeps.
struct PngRows {
    const uint32_t* pixels;
    int width;
    int channels;
    size_t stride() const { return size_t(width) * size_t(channels) + 1; }
};

// Rows [from, to) of the picture deflated as one part of the image's zlib stream, with their
// Adler-32 of their own.
struct PngBand {
    int from = 0, to = 0;
    std::vector<uint8_t> packed;
    uLong adler = 1;
    bool ok = false;
};

// Row y with its filter byte: each byte the difference to the pixel on its left.
void FilterRow(const PngRows& rows, int y, uint8_t* row) {
    row[0] = 1;  // filter: difference to the pixel on the left
    uint8_t prev[4] = {0, 0, 0, 0};
    const uint32_t* src = &rows.pixels[size_t(y) * size_t(rows.width)];
    uint8_t* o = row + 1;
    for (int x = 0; x < rows.width; ++x) {
        const uint32_t p = src[x];
        const uint8_t px[4] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
        for (int c = 0; c < rows.channels; ++c) {
            *o++ = uint8_t(px[c] - prev[c]);
            prev[c] = px[c];
        }
    }
}

// A band's rows are filtered a few at a time into a small buffer and deflated from it, and its
// output grows as it comes: neither the whole filtered band nor a worst-case output buffer is
// ever held (zlib gives the same stream however its input is handed over). The last band
// finishes the stream; the others end on a full flush.
void DeflateBand(const PngRows& rows, PngBand& band, bool last) {
    constexpr int kRowsAtOnce = 16;
    constexpr size_t kOutStep = 64 * 1024;
    const size_t stride = rows.stride();
    std::vector<uint8_t> raw(stride * size_t(std::min(kRowsAtOnce, band.to - band.from)));
    z_stream z{};
    // Raw deflate: the stream's head and check sum are written once, around all bands.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    int rc = Z_OK;
    for (int y0 = band.from; y0 < band.to && rc == Z_OK; y0 += kRowsAtOnce) {
        const int y1 = std::min(band.to, y0 + kRowsAtOnce);
        for (int y = y0; y < y1; ++y) FilterRow(rows, y, &raw[size_t(y - y0) * stride]);
        const uInt bytes = uInt(stride * size_t(y1 - y0));
        band.adler = adler32(band.adler, raw.data(), bytes);
        const int flush = y1 < band.to ? Z_NO_FLUSH : (last ? Z_FINISH : Z_FULL_FLUSH);
        z.next_in = raw.data();
        z.avail_in = bytes;
        do {
            const size_t had = band.packed.size();
            band.packed.resize(had + kOutStep);
            z.next_out = band.packed.data() + had;
            z.avail_out = uInt(kOutStep);
            rc = deflate(&z, flush);
            band.packed.resize(had + (kOutStep - z.avail_out));
        } while (rc == Z_OK && (z.avail_in > 0 || z.avail_out == 0));
    }
    band.ok = last ? rc == Z_STREAM_END : rc == Z_OK;
    deflateEnd(&z);
}
}  // namespace

// PNG written here rather than by SDL_image: each row filtered by its left neighbour and
// deflated at zlib's quickest level (the pictures are drawn art and screenshots with long
// runs), RGB when every pixel is opaque. Writing a screenshot took longer than drawing it. A
// large picture is deflated in bands of rows on a few threads at once: each band but the last
// ends on a full flush (whole bytes, nothing referring back past it), so the bands follow one
// another in one zlib stream, whose Adler-32 is combined from the bands' own.
std::vector<uint8_t> Bitmap::EncodePNG() const {
    std::vector<uint8_t> out;
    if (empty()) {
        Debug::LogError("Nothing to encode: the image is empty");
        return out;
    }
    bool opaque = true;
    for (uint32_t p : m_pixels)
        if ((p >> 24) != 255u) {
            opaque = false;
            break;
        }
    const int channels = opaque ? 3 : 4;
    const size_t stride = size_t(m_width) * size_t(channels) + 1;
    // Bands of at least kBandRows rows, at most four.
    constexpr int kBandRows = 160;
    const int count = std::clamp(m_height / kBandRows, 1, 4);
    std::vector<PngBand> bands(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        bands[size_t(i)].from = m_height * i / count;
        bands[size_t(i)].to = m_height * (i + 1) / count;
    }
    const PngRows rows{m_pixels.data(), m_width, channels};
    RunSideBySide(count, [&](int i) { DeflateBand(rows, bands[size_t(i)], i == count - 1); });
    std::vector<uint8_t> stream{0x78, 0x01};  // deflate, 32K window, quickest level
    uLong adler = 1;
    for (const PngBand& band : bands) {
        if (!band.ok) {
            Debug::LogError("Could not encode the image: zlib failed");
            return out;
        }
        stream.insert(stream.end(), band.packed.begin(), band.packed.end());
        adler = adler32_combine(adler, band.adler, z_off_t(stride * size_t(band.to - band.from)));
    }
    PutBig32(stream, uint32_t(adler));
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.reserve(stream.size() + 64);
    out.insert(out.end(), kSignature, kSignature + 8);
    std::vector<uint8_t> head;
    PutBig32(head, uint32_t(m_width));
    PutBig32(head, uint32_t(m_height));
    head.insert(head.end(), {8, uint8_t(opaque ? 2 : 6), 0, 0, 0});
    PutChunk(out, "IHDR", head.data(), head.size());
    PutChunk(out, "IDAT", stream.data(), stream.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

bool Bitmap::SavePNG(const std::string& file) const {
    if (empty()) {
        Debug::LogError("Nothing to save in " + file + ": the image is empty");
        return false;
    }
    std::vector<uint8_t> bytes = EncodePNG();
    if (bytes.empty()) return false;
    std::FILE* f = std::fopen(file.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) Debug::LogError("Could not save " + file);
    return ok;
}

}  // namespace engine
