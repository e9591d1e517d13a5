// What the drawing code asks of a back end: clear an area, clip, draw textured triangles with
// vertex colours, and read the picture back. Positions are target pixels, y down.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

// Laid out like SDL_Vertex so the SDL back end can pass it straight through.
struct DrawVertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const IntRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    IntRect Intersect(const IntRect& o) const;
};

struct DeviceStats {
    int drawCalls = 0;
    int triangles = 0;
    int clears = 0;
    // Cached layers copied to the picture, and how many of them had to be drawn again.
    int layersCopied = 0;
    int layersRedrawn = 0;
    // Turned pictures drawn as copies of a turned copy.
    int turnedCopies = 0;
};

class RenderDevice;

// Draw commands as a back end was given them, kept to be drawn later or compared with the
// last frame's: each Draw with its own vertices, indices and the clip in force.
class DrawRecording {
public:
    struct Command {
        enum class Kind : uint8_t { Draw, Clear };
        Kind kind = Kind::Draw;
        BlendMode blend = BlendMode::Alpha;
        bool clipped = false;
        IntRect clip;
        TexturePtr texture;
        Color color;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    void Reset();
    size_t size() const { return m_commands.size(); }
    // A hash of commands [from, to): what they draw, with the textures' versions.
    uint64_t Hash(size_t from, size_t to) const;
    // Adds the textures of commands [from, to) whose pixels are still to be made.
    void PendingTextures(size_t from, size_t to, std::vector<Texture*>& out) const;
    // Gives commands [from, to) to `device`, in order.
    void Replay(RenderDevice& device, size_t from, size_t to) const;
    // Calls fn(texture, vertices, vertexCount, indices, indexCount) for each draw command, in
    // order (what Replay would give a device's Draw).
    template <typename Fn>
    void ForEachDraw(Fn&& fn) const {
        for (const Command& c : m_commands)
            if (c.kind == Command::Kind::Draw)
                fn(c.texture, m_vertices.data() + c.firstVertex, c.vertexCount, m_indices.data() + c.firstIndex,
                   c.indexCount);
    }

    // Copies commands [from, to) of `other` to the end.
    void Append(const DrawRecording& other, size_t from, size_t to);
    // The screen box of what commands [from, to) may touch (empty when they draw nothing).
    Rect Bounds(size_t from, size_t to) const;
    // Whether a triangle or clear of commands [from, to) may touch one of `boxes` (tested
    // on each triangle's box, so it can say yes for a miss but never no for a hit).
    bool Touches(size_t from, size_t to, const std::vector<Rect>& boxes) const;

    void AddClear(const IntRect& area, Color color, const IntRect* clip);
    void AddDraw(const TexturePtr& texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                 int indexCount, BlendMode blend, const IntRect* clip);

private:
    std::vector<Command> m_commands;
    std::vector<DrawVertex> m_vertices;
    std::vector<int> m_indices;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual const char* name() const = 0;
    // False for the null back end: nothing is drawn, so nothing needs rasterising.
    virtual bool rasterises() const = 0;

    virtual void BeginFrame(int width, int height) = 0;
    virtual void Clear(const IntRect& area, Color color) = 0;
    // Null: no clipping.
    virtual void SetClip(const IntRect* clip) = 0;
    // Triangles (three indices each) from `texture` (null: vertex colours only).
    virtual void Draw(const TexturePtr& texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                      int indexCount, BlendMode blend) = 0;
    virtual void EndFrame() = 0;
    // The finished picture (before presenting); false when the back end has none.
    virtual bool ReadPixels(Bitmap& out) = 0;
    // Fills `area` with `clear` and draws commands [from, to) of `recording` over it. A back
    // end that can keeps the result as the picture of `layer` and, unless `redraw`, copies
    // the kept picture instead of drawing again; the caller asks for a redraw whenever the
    // commands differ from the ones last given for the layer.
    virtual void DrawLayer(uint64_t layer, const IntRect& area, Color clear, const DrawRecording& recording, size_t from,
                           size_t to, bool redraw);
    // Forgets a kept layer picture (its camera is gone).
    virtual void DropLayer(uint64_t /*layer*/) {}
    // Called with a frame's recordings before they are drawn: a back end may make beforehand,
    // side by side, what drawing them will need (the software back end's resampled and turned
    // copies), rather than one thing after another as the draws meet them.
    virtual void PrepareToDraw(const std::vector<const DrawRecording*>& /*recordings*/) {}

    const DeviceStats& stats() const { return m_stats; }

protected:
    DeviceStats m_stats;
};

// Keeps what it is given in a recording; the drawing code records a camera's renderers to
// find what changed since the last frame.
class CommandRecorder : public RenderDevice {
public:
    explicit CommandRecorder(DrawRecording& out) : m_out(out) {}
    const char* name() const override { return "recording"; }
    bool rasterises() const override { return true; }
    void BeginFrame(int, int) override {}
    void Clear(const IntRect& area, Color color) override { m_out.AddClear(area, color, m_clipped ? &m_clip : nullptr); }
    void SetClip(const IntRect* clip) override {
        m_clipped = clip != nullptr;
        if (clip) m_clip = *clip;
    }
    void Draw(const TexturePtr& texture, const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount,
              BlendMode blend) override {
        m_out.AddDraw(texture, vertices, vertexCount, indices, indexCount, blend, m_clipped ? &m_clip : nullptr);
    }
    void EndFrame() override {}
    bool ReadPixels(Bitmap&) override { return false; }

private:
    DrawRecording& m_out;
    bool m_clipped = false;
    IntRect m_clip;
};

// Draws nothing; headless runs use it.
class NullDevice : public RenderDevice {
public:
    const char* name() const override { return "null"; }
    bool rasterises() const override { return false; }
    void BeginFrame(int, int) override { m_stats = {}; }
    void Clear(const IntRect&, Color) override { ++m_stats.clears; }
    void SetClip(const IntRect*) override {}
    void Draw(const TexturePtr&, const DrawVertex*, int, const int*, int indexCount, BlendMode) override {
        ++m_stats.drawCalls;
        m_stats.triangles += indexCount / 3;
    }
    void EndFrame() override {}
    bool ReadPixels(Bitmap&) override { return false; }
};

}  // namespace engine
