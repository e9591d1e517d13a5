/*
 * Keeps a list of points and, on each Draw, turns it into a triangle strip-like ribbon in world
 * space, projected through the context's view. WorldPoints feeds both the bounds and the drawing,
 * so the two agree on transform and loop closing. Widths and colours follow the distance along the
 * line, not the point index.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"

namespace engine {

LineRenderer::LineRenderer() { Graphics::EnsureInstalled(); }

// An index out of range is ignored and does not grow the list; setPositionCount has to make room
// first.
void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i >= 0 && i < int(m_points.size())) m_points[size_t(i)] = p;
}

Vector3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < int(m_points.size()) ? m_points[size_t(i)] : Vector3{};
}

// The end colour is read before SetKeys replaces the keys. Only the two ends are passed on, so
// keys between them from setColorGradient are lost.
void LineRenderer::setStartColor(Color c) {
    Color end = endColor();
    m_gradient.SetKeys({{c, 0}, {end, 1}}, {{c.a, 0}, {end.a, 1}});
}

void LineRenderer::setEndColor(Color c) {
    Color start = startColor();
    m_gradient.SetKeys({{start, 0}, {c, 1}}, {{start.a, 0}, {c.a, 1}});
}

// The first call copies the shared material, or the default one, so changes through the result do
// not reach other users of it. Later calls return the same copy until setSharedMaterial clears the
// flag.
MaterialPtr LineRenderer::material() {
    if (!m_ownMaterial) {
        m_material = std::make_shared<Material>(m_material ? *m_material : *Material::Default());
        m_ownMaterial = true;
    }
    return m_material;
}

namespace {
// Distance to the segment, not to its endless line: for a (0,0), b (4,0) and p (7,4), t is 1.75,
// clamped to 1, giving 5. Equal ends give the distance to a.
float PointSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len = Vector3::Dot(ab, ab);
    float t = len > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len) : 0.0f;
    return (p - (a + ab * t)).magnitude();
}

// Marks the point farthest from the chord first-last when it is beyond tol, then repeats on both
// halves. The caller marks the two ends. A point exactly at tol is dropped.
void Rdp(const std::vector<Vector3>& pts, size_t first, size_t last, float tol, std::vector<bool>& keep) {
    if (last <= first + 1) return;
    float best = -1;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i) {
        float d = PointSegment(pts[i], pts[first], pts[last]);
        if (d > best) {
            best = d;
            at = i;
        }
    }
    if (best > tol) {
        keep[at] = true;
        Rdp(pts, first, at, tol, keep);
        Rdp(pts, at, last, tol, keep);
    }
}
}  // namespace

// Measures the stored points, so the tolerance is in local units when world space is off. The
// first and last points always stay.
void LineRenderer::Simplify(float tolerance) {
    if (m_points.size() < 3) return;
    std::vector<bool> keep(m_points.size(), false);
    keep.front() = keep.back() = true;
    Rdp(m_points, 0, m_points.size() - 1, tolerance, keep);
    std::vector<Vector3> out;
    for (size_t i = 0; i < m_points.size(); ++i)
        if (keep[i]) out.push_back(m_points[i]);
    m_points = std::move(out);
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> pts = m_points;
    if (!m_worldSpace) {
        const Matrix4x4& m = transform()->localToWorldMatrix();
        for (Vector3& p : pts) p = m.MultiplyPoint(p);
    }
    // Closing repeats the first point at the end; with two points it would only retrace the same
    // segment.
    if (m_loop && pts.size() > 2) pts.push_back(pts.front());
    return pts;
}

Rect LineRenderer::WorldBounds() const {
    std::vector<Vector3> pts = WorldPoints();
    if (pts.empty()) return Renderer::WorldBounds();
    float w = std::max(m_startWidth, m_endWidth) * m_widthMultiplier * 0.5f;
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (const Vector3& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0 - w, y0 - w, x1 + w, y1 + w);
}

void LineRenderer::Draw(DrawContext& ctx) {
    std::vector<Vector3> pts = WorldPoints();
    if (pts.size() < 2) return;
    const Material* mat = m_material.get();
    Color tint = mat ? mat->color() : Color::white();
    TexturePtr tex = mat ? MaterialTexture(mat->mainTexture(), mat) : nullptr;
    ctx.Use(tex, mat ? mat->blendMode() : BlendMode::Alpha);
    const Matrix4x4& view = ctx.view();

    // Distance along the line at each point, for widths, colours and tiling.
    std::vector<float> along(pts.size(), 0.0f);
    // Length is counted in x and y only, so points that differ just in z add nothing and their
    // segment is skipped below.
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + (pts[i] - pts[i - 1]).xy().magnitude();
    float total = along.back();
    // Also guards the divisions by total further down.
    if (total <= 0) return;
    // Offsets at each point: the average of the neighbouring segments' normals (a mitre,
    // limited so sharp turns do not spike).
    std::vector<Vector2> normal(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector2 d0 = i > 0 ? (pts[i] - pts[i - 1]).xy().normalized() : Vector2{};
        Vector2 d1 = i + 1 < pts.size() ? (pts[i + 1] - pts[i]).xy().normalized() : Vector2{};
        Vector2 n0{-d0.y, d0.x}, n1{-d1.y, d1.x};
        Vector2 n = (i == 0) ? n1 : (i + 1 == pts.size() ? n0 : (n0 + n1).normalized());
        float dot = Vector2::Dot(n, i == 0 ? n1 : n0);
        // Lengthening by 1/dot keeps the ribbon's width through a turn. At a right angle dot is
        // about 0.707 and the offset grows 1.414 times; the cap is about 3.33.
        float k = dot > 0.3f ? 1.0f / dot : 1.0f / 0.3f;
        normal[i] = n * k;
    }
    auto width = [&](float t) { return Mathf::LerpUnclamped(m_startWidth, m_endWidth, t) * m_widthMultiplier * 0.5f; };
    auto emit = [&](Vector3 p, Vector2 n, float t, float u) {
        float w = width(t);
        Color c = tint * m_gradient.Evaluate(t);
        Color32 k = Color32::From(c);
        Vector3 a{p.x + n.x * w, p.y + n.y * w, p.z}, b{p.x - n.x * w, p.y - n.y * w, p.z};
        int ia = ctx.AddVertex(DrawContext::Project(view, a), k, {u, 0.0f});
        int ib = ctx.AddVertex(DrawContext::Project(view, b), k, {u, 1.0f});
        return std::make_pair(ia, ib);
    };
    const bool tile = m_textureMode == LineTextureMode::Tile && tex;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        float s0 = along[i], s1 = along[i + 1];
        if (s1 <= s0) continue;
        // Pieces of the segment: one when stretched, cut at whole texture repeats when tiled.
        std::vector<float> cuts{s0};
        // A segment from 0.4 to 2.5 is cut at 1 and 2. Starting at floor + 1 avoids an empty piece
        // when s0 is already whole.
        if (tile)
            for (float k = std::floor(s0) + 1.0f; k < s1; k += 1.0f) cuts.push_back(k);
        cuts.push_back(s1);
        for (size_t j = 0; j + 1 < cuts.size(); ++j) {
            float a = cuts[j], b = cuts[j + 1];
            float fa = (a - s0) / (s1 - s0), fb = (b - s0) / (s1 - s0);
            Vector3 pa = Vector3::LerpUnclamped(pts[i], pts[i + 1], fa), pb = Vector3::LerpUnclamped(pts[i], pts[i + 1], fb);
            // Inner cuts take the segment's own normal; the ends take the joint's.
            Vector2 dir = (pts[i + 1] - pts[i]).xy().normalized();
            Vector2 own{-dir.y, dir.x};
            Vector2 na = j == 0 ? normal[i] : own;
            Vector2 nb = j + 2 == cuts.size() ? normal[i + 1] : own;
            float ua, ub;
            if (tile) {
                // The small addition keeps a start just under a whole number, through rounding,
                // from counting as the end of the previous repeat. A piece from 2 to 2.5 gets 0 to
                // 0.5.
                float base = std::floor(a + 1e-5f);
                ua = a - base;
                ub = std::min(1.0f, b - base);
            } else {
                ua = a / total;
                ub = b / total;
            }
            auto [a0, a1] = emit(pa, na, a / total, ua);
            auto [b0, b1] = emit(pb, nb, b / total, ub);
            // Both triangles share the edge b0-a1 and wind the same way.
            ctx.AddTriangle(a0, b0, a1);
            ctx.AddTriangle(b0, b1, a1);
        }
    }
}

}  // namespace engine
