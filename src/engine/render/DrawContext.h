// The state of one camera's (or the screen overlay's) drawing: the device, the view matrix
// from world space to target pixels (y down), the clip stack, and a batch of triangles that
// is sent to the device whenever the texture, blending or clip changes.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;

// A clip by outlines in target pixels: what is drawn keeps the part inside every convex
// polygon of `inside` and inside every region of `insideRegions` (a region is any shape, given
// as convex pieces that do not overlap), and, when `outside` has points, outside that convex
// polygon too, or outside `outsideRegion` when that has pieces.
struct ShapeClip {
    using Region = std::vector<std::vector<Vector2>>;
    std::vector<std::vector<Vector2>> inside;
    std::vector<Region> insideRegions;
    std::vector<Vector2> outside;
    Region outsideRegion;
    bool hidesAll = false;  // nothing shows (a mask without a shape)
};

class DrawContext {
public:
    DrawContext(RenderDevice& device, int width, int height);
    ~DrawContext();

    RenderDevice& device() { return m_device; }
    bool rasterises() const { return m_device.rasterises(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

    void SetView(const Matrix4x4& view, const Camera* camera) {
        m_view = view;
        m_camera = camera;
    }
    const Matrix4x4& view() const { return m_view; }
    // The camera drawing now; null for the screen overlay.
    const Camera* camera() const { return m_camera; }
    // View times an object's local-to-world matrix.
    Matrix4x4 ModelView(const Matrix4x4& localToWorld) const { return m_view * localToWorld; }

    // Geometry: choose the texture and blending, then add vertices (target pixels) and
    // triangles. Texture coordinates are u right, v down.
    void Use(const TexturePtr& texture, BlendMode blend = BlendMode::Alpha);
    int AddVertex(Vector2 pixel, Color32 color, Vector2 uv);
    void AddTriangle(int a, int b, int c);
    // A rectangle of the local x/y plane through `mvp`; `uv` is the texture area, its top edge
    // (smaller v) at the rectangle's top (larger y).
    void AddQuad(const Matrix4x4& mvp, Rect local, Rect uv, Color32 color);
    // A nine-slice rectangle: corners keep their size (border pixels / pixelsPerUnit, scaled
    // down when the rectangle is too small), edges and centre stretch.
    void AddSliced(const Matrix4x4& mvp, Rect local, const Sprite& sprite, Color32 color, float pixelsPerUnit);
    void Flush();

    // Clipping in target pixels, intersected with the current clip.
    void PushClip(const IntRect& rect);
    void PopClip();
    bool clipped() const { return !m_clips.empty(); }
    const IntRect* currentClip() const { return m_clips.empty() ? nullptr : &m_clips.back(); }

    // Clipping by shapes (masks of any outline); cuts the triangles themselves, so it works
    // on every back end. A shape clip pushed inside another keeps to both.
    void PushShapeClip(ShapeClip clip);
    void PopShapeClip();
    bool shapeClipped() const { return !m_shapes.empty(); }

    static Vector2 Project(const Matrix4x4& mvp, Vector3 p) {
        Vector3 q = mvp.MultiplyPoint(p);
        return {q.x, q.y};
    }
    // Target pixels per local unit (the length of the local y axis on screen).
    static float PixelScale(const Matrix4x4& mvp);
    // Pixel rectangle covered by a local rectangle (its bounding box).
    static IntRect PixelBounds(const Matrix4x4& mvp, Rect local);

private:
    RenderDevice& m_device;
    int m_width, m_height;
    Matrix4x4 m_view;
    const Camera* m_camera = nullptr;
    TexturePtr m_texture;
    BlendMode m_blend = BlendMode::Alpha;
    std::vector<DrawVertex> m_verts;
    std::vector<int> m_idx;
    std::vector<IntRect> m_clips;
    std::vector<ShapeClip> m_shapes;
    std::vector<DrawVertex> m_cutVerts;
    std::vector<int> m_cutIdx;
    void CutToShape(const ShapeClip& shape);
    static TexturePtr SlicedPicture(const TexturePtr& texture, Rect uv, Vector4 border, int width, int height,
                                    Vector4 target);
};

// Textures as a material changes them: hue / saturation / value variants, cached by the
// rounded values; the texture itself when the material does not recolour.
TexturePtr MaterialTexture(const TexturePtr& texture, const Material* material);

}  // namespace engine
