/*
 * Works out a mesh's x/y bounds, by scanning the vertices unless usable ones were handed over, and
 * builds a ready-made quad.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

Rect Mesh::bounds() const {
    if (vertices.empty()) return {};
    if (m_hasKnownBounds && m_knownBoundsCount == vertices.size()) return m_knownBounds;
    float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
    for (const Vector3& v : vertices) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

std::shared_ptr<Mesh> Mesh::Quad(float size) {
    auto m = std::make_shared<Mesh>();
    float h = size * 0.5f;
    // Bottom left, bottom right, top left, top right, matching uv; the triangle indices rely on
    // this order.
    m->vertices = {{-h, -h, 0}, {h, -h, 0}, {-h, h, 0}, {h, h, 0}};
    m->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    m->triangles = {0, 3, 1, 3, 0, 2};
    return m;
}

}  // namespace engine
