/*
 * Draws the inventory items' pictures and a lone coin, and registers them as sprites, the items
 * under names built from their type. Painters layer from back to front, roughly halo, shadow,
 * outlined shapes, then gloss and sparks, so moving a call changes what covers what. Shapes are
 * signed distances, negative inside: min joins two of them and subtracting a number grows one.
 * Many calls also pass a box that bounds the painting and has to hold the shape with its rounding
 * and outline. Coordinates are fixed for a 160-pixel square and do not follow the bitmap's size.
 */
#include "content/art/ItemArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace tamrik {

using namespace engine;

namespace {

// Ends in a slash because SpriteName simply joins it to the type's name.
constexpr const char* kFolder = "Level/Items/";

// Colour along a line from a to b (clamped beyond its ends).
paint::Shader Linear(Vector2 a, Vector2 b, Color from, Color to) {
    const Vector2 ab = b - a;
    // The squared length is kept at 1 or more, so two equal points cannot divide by zero.
    const float len2 = std::max(1.0f, ab.x * ab.x + ab.y * ab.y);
    return [=](Vector2 p, float) {
        // Projects p on the line: the dot product with ab over the squared length is 0 at a and 1
        // at b. From {80, 28} to {80, 140}, a point at y = 84 gives 56 * 112 / 12544 = 0.5,
        // whatever its x.
        const float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f);
        return Color::Lerp(from, to, t);
    };
}

// Light at `light`, falling off to `outer` over `radius`.
paint::Shader Radial(Vector2 light, float radius, Color inner, Color outer) {
    // The radius must not be zero. It may exceed the shape, which then never reaches the outer
    // colour: the thunder ball's farthest edge is about 82 from its light with a radius of 110, so
    // it stops at three quarters.
    return [=](Vector2 p, float) { return Color::Lerp(inner, outer, std::clamp((p - light).magnitude() / radius, 0.0f, 1.0f)); };
}

// A shape with a dark outline round it: the outline is the shape grown by `width`.
void Outlined(Bitmap& img, const paint::Sdf& shape, float width, Color outline, const paint::Shader& body) {
    // The outline is a full shape, not a ring, so it must come before the body, and a see-through
    // body would let it show.
    paint::Fill(img, [&](Vector2 p) { return shape(p) - width; }, outline);
    paint::Fill(img, shape, body);
}

// The same, both painted within `outer`, the box of the shape grown by `width`.
void Outlined(Bitmap& img, const paint::Sdf& shape, float width, Color outline, const paint::Shader& body,
              paint::Box outer) {
    // The one box serves both fills, so it has to be sized for the larger, outlined shape, or the
    // outline's edges are cut.
    paint::Fill(img, [&](Vector2 p) { return shape(p) - width; }, outline, outer);
    paint::Fill(img, shape, body, outer);
}

// The soft shadow an item casts on the card under it.
void Shadow(Bitmap& img, Vector2 c, Vector2 radii, float alpha = 0.32f) {
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, c, radii); }, [=](Vector2 p, float) {
        // Scaling by the radii makes the length 1 on the ellipse's rim in each direction, so the
        // fade follows the flat shape. With radii 46 and 9, a point 23 to the right gives 0.5.
        const Vector2 d{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
        return Color(0.1f, 0.05f, 0.15f, alpha * (1.0f - paint::Smooth(0.2f, 1.0f, d.magnitude())));
    }, paint::EllipseBox(c, radii));
}

void Gloss(Bitmap& img, Vector2 c, Vector2 radii, float alpha) {
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, c, radii); }, [=](Vector2, float d) {
        return Color(1, 1, 1, alpha * paint::Smooth(0.0f, radii.y * 0.8f, -d));
    }, paint::EllipseBox(c, radii));
}

// A glow behind an item, so it stands out on dark and light cards alike.
void Halo(Bitmap& img, Vector2 c, float r, Color tint) {
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, r); }, [=](Vector2 p, float) {
        Color k = tint;
        // The power makes the glow drop faster than a straight fade: halfway out it keeps about
        // 0.35 of the tint's alpha. The clamp keeps the base from going negative just past the
        // rim, where pow would give NaN.
        k.a = tint.a * std::pow(1.0f - std::clamp((p - c).magnitude() / r, 0.0f, 1.0f), 1.5f);
        return k;
    }, paint::CircleBox(c, r));
}

// A four-pointed glint with a white core. The core is painted second so that it covers the star's
// centre.
void Spark(Bitmap& img, Vector2 c, float size, Color color) {
    auto outer = paint::StarPoints(c, size, size * 0.28f, 4, 45.0f);
    paint::Fill(img, [outer](Vector2 p) { return paint::Polygon(p, outer); }, color, paint::PolygonBox(outer));
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, size * 0.22f); }, Color::white(),
                paint::CircleBox(c, size * 0.22f));
}

// Turns the drawing of an upright shape by `degrees` (clockwise on the picture) about c.
Vector2 Turn(Vector2 p, Vector2 c, float degrees) {
    // The angle is negated because it is the sample point that turns, not the shape. At 90
    // degrees, a point 10 to the right of c reads the upright shape 10 above c, so the shape's top
    // appears on the right. Passing -degrees instead gives the place where an upright point ends
    // up.
    const float a = -degrees * kPi / 180.0f;
    const Vector2 d = p - c;
    return {c.x + d.x * std::cos(a) - d.y * std::sin(a), c.y + d.x * std::sin(a) + d.y * std::cos(a)};
}

// ---- the pictures (160 x 160, y down) ----

void ThunderBall(Bitmap& img) {
    const Vector2 c{80, 82};
    const float r = 54;
    Halo(img, c, 78, Color(0.55f, 0.85f, 1.0f, 0.45f));
    Shadow(img, {80, 146}, {46, 9});
    Outlined(img, [=](Vector2 p) { return paint::Circle(p, c, r); }, 5, paint::Hex(0x17246B),
             Radial({62, 60}, 110, paint::Hex(0x9FE6FF), paint::Hex(0x2340B8)), paint::CircleBox(c, r + 5));
    // A darker rim inside the edge gives the ball its roundness.
    paint::Stroke(img, [=](Vector2 p) { return paint::Circle(p, c, r - 5); }, 6, paint::Hex(0x1B3396, 0.45f),
                  paint::CircleBox(c, r - 5 + 3));
    Gloss(img, {62, 52}, {22, 13}, 0.7f);
    // The bolt is painted after the gloss so the highlight does not wash over it. Its polygon is
    // grown by 1 to soften the corners and by 4 more for the outline, hence the box margin of 1 +
    // 4.
    const std::vector<Vector2> bolt{{92, 28}, {54, 90}, {77, 90}, {62, 140}, {110, 68}, {86, 68}, {102, 28}};
    Outlined(img, [&](Vector2 p) { return paint::Polygon(p, bolt) - 1.0f; }, 4, paint::Hex(0x9C4A00),
             Linear({80, 28}, {80, 140}, paint::Hex(0xFFFBD0), paint::Hex(0xFFC21A)), paint::PolygonBox(bolt, 1 + 4));
    // Crackles of electricity round the ball.
    const Color arc = paint::Hex(0xD8F8FF);
    // The third argument is the bend: the line goes from a to m and on to b. The box joins those
    // of both segments.
    auto zig = [&](Vector2 a, Vector2 b, Vector2 m) {
        paint::Fill(img, [=](Vector2 p) { return std::min(paint::Segment(p, a, m, 2.2f), paint::Segment(p, m, b, 2.2f)); }, arc,
                    paint::Join(paint::SegmentBox(a, m, 2.2f), paint::SegmentBox(m, b, 2.2f)));
    };
    zig({22, 70}, {16, 40}, {30, 52});
    zig({136, 100}, {148, 128}, {134, 118});
    zig({120, 24}, {146, 34}, {134, 20});
    Spark(img, {22, 104}, 9, arc);
    Spark(img, {140, 62}, 10, arc);
}

void FireBall(Bitmap& img) {
    Halo(img, {80, 96}, 76, Color(1.0f, 0.6f, 0.2f, 0.4f));
    Shadow(img, {80, 148}, {44, 8});
    // Three layers sit inside one another: this outer flame, a smaller copy of it and the round
    // core. They have to be painted in that order.
    const std::vector<Vector2> flame{{80, 4},   {96, 40},  {114, 18}, {118, 58}, {138, 46}, {136, 96},
                                     {120, 132}, {80, 146}, {40, 132}, {24, 96},  {24, 48},  {44, 62},
                                     {50, 22},  {64, 46}};
    Outlined(img, [&](Vector2 p) { return paint::Polygon(p, flame) - 4.0f; }, 4, paint::Hex(0x8A1E00),
             Linear({80, 8}, {80, 120}, paint::Hex(0xFF3D14), paint::Hex(0xFFB02E)), paint::PolygonBox(flame, 4 + 4));
    std::vector<Vector2> inner;
    // Shrinks the flame to 0.66 about {80, 104}, the core's centre, so the copy stays in place
    // round it. The tip at {80, 4} moves to {80, 38}.
    for (const Vector2& q : flame) inner.push_back({80 + (q.x - 80) * 0.66f, 104 + (q.y - 104) * 0.66f});
    paint::Fill(img, [&](Vector2 p) { return paint::Polygon(p, inner) - 3.0f; }, paint::Hex(0xFFD84A),
                paint::PolygonBox(inner, 3));
    const Vector2 c{80, 104};
    Outlined(img, [=](Vector2 p) { return paint::Circle(p, c, 36); }, 4, paint::Hex(0x9A2C00),
             Radial({68, 90}, 62, paint::Hex(0xFFF7C8), paint::Hex(0xFF7410)), paint::CircleBox(c, 36 + 4));
    Gloss(img, {68, 88}, {14, 8}, 0.75f);
}

void Twister(Bitmap& img) {
    Halo(img, {80, 84}, 80, Color(0.6f, 0.95f, 1.0f, 0.4f));
    Shadow(img, {92, 150}, {30, 7});
    struct Ring {
        Vector2 c;
        Vector2 radii;
        float band;
    };
    std::vector<Ring> rings;
    // t goes from 0 at the top turn to 1 at the bottom one, narrowing the radii from 62 by 13 to
    // 16 by 7 and the band from 6.5 to 4. The sine sways the centres from side to side, while 10 *
    // t leans the funnel to the right.
    for (int k = 0; k < 6; ++k) {
        const float t = float(k) / 5.0f;
        rings.push_back({{80 + 8.0f * std::sin(float(k) * 1.25f) + 10.0f * t, 30 + float(k) * 20.0f},
                         {62 - 46 * t, 13 - 6 * t},
                         6.5f - 2.5f * t});
    }
    // The lowest turn first, so the wider ones above overlap it.
    for (int k = 5; k >= 0; --k) {
        const Ring ring = rings[size_t(k)];
        // The absolute distance less the band turns the filled ellipse into a ring reaching about
        // the band's width to either side of its edge, so the top turn is some 13 pixels thick.
        auto band = [ring](Vector2 p) { return std::fabs(paint::Ellipse(p, ring.c, ring.radii)) - ring.band; };
        Outlined(img, band, 3.5f, paint::Hex(0x0A4A6E),
                 Linear({ring.c.x, ring.c.y - ring.radii.y}, {ring.c.x, ring.c.y + ring.radii.y}, paint::Hex(0xF4FFFF),
                        paint::Hex(0x52C7F0)),
                 paint::EllipseBox(ring.c, ring.radii, ring.band + 3.5f));
    }
    // The funnel's tail touching the ground.
    paint::Fill(img, [](Vector2 p) { return paint::Segment(p, {96, 132}, {92, 146}, 4.5f); }, paint::Hex(0x0A4A6E),
                paint::SegmentBox({96, 132}, {92, 146}, 4.5f));
    // The same segment with a smaller radius, over the dark one, so the difference remains as an
    // outline.
    paint::Fill(img, [](Vector2 p) { return paint::Segment(p, {96, 132}, {92, 146}, 2.2f); }, paint::Hex(0xBDF1FF),
                paint::SegmentBox({96, 132}, {92, 146}, 2.2f));
    // Leaves caught in the wind.
    const Color leaf = paint::Hex(0x3FAE4A), leafEdge = paint::Hex(0x1F5E24);
    for (Vector2 at : {Vector2{20, 52}, Vector2{140, 88}, Vector2{34, 112}}) {
        // Turned about its centre, the leaf stays within the circle its grown ellipse's longer
        // radius reaches.
        const paint::Box grown = paint::EllipseBox(at, {8, 4.5f}, 2);
        // With radii of 8 and 4.5 grown by 2, the longer reach is 10, so the leaf gets a square
        // box of 20 that holds it at any angle.
        const float reach = std::max(grown.x1 - at.x, grown.y1 - at.y);
        Outlined(img, [=](Vector2 p) { return paint::Ellipse(Turn(p, at, 35), at, {8, 4.5f}); }, 2, leafEdge,
                 [=](Vector2, float) { return leaf; }, paint::Box{at.x - reach, at.y - reach, at.x + reach, at.y + reach});
    }
}

void Dynamite(Bitmap& img) {
    Halo(img, {80, 90}, 76, Color(1.0f, 0.75f, 0.35f, 0.35f));
    Shadow(img, {80, 146}, {52, 9});
    // The middle stick comes last so that it is painted over the two at its sides.
    const float xs[] = {50, 110, 80};
    const float ys[] = {98, 98, 90};
    for (int i = 0; i < 3; ++i) {
        const Vector2 c{xs[i], ys[i]};
        Outlined(img, [=](Vector2 p) { return paint::RoundedBox(p, c, {15, 44}, 8); }, 4, paint::Hex(0x4A0808),
                 Linear({c.x - 15, c.y}, {c.x + 15, c.y}, paint::Hex(0xFF7A66), paint::Hex(0xC41A1A)));
        paint::Fill(img, [=](Vector2 p) { return paint::RoundedBox(p, {c.x - 6, c.y - 4}, {3, 32}, 3); }, Color(1, 1, 1, 0.35f));
        // The stick's paper end.
        paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {c.x, c.y - 40}, {11, 4}); }, paint::Hex(0xF3D9A6));
    }
    // The strap goes on after the sticks. It spans 34 to 126, one pixel beyond the outer sticks at
    // 35 and 125.
    Outlined(img, [](Vector2 p) { return paint::RoundedBox(p, {80, 104}, {46, 8}, 4); }, 3, paint::Hex(0x24140A),
             Linear({80, 96}, {80, 112}, paint::Hex(0x8A5A33), paint::Hex(0x4E3018)));
    // The lit fuse from the middle stick.
    auto fuse = [](Vector2 p) {
        // The fuse starts at y = 48, just inside the middle stick whose top is at 46, so no gap
        // shows between them.
        return std::min(paint::Segment(p, {80, 48}, {86, 34}, 3.2f), paint::Segment(p, {86, 34}, {100, 26}, 3.2f));
    };
    paint::Fill(img, fuse, paint::Hex(0x3A2A20));
    // The glow, the eight-pointed star and the small glint share one centre near the fuse's end
    // and go from largest to smallest.
    Halo(img, {104, 22}, 22, Color(1.0f, 0.85f, 0.3f, 0.7f));
    auto spark = paint::StarPoints({104, 22}, 16, 6, 8);
    paint::Fill(img, [spark](Vector2 p) { return paint::Polygon(p, spark); }, paint::Hex(0xFFC93C));
    Spark(img, {104, 22}, 9, paint::Hex(0xFFF6C0));
}

void Rocket(Bitmap& img) {
    Halo(img, {80, 84}, 76, Color(0.75f, 0.85f, 1.0f, 0.35f));
    Shadow(img, {80, 148}, {40, 8});
    const Vector2 c{80, 80};
    const float tilt = 35.0f;
    // Lets the parts be laid out upright: the returned shape turns the sample point before asking
    // the upright one. The inner lambda copies the shape it is given, so it does not depend on the
    // argument staying alive. Shaders are not turned by this and still receive the picture's own
    // point.
    auto at = [=](const paint::Sdf& upright) { return [=](Vector2 p) { return upright(Turn(p, c, tilt)); }; };
    const Color ink = paint::Hex(0x25304D);
    // The flame first, then the fins, then the body over them.
    const std::vector<Vector2> flame{{66, 114}, {94, 114}, {80, 156}};
    Outlined(img, at([&](Vector2 p) { return paint::Polygon(p, flame) - 2.0f; }), 3, paint::Hex(0xB33A00),
             Linear({80, 114}, {80, 150}, paint::Hex(0xFFF2A0), paint::Hex(0xFF6A1A)));
    const std::vector<Vector2> finL{{60, 84}, {36, 120}, {62, 114}}, finR{{100, 84}, {124, 120}, {98, 114}};
    for (const auto* fin : {&finL, &finR})
        Outlined(img, at([fin](Vector2 p) { return paint::Polygon(p, *fin) - 2.0f; }), 3.5f, ink,
                 [](Vector2, float) { return paint::Hex(0xE8413C); });
    // An ellipse from y = 14 to 126, cut flat at 116 by the intersection. p.y - 116 is the
    // distance to a level line and is negative above it.
    auto body = [](Vector2 p) { return paint::Intersect(paint::Ellipse(p, {80, 70}, {23, 56}), p.y - 116.0f); };
    Outlined(img, at(body), 4, ink, [=](Vector2 p, float) {
        // The shader turns the point itself, so the shading runs across the rocket's own width and
        // not the picture's. On the upright body, x = 82 gives 0.5.
        const Vector2 q = Turn(p, c, tilt);
        return Color::Lerp(paint::Hex(0xFFFFFF), paint::Hex(0xB9C4DA), std::clamp((q.x - 62) / 40.0f, 0.0f, 1.0f));
    });
    // The nose is the body above y = 44, taken from the same shape so that its sides match
    // exactly.
    paint::Fill(img, at([body](Vector2 p) { return paint::Intersect(body(p), p.y - 44.0f); }), paint::Hex(0xE8413C));
    paint::Fill(img, at([](Vector2 p) { return paint::RoundedBox(p, {80, 108}, {22, 4}, 2); }), paint::Hex(0xE8413C));
    Outlined(img, at([](Vector2 p) { return paint::Circle(p, {80, 72}, 11); }), 3.5f, ink,
             Radial({76, 68}, 16, paint::Hex(0xCFF4FF), paint::Hex(0x2A86DA)));
    // Gloss takes a place on the picture, so the upright spot is turned the other way, with -tilt,
    // and lands at about {83.6, 67.9}. The highlight's ellipse itself stays level.
    Gloss(img, Turn({76, 68}, c, -tilt), {4, 3}, 0.9f);
}

// A coin seen from the front.
void CoinFace(Bitmap& img, Vector2 c, float r) {
    // Sizes and offsets are multiples of r, so one drawing serves the pile's coin of 40 and the
    // single one of 62, with outlines of 3.2 and about 5.
    Outlined(img, [=](Vector2 p) { return paint::Circle(p, c, r); }, r * 0.08f, paint::Hex(0x8A4E00),
             Linear({c.x, c.y - r}, {c.x, c.y + r}, paint::Hex(0xFFE98A), paint::Hex(0xF09A14)));
    paint::Stroke(img, [=](Vector2 p) { return paint::Circle(p, c, r * 0.74f); }, r * 0.07f, paint::Hex(0xC27A10));
    auto star = paint::StarPoints(c, r * 0.46f, r * 0.2f, 5);
    paint::Fill(img, [star](Vector2 p) { return paint::Polygon(p, star); }, paint::Hex(0xFFF3B8));
    Gloss(img, {c.x - r * 0.42f, c.y - r * 0.5f}, {r * 0.22f, r * 0.12f}, 0.8f);
}

// A coin lying flat: its top face over its edge.
void FlatCoin(Bitmap& img, Vector2 c) {
    const Vector2 radii{32, 12};
    // The edge is the same ellipse 6 pixels lower. The top face must come second, leaving just the
    // lower rim visible.
    Outlined(img, [=](Vector2 p) { return paint::Ellipse(p, {c.x, c.y + 6}, radii); }, 3, paint::Hex(0x6E3C00),
             [](Vector2, float) { return paint::Hex(0xC67B0C); });
    Outlined(img, [=](Vector2 p) { return paint::Ellipse(p, c, radii); }, 3, paint::Hex(0x8A4E00),
             Linear({c.x - 30, c.y}, {c.x + 30, c.y}, paint::Hex(0xFFE58A), paint::Hex(0xF2A623)));
    paint::Stroke(img, [=](Vector2 p) { return paint::Ellipse(p, c, {22, 7.5f}); }, 2.5f, paint::Hex(0xD08810));
}

void CoinPile(Bitmap& img) {
    Halo(img, {80, 96}, 78, Color(1.0f, 0.85f, 0.3f, 0.35f));
    Shadow(img, {80, 146}, {62, 10});
    // Stacks are built from the bottom up, 12 pixels apart, so a higher coin covers the back of
    // the one below it.
    for (float y : {132.0f, 120.0f, 108.0f}) FlatCoin(img, {48, y});
    for (float y : {132.0f, 120.0f}) FlatCoin(img, {108, y});
    // The front coin and then the upright one are painted last, so they overlap the stacks.
    FlatCoin(img, {80, 138});
    CoinFace(img, {88, 70}, 40);
}

void SingleCoin(Bitmap& img) {
    Shadow(img, {80, 146}, {44, 8});
    CoinFace(img, {80, 78}, 62);
}

void HeartShape(Bitmap& img, Vector2 c, float size) {
    // The outline, gradient and highlight follow from c and size, except for the outline's fixed
    // width of 5.
    auto pts = paint::HeartPoints(c, size);
    Outlined(img, [pts](Vector2 p) { return paint::Polygon(p, pts); }, 5, paint::Hex(0x7A0A18),
             Linear({c.x, c.y - size}, {c.x, c.y + size}, paint::Hex(0xFF7886), paint::Hex(0xD41A34)));
    Gloss(img, {c.x - size * 0.42f, c.y - size * 0.34f}, {size * 0.2f, size * 0.13f}, 0.8f);
}

void Life(Bitmap& img) {
    Shadow(img, {80, 146}, {46, 8});
    HeartShape(img, {80, 80}, 66);
}

void UnlimitedLife(Bitmap& img) {
    Halo(img, {80, 80}, 80, Color(1.0f, 0.5f, 0.6f, 0.35f));
    Shadow(img, {80, 146}, {46, 8});
    HeartShape(img, {80, 80}, 66);
    // The infinity sign across the heart: two loops, outlined so it reads at any size.
    auto loops = [](Vector2 p) {
        // Two rings of radius 13 with a half-thickness of 5 reach 18 from centres that lie 32
        // apart. They overlap between x = 78 and 82, which joins them into one sign.
        return std::min(std::fabs(paint::Circle(p, {64, 82}, 13)), std::fabs(paint::Circle(p, {96, 82}, 13))) - 5.0f;
    };
    // The same loops grown by 3 go underneath, so the white sign keeps a dark edge against the
    // heart.
    paint::Fill(img, [&](Vector2 p) { return loops(p) - 3.0f; }, paint::Hex(0x7A0A18));
    paint::Fill(img, loops, paint::Hex(0xFFFFFF));
}

void StarItem(Bitmap& img) {
    Shadow(img, {80, 146}, {46, 8});
    auto pts = paint::StarPoints({80, 82}, 70, 32, 5);
    Outlined(img, [pts](Vector2 p) { return paint::Polygon(p, pts) - 2.0f; }, 5, paint::Hex(0x9A4E06),
             Linear({80, 14}, {80, 140}, paint::Hex(0xFFF27A), paint::Hex(0xF6A11A)));
    // About 0.6 of the outer star's radii about the same centre, so the pale star keeps the outer
    // one's proportions.
    auto inner = paint::StarPoints({80, 82}, 42, 19, 5);
    paint::Fill(img, [inner](Vector2 p) { return paint::Polygon(p, inner); }, Color(1, 1, 1, 0.25f));
    Gloss(img, {64, 58}, {10, 6}, 0.8f);
}

}  // namespace

// Registration below builds its names here too, so a change to this format reaches both sides. A
// type without an entry in the table still gets a name, but no drawing from here.
std::string ItemArt::SpriteName(InventoryItemType type) { return kFolder + InventoryItemTypeName(type); }

void ItemArt::Register() {
    // The first entry of the table stands for the whole set, so a repeated call returns before
    // registering anything. That type has to stay in the table for this to work.
    if (Sprites::IsRegistered(SpriteName(InventoryItemType::ZorbelBall))) return;
    using Draw = void (*)(Bitmap&);
    // Pairs a type with its painter. Four kinds of life share one drawing but are registered under
    // their own names, so code can ask for any of them by type.
    const struct {
        InventoryItemType type;
        Draw draw;
    } items[] = {
        {InventoryItemType::ZorbelBall, ThunderBall},
        {InventoryItemType::ZorbelFire, FireBall},
        {InventoryItemType::ZorbelTwister, Twister},
        {InventoryItemType::StartBomb, Dynamite},
        {InventoryItemType::StartRocket, Rocket},
        {InventoryItemType::Coins, CoinPile},
        {InventoryItemType::Stars, StarItem},
        {InventoryItemType::Life, Life},
        {InventoryItemType::GiftedLife, Life},
        {InventoryItemType::TreasureLife, Life},
        {InventoryItemType::FortuneWheelLife, Life},
        {InventoryItemType::UnlimitedLife, UnlimitedLife},
    };
    // The painters never read the bitmap's size, so a different kSize would crop the drawings or
    // leave a margin instead of scaling them.
    for (const auto& item : items) Sprites::RegisterSprite(SpriteName(item.type), kSize, kSize, item.draw);
    // The lone coin has no item type, so it goes under its own name outside the table.
    Sprites::RegisterSprite(kCoin, kSize, kSize, SingleCoin);
}

}  // namespace tamrik
