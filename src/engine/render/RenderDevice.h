// What the drawing code asks of a back end: clear an area, clip, draw textured triangles with
// vertex colours, and read the picture back. Positions are target pixels, y down.
#pragma once

#include <cstdint>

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

    const DeviceStats& stats() const { return m_stats; }

protected:
    DeviceStats m_stats;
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
