#include "content/art/GameArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/art/BallArt.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace tamrik {

using engine::Color;
using engine::Bitmap;
using engine::Rect;
using engine::Sprites;
using engine::Vector2;
using engine::Vector4;
namespace paint = engine::paint;

namespace {
constexpr float kPi = 3.14159265358979f;

// Vertical gradient from `top` to `bottom` between rows y0 and y1.
paint::Shader VGrad(Color top, Color bottom, float y0, float y1) {
    return [=](Vector2 p, float) { return Color::Lerp(top, bottom, (p.y - y0) / std::max(1.0f, y1 - y0)); };
}

// A soft shadow under a shape: the shape grown by `blur`, faded outwards.
void SoftShadow(Bitmap& img, const paint::Sdf& shape, Vector2 offset, float blur, float alpha) {
    paint::Fill(
        img, [&](Vector2 p) { return shape(p - offset) - blur; },
        [&](Vector2 p, float) {
            float d = shape(p - offset);
            return Color(0, 0, 0, alpha * (1.0f - paint::Smooth(-blur * 0.3f, blur, d)));
        });
}

// --- panels and buttons ------------------------------------------------------------------

void Panel(Bitmap& img, Color top, Color bottom, Color border, float radius, float borderWidth, bool shadow) {
    float w = float(img.width()), h = float(img.height());
    float inset = shadow ? 6.0f : 2.0f;
    Vector2 c{w * 0.5f, (h - (shadow ? 4.0f : 0.0f)) * 0.5f};
    Vector2 half{w * 0.5f - inset, (h - (shadow ? 4.0f : 0.0f)) * 0.5f - inset};
    auto body = [=](Vector2 p) { return paint::RoundedBox(p, c, half, radius); };
    if (shadow) SoftShadow(img, body, {0, 4}, 5.0f, 0.35f);
    paint::Fill(img, body, border);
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
    paint::Fill(img, [&](Vector2 p) { return paint::Polygon(p - Vector2{0, s * 0.015f}, star); }, paint::Hex(0xB06A08, 0.8f));
    paint::Fill(img, [&](Vector2 p) { return paint::Polygon(p, star); }, paint::Hex(0xFFF1B0));
    paint::Fill(img, [&](Vector2 p) { return paint::Ellipse(p, {c.x - r * 0.45f, c.y - r * 0.5f}, {r * 0.16f, r * 0.09f}); },
                Color(1, 1, 1, 0.75f));
}

// White symbols with a soft dark edge, to sit on any button.
void Icon(Bitmap& img, const paint::Sdf& shape) {
    float s = float(img.width());
    paint::Fill(img, [&](Vector2 p) { return shape(p - Vector2{0, s * 0.03f}) - s * 0.02f; }, Color(0, 0, 0, 0.35f));
    paint::Fill(img, shape, Color::white());
}

paint::Sdf CloseShape(float s) {
    return [s](Vector2 p) {
        float w = s * 0.09f;
        return paint::Union(paint::Segment(p, {s * 0.25f, s * 0.25f}, {s * 0.75f, s * 0.75f}, w),
                            paint::Segment(p, {s * 0.75f, s * 0.25f}, {s * 0.25f, s * 0.75f}, w));
    };
}

paint::Sdf GearShape(float s) {
    std::vector<Vector2> pts;
    Vector2 c{s * 0.5f, s * 0.5f};
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        float a = float(i) / float(teeth * 4) * 2 * kPi;
        int k = i % 4;
        float r = (k == 1 || k == 2) ? s * 0.44f : s * 0.34f;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return [pts, c, s](Vector2 p) { return paint::Subtract(paint::Polygon(p, pts) - s * 0.01f, paint::Circle(p, c, s * 0.14f)); };
}

paint::Sdf LockShape(float s) {
    return [s](Vector2 p) {
        float body = paint::RoundedBox(p, {s * 0.5f, s * 0.64f}, {s * 0.27f, s * 0.2f}, s * 0.06f);
        float ring = std::fabs(paint::Circle(p, {s * 0.5f, s * 0.42f}, s * 0.16f)) - s * 0.055f;
        ring = paint::Intersect(ring, p.y - s * 0.46f);
        float hole = paint::Circle(p, {s * 0.5f, s * 0.62f}, s * 0.05f);
        return paint::Subtract(paint::Union(body, ring), hole);
    };
}

paint::Sdf SpeakerShape(float s) {
    std::vector<Vector2> cone = {{s * 0.16f, s * 0.4f}, {s * 0.3f, s * 0.4f}, {s * 0.5f, s * 0.22f},
                                 {s * 0.5f, s * 0.78f}, {s * 0.3f, s * 0.6f}, {s * 0.16f, s * 0.6f}};
    return [cone, s](Vector2 p) {
        float d = paint::Polygon(p, cone);
        for (float r : {0.16f, 0.3f}) {
            float arc = std::fabs(paint::Circle(p, {s * 0.5f, s * 0.5f}, s * r)) - s * 0.04f;
            arc = paint::Intersect(arc, s * 0.56f - p.x);
            arc = paint::Intersect(arc, std::fabs(p.y - s * 0.5f) - (p.x - s * 0.5f) * 1.2f);
            d = paint::Union(d, arc);
        }
        return d;
    };
}
}  // namespace

const std::vector<std::string>& GameArt::BallNames() {
    static const std::vector<std::string> names = {"ball_purple", "ball_orange", "ball_yellow", "ball_blue",
                                                   "ball_green",  "ball_red",    "stone_ball",  "pearl_ball"};
    return names;
}

void GameArt::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    // Balls: the atlas, one sprite per slot (its first frame), a roll strip per slot for
    // single-ball meshes, masks and shading overlays.
    const int cell = BallArt::kCell, frames = BallArt::kFrames, dirs = BallArt::kDirections;
    Sprites::RegisterTexture(BallArt::kAtlas, frames * cell, BallArt::kSlots * dirs * cell, [=](Bitmap& img) {
        for (int slot = 0; slot < BallArt::kSlots; ++slot)
            for (int d = 0; d < dirs; ++d)
                for (int f = 0; f < frames; ++f)
                    BallArt::DrawBall(img, f * cell, (slot * dirs + d) * cell, cell, slot,
                                      float(f) / float(frames) * 2.0f * kPi / 3.0f, float(d) * 180.0f / float(dirs));
    });
    const float ballPpu = float(cell - 4) / 0.64f;  // the ball itself is 0.64 units across
    for (int slot = 0; slot < BallArt::kSlots; ++slot) {
        const std::string& name = BallNames()[size_t(slot)];
        Sprites::RegisterSubSprite("Balls/" + name, BallArt::kAtlas,
                                   Rect{0, float(slot * dirs * cell), float(cell), float(cell)}, {0.5f, 0.5f}, ballPpu);
        Sprites::RegisterTexture(
            "Balls/Roll/" + name, frames * cell, cell,
            [=](Bitmap& img) {
                for (int f = 0; f < frames; ++f)
                    BallArt::DrawBall(img, f * cell, 0, cell, slot, float(f) / float(frames) * 2.0f * kPi / 3.0f, 0.0f);
            },
            frames);
    }
    Sprites::RegisterSprite("Balls/Mask", cell, cell, [=](Bitmap& img) {
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {cell * 0.5f, cell * 0.5f}, cell * 0.5f - 2); }, Color::white());
    }, {0.5f, 0.5f}, ballPpu);
    Sprites::RegisterSprite("Balls/DropShadow", cell, cell, [=](Bitmap& img) {
        paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {cell * 0.5f, cell * 0.56f}, {cell * 0.46f, cell * 0.4f}); },
                    [=](Vector2 p, float) {
                        float d = (p - Vector2{cell * 0.5f, cell * 0.56f}).magnitude() / (cell * 0.46f);
                        return Color(0.05f, 0.05f, 0.15f, 0.55f * (1 - paint::Smooth(0.6f, 1.0f, d)));
                    });
    }, {0.5f, 0.5f}, ballPpu);
    auto shadowOver = [=](Color tint) {
        return [=](Bitmap& img) {
            Vector2 c{cell * 0.5f, cell * 0.5f};
            float r = cell * 0.5f - 2;
            paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, r); }, [=](Vector2 p, float) {
                float d = (p - c).magnitude() / r;
                Color dark = paint::Darken(tint, 0.6f);
                return Color(dark.r, dark.g, dark.b, 0.55f * paint::Smooth(0.55f, 1.0f, d));
            });
            paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {c.x - r * 0.35f, c.y - r * 0.4f}, {r * 0.28f, r * 0.18f}); },
                        Color(1, 1, 1, 0.65f));
        };
    };
    const char* families[6] = {"purple", "orange", "yellow", "blue", "green", "red"};
    for (int slot = 0; slot < 6; ++slot)
        Sprites::RegisterSprite(std::string("Balls/ShadowOver_") + families[slot], cell, cell, shadowOver(BallArt::SlotColor(slot)),
                                {0.5f, 0.5f}, ballPpu);
    Sprites::RegisterSprite("Balls/ShadowOverDefault", cell, cell, shadowOver(Color::FromBytes(60, 60, 70)), {0.5f, 0.5f}, ballPpu);
    Sprites::RegisterSprite("Balls/PearlShadowOverDefault", cell, cell, shadowOver(Color::FromBytes(200, 170, 190)), {0.5f, 0.5f},
                            ballPpu);
    Sprites::RegisterSprite("Balls/gem_ball", cell, cell, [=](Bitmap& img) {
        Vector2 c{cell * 0.5f, cell * 0.5f};
        auto outer = paint::RegularPolygon(c, cell * 0.47f, 8, 22.5f);
        paint::Fill(img, [&](Vector2 p) { return paint::Polygon(p, outer); }, paint::Hex(0x0E6B6B));
        paint::Fill(img, [&](Vector2 p) { return paint::Polygon(p, outer) + 2.5f; }, VGrad(paint::Hex(0x7FFFF0), paint::Hex(0x10A8A0), 4, cell - 4.0f));
        auto table = paint::RegularPolygon(c, cell * 0.25f, 8, 22.5f);
        paint::Fill(img, [&](Vector2 p) { return paint::Polygon(p, table); }, Color(1, 1, 1, 0.35f));
        for (int i = 0; i < 8; ++i)
            paint::Fill(img, [&](Vector2 p) { return paint::Segment(p, table[size_t(i)], outer[size_t(i)], 0.6f); }, Color(1, 1, 1, 0.35f));
    }, {0.5f, 0.5f}, ballPpu);
    Sprites::RegisterSprite("Balls/lava_ball", cell, cell, [=](Bitmap& img) {
        BallArt::DrawBall(img, 0, 0, cell, 6, 0.0f, 0.0f);
        Vector2 c{cell * 0.5f, cell * 0.5f};
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, cell * 0.5f - 2); }, [=](Vector2 p, float) {
            float a = std::atan2(p.y - c.y, p.x - c.x), d = (p - c).magnitude();
            float crack = std::fabs(std::sin(a * 5.0f + d * 0.25f)) + std::fabs(std::sin(d * 0.45f - a * 2.0f)) * 0.6f;
            float glow = 1.0f - paint::Smooth(0.05f, 0.35f, crack);
            return Color(1.0f, 0.45f + 0.4f * glow, 0.05f, 0.25f + 0.7f * glow);
        });
    }, {0.5f, 0.5f}, ballPpu);
    Sprites::RegisterSprite("Balls/skull_ball", cell, cell, [=](Bitmap& img) {
        BallArt::DrawBall(img, 0, 0, cell, 0, 0.0f, 0.0f);
        Vector2 c{cell * 0.5f, cell * 0.5f};
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, cell * 0.5f - 2); }, Color(0.1f, 0.05f, 0.15f, 0.55f));
        auto skull = [=](Vector2 p) {
            float head = paint::Circle(p, {c.x, c.y - 4}, cell * 0.22f);
            float jaw = paint::RoundedBox(p, {c.x, c.y + 10}, {cell * 0.12f, cell * 0.08f}, 3);
            float eyes = paint::Union(paint::Circle(p, {c.x - 6, c.y - 4}, 4.5f), paint::Circle(p, {c.x + 6, c.y - 4}, 4.5f));
            return paint::Subtract(paint::Union(head, jaw), eyes);
        };
        paint::Fill(img, skull, paint::Hex(0xF2ECE0));
    }, {0.5f, 0.5f}, ballPpu);

    // Panels and buttons, sliced at their rounded corners.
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

    // Stars, hearts, coins.
    Sprites::RegisterSprite("UI/Star", 128, 128, [](Bitmap& img) { Star(img, paint::Hex(0xFFF07A), paint::Hex(0xF6A11A), paint::Hex(0xA3560C)); });
    Sprites::RegisterSprite("UI/StarEmpty", 128, 128, [](Bitmap& img) {
        Star(img, paint::Hex(0x8A8FA8), paint::Hex(0x5A5F78), paint::Hex(0x2E3248));
    });
    Sprites::RegisterSprite("UI/Heart", 128, 128, Heart);
    Sprites::RegisterSprite("UI/Coin", 128, 128, Coin);

    // Icons.
    const int is = 96;
    auto icon = [&](const char* name, paint::Sdf shape) {
        Sprites::RegisterSprite(name, is, is, [shape](Bitmap& img) { Icon(img, shape); });
    };
    const float s = float(is);
    icon("UI/IconClose", CloseShape(s));
    icon("UI/IconPlay", [s](Vector2 p) {
        std::vector<Vector2> tri = {{s * 0.34f, s * 0.22f}, {s * 0.78f, s * 0.5f}, {s * 0.34f, s * 0.78f}};
        return paint::Polygon(p, tri) - s * 0.03f;
    });
    icon("UI/IconPause", [s](Vector2 p) {
        return paint::Union(paint::RoundedBox(p, {s * 0.36f, s * 0.5f}, {s * 0.08f, s * 0.27f}, s * 0.03f),
                            paint::RoundedBox(p, {s * 0.64f, s * 0.5f}, {s * 0.08f, s * 0.27f}, s * 0.03f));
    });
    icon("UI/IconSettings", GearShape(s));
    icon("UI/IconLock", LockShape(s));
    icon("UI/IconCheck", [s](Vector2 p) {
        return paint::Union(paint::Segment(p, {s * 0.22f, s * 0.52f}, {s * 0.42f, s * 0.72f}, s * 0.08f),
                            paint::Segment(p, {s * 0.42f, s * 0.72f}, {s * 0.78f, s * 0.28f}, s * 0.08f));
    });
    icon("UI/IconPlus", [s](Vector2 p) {
        return paint::Union(paint::Segment(p, {s * 0.5f, s * 0.22f}, {s * 0.5f, s * 0.78f}, s * 0.09f),
                            paint::Segment(p, {s * 0.22f, s * 0.5f}, {s * 0.78f, s * 0.5f}, s * 0.09f));
    });
    icon("UI/IconArrowLeft", [s](Vector2 p) {
        std::vector<Vector2> head = {{s * 0.2f, s * 0.5f}, {s * 0.5f, s * 0.22f}, {s * 0.5f, s * 0.78f}};
        return paint::Union(paint::Polygon(p, head) - s * 0.02f, paint::Segment(p, {s * 0.42f, s * 0.5f}, {s * 0.8f, s * 0.5f}, s * 0.09f));
    });
    icon("UI/IconHome", [s](Vector2 p) {
        std::vector<Vector2> roof = {{s * 0.5f, s * 0.16f}, {s * 0.86f, s * 0.5f}, {s * 0.14f, s * 0.5f}};
        float house = paint::Union(paint::Polygon(p, roof), paint::RoundedBox(p, {s * 0.5f, s * 0.64f}, {s * 0.25f, s * 0.19f}, s * 0.02f));
        return paint::Subtract(house, paint::RoundedBox(p, {s * 0.5f, s * 0.72f}, {s * 0.07f, s * 0.12f}, s * 0.02f));
    });
    icon("UI/IconRetry", [s](Vector2 p) {
        Vector2 c{s * 0.5f, s * 0.52f};
        float ring = std::fabs(paint::Circle(p, c, s * 0.26f)) - s * 0.07f;
        ring = paint::Subtract(ring, paint::Polygon(p, {{c.x, c.y}, {s * 1.0f, s * 0.1f}, {s * 1.0f, c.y}}));
        std::vector<Vector2> head = {{s * 0.62f, s * 0.1f}, {s * 0.9f, s * 0.28f}, {s * 0.6f, s * 0.44f}};
        return paint::Union(ring, paint::Polygon(p, head) - s * 0.01f);
    });
    icon("UI/IconSound", SpeakerShape(s));
    icon("UI/IconMusic", [s](Vector2 p) {
        float head1 = paint::Ellipse(p, {s * 0.34f, s * 0.72f}, {s * 0.12f, s * 0.09f});
        float head2 = paint::Ellipse(p, {s * 0.7f, s * 0.64f}, {s * 0.12f, s * 0.09f});
        float stem1 = paint::Segment(p, {s * 0.44f, s * 0.7f}, {s * 0.44f, s * 0.24f}, s * 0.035f);
        float stem2 = paint::Segment(p, {s * 0.8f, s * 0.62f}, {s * 0.8f, s * 0.16f}, s * 0.035f);
        float beam = paint::Segment(p, {s * 0.44f, s * 0.26f}, {s * 0.8f, s * 0.18f}, s * 0.06f);
        return paint::Union(paint::Union(paint::Union(head1, head2), paint::Union(stem1, stem2)), beam);
    });

    // Effects.
    Sprites::RegisterSprite("FX/Particle", 32, 32, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {16, 16}, 15.5f); }, [](Vector2 p, float) {
            float d = (p - Vector2{16, 16}).magnitude() / 15.5f;
            return Color(1, 1, 1, std::pow(std::max(0.0f, 1 - d), 1.6f));
        });
    });
    Sprites::RegisterSprite("FX/Spark", 64, 64, [](Bitmap& img) {
        Vector2 c{32, 32};
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 31); }, [=](Vector2 p, float) {
            Vector2 d = p - c;
            float r = d.magnitude() / 31.0f;
            float cross = std::exp(-std::fabs(d.x) * 0.45f) + std::exp(-std::fabs(d.y) * 0.45f);
            float a = std::clamp(cross * (1 - r) * 1.2f + std::pow(std::max(0.0f, 1 - r * 2.2f), 2.0f), 0.0f, 1.0f);
            return Color(1, 1, 1, a);
        });
    });
    Sprites::RegisterSprite("FX/Ring", 64, 64, [](Bitmap& img) {
        paint::Stroke(img, [](Vector2 p) { return paint::Circle(p, {32, 32}, 26); }, 5.0f, Color::white());
    });
    Sprites::RegisterTexture("FX/Trail", 64, 16, [](Bitmap& img) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 64; ++x) {
                float v = 1.0f - std::fabs((float(y) + 0.5f) / 8.0f - 1.0f);
                img.at(x, y) = Bitmap::Pack(Color(1, 1, 1, std::pow(v, 0.7f)));
            }
    });

    // A calm sky for backgrounds: a vertical gradient with soft light spots.
    Sprites::RegisterSprite("Backgrounds/Sky", 360, 640, [](Bitmap& img) {
        float h = float(img.height()), w = float(img.width());
        Color top = paint::Hex(0x2B5FB8), mid = paint::Hex(0x5FA8E8), bottom = paint::Hex(0xB8E6C8);
        for (int y = 0; y < img.height(); ++y) {
            float t = float(y) / h;
            Color c = t < 0.6f ? Color::Lerp(top, mid, t / 0.6f) : Color::Lerp(mid, bottom, (t - 0.6f) / 0.4f);
            for (int x = 0; x < img.width(); ++x) img.at(x, y) = Bitmap::Pack(c);
        }
        struct Spot {
            float x, y, r, a;
        };
        for (Spot sp : {Spot{0.2f, 0.15f, 60, 0.10f}, Spot{0.8f, 0.3f, 90, 0.08f}, Spot{0.35f, 0.55f, 50, 0.07f},
                        Spot{0.7f, 0.75f, 70, 0.09f}, Spot{0.15f, 0.85f, 40, 0.08f}}) {
            Vector2 c{sp.x * w, sp.y * h};
            paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, sp.r); }, [=](Vector2 p, float) {
                float d = (p - c).magnitude() / sp.r;
                return Color(1, 1, 1, sp.a * (1 - paint::Smooth(0.2f, 1.0f, d)));
            });
        }
        // Rolling hills at the bottom.
        paint::Fill(img, [=](Vector2 p) { return (h * 0.86f + std::sin(p.x / w * 6.0f) * 14.0f) - p.y; },
                    VGrad(paint::Hex(0x6CC46A), paint::Hex(0x3E8E45), h * 0.8f, h));
    }, {0.5f, 0.5f}, 100.0f);
    // The hole at a path's end.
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
                float spiral = std::fmod(a + r * 0.08f + 20 * kPi, 2 * kPi) - kPi;
                return std::fabs(spiral) * r * 0.4f - 1.0f + (r > 50 || r < 8 ? 100.0f : 0.0f);
            }, 2.0f, Color(0.8f, 0.6f, 1.0f, 0.35f));
    });
}

}  // namespace tamrik
