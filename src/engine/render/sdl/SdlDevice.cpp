#include "engine/render/sdl/SdlDevice.h"
#include "engine/render/sdl/SoftBlend.h"

#include <chrono>
#include <numbers>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_set>

#include "engine/Debug.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Mesh.h"
#include "engine/render/SideBySide.h"

namespace engine {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color), "DrawVertex colour offset");
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord), "DrawVertex texture offset");

namespace {
constexpr size_t kScaledBudget = 96u << 20;  // bytes of resampled copies kept
constexpr int kMaxScaledPixels = 2048 * 2048;
// Scaled copies this large are made on a worker when the device allows it.
constexpr size_t kAsyncScaledPixels = 256 * 256;
// Resampled copies of art at least this large are kept in the art cache (smaller ones are
// quicker to make than to read: resampling costs about 250 instructions a pixel).
constexpr size_t kKeptScaledPixels = 32 * 32;
// A part of drawn art at least this large (the ball atlas: 8 MB), drawn at its own size, is
// copied out and kept like a resampled copy, so that a run whose art cache holds the parts it
// draws never makes (reads) the whole picture.
constexpr size_t kLargeArtPixels = 1024 * 1024;

// Whether the quad shows only a part of a large picture (a cell of an atlas).
bool PartOfLargeArt(const Texture& tex, int sw, int sh) {
    return size_t(tex.width()) * size_t(tex.height()) >= kLargeArtPixels && !tex.artKey().empty() &&
           (sw < tex.width() || sh < tex.height());
}


SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
        case BlendMode::None: return SDL_BLENDMODE_NONE;
        default: return SDL_BLENDMODE_BLEND;
    }
}

// Copies `src` of `t` to `dst` through the renderer, tinted by `a`.
void CopyTexture(SDL_Renderer* renderer, SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst, const DrawVertex& a,
                 BlendMode blend, SDL_RendererFlip flip) {
    SDL_SetTextureBlendMode(t, ToSdl(blend));
    SDL_SetTextureColorMod(t, a.r, a.g, a.b);
    SDL_SetTextureAlphaMod(t, a.a);
    SDL_RenderCopyEx(renderer, t, &src, &dst, 0.0, nullptr, flip);
}
}  // namespace

size_t SdlDevice::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<uint64_t>()(k.texture);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, int(k.flipX) * 2 + int(k.flipY), k.turn})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

SdlDevice::SdlDevice(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, bool software)
    : m_renderer(renderer), m_surface(surface), m_window(window), m_software(software) {}

std::unique_ptr<SdlDevice> SdlDevice::CreateSoftware(int width, int height) {
    return OnSurface(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888),
                     width, height);
}

std::unique_ptr<SdlDevice> SdlDevice::CreateSoftware(Bitmap& target) {
    if (target.empty()) {
        Debug::LogError("Could not make a drawing surface: the picture to draw into is empty");
        return nullptr;
    }
    // SDL draws into the bitmap's pixels through this surface and never frees them.
    return OnSurface(SDL_CreateRGBSurfaceWithFormatFrom(target.data(), target.width(), target.height(), 32,
                                                        target.width() * 4, SDL_PIXELFORMAT_ARGB8888),
                     target.width(), target.height());
}

std::unique_ptr<SdlDevice> SdlDevice::OnSurface(SDL_Surface* s, int width, int height) {
    if (!s) {
        Debug::LogError(std::string("Could not make a drawing surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Debug::LogError(std::string("Could not make the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    auto dev = std::unique_ptr<SdlDevice>(new SdlDevice(r, s, nullptr, true));
    dev->m_width = width;
    dev->m_height = height;
    return dev;
}

std::unique_ptr<SdlDevice> SdlDevice::CreateForWindow(SDL_Window* window, int w, int h) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    bool software = false;
    if (!r) {
        Debug::LogWarning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!r) {
        Debug::LogError(std::string("Could not make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) software = software || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    auto dev = std::unique_ptr<SdlDevice>(new SdlDevice(r, nullptr, window, software));
    dev->SetLogicalSize(w, h);
    return dev;
}

SdlDevice::~SdlDevice() {
    FinishKeeping();
    for (auto& [id, u] : m_textures)
        if (u.sdl) SDL_DestroyTexture(u.sdl);
    for (auto& [id, w] : m_wrapped)
        if (w.surface) SDL_FreeSurface(w.surface);
    for (auto& [k, s] : m_scaled) Release(s);
    for (auto& [k, l] : m_layers)
        if (l.sdl) SDL_DestroyTexture(l.sdl);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void SdlDevice::SetLogicalSize(int w, int h) {
    m_width = w;
    m_height = h;
    if (m_window) SDL_RenderSetLogicalSize(m_renderer, w, h);
}

void SdlDevice::BeginFrame(int width, int height) {
    ++m_frame;
    m_stats = {};
    if (!m_surface && (width != m_width || height != m_height)) SetLogicalSize(width, height);
    m_clipped = false;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (m_fullClears > 0) {
        --m_fullClears;
        // Clears the whole target, whatever the viewport of the logical size.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
}

void SdlDevice::WindowChanged(bool targetsLost) {
    // Three frames: enough for a window system that keeps two or three buffers.
    m_fullClears = 3;
    if (!targetsLost) return;
    for (auto& [k, l] : m_layers)
        if (l.sdl) SDL_DestroyTexture(l.sdl);
    m_layers.clear();
}

void SdlDevice::Clear(const IntRect& area, Color c) {
    ++m_stats.clears;
    m_clipped = false;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    Color32 k = Color32::From(c);
    SDL_SetRenderDrawColor(m_renderer, k.r, k.g, k.b, 255);
    SDL_Rect r{area.x, area.y, area.w, area.h};
    SDL_RenderFillRect(m_renderer, &r);
}

void SdlDevice::SetClip(const IntRect* clip) {
    m_clipped = clip != nullptr;
    if (!clip) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_Rect r{clip->x, clip->y, std::max(0, clip->w), std::max(0, clip->h)};
    if (r.w == 0 || r.h == 0) {
        // An empty clip must hide everything; SDL reads a zero-sized rectangle as "none".
        r = {-10, -10, 1, 1};
    }
    m_clip = {r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(m_renderer, &r);
}

SDL_Texture* SdlDevice::Upload(const TexturePtr& tex) {
    Uploaded& u = m_textures[tex->id()];
    u.lastUsed = m_frame;
    if (u.sdl && u.version == tex->version() && u.width == tex->width() && u.height == tex->height()) return u.sdl;
    const Bitmap& img = tex->image();
    if (img.empty()) return nullptr;
    if (u.sdl && (u.width != img.width() || u.height != img.height())) {
        SDL_DestroyTexture(u.sdl);
        u.sdl = nullptr;
    }
    if (!u.sdl) {
        u.sdl = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width(), img.height());
        if (!u.sdl) {
            Debug::LogError("Could not upload the texture " + tex->name() + ": " + SDL_GetError());
            m_textures.erase(tex->id());
            return nullptr;
        }
    }
    SDL_UpdateTexture(u.sdl, nullptr, img.data(), img.width() * 4);
    SDL_SetTextureScaleMode(u.sdl, tex->filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    u.texture = tex;
    u.version = tex->version();
    u.width = img.width();
    u.height = img.height();
    u.solidWhite = std::all_of(img.data(), img.data() + size_t(img.width()) * size_t(img.height()),
                               [](uint32_t p) { return p == 0xFFFFFFFFu; });
    return u.sdl;
}

SDL_Surface* SdlDevice::Wrap(const TexturePtr& tex) {
    if (!Direct()) return nullptr;
    const Bitmap& img = tex->image();
    if (img.empty()) return nullptr;
    Wrapped& w = m_wrapped[tex->id()];
    w.lastUsed = m_frame;
    if (w.surface && w.pixels == img.data() && w.version == tex->version() && w.width == img.width() &&
        w.height == img.height())
        return w.surface;
    if (w.surface) SDL_FreeSurface(w.surface);
    // SDL only reads the pixels through this surface.
    w.surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(img.data()), img.width(), img.height(), 32,
                                                   img.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!w.surface) {
        Debug::LogError("Could not draw the texture " + tex->name() + ": " + SDL_GetError());
        m_wrapped.erase(tex->id());
        return nullptr;
    }
    w.texture = tex;
    w.pixels = img.data();
    w.version = tex->version();
    w.width = img.width();
    w.height = img.height();
    w.solidWhite = std::all_of(img.data(), img.data() + size_t(img.width()) * size_t(img.height()),
                               [](uint32_t p) { return p == 0xFFFFFFFFu; });
    return w.surface;
}

void SdlDevice::Blit(SDL_Surface* src, const SDL_Rect& from, const SDL_Rect& to, const DrawVertex& c, BlendMode blend) {
    // What the renderer has queued goes first. Its next batch sets the surface's clip again
    // from its own state, so the clip set here does not leak into it.
    SDL_RenderFlush(m_renderer);
    const SDL_Rect clip{m_clip.x, m_clip.y, m_clip.w, m_clip.h};
    SDL_SetClipRect(m_surface, m_clipped ? &clip : nullptr);
    // Blended copies at their own size are done by our own loop where it gives SDL's result.
    if (blend == BlendMode::Alpha && from.w == to.w && from.h == to.h &&
        SoftBlend::Blend(src, from, m_surface, to, c.r, c.g, c.b, c.a))
        return;
    SDL_SetSurfaceColorMod(src, c.r, c.g, c.b);
    SDL_SetSurfaceAlphaMod(src, c.a);
    SDL_SetSurfaceBlendMode(src, ToSdl(blend));
    SDL_Rect source = from, dest = to;
    // Another size (only while a scaled copy is being made) is a plain nearest-pixel stretch.
    if (from.w == to.w && from.h == to.h) SDL_BlitSurface(src, &source, m_surface, &dest);
    else SDL_BlitScaled(src, &source, m_surface, &dest);
}

void SdlDevice::Release(Scaled& s) {
    if (s.sdl) SDL_DestroyTexture(s.sdl);
    if (s.surface) SDL_FreeSurface(s.surface);
    s.sdl = nullptr;
    s.surface = nullptr;
}

SdlDevice::Source SdlDevice::SourceOf(Scaled& s) {
    if (Direct() && s.surface) return {s.surface, nullptr};
    if (!s.sdl && s.pixels() && s.width() > 0) {
        s.sdl = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.width(), s.height());
        if (!s.sdl) return {};
        SDL_UpdateTexture(s.sdl, nullptr, s.pixels(), s.width() * 4);
        const size_t bytes = size_t(s.width()) * size_t(s.height()) * 4;
        s.bytes += bytes;
        m_scaledBytes += bytes;
    }
    return {nullptr, s.sdl};
}

SdlDevice::Source SdlDevice::Store(const ScaledKey& key, Bitmap image, uint64_t version) {
    Scaled s;
    s.version = version;
    s.image = std::move(image);
    return Store(key, std::move(s));
}

SdlDevice::Source SdlDevice::Store(const ScaledKey& key, std::shared_ptr<const ArtCache::Picture> kept,
                                   uint64_t version) {
    Scaled s;
    s.version = version;
    s.kept = std::move(kept);
    return Store(key, std::move(s));
}

SdlDevice::Source SdlDevice::Store(const ScaledKey& key, Scaled s) {
    auto it = m_scaled.find(key);
    if (it != m_scaled.end()) {
        Release(it->second);
        m_scaledBytes -= it->second.bytes;
        m_scaled.erase(it);
    }
    s.lastUsed = m_frame;
    const size_t bytes = size_t(s.width()) * size_t(s.height()) * 4;
    if (m_surface) {
        // Kept as pixels, blitted through a surface over them (SDL only reads them); a texture
        // only if a layer asks.
        s.surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(s.pixels()), s.width(), s.height(), 32,
                                                       s.width() * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!s.surface) return {};
        s.bytes = bytes;
    } else {
        s.sdl = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.width(), s.height());
        if (!s.sdl) return {};
        SDL_UpdateTexture(s.sdl, nullptr, s.pixels(), s.width() * 4);
        s.bytes = bytes;
        // The texture holds the picture now.
        s.image = Bitmap();
        s.kept.reset();
    }
    m_scaledBytes += s.bytes;
    return SourceOf(m_scaled[key] = std::move(s));
}

std::string SdlDevice::ScaledCopyName(const TexturePtr& tex, const ScaledKey& k) const {
    // Copies of art that has a name in the art cache are kept there by that name and the crop.
    // A small copy is quicker to make than to read, unless making it means making large art whole.
    if (tex->artKey().empty() || !ArtCache::enabled() ||
        (size_t(k.dw) * size_t(k.dh) < kKeptScaledPixels && !PartOfLargeArt(*tex, k.sw, k.sh)))
        return {};
    return tex->artKey() + "|scaled " + std::to_string(k.sx) + "," + std::to_string(k.sy) + "," + std::to_string(k.sw) +
           "," + std::to_string(k.sh) + (k.flipX ? " fx" : "") + (k.flipY ? " fy" : "");
}

SdlDevice::Scaled* SdlDevice::KeptScaledCopy(const TexturePtr& tex, const ScaledKey& key) {
    auto it = m_scaled.find(key);
    if (it != m_scaled.end() && it->second.version == tex->version()) {
        it->second.lastUsed = m_frame;
        return &it->second;
    }
    const std::string name = ScaledCopyName(tex, key);
    if (name.empty() || m_pendingScaled.count(key)) return nullptr;
    auto kept = ArtCache::Map(name, key.dw, key.dh);
    if (!kept || !Store(key, std::move(kept), tex->version())) return nullptr;
    return &m_scaled[key];
}

Bitmap SdlDevice::Resample(const Bitmap& source, int dw, int dh, bool fx, bool fy, const std::string& keptAs) {
    Bitmap part = source.Resized(dw, dh);
    if (fx || fy) {
        Bitmap flipped(dw, dh);
        for (int y = 0; y < dh; ++y)
            for (int x = 0; x < dw; ++x) flipped.at(x, y) = part.at(fx ? dw - 1 - x : x, fy ? dh - 1 - y : y);
        part = std::move(flipped);
    }
    if (!keptAs.empty()) ArtCache::Keep(keptAs, part);
    return part;
}

Bitmap SdlDevice::ResampledPart(const Bitmap& img, const ScaledKey& k, const std::string& keptAs) {
    // The whole picture is resampled in place, without a cropped copy first.
    if (k.sx == 0 && k.sy == 0 && k.sw == img.width() && k.sh == img.height())
        return Resample(img, k.dw, k.dh, k.flipX, k.flipY, keptAs);
    return Resample(img.Crop(k.sx, k.sy, k.sw, k.sh), k.dw, k.dh, k.flipX, k.flipY, keptAs);
}

SdlDevice::Source SdlDevice::ScaledCopy(const TexturePtr& tex, int sx, int sy, int sw, int sh, int dw, int dh, bool fx,
                                        bool fy) {
    const ScaledKey key{tex->id(), sx, sy, sw, sh, dw, dh, fx, fy};
    if (Scaled* kept = KeptScaledCopy(tex, key)) return SourceOf(*kept);
    const std::string keptAs = ScaledCopyName(tex, key);
    auto scale = [dw, dh, fx, fy, keptAs](const Bitmap& source) { return Resample(source, dw, dh, fx, fy, keptAs); };
    Bitmap part;
    if (m_asyncScaling && size_t(dw) * size_t(dh) >= kAsyncScaledPixels) {
        auto pending = m_pendingScaled.find(key);
        if (pending == m_pendingScaled.end() || pending->second.version != tex->version()) {
            // The crop is copied here; the worker owns its copy.
            Bitmap crop = tex->image().Crop(sx, sy, sw, sh);
            m_pendingScaled[key] = {std::async(std::launch::async, [scale, crop = std::move(crop)] { return scale(crop); }),
                                    tex->version(), m_frame};
            return {};
        }
        if (pending->second.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            // Still drawn: a slow copy is kept however many frames it takes.
            pending->second.frame = m_frame;
            return {};
        }
        part = pending->second.result.get();
        m_pendingScaled.erase(pending);
    } else {
        part = ResampledPart(tex->image(), key, keptAs);
    }
    return Store(key, std::move(part), tex->version());
}

namespace {
// The four distinct corners of a quad's two triangles; false when they are not four.
bool QuadCorners(const int* idx, int (&corners)[4]) {
    int n = 0;
    for (int i = 0; i < 6; ++i) {
        const int k = idx[i];
        bool seen = false;
        for (int j = 0; j < n; ++j) seen = seen || corners[j] == k;
        if (!seen) {
            if (n == 4) return false;
            corners[n++] = k;
        }
    }
    return n == 4;
}
}  // namespace

bool SdlDevice::AnalyseQuad(const DrawVertex* v, const int* idx, QuadInfo& q) {
    int corners[4];
    if (!QuadCorners(idx, corners)) return false;
    const DrawVertex& a = v[corners[0]];
    float x0 = a.x, x1 = a.x, y0 = a.y, y1 = a.y;
    for (int j = 1; j < 4; ++j) {
        const DrawVertex& c = v[corners[j]];
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    const float eps = 0.01f;
    bool haveL = false, haveR = false, haveT = false, haveB = false;
    int mask = 0;
    auto same = [](bool& have, float& slot, float value) {
        if (!have) {
            have = true;
            slot = value;
            return true;
        }
        return std::fabs(slot - value) < 1e-4f;
    };
    for (int j = 0; j < 4; ++j) {
        const DrawVertex& c = v[corners[j]];
        if (c.r != a.r || c.g != a.g || c.b != a.b || c.a != a.a) return false;
        bool left = std::fabs(c.x - x0) < eps, right = std::fabs(c.x - x1) < eps;
        bool top = std::fabs(c.y - y0) < eps, bottom = std::fabs(c.y - y1) < eps;
        if (!(left || right) || !(top || bottom)) return false;
        mask |= 1 << ((left ? 0 : 1) + (top ? 0 : 2));
        if (!same(left ? haveL : haveR, left ? q.uL : q.uR, c.u)) return false;
        if (!same(top ? haveT : haveB, top ? q.vT : q.vB, c.v)) return false;
    }
    if (mask != 15) return false;
    // Texture coordinates outside the picture are clamped at the corners, as the triangle
    // path draws them.
    for (float* t : {&q.uL, &q.uR, &q.vT, &q.vB}) *t = Mathf::Clamp01(*t);
    q.x0 = x0;
    q.x1 = x1;
    q.y0 = y0;
    q.y1 = y1;
    q.color = a;
    return true;
}

void SdlDevice::CountQuad() {
    ++m_stats.drawCalls;
    m_stats.triangles += 2;
}

void SdlDevice::FillQuad(const SDL_Rect& dst, const DrawVertex& a, BlendMode blend) {
    SDL_SetRenderDrawBlendMode(m_renderer, ToSdl(blend));
    SDL_SetRenderDrawColor(m_renderer, a.r, a.g, a.b, a.a);
    SDL_RenderFillRect(m_renderer, &dst);
    CountQuad();
}

bool SdlDevice::CopyFromKeptCopy(const TexturePtr& tex, const ScaledKey& key, const SDL_Rect& dst, const DrawVertex& a,
                                 BlendMode blend) {
    Scaled* kept = KeptScaledCopy(tex, key);
    if (!kept) return false;
    Source from = SourceOf(*kept);
    if (!from) return false;
    const SDL_Rect whole{0, 0, dst.w, dst.h};
    if (from.surface) Blit(from.surface, whole, dst, a, blend);
    else CopyTexture(m_renderer, from.texture, whole, dst, a, blend, SDL_FLIP_NONE);
    CountQuad();
    return true;
}

bool SdlDevice::QuadRect(const QuadInfo& q, SDL_Rect& dst) {
    // Each edge is rounded to its pixel, so that quads sharing an edge (the cells of a sliced
    // panel) meet with neither a gap nor a row drawn twice; a moving quad may so take one pixel
    // more or less, and its resampled copy is kept for each of the two sizes.
    const int dx = int(std::lround(q.x0)), dy = int(std::lround(q.y0));
    dst = {dx, dy, int(std::lround(q.x1)) - dx, int(std::lround(q.y1)) - dy};
    return dst.w > 0 && dst.h > 0;
}

SdlDevice::ScaledKey SdlDevice::QuadKey(const Texture& tex, const QuadInfo& q, const SDL_Rect& dst) {
    const float tw = float(tex.width()), th = float(tex.height());
    const int sx = int(std::lround(std::min(q.uL, q.uR) * tw)), sy = int(std::lround(std::min(q.vT, q.vB) * th));
    const int sw = int(std::lround(std::max(q.uL, q.uR) * tw)) - sx;
    const int sh = int(std::lround(std::max(q.vT, q.vB) * th)) - sy;
    return {tex.id(), sx, sy, sw, sh, dst.w, dst.h, q.uL > q.uR, q.vT > q.vB};
}

bool SdlDevice::DrawnFromCopy(const Texture& tex, const ScaledKey& key, bool direct) {
    // On the own surface a mirrored picture is a mirrored copy too, so that it needs no upload;
    // a part of large art at its own size is a copy of that part (the same pixels).
    const bool part = direct && PartOfLargeArt(tex, key.sw, key.sh);
    return (key.sw != key.dw || key.sh != key.dh || (direct && (key.flipX || key.flipY || part))) &&
           key.dw * key.dh <= kMaxScaledPixels;
}

void SdlDevice::CopyQuad(const TexturePtr& tex, const QuadInfo& q, BlendMode blend) {
    SDL_Rect dst;
    if (!QuadRect(q, dst)) return;  // nothing visible
    const DrawVertex& a = q.color;
    if (!tex) {
        FillQuad(dst, a, blend);
        return;
    }
    const ScaledKey key = QuadKey(*tex, q, dst);
    // Drawn art not made yet whose resampled copy is kept is drawn from that copy alone: the
    // picture is not made at its own size too (a level's large backgrounds are read back once,
    // at the size they are shown). No copy is ever made of a plain white picture (that is a
    // filled rectangle, below), so a kept copy never stands for one.
    if (!tex->hasPixels() && key.sw > 0 && key.sh > 0 && DrawnFromCopy(*tex, key, Direct()) &&
        CopyFromKeptCopy(tex, key, dst, a, blend))
        return;
    SDL_Surface* direct = Wrap(tex);
    SDL_Texture* base = direct ? nullptr : Upload(tex);
    if (!direct && !base) return;
    if (direct ? m_wrapped[tex->id()].solidWhite : m_textures[tex->id()].solidWhite) {
        // A plain white picture tinted is a filled rectangle, which is far quicker to blend
        // than a tinted copy (screen dimmers, flat bars).
        FillQuad(dst, a, blend);
        return;
    }
    if (key.sw <= 0 || key.sh <= 0) return;
    CopyPart(tex, key, direct, base, dst, a, blend);
}

void SdlDevice::CopyPart(const TexturePtr& tex, const ScaledKey& key, SDL_Surface* direct, SDL_Texture* base,
                         const SDL_Rect& dst, const DrawVertex& a, BlendMode blend) {
    const int dw = key.dw, dh = key.dh;
    SDL_Texture* t = base;
    SDL_Rect src{key.sx, key.sy, key.sw, key.sh};
    SDL_RendererFlip flip = SDL_RendererFlip((key.flipX ? SDL_FLIP_HORIZONTAL : 0) | (key.flipY ? SDL_FLIP_VERTICAL : 0));
    bool standIn = false;
    if (DrawnFromCopy(*tex, key, direct != nullptr)) {
        if (Source scaled = ScaledCopy(tex, key.sx, key.sy, key.sw, key.sh, dw, dh, key.flipX, key.flipY)) {
            if (scaled.surface) {
                Blit(scaled.surface, {0, 0, dw, dh}, dst, a, blend);
                CountQuad();
                return;
            }
            t = scaled.texture;
            src = {0, 0, dw, dh};
            flip = SDL_FLIP_NONE;
        } else {
            // The scaled copy is still being made: a quick plain stretch stands in for a frame or two.
            standIn = m_asyncScaling && m_pendingScaled.count(key) > 0;
            if (standIn) ++m_standInsDrawn;
            if (standIn && direct && flip == SDL_FLIP_NONE) {
                Blit(direct, src, dst, a, blend);
                CountQuad();
                return;
            }
            if (!t && !(t = Upload(tex))) return;
            if (standIn) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        }
    }
    if (direct && key.sw == dw && key.sh == dh && flip == SDL_FLIP_NONE) {
        Blit(direct, src, dst, a, blend);
        CountQuad();
        return;
    }
    // Stretched past the largest scaled copy (or, on a window, any picture): the renderer
    // draws it from the uploaded texture.
    if (!t && !(t = Upload(tex))) return;
    CopyTexture(m_renderer, t, src, dst, a, blend, flip);
    if (standIn)
        SDL_SetTextureScaleMode(t, tex->filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    CountQuad();
}

bool SdlDevice::AnalyseTurnedQuad(const DrawVertex* v, const int* idx, TurnedQuadInfo& q) {
    int corners[4];
    if (!QuadCorners(idx, corners)) return false;
    const DrawVertex& a = v[corners[0]];
    // Two texture columns and two rows, each corner at one of the four pairs.
    float us[2] = {a.u, a.u}, vs[2] = {a.v, a.v};
    for (int j = 1; j < 4; ++j) {
        const DrawVertex& c = v[corners[j]];
        if (c.r != a.r || c.g != a.g || c.b != a.b || c.a != a.a) return false;
        us[0] = std::min(us[0], c.u);
        us[1] = std::max(us[1], c.u);
        vs[0] = std::min(vs[0], c.v);
        vs[1] = std::max(vs[1], c.v);
    }
    if (us[1] - us[0] < 1e-5f || vs[1] - vs[0] < 1e-5f) return false;
    for (float t : {us[0], us[1], vs[0], vs[1]})
        if (t < -1e-4f || t > 1.0001f) return false;
    const DrawVertex* at[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    for (int j = 0; j < 4; ++j) {
        const DrawVertex& c = v[corners[j]];
        const bool left = std::fabs(c.u - us[0]) < 1e-5f, right = std::fabs(c.u - us[1]) < 1e-5f;
        const bool top = std::fabs(c.v - vs[0]) < 1e-5f, bottom = std::fabs(c.v - vs[1]) < 1e-5f;
        if (left == right || top == bottom) return false;
        const DrawVertex*& slot = at[right ? 1 : 0][bottom ? 1 : 0];
        if (slot) return false;
        slot = &c;
    }
    // The picture's edges on the screen: along u from its top-left corner, and along v.
    const float ex = at[1][0]->x - at[0][0]->x, ey = at[1][0]->y - at[0][0]->y;
    const float fx = at[0][1]->x - at[0][0]->x, fy = at[0][1]->y - at[0][0]->y;
    const float w = std::sqrt(ex * ex + ey * ey), h = std::sqrt(fx * fx + fy * fy);
    if (w < 1.0f || h < 1.0f) return false;
    // A rectangle, not mirrored (v turns clockwise from u on the screen, whose y points down).
    const float cross = ex * fy - ey * fx;
    if (cross <= 0 || std::fabs(ex * fx + ey * fy) > 0.01f * w * h) return false;
    const float gx = at[0][0]->x + ex + fx - at[1][1]->x, gy = at[0][0]->y + ey + fy - at[1][1]->y;
    if (std::fabs(gx) > 0.05f * std::max(w, h) || std::fabs(gy) > 0.05f * std::max(w, h)) return false;
    q.cx = at[0][0]->x + 0.5f * (ex + fx);
    q.cy = at[0][0]->y + 0.5f * (ey + fy);
    q.w = w;
    q.h = h;
    q.radians = std::atan2(ey, ex);
    q.u0 = us[0];
    q.u1 = us[1];
    q.v0 = vs[0];
    q.v1 = vs[1];
    q.color = a;
    return true;
}

void SdlDevice::TurnedSize(const ScaledKey& key, int& outW, int& outH) {
    const double radians = 2.0 * std::numbers::pi * (key.turn - 1) / kTurnSteps;
    const double c = std::cos(radians), s = std::sin(radians);
    outW = int(std::ceil(std::fabs(c) * key.dw + std::fabs(s) * key.dh)) + 2;
    outH = int(std::ceil(std::fabs(s) * key.dw + std::fabs(c) * key.dh)) + 2;
}

std::string SdlDevice::TurnedCopyName(const Texture& tex, const ScaledKey& k, int outW, int outH) {
    if (tex.artKey().empty() || !ArtCache::enabled() || size_t(outW) * size_t(outH) < kKeptScaledPixels) return {};
    return tex.artKey() + "|turned " + std::to_string(k.sx) + "," + std::to_string(k.sy) + "," + std::to_string(k.sw) +
           "," + std::to_string(k.sh) + " " + std::to_string(k.dw) + "x" + std::to_string(k.dh) + " step " +
           std::to_string(k.turn - 1);
}

SdlDevice::Source SdlDevice::TurnedCopy(const TexturePtr& tex, int sx, int sy, int sw, int sh, int dw, int dh, int turn,
                                        int& outW, int& outH) {
    const ScaledKey key{tex->id(), sx, sy, sw, sh, dw, dh, false, false, turn + 1};
    TurnedSize(key, outW, outH);
    auto it = m_scaled.find(key);
    if (it != m_scaled.end() && it->second.version == tex->version()) {
        it->second.lastUsed = m_frame;
        return SourceOf(it->second);
    }
    const std::string keptAs = TurnedCopyName(*tex, key, outW, outH);
    if (!keptAs.empty())
        if (auto kept = ArtCache::Map(keptAs, outW, outH)) return Store(key, std::move(kept), tex->version());
    // Only a copy still to be made needs the picture itself.
    const Bitmap& img = tex->image();
    if (img.empty()) return {};
    Bitmap out = Turn(img, key, outW, outH);
    if (!keptAs.empty()) ArtCache::Keep(keptAs, out);
    return Store(key, std::move(out), tex->version());
}

Bitmap SdlDevice::Turn(const Bitmap& img, const ScaledKey& key, int outW, int outH) {
    const int dw = key.dw, dh = key.dh;
    const double radians = 2.0 * std::numbers::pi * (key.turn - 1) / kTurnSteps;
    const double c = std::cos(radians), s = std::sin(radians);
    const Bitmap part = img.Crop(key.sx, key.sy, key.sw, key.sh).Resized(dw, dh);
    // Each pixel of the turned picture samples the upright one (bilinear, premultiplied, with
    // transparent outside it) at the place it turns back to, so the edges stay smooth.
    Bitmap out(outW, outH);
    const double ox = outW * 0.5, oy = outH * 0.5;
    auto texel = [&](int x, int y, double* acc, double wt) {
        if (x < 0 || y < 0 || x >= dw || y >= dh || wt <= 0) return;
        const uint32_t p = part.at(x, y);
        const double al = double(p >> 24) / 255.0 * wt;
        acc[0] += double((p >> 16) & 255) * al;
        acc[1] += double((p >> 8) & 255) * al;
        acc[2] += double(p & 255) * al;
        acc[3] += al;
    };
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
            const double px = x + 0.5 - ox, py = y + 0.5 - oy;
            // Screen offset back into the upright picture (turned by -radians).
            const double lx = c * px + s * py + dw * 0.5 - 0.5, ly = -s * px + c * py + dh * 0.5 - 0.5;
            const int x0 = int(std::floor(lx)), y0 = int(std::floor(ly));
            if (x0 < -1 || y0 < -1 || x0 >= dw || y0 >= dh) continue;
            const double tx = lx - x0, ty = ly - y0;
            double acc[4] = {0, 0, 0, 0};
            texel(x0, y0, acc, (1 - tx) * (1 - ty));
            texel(x0 + 1, y0, acc, tx * (1 - ty));
            texel(x0, y0 + 1, acc, (1 - tx) * ty);
            texel(x0 + 1, y0 + 1, acc, tx * ty);
            const uint32_t al = uint32_t(std::clamp(acc[3], 0.0, 1.0) * 255.0 + 0.5);
            if (al == 0) continue;
            auto ch = [&](double value) { return uint32_t(std::clamp(value / acc[3], 0.0, 255.0) + 0.5) & 255u; };
            out.at(x, y) = (al << 24) | (ch(acc[0]) << 16) | (ch(acc[1]) << 8) | ch(acc[2]);
        }
    return out;
}

bool SdlDevice::TurnedQuadKey(const Texture& tex, const TurnedQuadInfo& q, ScaledKey& key) {
    const int dw = int(std::lround(q.w)), dh = int(std::lround(q.h));
    if (dw <= 0 || dh <= 0 || dw * dh > kMaxTurnedPixels) return false;
    const float tw = float(tex.width()), th = float(tex.height());
    const int sx = int(std::lround(q.u0 * tw)), sy = int(std::lround(q.v0 * th));
    const int sw = int(std::lround(q.u1 * tw)) - sx, sh = int(std::lround(q.v1 * th)) - sy;
    if (sw <= 0 || sh <= 0) return false;
    double turns = q.radians / (2.0 * std::numbers::pi);
    turns -= std::floor(turns);
    const int turn = int(std::lround(turns * kTurnSteps)) % kTurnSteps;
    key = {tex.id(), sx, sy, sw, sh, dw, dh, false, false, turn + 1};
    return true;
}

bool SdlDevice::CopyTurnedQuad(const TexturePtr& tex, const TurnedQuadInfo& q, BlendMode blend) {
    ScaledKey key{};
    if (!tex || !TurnedQuadKey(*tex, q, key)) return false;
    int outW = 0, outH = 0;
    Source turned = TurnedCopy(tex, key.sx, key.sy, key.sw, key.sh, key.dw, key.dh, key.turn - 1, outW, outH);
    if (!turned) return false;
    const DrawVertex& a = q.color;
    const SDL_Rect dst{int(std::lround(q.cx - outW * 0.5f)), int(std::lround(q.cy - outH * 0.5f)), outW, outH};
    if (turned.surface) {
        Blit(turned.surface, {0, 0, outW, outH}, dst, a, blend);
    } else {
        SDL_Texture* t = turned.texture;
        SDL_SetTextureBlendMode(t, ToSdl(blend));
        SDL_SetTextureColorMod(t, a.r, a.g, a.b);
        SDL_SetTextureAlphaMod(t, a.a);
        SDL_RenderCopy(m_renderer, t, nullptr, &dst);
    }
    ++m_stats.drawCalls;
    ++m_stats.turnedCopies;
    m_stats.triangles += 2;
    return true;
}

void SdlDevice::PrepareToDraw(const std::vector<const DrawRecording*>& recordings) {
    // A window's large copies are made on a worker while a stand-in shows (async scaling).
    if (!Direct() || m_asyncScaling) return;
    FinishKeeping();
    struct Job {
        ScaledKey key;
        TexturePtr texture;
        std::string keptAs;
        int width = 0, height = 0;
        std::shared_ptr<const ArtCache::Picture> kept;
        Bitmap made;
    };
    std::vector<Job> jobs;
    std::unordered_set<ScaledKey, ScaledKeyHash> listed;
    const auto list = [&](const TexturePtr& tex, const ScaledKey& key) {
        auto it = m_scaled.find(key);
        if ((it != m_scaled.end() && it->second.version == tex->version()) || !listed.insert(key).second) return;
        Job job{key, tex, {}, key.dw, key.dh, nullptr, {}};
        if (key.turn == 0) {
            job.keptAs = ScaledCopyName(tex, key);
        } else {
            TurnedSize(key, job.width, job.height);
            job.keptAs = TurnedCopyName(*tex, key, job.width, job.height);
        }
        jobs.push_back(std::move(job));
    };
    // The quads Draw copies, found as Draw finds them.
    for (const DrawRecording* rec : recordings) {
        rec->ForEachDraw([&](const TexturePtr& tex, const DrawVertex* v, int nv, const int* idx, int ni) {
            if (!tex || !tex->hasPixels() || nv <= 0) return;
            for (int i = 0; i + 6 <= ni; i += 6) {
                if (!std::all_of(idx + i, idx + i + 6, [nv](int k) { return k >= 0 && k < nv; })) continue;
                QuadInfo q;
                TurnedQuadInfo turned;
                ScaledKey key{};
                if (AnalyseQuad(v, idx + i, q)) {
                    SDL_Rect dst;
                    if (!QuadRect(q, dst)) continue;
                    key = QuadKey(*tex, q, dst);
                    if (key.sw <= 0 || key.sh <= 0 || !DrawnFromCopy(*tex, key, true)) continue;
                    // A plain white picture is drawn as a filled rectangle, never from a copy.
                    if (!Wrap(tex) || m_wrapped[tex->id()].solidWhite) continue;
                    list(tex, key);
                } else if (AnalyseTurnedQuad(v, idx + i, turned) && TurnedQuadKey(*tex, turned, key)) {
                    list(tex, key);
                }
            }
        });
    }
    if (jobs.empty()) return;
    // The largest first, so that the longest jobs do not start last.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return size_t(a.width) * size_t(a.height) > size_t(b.width) * size_t(b.height);
    });
    // Each job reads its picture's pixels (made, so only read) and writes its own copy.
    std::atomic<size_t> next{0};
    RunSideBySide(int(std::min(jobs.size(), PaintersAtOnce())), [&](int) {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            if (!job.keptAs.empty() && (job.kept = ArtCache::Map(job.keptAs, job.width, job.height))) continue;
            const Bitmap& img = job.texture->image();
            if (img.empty()) continue;
            job.made = job.key.turn == 0 ? ResampledPart(img, job.key, {}) : Turn(img, job.key, job.width, job.height);
        }
    });
    // The new copies are written to the art cache on a helper thread while the frame is drawn
    // from them: straight from the pixels kept here, which stay until EndFrame waits for it.
    std::vector<std::pair<std::string, const Bitmap*>> toKeep;
    for (Job& job : jobs) {
        if (job.kept) {
            Store(job.key, std::move(job.kept), job.texture->version());
        } else if (!job.made.empty() && Store(job.key, std::move(job.made), job.texture->version()) &&
                   !job.keptAs.empty()) {
            toKeep.emplace_back(std::move(job.keptAs), &m_scaled[job.key].image);
        }
    }
    if (toKeep.empty()) return;
    try {
        m_keeping = std::thread([toKeep = std::move(toKeep)] {
            for (const auto& [name, image] : toKeep) ArtCache::Keep(name, *image);
        });
    } catch (const std::system_error&) {
        // No thread to be had: written here and now.
        for (const auto& [name, image] : toKeep) ArtCache::Keep(name, *image);
    }
}

void SdlDevice::FinishKeeping() {
    if (m_keeping.joinable()) m_keeping.join();
}

void SdlDevice::FlushTriangles(const TexturePtr& tex, BlendMode blend) {
    if (m_pendingIdx.empty()) return;
    SDL_Texture* t = tex ? Upload(tex) : nullptr;
    if (tex && !t) {
        m_pendingVerts.clear();
        m_pendingIdx.clear();
        return;
    }
    if (t) {
        SDL_SetTextureBlendMode(t, ToSdl(blend));
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        // SDL refuses a whole batch with a coordinate outside 0..1 (rounding makes -0.0000001).
        for (DrawVertex& v : m_pendingVerts) {
            v.u = Mathf::Clamp01(v.u);
            v.v = Mathf::Clamp01(v.v);
        }
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, ToSdl(blend));
    }
    SDL_RenderGeometry(m_renderer, t, reinterpret_cast<const SDL_Vertex*>(m_pendingVerts.data()), int(m_pendingVerts.size()),
                       m_pendingIdx.data(), int(m_pendingIdx.size()));
    ++m_stats.drawCalls;
    m_stats.triangles += int(m_pendingIdx.size() / 3);
    m_pendingVerts.clear();
    m_pendingIdx.clear();
}

void SdlDevice::Draw(const TexturePtr& tex, const DrawVertex* v, int nv, const int* idx, int ni, BlendMode blend) {
    if (nv <= 0 || ni < 3) return;
    if (!m_software) {
        SDL_Texture* t = tex ? Upload(tex) : nullptr;
        if (tex && !t) return;
        if (t) {
            SDL_SetTextureBlendMode(t, ToSdl(blend));
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            // SDL refuses a whole batch with a coordinate outside 0..1: clamp a copy if needed.
            bool outside = false;
            for (int k = 0; k < nv && !outside; ++k) outside = v[k].u < 0 || v[k].u > 1 || v[k].v < 0 || v[k].v > 1;
            if (outside) {
                m_pendingVerts.assign(v, v + nv);
                for (DrawVertex& q : m_pendingVerts) {
                    q.u = Mathf::Clamp01(q.u);
                    q.v = Mathf::Clamp01(q.v);
                }
                v = m_pendingVerts.data();
            }
        }
        SDL_RenderGeometry(m_renderer, t, reinterpret_cast<const SDL_Vertex*>(v), nv, idx, ni - ni % 3);
        ++m_stats.drawCalls;
        m_stats.triangles += ni / 3;
        return;
    }
    // Software: rectangles become copies (pre-scaled when their size differs), the rest goes
    // through the triangle rasteriser, in the order given.
    m_pendingVerts.clear();
    m_pendingIdx.clear();
    auto inRange = [&](int at, int count) {
        for (int k = 0; k < count; ++k)
            if (idx[at + k] < 0 || idx[at + k] >= nv) return false;
        return true;
    };
    auto pend = [&](int at, int count) {
        for (int k = 0; k < count; ++k) {
            m_pendingVerts.push_back(v[idx[at + k]]);
            m_pendingIdx.push_back(int(m_pendingVerts.size()) - 1);
        }
    };
    int i = 0;
    for (; i + 6 <= ni; i += 6) {
        if (!inRange(i, 6)) continue;
        QuadInfo q;
        TurnedQuadInfo turned;
        if (AnalyseQuad(v, idx + i, q)) {
            FlushTriangles(tex, blend);
            CopyQuad(tex, q, blend);
        } else if (tex && AnalyseTurnedQuad(v, idx + i, turned)) {
            FlushTriangles(tex, blend);
            if (!CopyTurnedQuad(tex, turned, blend)) pend(i, 6);
        } else {
            pend(i, 6);
        }
    }
    for (; i + 3 <= ni; i += 3)
        if (inRange(i, 3)) pend(i, 3);
    FlushTriangles(tex, blend);
}

void SdlDevice::Evict() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.texture.expired() || m_frame - it->second.lastUsed > 600) {
            if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_wrapped.begin(); it != m_wrapped.end();) {
        if (it->second.texture.expired() || m_frame - it->second.lastUsed > 600) {
            if (it->second.surface) SDL_FreeSurface(it->second.surface);
            it = m_wrapped.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        if (m_frame - it->second.lastUsed > 300 || m_scaledBytes > kScaledBudget) {
            Release(it->second);
            m_scaledBytes -= it->second.bytes;
            it = m_scaled.erase(it);
        } else {
            ++it;
        }
    }
    // A finished copy for a picture that was not drawn again soon is let go.
    for (auto it = m_pendingScaled.begin(); it != m_pendingScaled.end();) {
        if (m_frame - it->second.frame > 120 &&
            it->second.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            it = m_pendingScaled.erase(it);
        else
            ++it;
    }
}

void SdlDevice::EndFrame() {
    FinishKeeping();
    SDL_RenderFlush(m_renderer);
    if (m_frame % 60 == 0 || m_scaledBytes > kScaledBudget) Evict();
}

bool SdlDevice::ReadPixels(Bitmap& out) {
    int w = m_width, h = m_height;
    if (m_surface) {
        w = m_surface->w;
        h = m_surface->h;
    }
    out = Bitmap(w, h);
    SDL_RenderFlush(m_renderer);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) != 0) {
        Debug::LogError(std::string("Could not read the picture back: ") + SDL_GetError());
        return false;
    }
    for (int i = 0; i < w * h; ++i) out.data()[i] |= 0xFF000000u;
    return true;
}

void SdlDevice::FinishPicture() {
    SDL_RenderFlush(m_renderer);
    if (!m_surface || m_surface->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    // Opaque, as ReadPixels gives the picture.
    for (int y = 0; y < m_surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_surface->pixels) + size_t(y) * size_t(m_surface->pitch));
        for (int x = 0; x < m_surface->w; ++x) row[x] |= 0xFF000000u;
    }
}

void SdlDevice::DrawLayer(uint64_t layer, const IntRect& area, Color clear, const DrawRecording& recording, size_t from,
                          size_t to, bool redraw) {
    const int w = m_surface ? m_surface->w : m_width, h = m_surface ? m_surface->h : m_height;
    if (m_surface && m_surface->format->format == SDL_PIXELFORMAT_ARGB8888 && w > 0 && h > 0) {
        DrawLayerOnSurface(layer, area, clear, recording, from, to, redraw);
        return;
    }
    if (!SDL_RenderTargetSupported(m_renderer) || w <= 0 || h <= 0) {
        RenderDevice::DrawLayer(layer, area, clear, recording, from, to, redraw);
        return;
    }
    Layer& l = m_layers[layer];
    if (l.sdl && (l.width != w || l.height != h)) {
        SDL_DestroyTexture(l.sdl);
        l.sdl = nullptr;
    }
    if (!l.sdl) {
        l.sdl = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!l.sdl) {
            m_layers.erase(layer);
            RenderDevice::DrawLayer(layer, area, clear, recording, from, to, redraw);
            return;
        }
        l.width = w;
        l.height = h;
        redraw = true;
    }
    SDL_Texture* target = l.sdl;
    if (l.hasStandIn) redraw = true;
    if (redraw) {
        const uint64_t standInsBefore = m_standInsDrawn;
        if (SDL_SetRenderTarget(m_renderer, target) != 0) {
            SDL_DestroyTexture(target);
            m_layers.erase(layer);
            RenderDevice::DrawLayer(layer, area, clear, recording, from, to, redraw);
            return;
        }
        m_drawingLayer = true;
        Clear(area, clear);
        recording.Replay(*this, from, to);
        SDL_RenderFlush(m_renderer);
        SDL_SetRenderTarget(m_renderer, nullptr);
        m_drawingLayer = false;
        l.hasStandIn = m_standInsDrawn != standInsBefore;
        ++m_stats.layersRedrawn;
    }
    m_clipped = false;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(target, 255, 255, 255);
    SDL_SetTextureAlphaMod(target, 255);
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    SDL_RenderCopy(m_renderer, target, &r, &r);
    ++m_stats.layersCopied;
    ++m_stats.drawCalls;
}

void SdlDevice::DrawLayerOnSurface(uint64_t layer, const IntRect& area, Color clear, const DrawRecording& recording,
                                   size_t from, size_t to, bool redraw) {
    // The kept renderers are drawn straight onto the surface, as a frame without a kept
    // picture draws them, and the area is copied aside; later frames copy it back. Drawing
    // into a target texture instead would need an SDL texture of every picture it copies
    // (the map's page copies are several megabytes each), made in the frame that keeps it.
    const int w = m_surface->w, h = m_surface->h;
    Layer& l = m_layers[layer];
    if (l.pixels.width() != w || l.pixels.height() != h) {
        l.pixels = Bitmap(w, h);
        redraw = true;
    }
    if (l.hasStandIn) redraw = true;
    const int x0 = std::clamp(area.x, 0, w), x1 = std::clamp(area.x + area.w, x0, w);
    const int y0 = std::clamp(area.y, 0, h), y1 = std::clamp(area.y + area.h, y0, h);
    auto row = [this](int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_surface->pixels) + size_t(y) * size_t(m_surface->pitch));
    };
    if (redraw) {
        const uint64_t standInsBefore = m_standInsDrawn;
        Clear(area, clear);
        recording.Replay(*this, from, to);
        SDL_RenderFlush(m_renderer);
        if (x1 > x0)
            for (int y = y0; y < y1; ++y) std::copy(row(y) + x0, row(y) + x1, &l.pixels.at(x0, y));
        l.hasStandIn = m_standInsDrawn != standInsBefore;
        ++m_stats.layersRedrawn;
    } else {
        SDL_RenderFlush(m_renderer);
        if (x1 > x0)
            for (int y = y0; y < y1; ++y) std::copy(&l.pixels.at(x0, y), &l.pixels.at(x0, y) + (x1 - x0), row(y) + x0);
    }
    m_clipped = false;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    ++m_stats.layersCopied;
    ++m_stats.drawCalls;
}

void SdlDevice::DropLayer(uint64_t layer) {
    auto it = m_layers.find(layer);
    if (it == m_layers.end()) return;
    if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
    m_layers.erase(it);
}

void SdlDevice::Present() {
    if (m_window) SDL_RenderPresent(m_renderer);
}

}  // namespace engine
