/*
 * Draws the map screen's buttons, badges, bars and icons in code and registers each under its
 * sprite name. Shapes are distance functions, negative inside, so subtracting a number from one
 * grows it by that many pixels; std::min joins shapes and paint::Subtract cuts one out of another.
 * Register pairs names with painters, and a painter lays its fills from back to front, so the
 * order of the calls decides what covers what. The white icons are built from fractions of a size
 * s and go through Icon, while the event and challenge pictures use fixed pixel positions on a 128
 * x 128 image and go through Outlined.
 */
#include "content/map/MapCanvasArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "meta/EventMapButtons.h"

namespace tamrik {

using namespace engine;

namespace {

// A glossy disc: a soft shadow, a white rim, a face shaded from light to dark, and a shine.
void Disc(Bitmap& img, uint32_t light, uint32_t dark) {
    // All measures are fractions of the width, so the image is expected to be square. The centre
    // sits a little above the middle to leave room for the shadow: at the bottom the shadow
    // reaches 0.52 + 0.46 = 0.98 of the size, just inside the image.
    const float s = float(img.width());
    const Vector2 c{s * 0.5f, s * 0.48f};
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {c.x, c.y + s * 0.04f}, s * 0.46f); }, Color(0, 0, 0, 0.3f));
    // The white disc is painted whole and the face over it, so the rim is what the smaller face
    // leaves showing: 0.45 - 0.39 = 0.06 of the size, about 7.7 pixels on a 128 pixel disc.
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, s * 0.45f); }, paint::Hex(0xFFFFFF));
    const Color lo = paint::Hex(dark), hi = paint::Hex(light);
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, s * 0.39f); }, [=](Vector2 p, float) {
        // t runs from 0 at the face's top edge to 1 at its bottom edge, a span of two radii
        // (0.78), and picks the light colour at the top and the dark one at the bottom.
        const float t = std::clamp((p.y - (c.y - s * 0.39f)) / (s * 0.78f), 0.0f, 1.0f);
        return Color::Lerp(hi, lo, t);
    });
    // The shine's ellipse stays inside the face's radius of 0.39, so it does not spill onto the
    // white rim.
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {c.x, c.y - s * 0.2f}, {s * 0.26f, s * 0.12f}); },
                Color(1, 1, 1, 0.35f));
}

// An icon in white with a soft drop shadow.
void Icon(Bitmap& img, const paint::Sdf& shape) {
    const float s = float(img.width());
    // Moving the sample point up moves the drawn shape down. On a 96 pixel icon the shadow lies
    // 2.88 pixels lower and is 1.44 pixels larger all round, so it also shows faintly past the
    // sides.
    paint::Fill(img, [&](Vector2 p) { return shape(p - Vector2{0, s * 0.03f}) - s * 0.015f; }, Color(0, 0, 0, 0.3f));
    paint::Fill(img, shape, Color::white());
}

// A disc whose radius varies with the angle, with a hole in the middle. cos(a * 8) peaks eight
// times in a turn, which gives eight teeth; at 96 pixels the edge moves between radius 28.8 in the
// gaps and about 35.5 at the teeth.
paint::Sdf Gear(float s) {
    return [s](Vector2 p) {
        const Vector2 c{s * 0.5f, s * 0.5f};
        const Vector2 d = p - c;
        const float a = std::atan2(d.y, d.x);
        // The max keeps negative cosines out of pow, which would return NaN for a fractional
        // exponent. The power of 0.4 lifts the middling values, so the teeth come out broad with
        // steep sides instead of as a soft wave.
        const float teeth = std::pow(std::max(0.0f, std::cos(a * 8)), 0.4f) * s * 0.07f;
        const float body = d.magnitude() - (s * 0.3f + teeth);
        return paint::Subtract(body, paint::Circle(p, c, s * 0.12f));
    };
}

// The two strokes of the V share their lower end at the middle, and are cut through the box, so
// what lies behind the icon shows along the flap's edges.
paint::Sdf Envelope(float s) {
    return [s](Vector2 p) {
        const float box = paint::RoundedBox(p, {s * 0.5f, s * 0.52f}, {s * 0.32f, s * 0.22f}, s * 0.04f);
        // The flap's V, cut out of the body.
        const float v = std::min(paint::Segment(p, {s * 0.2f, s * 0.33f}, {s * 0.5f, s * 0.56f}, s * 0.035f),
                                 paint::Segment(p, {s * 0.8f, s * 0.33f}, {s * 0.5f, s * 0.56f}, s * 0.035f));
        return paint::Subtract(box, v);
    };
}

// The body and the lid overlap between 0.40 and 0.43 of the height, so they join into one shape.
// The ribbon is a real gap, cut after all the parts are joined so that it runs unbroken through
// lid and body.
paint::Sdf Gift(float s) {
    return [s](Vector2 p) {
        const float body = paint::RoundedBox(p, {s * 0.5f, s * 0.6f}, {s * 0.28f, s * 0.2f}, s * 0.03f);
        const float lid = paint::RoundedBox(p, {s * 0.5f, s * 0.36f}, {s * 0.32f, s * 0.07f}, s * 0.03f);
        const float bowL = paint::Ellipse(p, {s * 0.4f, s * 0.24f}, {s * 0.1f, s * 0.06f});
        const float bowR = paint::Ellipse(p, {s * 0.6f, s * 0.24f}, {s * 0.1f, s * 0.06f});
        const float gap = paint::RoundedBox(p, {s * 0.5f, s * 0.55f}, {s * 0.035f, s * 0.3f}, 0);
        return paint::Subtract(std::min({body, lid, bowL, bowR}), gap);
    };
}

// Three podium steps, the winner's in the middle.
paint::Sdf Podium(float s) {
    // The steps differ in height but share a baseline: centre plus half height is 0.78 for all
    // three (0.52 + 0.26, 0.62 + 0.16, 0.67 + 0.11). Change both numbers together to keep them
    // level. The circle above ends at 0.25, just clear of the middle step's top at 0.26.
    return [s](Vector2 p) {
        const float mid = paint::RoundedBox(p, {s * 0.5f, s * 0.52f}, {s * 0.12f, s * 0.26f}, s * 0.03f);
        const float left = paint::RoundedBox(p, {s * 0.25f, s * 0.62f}, {s * 0.11f, s * 0.16f}, s * 0.03f);
        const float right = paint::RoundedBox(p, {s * 0.75f, s * 0.67f}, {s * 0.11f, s * 0.11f}, s * 0.03f);
        const float star = paint::Circle(p, {s * 0.5f, s * 0.17f}, s * 0.08f);
        return std::min({mid, left, right, star});
    };
}

// The points go round the outline in order, from the bottom left along the base and back over the
// three tips; a point added out of order would make the edges cross.
paint::Sdf Crown(float s) {
    return [s](Vector2 p) {
        std::vector<Vector2> pts{{s * 0.18f, s * 0.72f}, {s * 0.82f, s * 0.72f}, {s * 0.86f, s * 0.3f}, {s * 0.66f, s * 0.48f},
                                 {s * 0.5f, s * 0.22f}, {s * 0.34f, s * 0.48f}, {s * 0.14f, s * 0.3f}};
        return paint::Polygon(p, pts);
    };
}

// A label with its point to the left, where the string hole sits. The hole and the percent sign
// are both cut through the body, so they show the background and take no colour of their own.
paint::Sdf Tag(float s) {
    return [s](Vector2 p) {
        std::vector<Vector2> pts{{s * 0.2f, s * 0.5f}, {s * 0.42f, s * 0.26f}, {s * 0.82f, s * 0.26f},
                                 {s * 0.82f, s * 0.74f}, {s * 0.42f, s * 0.74f}};
        const float body = paint::Polygon(p, pts);
        const float hole = paint::Circle(p, {s * 0.38f, s * 0.5f}, s * 0.06f);
        // A percent sign: two dots and a slash.
        const float pct = std::min({paint::Circle(p, {s * 0.56f, s * 0.4f}, s * 0.045f),
                                    paint::Circle(p, {s * 0.7f, s * 0.6f}, s * 0.045f),
                                    paint::Segment(p, {s * 0.72f, s * 0.36f}, {s * 0.54f, s * 0.64f}, s * 0.02f)});
        return paint::Subtract(paint::Subtract(body, hole), pct);
    };
}


// ---- the event buttons' pictures: full colour, with dark outlines (128 x 128, y down) ----

paint::Shader Down(Color top, Color bottom, float y0, float y1) {
    // A vertical gradient in image pixels: top at y0 and above, bottom at y1 and below. Down(hi,
    // lo, 20, 60) gives an even mix at y = 40. The max(1, ...) keeps the division valid when y0
    // and y1 are equal.
    return [=](Vector2 p, float) { return Color::Lerp(top, bottom, std::clamp((p.y - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f)); };
}

// Paints the shape grown by width in the outline colour, then the shape itself on top, so the
// outline lies wholly outside the shape and adds to its size. Leave that much room to neighbouring
// parts and to the image's edge.
void Outlined(Bitmap& img, const paint::Sdf& shape, float width, Color outline, const paint::Shader& body) {
    paint::Fill(img, [&](Vector2 p) { return shape(p) - width; }, outline);
    paint::Fill(img, shape, body);
}

// A see-through white ellipse; it is not clipped to what lies under it, so the caller must choose
// a place and radii that fit. It goes on last, over the finished picture.
void Shine(Bitmap& img, Vector2 c, Vector2 radii, float alpha) {
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, c, radii); }, Color(1, 1, 1, alpha));
}

// The outline colour shared by the event and challenge pictures, also used for small dark details
// such as the chest's keyhole. At namespace scope, lambdas without a capture can use it too.
const Color kInk = paint::Hex(0x2B1636);

// Built from the back: the pointed body, the band, the balls on the tips, the gems. The band spans
// y 90 to 110 and so hides the body's lower edge at 96.
void CrownIcon(Bitmap& img) {
    const std::vector<Vector2> pts{{16, 96}, {112, 96}, {120, 36}, {88, 62}, {64, 22}, {40, 62}, {8, 36}};
    // Subtracting 2 grows the polygon and rounds its sharp corners; the outline is then measured
    // from that rounded edge.
    Outlined(img, [&](Vector2 p) { return paint::Polygon(p, pts) - 2.0f; }, 5, kInk,
             Down(paint::Hex(0xFFF08A), paint::Hex(0xF29A12), 22, 96));
    Outlined(img, [](Vector2 p) { return paint::RoundedBox(p, {64, 100}, {50, 10}, 5); }, 4, kInk,
             Down(paint::Hex(0xFFD84A), paint::Hex(0xD9820E), 90, 110));
    // The balls sit two pixels above the body's points, so each one covers the tip under it.
    for (Vector2 tip : {Vector2{8, 34}, Vector2{64, 20}, Vector2{120, 34}})
        Outlined(img, [=](Vector2 p) { return paint::Circle(p, tip, 8); }, 3, kInk, [](Vector2, float) { return paint::Hex(0xFFF6C2); });
    const Color gems[] = {paint::Hex(0xE8364A), paint::Hex(0x36A3E8), paint::Hex(0x3CC75A)};
    for (int k = 0; k < 3; ++k) {
        const Vector2 c{40.0f + 24.0f * float(k), 76};
        Outlined(img, [=](Vector2 p) { return paint::Polygon(p, paint::RegularPolygon(c, 9, 4, 45)); }, 2.5f, kInk,
                 [=](Vector2, float) { return gems[k]; });
    }
    Shine(img, {40, 50}, {8, 5}, 0.6f);
}

// The order matters here: the glow must come first so the lid hides its lower half, and the seam
// and the lock come after the gold bands so they run over them.
void ChestIcon(Bitmap& img) {
    // A glow of treasure behind the raised lid.
    paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {64, 46}, 40); }, [](Vector2 p, float) {
        // The glow's alpha falls evenly from 0.7 at the centre to 0 at its radius of 40, for
        // example 0.35 at 20 pixels out, so it ends without a visible edge.
        return Color(1.0f, 0.9f, 0.4f, 0.7f * (1.0f - std::clamp((p - Vector2{64, 46}).magnitude() / 40.0f, 0.0f, 1.0f)));
    });
    const Color wood1 = paint::Hex(0xC9793A), wood2 = paint::Hex(0x8A4A1E), gold = paint::Hex(0xFFD23F);
    Outlined(img, [](Vector2 p) { return paint::RoundedBox(p, {64, 84}, {50, 30}, 6); }, 5, kInk, Down(wood1, wood2, 54, 114));
    // The lid, tipped open.
    Outlined(img, [](Vector2 p) { return paint::RoundedBox(p, {64, 46}, {52, 14}, 12); }, 5, kInk, Down(paint::Lighten(wood1, 0.15f), wood1, 32, 60));
    // The bands use the same centres and half heights as the body (84, 30) and the lid (46, 14),
    // so they end where those end and leave the dark outline free. Move them together with the
    // boxes.
    for (float x : {34.0f, 94.0f}) {
        paint::Fill(img, [=](Vector2 p) { return paint::RoundedBox(p, {x, 84}, {6, 30}, 2); }, gold);
        paint::Fill(img, [=](Vector2 p) { return paint::RoundedBox(p, {x, 46}, {6, 14}, 2); }, gold);
    }
    paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {64, 62}, {50, 4}, 2); }, paint::Darken(wood2, 0.3f));
    Outlined(img, [](Vector2 p) { return paint::RoundedBox(p, {64, 76}, {11, 13}, 4); }, 3, kInk, [=](Vector2, float) { return gold; });
    paint::Fill(img, [](Vector2 p) { return std::min(paint::Circle(p, {64, 73}, 3.5f), paint::Segment(p, {64, 73}, {64, 82}, 1.8f)); }, kInk);
    Shine(img, {40, 42}, {10, 4}, 0.45f);
}

// Three discs of radius 54, 49 and 41 laid on each other leave a 5 pixel outline and an 8 pixel
// gold rim around the slices.
void WheelIcon(Bitmap& img) {
    const Vector2 c{64, 68};
    const Color slices[] = {paint::Hex(0xFF5A5A), paint::Hex(0xFFD23F), paint::Hex(0x4CC9F0), paint::Hex(0x7BD34F),
                            paint::Hex(0xB07CFF), paint::Hex(0xFF9F3D), paint::Hex(0x4CC9F0), paint::Hex(0xFF6FAE)};
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 54); }, kInk);
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 49); }, Down(paint::Hex(0xFFE066), paint::Hex(0xE08A12), 18, 118));
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 41); }, [=](Vector2 p, float) {
        // Adding pi shifts atan2's range to 0 .. 2 pi, and dividing by an eighth of a turn gives
        // the slice. A point 0.5 radians past the right-hand direction gives 3.64 / 0.785 = 4.6,
        // so slice 4. An angle of a full turn would give 8, which the clamp keeps inside the
        // array.
        const float a = std::atan2(p.y - c.y, p.x - c.x) + 3.14159265f;
        const int k = std::clamp(int(a / (6.2831853f / 8.0f)), 0, 7);
        return slices[k];
    });
    for (int k = 0; k < 8; ++k) {
        // The spokes lie at multiples of an eighth of a turn, exactly on the joins between slices.
        // The studs are turned by 0.39, about half a slice, and sit at radius 45, the middle of
        // the rim between 41 and 49.
        const float a = float(k) * 6.2831853f / 8.0f;
        paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, c, {c.x + std::cos(a) * 41, c.y + std::sin(a) * 41}, 1.2f); },
                    Color(1, 1, 1, 0.7f));
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {c.x + std::cos(a + 0.39f) * 45, c.y + std::sin(a + 0.39f) * 45}, 2.6f); },
                    paint::Hex(0xFFFBE0));
    }
    // The hub covers the middle, where the spokes run together.
    Outlined(img, [=](Vector2 p) { return paint::Circle(p, c, 10); }, 3, kInk, Down(paint::Hex(0xFFF2A0), paint::Hex(0xE0A020), 58, 78));
    // The pointer at the top.
    const std::vector<Vector2> tip{{52, 4}, {76, 4}, {64, 26}};
    // Drawn last so it lies over the rim. Its tip at y = 26, grown by a pixel, just reaches the
    // slices, whose top is at 68 - 41 = 27.
    Outlined(img, [&](Vector2 p) { return paint::Polygon(p, tip) - 1.0f; }, 3, kInk, [](Vector2, float) { return paint::Hex(0xE8364A); });
}

void CupIcon(Bitmap& img) {
    const Color hi = paint::Hex(0xFFF08A), lo = paint::Hex(0xE88A0E);
    // Handles behind the bowl.
    for (float side : {-1.0f, 1.0f}) {
        // The absolute value of a circle's distance is 0 on its line, so subtracting 5 leaves a
        // ring from radius 11 to 21. The bowl, painted afterwards, hides the inner part of each
        // ring, and what remains looks like a handle.
        auto handle = [=](Vector2 p) { return std::fabs(paint::Circle(p, {64 + side * 40, 40}, 16)) - 5.0f; };
        Outlined(img, handle, 3.5f, kInk, Down(hi, lo, 20, 60));
    }
    // The bowl: the lower part of a tall ellipse, cut flat at its rim.
    Outlined(img, [](Vector2 p) { return paint::Intersect(paint::Ellipse(p, {64, 30}, {40, 52}), std::max(18.0f - p.y, p.y - 82.0f)); },
             4.5f, kInk, Down(hi, lo, 18, 82));
    Outlined(img, [](Vector2 p) { return paint::RoundedBox(p, {64, 92}, {8, 12}, 3); }, 4, kInk, Down(hi, lo, 80, 104));
    Outlined(img, [](Vector2 p) { return paint::RoundedBox(p, {64, 110}, {30, 9}, 4); }, 4, kInk,
             Down(paint::Hex(0x9C5A2C), paint::Hex(0x6A3414), 100, 120));
    // The star's points are worked out once and copied into the lambda, so they are not rebuilt
    // for each pixel.
    auto star = paint::StarPoints({64, 46}, 17, 7.5f, 5);
    paint::Fill(img, [star](Vector2 p) { return paint::Polygon(p, star); }, paint::Hex(0xFFFBE0));
    Shine(img, {44, 36}, {6, 12}, 0.5f);
}

// The leaves are painted first and the shield over them, so leaves that reach into the middle are
// covered by it.
void LaurelIcon(Bitmap& img) {
    const Color leaf = paint::Hex(0x5FCB4A), leafDark = paint::Hex(0x2E7D32);
    for (float side : {-1.0f, 1.0f})
        for (int k = 0; k < 5; ++k) {
            const float a = 2.3f - float(k) * 0.36f;
            // A leaf's centre lies on a circle of radius 44 around (64, 78); side mirrors both
            // this position and the leaf's lean.
            const Vector2 c{64 + side * std::cos(a) * 44, 70 - std::sin(a) * 44 + 8};
            const float turn = side * (float(k) * 20.0f - 10.0f);
            const float rad = turn * 3.14159265f / 180.0f;
            Outlined(img, [=](Vector2 p) {
                const Vector2 d = p - c;
                // Turns the point back by the leaf's angle, so an upright 7 x 13 ellipse can be
                // tested and appears leaning in the picture. The lean goes from -10 degrees at k =
                // 0 to 70 at k = 4, with the sign of side.
                const Vector2 q{d.x * std::cos(rad) + d.y * std::sin(rad), -d.x * std::sin(rad) + d.y * std::cos(rad)};
                return paint::Ellipse(q, {0, 0}, {7, 13});
            }, 3, kInk, Down(leaf, leafDark, c.y - 13, c.y + 13));
        }
    // A shield with a star in the wreath.
    const std::vector<Vector2> shield{{38, 30}, {90, 30}, {90, 66}, {64, 100}, {38, 66}};
    Outlined(img, [&](Vector2 p) { return paint::Polygon(p, shield) - 3.0f; }, 4.5f, kInk, Down(paint::Hex(0x6FA8FF), paint::Hex(0x2447B8), 28, 100));
    auto star = paint::StarPoints({64, 58}, 18, 8, 5);
    paint::Fill(img, [star](Vector2 p) { return paint::Polygon(p, star); }, paint::Hex(0xFFD23F));
    Shine(img, {50, 40}, {8, 4}, 0.5f);
}

// The daily challenge's pictures, one per kind of task.
void ChallengeIcon(Bitmap& img, int type) {
    const Color gold1 = paint::Hex(0xFFF08A), gold2 = paint::Hex(0xF29A12);
    // The number chooses the picture. Register asks for 1 to 7; 6 has no case of its own and takes
    // the default, as would a number outside that range.
    switch (type) {
    case 7: {  // three stars
        const Vector2 at[] = {{30, 74}, {98, 74}, {64, 54}};
        const float size[] = {26, 26, 34};
        // The large middle star comes last in the arrays, so it is painted over the inner points
        // of the two smaller ones.
        for (int k = 0; k < 3; ++k) {
            auto pts = paint::StarPoints(at[k], size[k], size[k] * 0.45f, 5);
            Outlined(img, [pts](Vector2 p) { return paint::Polygon(p, pts) - 1.0f; }, 4, kInk, Down(gold1, gold2, at[k].y - size[k], at[k].y + size[k]));
        }
        break;
    }
    case 5: {  // first try: a green medal with a tick
        Outlined(img, [](Vector2 p) { return paint::Circle(p, {64, 64}, 44); }, 5, kInk, Down(paint::Hex(0x8CF07A), paint::Hex(0x2E9A2E), 20, 108));
        // The two strokes share the point (58, 82), so their union has no break at the tick's
        // corner.
        paint::Fill(img, [](Vector2 p) { return std::min(paint::Segment(p, {42, 66}, {58, 82}, 7), paint::Segment(p, {58, 82}, {88, 46}, 7)); },
                    Color::white());
        break;
    }
    case 1: {  // rotor: a propeller
        for (int k = 0; k < 3; ++k) {
            // The blades are a third of a turn apart (2.0944 radians). Taking off a quarter turn
            // points the first one straight up, since y runs down: its tip is at (64, 20). The hub
            // is painted after the blades to cover their inner ends.
            const float a = float(k) * 2.0944f - 1.5708f;
            const Vector2 tip{64 + std::cos(a) * 44, 64 + std::sin(a) * 44};
            Outlined(img, [=](Vector2 p) { return paint::Segment(p, {64, 64}, tip, 10); }, 4, kInk, Down(paint::Hex(0x7FD8FF), paint::Hex(0x1F6FD1), 20, 108));
        }
        Outlined(img, [](Vector2 p) { return paint::Circle(p, {64, 64}, 12); }, 3, kInk, Down(gold1, gold2, 52, 76));
        break;
    }
    case 2: {  // bombs
        Outlined(img, [](Vector2 p) { return paint::Circle(p, {60, 72}, 38); }, 5, kInk, Down(paint::Hex(0x5A5A78), paint::Hex(0x1E1E30), 34, 110));
        paint::Fill(img, [](Vector2 p) { return paint::Ellipse(p, {46, 56}, {10, 6}); }, Color(1, 1, 1, 0.45f));
        Outlined(img, [](Vector2 p) { return paint::RoundedBox(p, {78, 36}, {9, 7}, 2); }, 3, kInk, [](Vector2, float) { return paint::Hex(0x8A8AA0); });
        paint::Fill(img, [](Vector2 p) { return paint::Segment(p, {82, 30}, {96, 16}, 3); }, paint::Hex(0x8A5A30));
        auto spark = paint::StarPoints({100, 13}, 13, 5, 8);
        paint::Fill(img, [spark](Vector2 p) { return paint::Polygon(p, spark); }, paint::Hex(0xFFC93C));
        break;
    }
    case 3:
    case 4: {  // puzzle pieces
        // Builds a piece around any centre; the inner lambda holds its own copy of c. The knobs'
        // centres lie 3 pixels beyond the body's edge (27 against 24), so they stick out, and the
        // hole's centre lies 2 pixels inside the left edge, so it opens as a notch there.
        auto piece = [](Vector2 c) {
            return [c](Vector2 p) {
                const float body = paint::RoundedBox(p, c, {24, 24}, 5);
                const float knobR = paint::Circle(p, {c.x + 27, c.y}, 9);
                const float knobT = paint::Circle(p, {c.x, c.y - 27}, 9);
                const float hole = paint::Circle(p, {c.x - 22, c.y}, 8);
                return paint::Subtract(std::min({body, knobR, knobT}), hole);
            };
        };
        // Type 4 shows two pieces: the pink one goes behind, and the green one moves up and left
        // to make room. Type 3 shows the green one alone, nearer the middle.
        if (type == 4) Outlined(img, piece({76, 76}), 4, kInk, Down(paint::Hex(0xFF9FD2), paint::Hex(0xD0307A), 40, 104));
        Outlined(img, piece(type == 4 ? Vector2{50, 58} : Vector2{60, 66}), 4, kInk, Down(paint::Hex(0xB6F06A), paint::Hex(0x4C9A1E), 30, 100));
        break;
    }
    default: {  // extra moves: a plus badge
        Outlined(img, [](Vector2 p) { return paint::Circle(p, {64, 64}, 44); }, 5, kInk, Down(paint::Hex(0x7FD8FF), paint::Hex(0x1F6FD1), 20, 108));
        paint::Fill(img, [](Vector2 p) { return std::min(paint::RoundedBox(p, {64, 64}, {24, 7}, 3), paint::RoundedBox(p, {64, 64}, {7, 24}, 3)); },
                    Color::white());
        break;
    }
    }
}
}  // namespace

void MapCanvasArt::Register() {
    // The first name registered below stands for the whole set, so a second call returns at once.
    // Keep new sprites after this check, within the same call.
    if (Sprites::IsRegistered(kSideButton)) return;
    Sprites::RegisterSprite(kSideButton, 128, 128, [](Bitmap& img) { Disc(img, 0x5CC3FF, 0x1F6FD1); });
    Sprites::RegisterSprite(kSideButtonGold, 128, 128, [](Bitmap& img) { Disc(img, 0xFFD95A, 0xE08A12); });
    Sprites::RegisterSprite(kSideButtonPink, 128, 128, [](Bitmap& img) { Disc(img, 0xFF8FC8, 0xD0307A); });
    // The event buttons: a disc of each event's colour and its picture.
    Sprites::RegisterSprite(EventMapButtons::kDiscCrown, 128, 128, [](Bitmap& img) { Disc(img, 0xC69BFF, 0x6A2BC4); });
    Sprites::RegisterSprite(EventMapButtons::kDiscTreasure, 128, 128, [](Bitmap& img) { Disc(img, 0x7FEBD6, 0x128A78); });
    Sprites::RegisterSprite(EventMapButtons::kDiscWheel, 128, 128, [](Bitmap& img) { Disc(img, 0xFFC27A, 0xE0531F); });
    Sprites::RegisterSprite(EventMapButtons::kDiscTournament, 128, 128, [](Bitmap& img) { Disc(img, 0x9CEB74, 0x2E9A2E); });
    Sprites::RegisterSprite(EventMapButtons::kDiscLeague, 128, 128, [](Bitmap& img) { Disc(img, 0xFF8F9A, 0xC0283A); });
    Sprites::RegisterSprite(kDiscChallenge, 128, 128, [](Bitmap& img) { Disc(img, 0xFFD36B, 0xE8830E); });
    Sprites::RegisterSprite(EventMapButtons::kIconCrown, 128, 128, CrownIcon);
    Sprites::RegisterSprite(EventMapButtons::kIconTreasure, 128, 128, ChestIcon);
    Sprites::RegisterSprite(EventMapButtons::kIconWheel, 128, 128, WheelIcon);
    Sprites::RegisterSprite(EventMapButtons::kIconTournament, 128, 128, CupIcon);
    Sprites::RegisterSprite(EventMapButtons::kIconLeague, 128, 128, LaurelIcon);
    // type is captured by value, so each painter keeps its own number after the loop has moved on.
    for (int type = 1; type <= 7; ++type)
        Sprites::RegisterSprite(ChallengeSprite(type), 128, 128, [type](Bitmap& img) { ChallengeIcon(img, type); });
    // The gold face is set one pixel higher than the white pill, so the rim is uneven: 3 pixels at
    // the top (3 to 6) and 5 at the bottom (46 to 51), which gives the badge a thicker lower edge.
    Sprites::RegisterSprite(EventMapButtons::kRankBadge, 96, 52, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 27}, {46, 24}, 22); }, paint::Hex(0xFFFFFF));
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 26}, {42, 20}, 18); },
                    Down(paint::Hex(0xFFC93C), paint::Hex(0xE0780E), 6, 46));
    });
    // The last four numbers are the slice borders. The white pill starts at x = 2 with a corner
    // radius of 11, so its curve ends at 13, inside the border of 14, and stretching the bar does
    // not distort the round ends.
    Sprites::RegisterSprite(kProgressBack, 96, 28, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 14}, {46, 12}, 11); }, paint::Hex(0xFFFFFF));
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 14}, {43, 9}, 8); }, paint::Hex(0x2B1A4A));
    }, {0.5f, 0.5f}, 100.0f, {14, 14, 14, 14});
    // Has the same size, box and borders as the dark trough of the back sprite, so laid over it at
    // equal size the fill covers the trough and leaves the white rim showing. Change the two
    // together.
    Sprites::RegisterSprite(kProgressFill, 96, 28, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 14}, {43, 9}, 8); }, Down(paint::Hex(0x9CF06A), paint::Hex(0x2E9A2E), 5, 23));
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 9}, {38, 2.5f}, 2); }, Color(1, 1, 1, 0.45f));
    }, {0.5f, 0.5f}, 100.0f, {14, 14, 14, 14});
    const int is = 96;
    // The size given to the shapes must equal the image's width, because Icon takes its shadow's
    // offset from the image. The painters copy s, so they do not depend on this local.
    const float s = float(is);
    Sprites::RegisterSprite(kIconSettings, is, is, [s](Bitmap& img) { Icon(img, Gear(s)); });
    Sprites::RegisterSprite(kIconInbox, is, is, [s](Bitmap& img) { Icon(img, Envelope(s)); });
    Sprites::RegisterSprite(kIconGift, is, is, [s](Bitmap& img) { Icon(img, Gift(s)); });
    Sprites::RegisterSprite(kIconVip, is, is, [s](Bitmap& img) { Icon(img, Crown(s)); });
    Sprites::RegisterSprite(kIconOffer, is, is, [s](Bitmap& img) { Icon(img, Tag(s)); });
    Sprites::RegisterSprite(kIconLeaderboard, is, is, [s](Bitmap& img) { Icon(img, Podium(s)); });
    // A dark rounded bar with a light edge; sliced, so it stretches to any width.
    Sprites::RegisterSprite(kTopPill, 96, 64, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 33}, {46, 29}, 28); }, Color(0, 0, 0, 0.3f));
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 31}, {45, 28}, 27); }, paint::Hex(0xFFFFFF, 0.85f));
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 31}, {41, 24}, 23); }, [](Vector2 p, float) {
            return Color::Lerp(paint::Hex(0x3B2A6B), paint::Hex(0x241848), std::clamp((p.y - 7) / 48.0f, 0.0f, 1.0f));
        });
    }, {0.5f, 0.5f}, 100.0f, {30, 30, 30, 30});
    Sprites::RegisterSprite(kPlus, 64, 64, [](Bitmap& img) {
        // The shadow is one pixel larger and two lower than the white disc, so it shows 3 pixels
        // below it and hardly at all above.
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {32, 33}, 29); }, Color(0, 0, 0, 0.3f));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {32, 31}, 28); }, paint::Hex(0xFFFFFF));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {32, 31}, 24); }, paint::Hex(0x3DBA3A));
        paint::Fill(img, [](Vector2 p) {
            return std::min(paint::RoundedBox(p, {32, 31}, {14, 4.5f}, 2), paint::RoundedBox(p, {32, 31}, {4.5f, 14}, 2));
        }, paint::Hex(0xFFFFFF));
    });
    Sprites::RegisterSprite(kBadge, 64, 64, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {32, 32}, 30); }, paint::Hex(0xFFFFFF));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {32, 32}, 26); }, paint::Hex(0xE8283C));
    });
    Sprites::RegisterSprite(kRedDot, 32, 32, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {16, 16}, 14); }, paint::Hex(0xFFFFFF));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {16, 16}, 11); }, paint::Hex(0xFF2A3A));
    });
    // Two rings side by side, each from radius 11 to 21. The left one reaches x = 51 and the right
    // one starts at 45, so they overlap around the middle at 48 and read as one crossing line.
    Sprites::RegisterSprite(kInfinity, 96, 64, [](Bitmap& img) {
        auto loop = [](Vector2 p) {
            return std::min(std::abs(paint::Circle(p, {30, 32}, 16)), std::abs(paint::Circle(p, {66, 32}, 16))) - 5;
        };
        paint::Fill(img, loop, paint::Hex(0xFFFFFF));
    });
    // The fill is partly see-through (alpha 0.75), so the map still shows faintly behind the text.
    Sprites::RegisterSprite(kLabelBack, 96, 40, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 20}, {46, 17}, 16); }, Color(0.1f, 0.06f, 0.2f, 0.75f));
    });
}

}  // namespace tamrik
