/*
 * Paints shaded balls and later picks them out of the atlas. DrawBall shades one ball whose
 * pattern is turned by a phase about an axis across its travel; FrameUV turns a slot, a roll and a
 * direction into an atlas cell; AppendQuad adds a quad showing that cell to a mesh. The margin,
 * the frame count and the order of the rows tie them together, so these have to change in step.
 */
#include "content/art/BallArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/Math.h"

namespace tamrik {

using engine::Color;
using engine::Bitmap;
using engine::Rect;
using engine::Vector3;
namespace paint = engine::paint;

namespace {
using engine::kPi;

// A small hash noise on object-space points, for the stone's speckles.
float Hash3(float x, float y, float z) {
    // The same point gives the same value between 0 and 1, so the speckles stay put on the stone
    // as it rolls.
    float h = std::sin(x * 127.1f + y * 311.7f + z * 74.7f) * 43758.5453f;
    return h - std::floor(h);
}

// Blends the hashes of the eight corners of the unit cell around p. The weights are eased to flat
// ends, so no creases show at cell borders, and the result stays within 0 to 1.
float ValueNoise(Vector3 p) {
    float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    float tx = p.x - fx, ty = p.y - fy, tz = p.z - fz;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    tz = tz * tz * (3 - 2 * tz);
    auto h = [&](int i, int j, int k) { return Hash3(fx + float(i), fy + float(j), fz + float(k)); };
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    float x00 = lerp(h(0, 0, 0), h(1, 0, 0), tx), x10 = lerp(h(0, 1, 0), h(1, 1, 0), tx);
    float x01 = lerp(h(0, 0, 1), h(1, 0, 1), tx), x11 = lerp(h(0, 1, 1), h(1, 1, 1), tx);
    return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

Color Albedo(int slot, Vector3 p, float lambda) {
    Color base = BallArt::SlotColor(slot);
    if (slot == 6) {  // stone: grey with darker flecks
        float n = ValueNoise(p * 5.0f) * 0.6f + ValueNoise(p * 11.0f) * 0.4f;
        return paint::Darken(base, paint::Smooth(0.55f, 0.75f, n) * 0.35f);
    }
    if (slot == 7) {  // pearl: soft iridescent bands
        float b = 0.5f + 0.5f * std::sin(lambda * 2.0f + p.y * 3.0f);
        return Color::Lerp(base, paint::Hex(0xFFE6F4), b * 0.6f);
    }
    // Six gores in two shades, like a beach ball: they sweep across as the ball rolls.
    float g = std::sin(3.0f * lambda);
    // sin(3 * lambda) repeats every third of a turn, which gives three light and three dark gores.
    // The atlas relies on this: its frames cover just a third of a turn.
    float band = paint::Smooth(-0.12f, 0.12f, g);
    Color light = paint::Lighten(base, 0.38f);
    Color c = Color::Lerp(base, light, band);
    // A fine seam between gores.
    float seam = 1.0f - paint::Smooth(0.0f, 0.10f, std::fabs(g));
    return paint::Darken(c, seam * 0.12f);
}
}  // namespace

Color BallArt::SlotColor(int slot) {
    switch (slot) {
        case 0: return Color::FromBytes(173, 45, 253);
        case 1: return Color::FromBytes(255, 153, 0);
        case 2: return Color::FromBytes(255, 225, 32);
        case 3: return Color::FromBytes(17, 135, 255);
        case 4: return Color::FromBytes(118, 234, 22);
        case 5: return Color::FromBytes(255, 62, 62);
        case 6: return Color::FromBytes(150, 146, 140);
        default: return Color::FromBytes(250, 244, 236);
    }
}

void BallArt::DrawBall(Bitmap& img, int x0, int y0, int size, int slot, float phase, float dirDeg) {
    const float r = float(size) * 0.5f - 2.0f;
    const float cx = float(x0) + float(size) * 0.5f, cy = float(y0) + float(size) * 0.5f;
    const float th = dirDeg * kPi / 180.0f;
    const Vector3 d{std::cos(th), std::sin(th), 0};
    const Vector3 a{-std::sin(th), std::cos(th), 0};  // the axis the ball turns about
    const Vector3 z{0, 0, 1};
    // The angle is negative because each pixel asks which point of the unturned ball has rolled
    // under it. As phase grows, the side facing the viewer moves towards d.
    const float cs = std::cos(-phase), sn = std::sin(-phase);
    const Vector3 L = Vector3{-0.45f, 0.55f, 0.70f}.normalized();
    const Color base = SlotColor(slot);
    for (int py = y0; py < y0 + size; ++py)
        for (int px = x0; px < x0 + size; ++px) {
            // Rows count downwards while the light and the directions have y up, hence the flipped
            // dy.
            float dx = float(px) + 0.5f - cx, dy = cy - (float(py) + 0.5f);
            float dist = std::sqrt(dx * dx + dy * dy);
            // The edge fades over one pixel: in a 64 pixel cell it is full at 29.5 from the
            // centre, half at 30 and gone at 30.5.
            float cover = std::clamp(r + 0.5f - dist, 0.0f, 1.0f);
            if (cover <= 0) continue;
            float nx = dx / r, ny = dy / r;
            float nz2 = 1.0f - nx * nx - ny * ny;
            Vector3 n{nx, ny, nz2 > 0 ? std::sqrt(nz2) : 0.0f};
            if (nz2 <= 0) n = n.normalized();
            // The surface point before the roll (Rodrigues' rotation about the axis).
            Vector3 p = n * cs + Vector3::Cross(a, n) * sn + a * (Vector3::Dot(a, n) * (1 - cs));
            float lambda = std::atan2(Vector3::Dot(p, z), Vector3::Dot(p, d));
            Color alb = Albedo(slot, p, lambda);
            // Light uses the fixed normal n and the pattern the rolled point p, so the highlight
            // stays at the upper left whichever way the ball travels.
            float ndl = std::max(0.0f, Vector3::Dot(n, L));
            float shade = 0.32f + 0.78f * ndl;
            float rim = 0.72f + 0.28f * std::sqrt(std::max(0.0f, n.z));
            Vector3 R = n * (2.0f * Vector3::Dot(n, L)) - L;
            float spec = std::pow(std::max(0.0f, R.z), 28.0f) * 0.75f;
            float sheen = std::pow(ndl, 6.0f) * 0.12f;
            Color c{alb.r * shade * rim + spec + sheen, alb.g * shade * rim + spec + sheen, alb.b * shade * rim + spec + sheen, 1};
            // A darker edge line gives the ball its outline against any background.
            float edge = paint::Smooth(r - 2.4f, r - 0.4f, dist);
            Color outline = paint::Darken(base, 0.55f);
            c = Color::Lerp(c, outline, edge * 0.85f);
            c = {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1};
            img.BlendPixel(px, py, c, cover);
        }
}

engine::TexturePtr BallArt::Atlas() { return engine::Sprites::LoadTexture(kAtlas); }

Rect BallArt::FrameUV(int slot, float roll, float dirDeg) {
    slot = std::clamp(slot, 0, kSlots - 1);
    // Half a turn of directions is drawn, at 0, 45, 90 and 135 degrees, and the opposite way plays
    // the same row backwards. 200 becomes 20 reversed, row 0; 170 rounds to step 4, which is row 0
    // reversed.
    float t = std::fmod(dirDeg, 360.0f);
    if (t < 0) t += 360.0f;
    bool reverse = false;
    if (t >= 180.0f) {
        t -= 180.0f;
        reverse = true;
    }
    int dir = int(std::lround(t / (180.0f / float(kDirections))));
    if (dir >= kDirections) {
        dir = 0;
        reverse = !reverse;
    }
    float f = roll - std::floor(roll);
    // The min guards against a fraction that rounds up to 1. Roll 2.3 gives frame 4, or 12 in
    // reverse; the remainder keeps frame 0 at 0.
    int frame = std::min(kFrames - 1, int(f * float(kFrames)));
    if (reverse) frame = (kFrames - frame) % kFrames;
    const float W = float(kFrames * kCell), H = float(kSlots * kDirections * kCell);
    float x = float(frame * kCell), y = float((slot * kDirections + dir) * kCell);
    // y counts from the top and v from the bottom, so v starts at the cell's lower edge.
    return {x / W, 1.0f - (y + float(kCell)) / H, float(kCell) / W, float(kCell) / H};
}

void BallArt::AppendQuad(engine::Mesh& mesh, Vector3 c, float size, int slot, float roll, float dirDeg, engine::Color32 color) {
    Rect uv = FrameUV(slot, roll, dirDeg);
    // The cell has a two-pixel margin around the ball; size is the ball's own diameter.
    float h = size * 0.5f * float(kCell) / float(kCell - 4);
    int base = mesh.vertexCount();
    // Brings both arrays up to the vertex count first, so the four entries added below line up
    // with the new corners.
    mesh.colors.resize(mesh.vertices.size());
    mesh.uv.resize(mesh.vertices.size());
    mesh.vertices.push_back({c.x - h, c.y - h, c.z});
    mesh.vertices.push_back({c.x + h, c.y - h, c.z});
    mesh.vertices.push_back({c.x - h, c.y + h, c.z});
    mesh.vertices.push_back({c.x + h, c.y + h, c.z});
    mesh.uv.push_back({uv.xMin(), uv.yMin()});
    mesh.uv.push_back({uv.xMax(), uv.yMin()});
    mesh.uv.push_back({uv.xMin(), uv.yMax()});
    mesh.uv.push_back({uv.xMax(), uv.yMax()});
    for (int i = 0; i < 4; ++i) mesh.colors.push_back(color);
    for (int i : {0, 3, 1, 3, 0, 2}) mesh.triangles.push_back(base + i);
}

}  // namespace tamrik
