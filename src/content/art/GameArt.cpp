/*
 * Paints the game's sprites in code and registers them by name. Register runs the group functions,
 * and these hand a painter for each name to the sprite registry. The painters work in pixels with
 * y growing downwards and build shapes from signed distances, negative inside: adding to a
 * distance shrinks the shape, subtracting grows it, and later fills cover earlier ones. The ball
 * atlas is laid out in the rows and columns from which BallArt computes its cells.
 */
#include "content/art/GameArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/art/BallArt.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/Math.h"

namespace tamrik {

using engine::Color;
using engine::Bitmap;
using engine::Rect;
using engine::Sprites;
using engine::Vector2;
using engine::Vector4;
namespace paint = engine::paint;

namespace {
using engine::kPi;

// Vertical gradient from `top` to `bottom` between rows y0 and y1.
paint::Shader VGrad(Color top, Color bottom, float y0, float y1) {
    // Copies its arguments, since the shader is used after this returns. The divisor is at least
    // 1, so equal y0 and y1 don't divide by zero.
    return [=](Vector2 p, float) { return Color::Lerp(top, bottom, (p.y - y0) / std::max(1.0f, y1 - y0)); };
}

// A soft shadow under a shape: the shape grown by `blur`, faded outwards.
void SoftShadow(Bitmap& img, const paint::Sdf& shape, Vector2 offset, float blur, float alpha) {
    paint::Fill(
        img, [&](Vector2 p) { return shape(p - offset) - blur; },
        [&](Vector2 p, float) {
            // Full strength up to 0.3 * blur inside the edge, then down to nothing at blur outside
            // it. The fill covers the grown shape because the fade needs that room.
            float d = shape(p - offset);
            return Color(0, 0, 0, alpha * (1.0f - paint::Smooth(-blur * 0.3f, blur, d)));
        });
}

// --- panels and buttons ------------------------------------------------------------------

void Panel(Bitmap& img, Color top, Color bottom, Color border, float radius, float borderWidth, bool shadow) {
    float w = float(img.width()), h = float(img.height());
    float inset = shadow ? 6.0f : 2.0f;
    // With a shadow the body is inset by 6 and moved up by 2: in 128 pixels it spans 6 to 122
    // across and 6 to 118 down. The shadow, 4 lower and 5 wider, ends at 127 and is not cut off.
    Vector2 c{w * 0.5f, (h - (shadow ? 4.0f : 0.0f)) * 0.5f};
    Vector2 half{w * 0.5f - inset, (h - (shadow ? 4.0f : 0.0f)) * 0.5f - inset};
    auto body = [=](Vector2 p) { return paint::RoundedBox(p, c, half, radius); };
    if (shadow) SoftShadow(img, body, {0, 4}, 5.0f, 0.35f);
    paint::Fill(img, body, border);
    // The radius shrinks with the border width, so the inner and outer corners share a centre and
    // the border keeps its width around them.
    auto inner = [=](Vector2 p) { return paint::RoundedBox(p, c, {half.x - borderWidth, half.y - borderWidth}, radius - borderWidth); };
    paint::Fill(img, inner, VGrad(top, bottom, c.y - half.y, c.y + half.y));
    // A light line just inside the border, brighter at the top.
    paint::Fill(
        img, [=](Vector2 p) { return std::fabs(inner(p) + 1.5f) - 0.9f; },
        [=](Vector2 p, float) { return Color(1, 1, 1, 0.55f * (1.0f - (p.y - (c.y - half.y)) / (2 * half.y))); });
}

void GlossyButton(Bitmap& img, Color base) {
    float w = float(img.width()), h = float(img.height());
    float radius = h * 0.36f;
    Vector2 c{w * 0.5f, h * 0.5f - 3.0f};
    Vector2 half{w * 0.5f - 4.0f, h * 0.5f - 7.0f};
    Color dark = paint::Darken(base, 0.45f), lip = paint::Darken(base, 0.3f);
    auto body = [=](Vector2 p) { return paint::RoundedBox(p, c, half, radius); };
    // Painted back to front: shadow, the lip below, the dark rim, then the face and its gloss. In
    // 80 rows the body ends at 70, so the shadow, 6 lower with a blur of 3.5, ends at 79.5.
    SoftShadow(img, body, {0, 6}, 3.5f, 0.35f);
    // The lower lip gives the button depth.
    paint::Fill(img, [=](Vector2 p) { return body(p - Vector2{0, 5}); }, dark);
    paint::Fill(img, [=](Vector2 p) { return paint::RoundedBox(p - Vector2{0, 4}, c, {half.x - 2, half.y - 1}, radius - 2); }, lip);
    paint::Fill(img, body, dark);
    auto face = [=](Vector2 p) { return paint::RoundedBox(p, c, {half.x - 2.5f, half.y - 2.5f}, radius - 2.5f); };
    paint::Fill(img, face, VGrad(paint::Lighten(base, 0.35f), base, c.y - half.y, c.y + half.y));
    // Gloss on the upper half.
    paint::Fill(
        img, [=](Vector2 p) { return paint::Intersect(face(p) + 3.0f, p.y - (c.y - half.y * 0.05f)); },
        [=](Vector2 p, float) { return Color(1, 1, 1, 0.42f - 0.3f * (p.y - (c.y - half.y)) / half.y); });
}

// --- icons and items ---------------------------------------------------------------------

void Star(Bitmap& img, Color top, Color bottom, Color outline) {
    float s = float(img.width());
    Vector2 c{s * 0.5f, s * 0.53f};
    auto pts = paint::StarPoints(c, s * 0.47f, s * 0.22f, 5);
    auto shape = [&](Vector2 p) { return paint::Polygon(p, pts) - s * 0.02f; };
    paint::Fill(img, shape, outline);
    // Adding s * 0.05 pulls the edge in, which leaves an outline 6.4 pixels wide at 128.
    paint::Fill(img, [&](Vector2 p) { return shape(p) + s * 0.05f; }, VGrad(top, bottom, c.y - s * 0.45f, c.y + s * 0.35f));
    // Facets: the upper-left halves of the points are lighter.
    auto small = paint::StarPoints(c, s * 0.30f, s * 0.14f, 5);
    paint::Fill(img, [&](Vector2 p) { return paint::Polygon(p, small); }, Color(1, 1, 1, 0.28f));
    paint::Fill(img, [&](Vector2 p) { return paint::Ellipse(p, {c.x - s * 0.12f, c.y - s * 0.2f}, {s * 0.07f, s * 0.045f}); },
                Color(1, 1, 1, 0.7f));
}

void Heart(Bitmap& img) {
    float s = float(img.width());
    Vector2 c{s * 0.5f, s * 0.5f};
    auto pts = paint::HeartPoints(c, s * 0.44f);
    auto shape = [&](Vector2 p) { return paint::Polygon(p, pts); };
    paint::Fill(img, shape, paint::Hex(0x8E0E1E));
    paint::Fill(img, [&](Vector2 p) { return shape(p) + s * 0.045f; }, VGrad(paint::Hex(0xFF6B7A), paint::Hex(0xD81B34), s * 0.1f, s * 0.9f));
    paint::Fill(img, [&](Vector2 p) { return paint::Ellipse(p, {c.x - s * 0.2f, c.y - s * 0.16f}, {s * 0.1f, s * 0.065f}); },
                Color(1, 1, 1, 0.75f));
}

void Coin(Bitmap& img) {
    float s = float(img.width());
    Vector2 c{s * 0.5f, s * 0.5f};
    float r = s * 0.46f;
    paint::Fill(img, [&](Vector2 p) { return paint::Circle(p, c, r); }, paint::Hex(0xA8650A));
    paint::Fill(img, [&](Vector2 p) { return paint::Circle(p, c, r - s * 0.04f); }, VGrad(paint::Hex(0xFFE27A), paint::Hex(0xF0A020), c.y - r, c.y + r));
    paint::Stroke(img, [&](Vector2 p) { return paint::Circle(p, c, r * 0.74f); }, s * 0.035f, paint::Hex(0xC27A10));
    auto star = paint::StarPoints(c, r * 0.5f, r * 0.22f, 5);
    // The star is first painted darker and s * 0.015 lower, about 2 pixels at 128, which makes it
    // look raised.
    paint::Fill(img, [&](Vector2 p) { return paint::Polygon(p - Vector2{0, s * 0.015f}, star); }, paint::Hex(0xB06A08, 0.8f));
    paint::Fill(img, [&](Vector2 p) { return paint::Polygon(p, star); }, paint::Hex(0xFFF1B0));
    paint::Fill(img, [&](Vector2 p) { return paint::Ellipse(p, {c.x - r * 0.45f, c.y - r * 0.5f}, {r * 0.16f, r * 0.09f}); },
                Color(1, 1, 1, 0.75f));
}

// White symbols with a soft dark edge, to sit on any button.
void Icon(Bitmap& img, const paint::Sdf& shape) {
    float s = float(img.width());
    // At 96 pixels the dark copy is 2.9 lower and 1.9 larger, so it shows below and at the sides
    // and hides behind the white above.
    paint::Fill(img, [&](Vector2 p) { return shape(p - Vector2{0, s * 0.03f}) - s * 0.02f; }, Color(0, 0, 0, 0.35f));
    paint::Fill(img, shape, Color::white());
}

paint::Sdf CloseShape(float s) {
    // s is captured by value because the shape is called after this function has returned.
    return [s](Vector2 p) {
        float w = s * 0.09f;
        return paint::Union(paint::Segment(p, {s * 0.25f, s * 0.25f}, {s * 0.75f, s * 0.75f}, w),
                            paint::Segment(p, {s * 0.75f, s * 0.25f}, {s * 0.25f, s * 0.75f}, w));
    };
}

}  // namespace

// The index is the slot, in the order of BallArt::SlotColor. RegisterBalls builds the sprite names
// from it, so a reorder would give balls each other's names.
const std::vector<std::string>& GameArt::BallNames() {
    static const std::vector<std::string> names = {"ball_purple", "ball_orange", "ball_yellow", "ball_blue",
                                                   "ball_green",  "ball_red",    "stone_ball",  "pearl_ball"};
    return names;
}

namespace {

// The balls: the atlas of every slot's roll frames in each direction (the ball batch draws
// from it), one sprite per slot (its first frame), the mask and the drop shadow. The special
// balls' own looks are drawn with their art.
void RegisterBalls() {
    const int cell = BallArt::kCell, frames = BallArt::kFrames, dirs = BallArt::kDirections;
    Sprites::RegisterTexture(BallArt::kAtlas, frames * cell, BallArt::kSlots * dirs * cell, [=](Bitmap& img) {
        // One row per slot and direction, one column per frame: 1024 by 2048 pixels. FrameUV
        // expects row slot * 4 + direction. The 16 frames cover a third of a turn in steps of 7.5
        // degrees, because the stripes look the same after 120; a frame at 120 would just repeat
        // frame 0.
        for (int slot = 0; slot < BallArt::kSlots; ++slot)
            for (int d = 0; d < dirs; ++d)
                for (int f = 0; f < frames; ++f)
                    BallArt::DrawBall(img, f * cell, (slot * dirs + d) * cell, cell, slot,
                                      float(f) / float(frames) * 2.0f * kPi / 3.0f, float(d) * 180.0f / float(dirs));
    });
    // 60 pixels per 0.64 units, or 93.75, so the ball without its margin comes out one ball size
    // across.
    const float ballPpu = BallArt::kCellPixelsPerUnit;
    for (int slot = 0; slot < BallArt::kSlots; ++slot) {
        // Each sprite is frame 0 of direction 0; the stone's, slot 6, starts at row 6 * 4 * 64 =
        // 1536.
        const std::string& name = GameArt::BallNames()[size_t(slot)];
        Sprites::RegisterSubSprite("Balls/" + name, BallArt::kAtlas,
                                   Rect{0, float(slot * dirs * cell), float(cell), float(cell)}, {0.5f, 0.5f}, ballPpu);
    }
    Sprites::RegisterSprite("Balls/Mask", cell, cell, [=](Bitmap& img) {
        // The radius is 30, the same as DrawBall's for this cell, so the mask matches the ball's
        // edge.
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {cell * 0.5f, cell * 0.5f}, cell * 0.5f - 2); }, Color::white());
    }, {0.5f, 0.5f}, ballPpu);
    Sprites::RegisterSprite("Balls/DropShadow", cell, cell, [=](Bitmap& img) {
        paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {cell * 0.5f, cell * 0.56f}, {cell * 0.46f, cell * 0.4f}); },
                    [=](Vector2 p, float) {
                        // Runs from 0 at the ellipse's centre to 1 at its left and right tips. The
                        // shadow holds its strength up to 0.6 and fades from there.
                        float d = (p - Vector2{cell * 0.5f, cell * 0.56f}).magnitude() / (cell * 0.46f);
                        return Color(0.05f, 0.05f, 0.15f, 0.55f * (1 - paint::Smooth(0.6f, 1.0f, d)));
                    });
    }, {0.5f, 0.5f}, ballPpu);
}

// Panels, buttons and input fields, sliced at their rounded corners, and the check box's and
// drop-down's marks.
void RegisterPanelsAndButtons() {
    // The four borders mark the parts that don't stretch. Inset 6 plus radius 30 ends the corner's
    // curve at 36, inside the 40 kept at the sides.
    Sprites::RegisterSprite("UI/Panel", 128, 128, [](Bitmap& img) {
        Panel(img, paint::Hex(0xFFF7E4), paint::Hex(0xF3D9A6), paint::Hex(0x9A5B2A), 30, 5, true);
    }, {0.5f, 0.5f}, 100.0f, Vector4{40, 44, 40, 40});
    Sprites::RegisterSprite("UI/PanelDark", 128, 128, [](Bitmap& img) {
        Panel(img, paint::Hex(0x3B4E8C, 0.92f), paint::Hex(0x22305E, 0.92f), paint::Hex(0x141C3A), 30, 4, true);
    }, {0.5f, 0.5f}, 100.0f, Vector4{40, 44, 40, 40});
    Sprites::RegisterSprite("UI/PanelInset", 96, 96, [](Bitmap& img) {
        Panel(img, paint::Hex(0xE8CFA0), paint::Hex(0xF2DDB4), paint::Hex(0xB88A55), 20, 3, false);
    }, {0.5f, 0.5f}, 100.0f, Vector4{26, 26, 26, 26});
    struct ButtonArt {
        const char* name;
        uint32_t color;
    };
    // The five buttons differ in name and colour alone. base is captured by value so that each
    // painter keeps its own.
    for (ButtonArt b : {ButtonArt{"UI/Button", 0x35B534}, ButtonArt{"UI/ButtonBlue", 0x2A8CF0}, ButtonArt{"UI/ButtonOrange", 0xF59A1B},
                        ButtonArt{"UI/ButtonRed", 0xE8413C}, ButtonArt{"UI/ButtonGrey", 0x9A9A9A}}) {
        Color base = paint::Hex(b.color);
        Sprites::RegisterSprite(b.name, 160, 80, [base](Bitmap& img) { GlossyButton(img, base); }, {0.5f, 0.5f}, 100.0f,
                                Vector4{36, 36, 36, 30});
    }
    Sprites::RegisterSprite("UI/InputField", 96, 64, [](Bitmap& img) {
        Panel(img, paint::Hex(0xFFFFFF), paint::Hex(0xF4F0EA), paint::Hex(0xB9A58C), 18, 3, false);
    }, {0.5f, 0.5f}, 100.0f, Vector4{24, 24, 24, 24});
    Sprites::RegisterSprite("UI/Checkbox", 64, 64, [](Bitmap& img) {
        Panel(img, paint::Hex(0xFFFFFF), paint::Hex(0xEDE4D6), paint::Hex(0x9A5B2A), 14, 4, false);
    });
    Sprites::RegisterSprite("UI/Checkmark", 64, 64, [](Bitmap& img) {
        auto tick = [](Vector2 p) {
            return paint::Union(paint::Segment(p, {14, 34}, {27, 47}, 5.5f), paint::Segment(p, {27, 47}, {50, 16}, 5.5f));
        };
        paint::Fill(img, [&](Vector2 p) { return tick(p - Vector2{0, 2}) - 1; }, Color(0, 0.25f, 0, 0.4f));
        paint::Fill(img, tick, paint::Hex(0x2FA52E));
    });
    Sprites::RegisterSprite("UI/DropdownArrow", 48, 48, [](Bitmap& img) {
        std::vector<Vector2> tri = {{10, 16}, {38, 16}, {24, 34}};
        paint::Fill(img, [&](Vector2 p) { return paint::Polygon(p, tri) - 2; }, Color::white());
    });
}

void RegisterStarsHeartsAndCoins() {
    Sprites::RegisterSprite("UI/Star", 128, 128, [](Bitmap& img) { Star(img, paint::Hex(0xFFF07A), paint::Hex(0xF6A11A), paint::Hex(0xA3560C)); });
    Sprites::RegisterSprite("UI/StarEmpty", 128, 128, [](Bitmap& img) {
        Star(img, paint::Hex(0x8A8FA8), paint::Hex(0x5A5F78), paint::Hex(0x2E3248));
    });
    Sprites::RegisterSprite("UI/Heart", 128, 128, Heart);
    Sprites::RegisterSprite("UI/Coin", 128, 128, Coin);
}

// The white icons on buttons, and the padlock.
void RegisterIcons() {
    const int is = 96;
    // The inner painter copies the shape, since it can outlive this function; the outer lambda
    // captures by reference and is called only here.
    auto icon = [&](const char* name, paint::Sdf shape) {
        Sprites::RegisterSprite(name, is, is, [shape](Bitmap& img) { Icon(img, shape); });
    };
    const float s = float(is);
    icon("UI/IconClose", CloseShape(s));
    icon("UI/IconPlay", [s](Vector2 p) {
        std::vector<Vector2> tri = {{s * 0.34f, s * 0.22f}, {s * 0.78f, s * 0.5f}, {s * 0.34f, s * 0.78f}};
        return paint::Polygon(p, tri) - s * 0.03f;
    });
    // A speaker for the sound switch, a pair of notes for the music switch, a padlock for
    // what a player has not reached yet.
    icon("UI/IconSound", [s](Vector2 p) {
        std::vector<Vector2> cone = {{s * 0.16f, s * 0.38f}, {s * 0.32f, s * 0.38f}, {s * 0.52f, s * 0.2f},
                                     {s * 0.52f, s * 0.8f}, {s * 0.32f, s * 0.62f}, {s * 0.16f, s * 0.62f}};
        const float body = paint::Polygon(p, cone) - s * 0.02f;
        const Vector2 c{s * 0.52f, s * 0.5f};
        const float r = (p - c).magnitude();
        // Two rings at 0.17 and 0.3 of s around the cone's mouth. Angle times radius is the length
        // along the arc, so the cut at s * 0.22 leaves about 74 degrees either side on the small
        // ring and 42 on the large one.
        const float arcs = paint::Intersect(paint::Union(std::fabs(r - s * 0.17f), std::fabs(r - s * 0.3f)) - s * 0.035f,
                                            std::fabs(std::atan2(p.y - c.y, p.x - c.x)) * r - s * 0.22f);
        return paint::Union(body, paint::Intersect(arcs, c.x - p.x + s * 0.04f));
    });
    icon("UI/IconMusic", [s](Vector2 p) {
        const float heads = paint::Union(paint::Ellipse(p, {s * 0.3f, s * 0.72f}, {s * 0.13f, s * 0.1f}),
                                         paint::Ellipse(p, {s * 0.7f, s * 0.64f}, {s * 0.13f, s * 0.1f}));
        const float stems = paint::Union(paint::Segment(p, {s * 0.41f, s * 0.72f}, {s * 0.41f, s * 0.22f}, s * 0.04f),
                                         paint::Segment(p, {s * 0.81f, s * 0.64f}, {s * 0.81f, s * 0.14f}, s * 0.04f));
        // The second note is the first moved s * 0.4 across and s * 0.08 up. The beam rises by the
        // same s * 0.08, so it meets both stems alike.
        const float beam = paint::Segment(p, {s * 0.41f, s * 0.24f}, {s * 0.81f, s * 0.16f}, s * 0.07f);
        return paint::Union(heads, paint::Union(stems, beam));
    });
    Sprites::RegisterSprite("UI/Lock", is, is, [s](Bitmap& img) {
        const auto shackle = [s](Vector2 p) {
            const Vector2 c{s * 0.5f, s * 0.4f};
            // A ring cut off below s * 0.48 leaves the arch. The legs carry on from its sides, at
            // 0.5 - 0.19 = 0.31 and 0.5 + 0.19 = 0.69 of s.
            const float ring = std::fabs((p - c).magnitude() - s * 0.19f) - s * 0.055f;
            return paint::Intersect(ring, p.y - s * 0.48f);
        };
        const auto legs = [s](Vector2 p) {
            return paint::Union(paint::Segment(p, {s * 0.31f, s * 0.4f}, {s * 0.31f, s * 0.5f}, s * 0.055f),
                                paint::Segment(p, {s * 0.69f, s * 0.4f}, {s * 0.69f, s * 0.5f}, s * 0.055f));
        };
        const auto body = [s](Vector2 p) { return paint::RoundedBox(p, {s * 0.5f, s * 0.66f}, {s * 0.3f, s * 0.22f}, s * 0.06f); };
        // The whole lock, grown by s * 0.03, goes first as the outline. The body is painted after
        // the shackle and covers the lower ends of the legs.
        paint::Fill(img, [&](Vector2 p) { return paint::Union(paint::Union(shackle(p), legs(p)), body(p)) - s * 0.03f; },
                    paint::Hex(0x4A2A10));
        paint::Fill(img, [&](Vector2 p) { return paint::Union(shackle(p), legs(p)); }, VGrad(paint::Hex(0xE8E8F0), paint::Hex(0x9096A8), s * 0.2f, s * 0.5f));
        paint::Fill(img, body, VGrad(paint::Hex(0xFFD865), paint::Hex(0xD8901C), s * 0.44f, s * 0.88f));
        paint::Fill(img, [s](Vector2 p) {
            return paint::Union(paint::Circle(p, {s * 0.5f, s * 0.62f}, s * 0.06f),
                                paint::Segment(p, {s * 0.5f, s * 0.62f}, {s * 0.5f, s * 0.76f}, s * 0.025f));
        }, paint::Hex(0x6A3A0C));
    });
}

// The particle and spark the effects are made of.
void RegisterEffects() {
    Sprites::RegisterSprite("FX/Particle", 32, 32, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {16, 16}, 15.5f); }, [](Vector2 p, float) {
            float d = (p - Vector2{16, 16}).magnitude() / 15.5f;
            // Opacity reaches zero right at the circle's edge, so no rim shows. The max keeps pow
            // from getting a negative base on the softened edge pixels.
            return Color(1, 1, 1, std::pow(std::max(0.0f, 1 - d), 1.6f));
        });
    });
    Sprites::RegisterSprite("FX/Spark", 64, 64, [](Bitmap& img) {
        Vector2 c{32, 32};
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 31); }, [=](Vector2 p, float) {
            Vector2 d = p - c;
            float r = d.magnitude() / 31.0f;
            // Each term is 1 on its axis and falls off beside it, which makes a cross of two
            // streaks. Halfway out along an axis the opacity is about 0.6; the round core added
            // below ends at r = 1 / 2.2, about 0.45.
            float cross = std::exp(-std::fabs(d.x) * 0.45f) + std::exp(-std::fabs(d.y) * 0.45f);
            float a = std::clamp(cross * (1 - r) * 1.2f + std::pow(std::max(0.0f, 1 - r * 2.2f), 2.0f), 0.0f, 1.0f);
            return Color(1, 1, 1, a);
        });
    });
}

// The hole at a path's end.
void RegisterHole() {
    Sprites::RegisterSprite("Level/Hole", 128, 128, [](Bitmap& img) {
        Vector2 c{64, 64};
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 60); }, paint::Hex(0x5A3A1A));
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 54); }, [=](Vector2 p, float) {
            float d = (p - c).magnitude() / 54.0f;
            Color deep = paint::Hex(0x120A18), rim = paint::Hex(0x6B4A8A);
            return Color::Lerp(deep, rim, paint::Smooth(0.4f, 1.0f, d));
        });
        for (int k = 0; k < 3; ++k)
            paint::Stroke(img, [=](Vector2 p) {
                float a = std::atan2(p.y - c.y, p.x - c.x) + float(k) * 2.094f;
                float r = (p - c).magnitude();
                // The three arms lie a third of a turn apart. Adding 20 * pi, ten whole turns,
                // keeps fmod's input positive without moving an arm; after subtracting pi the arm
                // runs where spiral is 0.
                float spiral = std::fmod(a + r * 0.08f + 20 * kPi, 2 * kPi) - kPi;
                // Multiplying by r turns the angle into a distance, so the arms don't widen
                // outwards. The extra 100 puts pixels outside radii 8 to 50 far from the line,
                // which keeps the stroke off the centre and the rim.
                return std::fabs(spiral) * r * 0.4f - 1.0f + (r > 50 || r < 8 ? 100.0f : 0.0f);
            }, 2.0f, Color(0.8f, 0.6f, 1.0f, 0.35f));
    });
}

}  // namespace

// One name stands for the whole set: once Balls/Mask is registered the other groups are taken to
// be there too, so a repeated call costs one lookup.
void GameArt::Register() {
    // Registered once after each reset of the sprite registry.
    if (Sprites::IsRegistered("Balls/Mask")) return;
    RegisterBalls();
    RegisterPanelsAndButtons();
    RegisterStarsHeartsAndCoins();
    RegisterIcons();
    RegisterEffects();
    RegisterHole();
}

}  // namespace tamrik
