#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine::paint {

namespace {
// Blends the shape into the pixels x0 <= x < x1, y0 <= y < y1.
void FillPixels(Bitmap& img, const Sdf& shape, const Shader& shader, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vector2 p{float(x) + 0.5f, float(y) + 0.5f};
            float d = shape(p);
            float cover = Mathf::Clamp01(0.5f - d);
            if (cover <= 0.0f) continue;
            img.BlendPixel(x, y, shader(p, d), cover);
        }
}

// A pixel has cover only where its centre lies within half a pixel of the shape; the boxes
// below reach a whole pixel past the outline, so rounding never cuts a covered pixel off.
constexpr float kMargin = 1.0f;
}  // namespace

void Fill(Bitmap& img, const Sdf& shape, const Shader& shader) {
    FillPixels(img, shape, shader, 0, 0, img.width(), img.height());
}

void Fill(Bitmap& img, const Sdf& shape, Color color) {
    Fill(img, shape, [color](Vector2, float) { return color; });
}

void Fill(Bitmap& img, const Sdf& shape, const Shader& shader, Box area) {
    // Clipped to the picture; a box that is not a number covers nothing.
    auto clip = [](float v, int size) {
        if (!(v > 0.0f)) return 0;
        return v >= float(size) ? size : int(v);
    };
    const int x0 = clip(std::floor(area.x0), img.width()), x1 = clip(std::floor(area.x1) + 1.0f, img.width());
    const int y0 = clip(std::floor(area.y0), img.height()), y1 = clip(std::floor(area.y1) + 1.0f, img.height());
    FillPixels(img, shape, shader, x0, y0, x1, y1);
}

void Fill(Bitmap& img, const Sdf& shape, Color color, Box area) {
    Fill(img, shape, [color](Vector2, float) { return color; }, area);
}

Box CircleBox(Vector2 c, float r) {
    const float e = std::max(r, 0.0f) + kMargin;
    return {c.x - e, c.y - e, c.x + e, c.y + e};
}

Box EllipseBox(Vector2 c, Vector2 r) {
    // Ellipse() scales the unit circle's distance by the smaller radius m, so a point has cover
    // only while |q| < 1 + 0.5/m: each radius is stretched by that much.
    const float m = std::min(r.x, r.y);
    if (!(m > 0.0f)) return {-1e9f, -1e9f, 1e9f, 1e9f};
    const float k = 1.0f + kMargin / m;
    const float ex = r.x * k + kMargin, ey = r.y * k + kMargin;
    return {c.x - ex, c.y - ey, c.x + ex, c.y + ey};
}

Box EllipseBox(Vector2 c, Vector2 r, float grow) {
    // Ellipse() scales by the smaller radius, so growing by `grow` pixels stretches each
    // radius by grow / (the smaller radius) of itself.
    const float m = std::min(r.x, r.y);
    if (!(m > 0.0f)) return EllipseBox(c, r);
    return EllipseBox(c, r * (1.0f + std::max(grow, 0.0f) / m));
}

Box RectBox(Vector2 c, Vector2 h) {
    // The rounded box lies within its rectangle, and its distance outside is the true one.
    const float ex = std::max(h.x, 0.0f) + kMargin, ey = std::max(h.y, 0.0f) + kMargin;
    return {c.x - ex, c.y - ey, c.x + ex, c.y + ey};
}

Box SegmentBox(Vector2 a, Vector2 b, float hw) {
    const float e = std::max(hw, 0.0f) + kMargin;
    return {std::min(a.x, b.x) - e, std::min(a.y, b.y) - e, std::max(a.x, b.x) + e, std::max(a.y, b.y) + e};
}

Box PolygonBox(const std::vector<Vector2>& v, float grow) {
    // Polygon() is the exact distance to the outline, so no point farther than `grow` from
    // the points' box is inside the grown shape.
    if (v.size() < 3) return {1.0f, 1.0f, 0.0f, 0.0f};
    Box b{v[0].x, v[0].y, v[0].x, v[0].y};
    for (const Vector2& q : v) b = {std::min(b.x0, q.x), std::min(b.y0, q.y), std::max(b.x1, q.x), std::max(b.y1, q.y)};
    const float e = std::max(grow, 0.0f) + kMargin;
    return {b.x0 - e, b.y0 - e, b.x1 + e, b.y1 + e};
}

Box Join(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

void Stroke(Bitmap& img, const Sdf& shape, float width, Color color) {
    float h = width * 0.5f;
    Fill(img, [&](Vector2 p) { return std::fabs(shape(p)) - h; }, color);
}

void Stroke(Bitmap& img, const Sdf& shape, float width, Color color, Box area) {
    float h = width * 0.5f;
    Fill(img, [&](Vector2 p) { return std::fabs(shape(p)) - h; }, color, area);
}

float Circle(Vector2 p, Vector2 c, float r) { return (p - c).magnitude() - r; }

float Ellipse(Vector2 p, Vector2 c, Vector2 r) {
    // A close approximation, good enough for soft shapes.
    Vector2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
    float k = q.magnitude();
    return (k - 1.0f) * std::min(r.x, r.y);
}

float RoundedBox(Vector2 p, Vector2 c, Vector2 h, float r) {
    r = std::min({r, h.x, h.y});
    Vector2 q{std::fabs(p.x - c.x) - (h.x - r), std::fabs(p.y - c.y) - (h.y - r)};
    Vector2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return m.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float hw) {
    Vector2 pa = p - a, ba = b - a;
    float len = Vector2::Dot(ba, ba);
    float t = len > 0 ? Mathf::Clamp01(Vector2::Dot(pa, ba) / len) : 0.0f;
    return (pa - ba * t).magnitude() - hw;
}

float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    if (v.size() < 3) return 1e9f;
    float d = Vector2::Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e = v[j] - v[i], w = p - v[i];
        float ee = Vector2::Dot(e, e);
        Vector2 b = w - e * (ee > 0 ? Mathf::Clamp01(Vector2::Dot(w, e) / ee) : 0.0f);
        d = std::min(d, Vector2::Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner, int n, float rot) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n * 2; ++i) {
        float a = (rot - 90.0f) * Mathf::Deg2Rad + float(i) * Mathf::PI / float(n);
        float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
}

std::vector<Vector2> HeartPoints(Vector2 c, float size) {
    // The classic parametric heart, y pointing down in image space.
    std::vector<Vector2> pts;
    const int n = 96;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(n) * 2.0f * Mathf::PI;
        float s = std::sin(t);
        float x = 16.0f * s * s * s;
        float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back({c.x + x / 17.0f * size, c.y - (y + 2.5f) / 17.0f * size});
    }
    return pts;
}

std::vector<Vector2> RegularPolygon(Vector2 c, float r, int sides, float rot) {
    std::vector<Vector2> pts;
    for (int i = 0; i < sides; ++i) {
        float a = (rot - 90.0f) * Mathf::Deg2Rad + float(i) * 2.0f * Mathf::PI / float(sides);
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
Color Lighten(Color c, float k) { return Color{c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
Color Darken(Color c, float k) { return Color{c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
Color Hex(uint32_t rgb, float alpha) {
    return Color{float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, alpha};
}

}  // namespace engine::paint
