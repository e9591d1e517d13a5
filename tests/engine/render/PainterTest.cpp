// Filling a shape within its box paints exactly what filling the whole picture paints: the box
// of a circle, an ellipse or a segment never cuts off a pixel with any cover, wherever the
// shape lies (across an edge, off the picture, between pixel centres) and however small. A
// blended pixel is the source-over sum, worked out plainly, to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Painter.h"

namespace engine {
namespace {

struct BoxedShape {
    std::string name;
    paint::Sdf sdf;
    paint::Box box;
};

std::vector<BoxedShape> Shapes() {
    std::vector<BoxedShape> out;
    auto circle = [&out](const std::string& name, Vector2 c, float r) {
        out.push_back({name, [=](Vector2 p) { return paint::Circle(p, c, r); }, paint::CircleBox(c, r)});
    };
    auto ellipse = [&out](const std::string& name, Vector2 c, Vector2 r) {
        out.push_back({name, [=](Vector2 p) { return paint::Ellipse(p, c, r); }, paint::EllipseBox(c, r)});
    };
    auto segment = [&out](const std::string& name, Vector2 a, Vector2 b, float hw) {
        out.push_back({name, [=](Vector2 p) { return paint::Segment(p, a, b, hw); }, paint::SegmentBox(a, b, hw)});
    };
    circle("circle inside", {20.3f, 17.8f}, 6.4f);
    circle("circle on pixel centres", {20.5f, 20.5f}, 3.0f);
    circle("circle across the top left corner", {1.2f, -0.7f}, 5.0f);
    circle("circle across the bottom right corner", {47.6f, 39.9f}, 4.5f);
    circle("circle smaller than a pixel", {10.1f, 30.9f}, 0.2f);
    circle("circle of no radius", {12.5f, 12.5f}, 0.0f);
    circle("circle just off the picture", {-1.4f, 20.0f}, 1.5f);
    circle("circle larger than the picture", {24.0f, 20.0f}, 60.0f);
    ellipse("wide flat ellipse", {24.2f, 20.7f}, {18.0f, 1.6f});
    ellipse("tall thin ellipse", {8.6f, 20.1f}, {0.8f, 15.0f});
    ellipse("ellipse across the right edge", {46.0f, 10.3f}, {9.0f, 3.0f});
    ellipse("ellipse of tiny radii", {30.3f, 30.3f}, {0.3f, 0.2f});
    ellipse("ellipse with a zero radius", {30.0f, 10.0f}, {5.0f, 0.0f});
    segment("slanted segment", {3.3f, 4.1f}, {41.7f, 35.2f}, 1.1f);
    segment("hairline segment", {5.0f, 30.2f}, {44.0f, 30.2f}, 0.05f);
    segment("segment of one point", {22.7f, 11.4f}, {22.7f, 11.4f}, 2.0f);
    segment("segment leaving the picture", {40.0f, 20.0f}, {70.0f, -10.0f}, 3.0f);
    auto polygon = [&out](const std::string& name, std::vector<Vector2> v, float grow) {
        out.push_back({name, [=](Vector2 p) { return paint::Polygon(p, v) - grow; }, paint::PolygonBox(v, grow)});
    };
    const std::vector<Vector2> bolt{{20.3f, 3.1f}, {9.6f, 21.0f}, {17.2f, 20.4f}, {12.8f, 36.7f}, {31.9f, 15.2f}, {23.5f, 15.6f}};
    polygon("polygon", bolt, 0.0f);
    polygon("polygon grown", bolt, 3.5f);
    polygon("polygon across the left edge grown", {{-4.0f, 5.0f}, {6.2f, 9.9f}, {-2.0f, 30.0f}}, 2.0f);
    polygon("thin sliver of a polygon", {{5.0f, 5.0f}, {40.0f, 6.0f}, {5.0f, 5.3f}}, 0.0f);
    polygon("polygon of two points", {{5.0f, 5.0f}, {40.0f, 30.0f}}, 4.0f);
    auto grownEllipse = [&out](const std::string& name, Vector2 c, Vector2 r, float grow) {
        out.push_back({name, [=](Vector2 p) { return paint::Ellipse(p, c, r) - grow; }, paint::EllipseBox(c, r, grow)});
    };
    grownEllipse("wide ellipse grown", {24.2f, 20.7f}, {18.0f, 2.5f}, 3.5f);
    grownEllipse("tall ellipse grown by a fraction", {30.6f, 19.2f}, {1.2f, 12.0f}, 0.75f);
    auto rounded = [&out](const std::string& name, Vector2 c, Vector2 h, float r) {
        out.push_back({name, [=](Vector2 p) { return paint::RoundedBox(p, c, h, r); }, paint::RectBox(c, h)});
    };
    rounded("rounded box", {20.3f, 19.6f}, {9.5f, 6.2f}, 3.0f);
    rounded("rounded box rounder than it is wide", {30.1f, 12.4f}, {2.2f, 8.0f}, 6.0f);
    rounded("square box across the bottom edge", {10.0f, 38.6f}, {6.0f, 4.0f}, 0.0f);
    // Two segments as one shape, in the box that holds both of theirs.
    const Vector2 a{6.2f, 33.0f}, m{14.5f, 8.3f}, b{29.9f, 24.1f};
    out.push_back({"two segments joined", [=](Vector2 p) { return std::min(paint::Segment(p, a, m, 1.4f), paint::Segment(p, m, b, 1.4f)); },
                   paint::Join(paint::SegmentBox(a, m, 1.4f), paint::SegmentBox(m, b, 1.4f))});
    return out;
}

// How many pixels of two pictures of one size differ.
int Differing(const Bitmap& a, const Bitmap& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

// A picture with a pattern under the shape, so that a blend over a missed pixel would show.
Bitmap Ground() {
    Bitmap img(48, 40);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.at(x, y) = 0xFF000000u | uint32_t(x * 5) << 16 | uint32_t(y * 6) << 8 | 0x40u;
    return img;
}

TEST(PainterTest, AShapeFilledWithinItsBoxPaintsTheSameAsTheWholeFill) {
    const Color colour(0.9f, 0.3f, 0.1f, 0.7f);
    const paint::Shader shaded = [](Vector2 p, float d) { return Color(p.x / 48.0f, p.y / 40.0f, 0.5f - d * 0.1f, 0.8f); };
    for (const BoxedShape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        Bitmap whole = Ground(), boxed = Ground();
        paint::Fill(whole, shape.sdf, colour);
        paint::Fill(boxed, shape.sdf, colour, shape.box);
        EXPECT_EQ(Differing(whole, boxed), 0);
        Bitmap wholeShaded = Ground(), boxedShaded = Ground();
        paint::Fill(wholeShaded, shape.sdf, shaded);
        paint::Fill(boxedShaded, shape.sdf, shaded, shape.box);
        EXPECT_EQ(Differing(wholeShaded, boxedShaded), 0);
    }
}

TEST(PainterTest, AnEllipseFlattenedToNothingPaintsNothing) {
    // Its distance is not a number anywhere (infinity times a zero radius): no pixel is covered,
    // rather than one blended with a colour made from a not-a-number.
    Bitmap img = Ground();
    paint::Fill(img, [](Vector2 p) { return paint::Ellipse(p, {30.0f, 10.0f}, {5.0f, 0.0f}); }, Color(1, 1, 1, 1));
    EXPECT_EQ(Differing(img, Ground()), 0);
    img.BlendPixel(3, 3, Color(1, 1, 1, 1), std::numeric_limits<float>::quiet_NaN());
    img.BlendPixel(4, 3, Color(1, 1, 1, std::numeric_limits<float>::quiet_NaN()), 1.0f);
    EXPECT_EQ(Differing(img, Ground()), 0);
}

TEST(PainterTest, AnOutlineStrokedWithinItsBoxPaintsTheSameAsTheWholeStroke) {
    // The box of a ring is its circle's box grown by half the ring's width.
    struct Ring {
        Vector2 c;
        float r, width;
    };
    for (const Ring& ring : {Ring{{24.4f, 20.1f}, 9.0f, 3.0f}, Ring{{2.0f, 38.5f}, 6.0f, 0.4f}, Ring{{30.0f, 12.0f}, 0.5f, 6.0f}}) {
        SCOPED_TRACE(ring.r);
        const auto circle = [ring](Vector2 p) { return paint::Circle(p, ring.c, ring.r); };
        Bitmap whole = Ground(), boxed = Ground();
        paint::Stroke(whole, circle, ring.width, Color(0.2f, 0.9f, 0.4f, 0.9f));
        paint::Stroke(boxed, circle, ring.width, Color(0.2f, 0.9f, 0.4f, 0.9f),
                      paint::CircleBox(ring.c, ring.r + ring.width * 0.5f));
        EXPECT_EQ(Differing(whole, boxed), 0);
    }
}

TEST(PainterTest, ABoxPaintsNothingOutsideItself) {
    // A shape that covers everything, filled within a box: only the box's pixels change, and a
    // box wholly off the picture or not a number changes none.
    const auto everywhere = [](Vector2) { return -1.0f; };
    const Color white(1, 1, 1, 1);
    Bitmap img(16, 12);
    paint::Fill(img, everywhere, white, paint::Box{3.2f, 4.0f, 6.9f, 5.5f});
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool inside = x >= 3 && x <= 6 && y >= 4 && y <= 5;
            EXPECT_EQ(img.at(x, y), inside ? 0xFFFFFFFFu : 0u) << x << "," << y;
        }
    Bitmap untouched(16, 12);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (paint::Box off : {paint::Box{-9, -9, -1.5f, 20}, paint::Box{17, 0, 30, 12}, paint::Box{nan, nan, nan, nan}})
        paint::Fill(untouched, everywhere, white, off);
    EXPECT_EQ(Differing(untouched, Bitmap(16, 12)), 0);
}

// Source over destination as plain arithmetic: the destination's channels over 255, the
// cover, each channel's sum over it, rounded to bytes.
uint32_t PlainOver(uint32_t dst, Color c, float coverage) {
    const float sa = c.a * std::clamp(coverage, 0.0f, 1.0f);
    if (!(sa > 0.0f)) return dst;
    const float da = float(dst >> 24) / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    if (oa <= 0.0f) return 0;
    const float dr = float((dst >> 16) & 255) / 255.0f, dg = float((dst >> 8) & 255) / 255.0f,
                db = float(dst & 255) / 255.0f;
    const float k = da * (1.0f - sa);
    const float r = (c.r * sa + dr * k) / oa, g = (c.g * sa + dg * k) / oa, b = (c.b * sa + db * k) / oa;
    auto q = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (q(oa) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
}

TEST(PainterTest, ABlendedPixelIsTheSourceOverSumToTheBit) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Destinations of every kind of alpha; sources opaque, nearly so, faint and any; covers
    // whole, partial and past whole.
    const uint32_t dstAlphas[] = {0, 1, 77, 128, 254, 255};
    const float srcAlphas[] = {1.0f, 0.999f, 0.5f, 0.01f, -1.0f};
    const float covers[] = {1.0f, 0.37f, 1.5f, -1.0f};
    int checked = 0, differing = 0;
    for (int round = 0; round < 400; ++round)
        for (uint32_t da : dstAlphas)
            for (float sa : srcAlphas)
                for (float cover : covers) {
                    const uint32_t dst = (da << 24) | (uint32_t(rng()) & 0xFFFFFFu);
                    const Color c(unit(rng), unit(rng), unit(rng), sa < 0 ? unit(rng) : sa);
                    const float k = cover < 0 ? unit(rng) : cover;
                    Bitmap img(1, 1, dst);
                    img.BlendPixel(0, 0, c, k);
                    ++checked;
                    differing += img.at(0, 0) != PlainOver(dst, c, k);
                }
    EXPECT_EQ(differing, 0) << "of " << checked;
}

}  // namespace
}  // namespace engine
