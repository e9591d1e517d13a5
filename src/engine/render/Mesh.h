// Meshes: vertices in local space with texture coordinates, colours and triangles, drawn by a
// MeshRenderer with its material's main texture. The level batches its balls into one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(Color c) {
        auto q = [](float v) { return uint8_t(Mathf::Clamp01(v) * 255.0f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    bool operator==(const Color32&) const = default;
};

class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;        // u right, v up (v = 0 at the bottom of the texture)
    std::vector<Color32> colors;    // empty: white
    std::vector<int> triangles;     // three indices per triangle

    void Clear() {
        m_hasKnownBounds = false;
        vertices.clear();
        uv.clear();
        colors.clear();
        triangles.clear();
    }
    int vertexCount() const { return int(vertices.size()); }
    // Local bounds of the vertices (x/y): the ones handed over by SetKnownBounds while the
    // vertex count is the one they were handed with, else worked out from the vertices.
    Rect bounds() const;
    // For a mesh rewritten every frame: the writer, which visits every vertex anyway, hands
    // over their bounds so that the per-frame visibility check need not scan them again. A
    // writer that sets them sets them again after every change of the vertices.
    void SetKnownBounds(const Rect& bounds) {
        m_knownBounds = bounds;
        m_knownBoundsCount = vertices.size();
        m_hasKnownBounds = true;
    }
    // A unit quad centred on the origin: corners (-0.5,-0.5) .. (0.5,0.5).
    static std::shared_ptr<Mesh> Quad(float size = 1.0f);

private:
    Rect m_knownBounds;
    size_t m_knownBoundsCount = 0;
    bool m_hasKnownBounds = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
