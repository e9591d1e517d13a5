// The SDL back end: an accelerated renderer on the window, or the software renderer on a
// surface of our own (headless screenshots, tests, benchmarks; no SDL_Init needed).
// Textures are uploaded on first use and again when their version changes. The software
// renderer scales with nearest-neighbour and is slow at it, so axis-aligned quads drawn at
// another size than their texture use a resampled copy cached per size; its triangles are
// slower still, so a turned picture (a spinning swirl) is copied from a turned copy cached
// per size and per step of a 128-step turn. The software renderer on a surface of our own
// copies upright pictures straight from their pixels (a surface over the texture's own
// memory, no second copy of each picture); its kept layers, drawn into SDL textures, and the
// triangle path use uploaded textures.
#pragma once

#include <cstdint>
#include <memory>
#include <future>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/ArtCache.h"
#include "engine/render/RenderDevice.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlDevice : public RenderDevice {
public:
    // A software renderer drawing into a width x height surface.
    static std::unique_ptr<SdlDevice> CreateSoftware(int width, int height);
    // A software renderer drawing straight into `target`'s pixels, which must outlive it: a
    // screenshot is drawn where it is kept, with no second copy read back. FinishPicture
    // leaves the bitmap as ReadPixels would give it.
    static std::unique_ptr<SdlDevice> CreateSoftware(Bitmap& target);
    // A renderer on a window (accelerated when possible), drawing at the logical size.
    static std::unique_ptr<SdlDevice> CreateForWindow(SDL_Window* window, int logicalWidth, int logicalHeight);
    ~SdlDevice() override;

    const char* name() const override { return m_software ? "software" : "sdl"; }
    bool rasterises() const override { return true; }
    bool software() const { return m_software; }
    SDL_Renderer* renderer() const { return m_renderer; }
    void SetLogicalSize(int width, int height);

    void BeginFrame(int width, int height) override;
    void Clear(const IntRect& area, Color color) override;
    void SetClip(const IntRect* clip) override;
    void Draw(const TexturePtr& texture, const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount,
              BlendMode blend) override;
    void EndFrame() override;
    bool ReadPixels(Bitmap& out) override;
    // Draws what is still queued and makes every pixel of the surface opaque.
    void FinishPicture();
    void DrawLayer(uint64_t layer, const IntRect& area, Color clear, const DrawRecording& recording, size_t from, size_t to,
                   bool redraw) override;
    void DropLayer(uint64_t layer) override;
    // On the own surface, the resampled and turned copies the recordings will be drawn from
    // that are not made yet are made before drawing, several at once on helper threads: each
    // as the draw would make it (the same pixels, kept in the art cache the same way), so
    // that the draw finds them made. Pictures still to be made are left to the draw.
    void PrepareToDraw(const std::vector<const DrawRecording*>& recordings) override;
    // Shows the frame (window only).
    void Present();
    // The window changed size or mode, or the renderer lost its targets: the next frames clear
    // the whole window, bars beside the letterboxed picture included, and the layers are drawn
    // again (a stale picture must never stay beside or under the new one).
    void WindowChanged(bool targetsLost);

    size_t cachedTextureCount() const { return m_textures.size() + m_wrapped.size() + m_scaled.size(); }
    // Resized, mirrored and turned copies kept, and those still being made on a worker.
    size_t scaledCopyCount() const { return m_scaled.size(); }
    size_t pendingScaledCount() const { return m_pendingScaled.size(); }
    // Large scaled copies of pictures are made on a worker thread; until one is ready the
    // picture is drawn scaled by SDL itself, so a big picture that first comes into view
    // costs its frame no resampling. Off by default (screenshots want the finished copy at
    // once); the window turns it on.
    void setAsyncScaling(bool on) { m_asyncScaling = on; }

private:
    SdlDevice(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, bool software);
    // A software renderer on `surface` (taken over; none, logged, when it is null).
    static std::unique_ptr<SdlDevice> OnSurface(SDL_Surface* surface, int width, int height);
    // Frames left that clear the whole window first (a buffer of each of the window's
    // back buffers).
    int m_fullClears = 0;
    struct Uploaded {
        std::weak_ptr<Texture> texture;
        SDL_Texture* sdl = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        int lastUsed = 0;
        bool solidWhite = false;  // every pixel opaque white
    };
    struct ScaledKey {
        uint64_t texture;
        int sx, sy, sw, sh, dw, dh;
        bool flipX, flipY;
        int turn = 0;  // 0 upright, else 1 + the step of the turn
        bool operator==(const ScaledKey& o) const {
            return texture == o.texture && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh && dw == o.dw &&
                   dh == o.dh && flipX == o.flipX && flipY == o.flipY && turn == o.turn;
        }
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    // A texture's pixels seen as a surface, for copying straight onto ours.
    struct Wrapped {
        std::weak_ptr<Texture> texture;
        SDL_Surface* surface = nullptr;
        const uint32_t* pixels = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        int lastUsed = 0;
        bool solidWhite = false;
    };
    // A resampled (or turned) copy: on the own surface its pixels with a surface over them,
    // and an SDL texture made only when a kept layer draws it; on a window the texture alone.
    struct Scaled {
        SDL_Texture* sdl = nullptr;
        SDL_Surface* surface = nullptr;
        // The copy's pixels: made here, or a kept one mapped from the art cache.
        Bitmap image;
        std::shared_ptr<const ArtCache::Picture> kept;
        const uint32_t* pixels() const { return kept ? kept->pixels() : image.data(); }
        int width() const { return kept ? kept->width() : image.width(); }
        int height() const { return kept ? kept->height() : image.height(); }
        uint64_t version = 0;
        int lastUsed = 0;
        size_t bytes = 0;
    };
    // What a copy draws from: a surface to blit straight, or else a texture for the renderer.
    struct Source {
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
        explicit operator bool() const { return surface || texture; }
    };
    SDL_Texture* Upload(const TexturePtr& texture);
    // The texture's pixels as a surface when this draw may blit straight (own surface, no
    // layer being drawn), else null.
    SDL_Surface* Wrap(const TexturePtr& texture);
    // DrawLayer on the own surface: drawn there and copied aside, then copied back.
    void DrawLayerOnSurface(uint64_t layer, const IntRect& area, Color clear, const DrawRecording& recording, size_t from,
                            size_t to, bool redraw);
    bool Direct() const { return m_surface && !m_drawingLayer; }
    // Copies src from `from` to `to` on the own surface, tinted and blended as the renderer
    // would, inside the current clip.
    void Blit(SDL_Surface* src, const SDL_Rect& from, const SDL_Rect& to, const DrawVertex& color, BlendMode blend);
    Source ScaledCopy(const TexturePtr& texture, int sx, int sy, int sw, int sh, int dw, int dh, bool flipX, bool flipY);
    // `source` resampled to dw x dh and mirrored as asked, kept in the art cache under `keptAs`
    // unless that is empty; the same of the part of `image` that `key` names.
    static Bitmap Resample(const Bitmap& source, int dw, int dh, bool flipX, bool flipY, const std::string& keptAs);
    static Bitmap ResampledPart(const Bitmap& image, const ScaledKey& key, const std::string& keptAs);
    // The name an upright resampled copy is kept by in the art cache; empty when it is not kept.
    std::string ScaledCopyName(const TexturePtr& texture, const ScaledKey& key) const;
    // An upright resampled copy already on this device or kept in the art cache (then read
    // back), made from neither the picture nor any resampling; null when it has to be made.
    Scaled* KeptScaledCopy(const TexturePtr& texture, const ScaledKey& key);
    Source Store(const ScaledKey& key, Bitmap image, uint64_t version);
    Source Store(const ScaledKey& key, std::shared_ptr<const ArtCache::Picture> kept, uint64_t version);
    Source Store(const ScaledKey& key, Scaled s);
    Source SourceOf(Scaled& scaled);
    void Release(Scaled& scaled);
    // Two triangles that make an axis-aligned rectangle with straight texture coordinates and
    // one colour, which the software renderer draws as a copy.
    struct QuadInfo {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float uL = 0, uR = 0, vT = 0, vB = 0;
        DrawVertex color;
    };
    static bool AnalyseQuad(const DrawVertex* v, const int* idx, QuadInfo& out);
    // The pixels a quad covers (false when none), the part of `texture` it shows at that size,
    // and whether it is drawn from a copy (resampled; on the own surface, `direct`, also
    // mirrored or a part of large art).
    static bool QuadRect(const QuadInfo& q, SDL_Rect& dst);
    static ScaledKey QuadKey(const Texture& texture, const QuadInfo& q, const SDL_Rect& dst);
    static bool DrawnFromCopy(const Texture& texture, const ScaledKey& key, bool direct);
    void CopyQuad(const TexturePtr& texture, const QuadInfo& q, BlendMode blend);
    // CopyQuad's steps: a part of the picture (sized by `key`) copied, resampled or stretched
    // to `dst`, from its resampled copy when it has one; a resampled copy already made (on this
    // device or in the art cache), false when there is none; a filled rectangle; and a quad
    // counted as drawn.
    void CopyPart(const TexturePtr& texture, const ScaledKey& key, SDL_Surface* direct, SDL_Texture* base,
                  const SDL_Rect& dst, const DrawVertex& color, BlendMode blend);
    bool CopyFromKeptCopy(const TexturePtr& texture, const ScaledKey& key, const SDL_Rect& dst, const DrawVertex& color,
                          BlendMode blend);
    void FillQuad(const SDL_Rect& dst, const DrawVertex& color, BlendMode blend);
    void CountQuad();
    // Two triangles that make a turned, unmirrored rectangle showing a straight part of the
    // texture in one colour: its centre, size and turn (radians, clockwise on the screen).
    struct TurnedQuadInfo {
        float cx = 0, cy = 0, w = 0, h = 0, radians = 0;
        float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        DrawVertex color;
    };
    static constexpr int kTurnSteps = 128;
    static constexpr int kMaxTurnedPixels = 256 * 256;
    static bool AnalyseTurnedQuad(const DrawVertex* v, const int* idx, TurnedQuadInfo& out);
    // The key of the turned copy a turned quad is drawn from; false when it is not drawn from
    // one (too big or showing nothing).
    static bool TurnedQuadKey(const Texture& texture, const TurnedQuadInfo& q, ScaledKey& key);
    // A turned copy's size, the name it is kept by in the art cache (empty when not kept), and
    // the copy itself made from `image`.
    static void TurnedSize(const ScaledKey& key, int& outWidth, int& outHeight);
    static std::string TurnedCopyName(const Texture& texture, const ScaledKey& key, int outWidth, int outHeight);
    static Bitmap Turn(const Bitmap& image, const ScaledKey& key, int outWidth, int outHeight);
    // False when the quad is not one to copy (too big, nothing to upload): it is drawn as
    // triangles then.
    bool CopyTurnedQuad(const TexturePtr& texture, const TurnedQuadInfo& q, BlendMode blend);
    Source TurnedCopy(const TexturePtr& texture, int sx, int sy, int sw, int sh, int dw, int dh, int turn,
                      int& outWidth, int& outHeight);
    void FlushTriangles(const TexturePtr& texture, BlendMode blend);
    // Waits for the copies PrepareToDraw made to be written to the art cache.
    void FinishKeeping();
    void Evict();

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Window* m_window = nullptr;
    bool m_software = false;
    int m_width = 0, m_height = 0;
    int m_frame = 0;
    std::unordered_map<uint64_t, Uploaded> m_textures;
    std::unordered_map<uint64_t, Wrapped> m_wrapped;
    bool m_drawingLayer = false;
    bool m_clipped = false;
    IntRect m_clip{};  // the renderer's clip when m_clipped
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> m_scaled;
    size_t m_scaledBytes = 0;
    struct PendingScale {
        std::future<Bitmap> result;
        uint64_t version = 0;
        int frame = 0;  // when it was last asked for
    };
    std::unordered_map<ScaledKey, PendingScale, ScaledKeyHash> m_pendingScaled;
    bool m_asyncScaling = false;
    // Kept layer pictures, target-sized, by layer.
    struct Layer {
        SDL_Texture* sdl = nullptr;
        // On the own surface: the kept picture's pixels, copied from the surface once drawn.
        Bitmap pixels;
        int width = 0, height = 0;
        // Drawn with a stand-in for a scaled copy still being made: drawn again until the
        // copies are there, or the kept picture would show the stand-in for good.
        bool hasStandIn = false;
    };
    // Stand-ins drawn so far (a layer compares the count before and after its drawing).
    uint64_t m_standInsDrawn = 0;
    std::unordered_map<uint64_t, Layer> m_layers;
    // Writes PrepareToDraw's new copies to the art cache; they are neither changed nor let go
    // before it ends (EndFrame, the next PrepareToDraw and the destructor wait for it).
    std::thread m_keeping;
    std::vector<DrawVertex> m_pendingVerts;
    std::vector<int> m_pendingIdx;
};

}  // namespace engine
