// Drawing into images with signed distance functions: every shape is a function giving the
// distance (in pixels, negative inside) from a point to its outline, which gives smooth,
// anti-aliased edges at any size. Procedural art is built from these.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"

namespace engine::paint {

using Sdf = std::function<float(Vector2 p)>;
// Colour at a point, given its distance to the outline (negative inside).
using Shader = std::function<Color(Vector2 p, float d)>;

// Blends the shape into the image (pixel centres at +0.5), coverage from the distance.
void Fill(Bitmap& img, const Sdf& shape, const Shader& shader);
void Fill(Bitmap& img, const Sdf& shape, Color color);
// Draws the outline band |d| <= width/2.
void Stroke(Bitmap& img, const Sdf& shape, float width, Color color);

// The part of the picture a shape can cover (picture coordinates, corners inclusive). Filling
// with one evaluates the shape only there: a small shape on a large picture costs its own size,
// and since no pixel outside can have any cover, the picture is the same as the whole fill's.
struct Box {
    float x0, y0, x1, y1;
};
Box CircleBox(Vector2 center, float radius);
Box EllipseBox(Vector2 center, Vector2 radii);
// The box of Ellipse(center, radii) - grow (the ellipse grown by `grow` pixels).
Box EllipseBox(Vector2 center, Vector2 radii, float grow);
// The box of RoundedBox(center, halfSize, any radius).
Box RectBox(Vector2 center, Vector2 halfSize);
Box SegmentBox(Vector2 a, Vector2 b, float halfWidth);
// The box of Polygon(points) - grow (a polygon grown by `grow` pixels; a negative grow keeps
// the polygon's own box).
Box PolygonBox(const std::vector<Vector2>& points, float grow = 0.0f);
// The box holding both.
Box Join(Box a, Box b);
void Fill(Bitmap& img, const Sdf& shape, const Shader& shader, Box area);
void Fill(Bitmap& img, const Sdf& shape, Color color, Box area);
// The outline band within the box of the shape grown by half the width.
void Stroke(Bitmap& img, const Sdf& shape, float width, Color color, Box area);

float Circle(Vector2 p, Vector2 center, float radius);
float Ellipse(Vector2 p, Vector2 center, Vector2 radii);
float RoundedBox(Vector2 p, Vector2 center, Vector2 halfSize, float radius);
float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth);
float Polygon(Vector2 p, const std::vector<Vector2>& points);

// Outlines as point lists, for Polygon.
std::vector<Vector2> StarPoints(Vector2 center, float outer, float inner, int points, float rotationDegrees = 0);
std::vector<Vector2> HeartPoints(Vector2 center, float size);
std::vector<Vector2> RegularPolygon(Vector2 center, float radius, int sides, float rotationDegrees = 0);

inline float Union(float a, float b) { return a < b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }

// 0 up to `a`, 1 from `b`, and a smooth step between: soft edges, glows and bands.
inline float Smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Colour helpers.
Color Mix(Color a, Color b, float t);
Color Lighten(Color c, float amount);  // towards white
Color Darken(Color c, float amount);   // towards black
Color Hex(uint32_t rgb, float alpha = 1.0f);

}  // namespace engine::paint
