#include "content/level/LevelArt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/art/GameArt.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "level/LevelFiles.h"
#include "level/WGameSettings.h"

namespace tamrik {

using namespace engine;

namespace {
// One look per chapter theme: the ground's light and dark tones, the colour of its texture's
// flecks, the leaves and the stones of its decorations.
struct Theme {
    uint32_t light, dark, fleck, leaf, stone, bloom;
};
constexpr Theme kThemes[5] = {
    {0x86C96A, 0x2F7A3C, 0xC9EB8F, 0x2E8B3A, 0x9A9486, 0xFF8FB1},  // meadow
    {0xEBC985, 0xA9702F, 0xF8E2B0, 0x7E9B3A, 0xB98A5A, 0xFFB347},  // desert
    {0x86BFE0, 0x2F5F92, 0xCFEAF8, 0x2F8C7A, 0x8FA4B8, 0xFFFFFF},  // shore
    {0xB796D6, 0x4A2F74, 0xE2CCF5, 0x6A4FA0, 0x8C7FA6, 0x7FF0FF},  // twilight
    {0x9ED8C9, 0x2D7C76, 0xD8F5EC, 0x2C9A6E, 0x8BB0A8, 0xFFE066},  // lagoon
};

// A small fixed generator so every background and decoration is drawn the same each time.
struct Dice {
    uint32_t s;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s % 100000) / 100000.0f;
    }
};

// Smooth value noise in [0, 1] over a grid of `cell` pixels, read at whole pixels row by row.
// A column's cell and smoothed place in it are worked out once, and a row of cells' corner
// values once per row of cells: the same operations on the same values as working each pixel
// out alone, so the same floats.
class GroundNoise {
public:
    GroundNoise(int width, float cell, uint32_t seed) : m_cell(cell), m_seed(seed) {
        for (int x = 0; x < width; ++x) {
            const float fx = float(x) / cell;
            const int i = int(std::floor(fx));
            const float u = fx - float(i);
            m_column.push_back(i);
            m_smooth.push_back(u * u * (3 - 2 * u));
        }
        m_first = m_column.empty() ? 0 : m_column.front();
        const size_t corners = m_column.empty() ? 0 : size_t(m_column.back() - m_first + 2);
        m_low.resize(corners);
        m_high.resize(corners);
    }
    void SetRow(int y) {
        const float fy = float(y) / m_cell;
        const int j = int(std::floor(fy));
        const float v = fy - float(j);
        m_rowSmooth = v * v * (3 - 2 * v);
        if (j == m_row) return;
        m_row = j;
        for (size_t k = 0; k < m_low.size(); ++k) {
            m_low[k] = Hash(m_first + int(k), j);
            m_high[k] = Hash(m_first + int(k), j + 1);
        }
    }
    float At(int x) const {
        const size_t k = size_t(m_column[size_t(x)] - m_first);
        const float a = m_low[k], b = m_low[k + 1], c = m_high[k], d = m_high[k + 1];
        const float su = m_smooth[size_t(x)], sv = m_rowSmooth;
        return (a + (b - a) * su) * (1 - sv) + (c + (d - c) * su) * sv;
    }

private:
    float Hash(int i, int j) const {
        uint32_t h = uint32_t(i) * 374761393u + uint32_t(j) * 668265263u + m_seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
    }
    float m_cell;
    uint32_t m_seed;
    std::vector<int> m_column;
    std::vector<float> m_smooth;
    int m_first = 0;
    int m_row = std::numeric_limits<int>::min();
    float m_rowSmooth = 0;
    std::vector<float> m_low, m_high;
};

void DrawDecoration(Bitmap& img, const Theme& theme, int kind);

// The ground: a light middle falling off to darker edges (the field reads as a hollow the
// chains lie in), broad patches of light and shade, fine grain, and small flecks and tufts.
void DrawBackground(Bitmap& img, const Theme& theme, int seed) {
    const float w = float(img.width()), h = float(img.height());
    const Color light = paint::Hex(theme.light), dark = paint::Hex(theme.dark);
    // The vignette's parts across and down, per column and per row.
    std::vector<float> across(static_cast<size_t>(img.width()));
    for (int x = 0; x < img.width(); ++x) {
        const float nx = (float(x) - w * 0.5f) / (w * 0.5f);
        across[size_t(x)] = nx * nx * 0.6f;
    }
    GroundNoise broadNoise(img.width(), 90.0f, uint32_t(seed) + 1), grainNoise(img.width(), 7.0f, uint32_t(seed) + 7);
    for (int y = 0; y < img.height(); ++y) {
        const float ny = (float(y) - h * 0.45f) / (h * 0.55f);
        const float down = ny * ny * 0.8f;
        broadNoise.SetRow(y);
        grainNoise.SetRow(y);
        for (int x = 0; x < img.width(); ++x) {
            const float vignette = std::clamp(0.18f + 0.55f * (across[size_t(x)] + down), 0.0f, 1.0f);
            const float broad = broadNoise.At(x);
            const float grain = grainNoise.At(x);
            float t = vignette + (broad - 0.5f) * 0.35f + (grain - 0.5f) * 0.08f;
            t = std::clamp(t, 0.0f, 1.0f);
            img.at(x, y) = Bitmap::Pack(Color::Lerp(light, dark, t));
        }
    }
    Dice dice{2654435761u * uint32_t(seed + 3)};
    const Color fleck = paint::Hex(theme.fleck);
    const Color shade = paint::Darken(dark, 0.25f);
    for (int i = 0; i < 90; ++i) {
        const Vector2 c{dice.Next() * w, dice.Next() * h};
        const float r = 1.0f + dice.Next() * 2.2f;
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, r); }, Color(fleck.r, fleck.g, fleck.b, 0.45f),
                    paint::CircleBox(c, r));
    }
    // Tufts: three short blades, a shade under each.
    for (int i = 0; i < 26; ++i) {
        const Vector2 c{dice.Next() * w, dice.Next() * h};
        const float size = 5.0f + dice.Next() * 6.0f;
        paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {c.x, c.y + 1}, {size * 0.9f, size * 0.3f}); },
                    Color(shade.r, shade.g, shade.b, 0.35f), paint::EllipseBox({c.x, c.y + 1}, {size * 0.9f, size * 0.3f}));
        for (int k = -1; k <= 1; ++k) {
            const Vector2 tip{c.x + float(k) * size * 0.55f, c.y - size * (k == 0 ? 1.3f : 0.95f)};
            paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, c, tip, 1.1f); },
                        Color(fleck.r, fleck.g, fleck.b, 0.6f), paint::SegmentBox(c, tip, 1.1f));
        }
    }
    // The theme's decorations, small, near the edges where the paths seldom run.
    for (int i = 0; i < 12; ++i) {
        Bitmap piece(128, 128);
        DrawDecoration(piece, theme, int(dice.Next() * 8.0f));
        const int size = 40 + int(dice.Next() * 24.0f);
        const bool side = i % 2 == 0;
        const float x = side ? (dice.Next() < 0.5f ? dice.Next() * 0.14f : 0.86f + dice.Next() * 0.14f) : dice.Next();
        const float y = side ? dice.Next() : (dice.Next() < 0.5f ? dice.Next() * 0.1f : 0.9f + dice.Next() * 0.1f);
        img.Blend(piece.Resized(size, size), int(x * w) - size / 2, int(y * h) - size / 2);
    }
}

// The decorations the addons files place around the paths: eight kinds per theme.
void DrawDecoration(Bitmap& img, const Theme& theme, int kind) {
    const Color leaf = paint::Hex(theme.leaf), stone = paint::Hex(theme.stone), bloom = paint::Hex(theme.bloom);
    // A soft shadow on the ground under each.
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {64, 100}, {46, 14}); }, Color(0, 0, 0, 0.22f),
                paint::EllipseBox({64, 100}, {46, 14}));
    auto shaded = [](Color base, Vector2 centre, float radius) {
        return [=](Vector2 p, float) {
            const float d = std::clamp((p - Vector2{centre.x - radius * 0.35f, centre.y - radius * 0.4f}).magnitude() /
                                           (radius * 1.6f), 0.0f, 1.0f);
            return Color::Lerp(paint::Lighten(base, 0.35f), paint::Darken(base, 0.35f), d);
        };
    };
    switch (kind % 8) {
        case 0:  // a bush of three round clumps
            for (Vector2 q : {Vector2{44, 80}, Vector2{84, 80}, Vector2{64, 62}})
                paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, q, 26); }, shaded(leaf, q, 26), paint::CircleBox(q, 26));
            break;
        case 1:  // a rock
            paint::Fill(img, [=](Vector2 p) { return paint::RoundedBox(p, {64, 78}, {40, 24}, 20); },
                        shaded(stone, {64, 78}, 40), paint::RectBox({64, 78}, {40, 24}));
            break;
        case 2:  // a flower cluster
            for (int k = 0; k < 3; ++k) {
                const Vector2 q{40.0f + 24.0f * float(k), 66.0f + 10.0f * float(k % 2)};
                paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, q, {q.x, 98}, 2.5f); }, leaf,
                            paint::SegmentBox(q, {q.x, 98}, 2.5f));
                for (int petal = 0; petal < 5; ++petal) {
                    const float a = float(petal) * 1.2566f;
                    const Vector2 pc{q.x + 8 * std::cos(a), q.y + 8 * std::sin(a)};
                    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, pc, 6.5f); }, bloom, paint::CircleBox(pc, 6.5f));
                }
                paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, q, 5); }, paint::Hex(0xFFD23F), paint::CircleBox(q, 5));
            }
            break;
        case 3:  // a mushroom
            paint::Fill(img, [=](Vector2 p) { return paint::RoundedBox(p, {64, 86}, {9, 16}, 6); }, paint::Hex(0xF3E6CF),
                        paint::RectBox({64, 86}, {9, 16}));
            paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {64, 66}, {32, 20}); },
                        shaded(paint::Mix(bloom, paint::Hex(0xD9453B), 0.6f), {64, 66}, 32), paint::EllipseBox({64, 66}, {32, 20}));
            for (Vector2 q : {Vector2{52, 62}, Vector2{72, 58}, Vector2{66, 72}})
                paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, q, 4); }, Color(1, 1, 1, 0.85f), paint::CircleBox(q, 4));
            break;
        case 4:  // a stump
            paint::Fill(img, [=](Vector2 p) { return paint::RoundedBox(p, {64, 82}, {24, 18}, 6); }, paint::Hex(0x7A4A22),
                        paint::RectBox({64, 82}, {24, 18}));
            paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {64, 64}, {24, 9}); }, paint::Hex(0xC99A5B),
                        paint::EllipseBox({64, 64}, {24, 9}));
            paint::Stroke(img, [=](Vector2 p) { return paint::Ellipse(p, {64, 64}, {14, 5}); }, 1.5f, paint::Hex(0x8C5E2E),
                          paint::EllipseBox({64, 64}, {14, 5}, 0.75f));
            break;
        case 5:  // a tall grass tuft
            for (int k = -3; k <= 3; ++k) {
                const Vector2 tip{64.0f + float(k) * 9.0f, 34.0f + float(std::abs(k)) * 9.0f};
                paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, {64.0f + float(k) * 3.0f, 98}, tip, 3.0f); },
                            paint::Mix(leaf, paint::Hex(theme.fleck), 0.15f * float(std::abs(k))),
                            paint::SegmentBox({64.0f + float(k) * 3.0f, 98}, tip, 3.0f));
            }
            break;
        case 6:  // pebbles
            for (Vector2 q : {Vector2{46, 88}, Vector2{70, 82}, Vector2{88, 92}, Vector2{60, 96}})
                paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, q, {12, 8}); }, shaded(stone, q, 12),
                            paint::EllipseBox(q, {12, 8}));
            break;
        default:  // a crystal
            paint::Fill(img, [=](Vector2 p) { return paint::Polygon(p, {{64, 30}, {84, 62}, {74, 98}, {54, 98}, {44, 62}}); },
                        shaded(paint::Mix(bloom, paint::Hex(0x7FD6FF), 0.5f), {64, 60}, 34),
                        paint::PolygonBox({{64, 30}, {84, 62}, {74, 98}, {54, 98}, {44, 62}}));
            paint::Fill(img, [=](Vector2 p) { return paint::Polygon(p, {{64, 30}, {70, 62}, {64, 98}, {58, 62}}); },
                        Color(1, 1, 1, 0.35f), paint::PolygonBox({{64, 30}, {70, 62}, {64, 98}, {58, 62}}));
            break;
    }
}

// A bridge's wooden planks; `i` picks the wood's shade.
void DrawBridge(Bitmap& img, int i) {
    const Color wood = paint::Mix(paint::Hex(0xA0672F), paint::Hex(0x7A4A22), float(i) / 4.0f);
    paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 64}, {40, 60}, 8); }, paint::Darken(wood, 0.35f));
    for (int k = 0; k < 6; ++k) {
        const float y = 12.0f + float(k) * 19.0f;
        paint::Fill(img, [=](Vector2 p) { return paint::RoundedBox(p, {48, y + 8}, {36, 7}, 3); },
                    paint::Lighten(wood, 0.08f * float(k % 2)));
    }
}

// The track the balls roll in: a groove across the texture's height, lit from above: a
// dark outer line, a raised rim with its highlight, and a floor that darkens into the rims.
void DrawTrack(Bitmap& img) {
    const float h = float(img.height());
    for (int y = 0; y < img.height(); ++y) {
        const float v = (float(y) + 0.5f) / h;  // 0 one edge, 1 the other
        const float t = std::fabs(v * 2.0f - 1.0f);
        Color c;
        if (t > 0.93f) {
            c = paint::Hex(0x3A2614);
        } else if (t > 0.78f) {
            const float k = (t - 0.78f) / 0.15f;
            const float lit = v < 0.5f ? 0.25f : 0.0f;  // the upper rim catches the light
            c = paint::Lighten(Color::Lerp(paint::Hex(0xE9CF8F), paint::Hex(0xB8925A), k), lit * (1.0f - k));
        } else {
            const float floor = t / 0.78f;
            c = Color::Lerp(paint::Hex(0x5A4029), paint::Hex(0x24170D), floor * floor);
            c.a = 0.92f;
        }
        for (int x = 0; x < img.width(); ++x) img.at(x, y) = Bitmap::Pack(c);
    }
}

// Where the balls come in: a tunnel mouth of stone blocks round a dark depth.
void DrawStartHole(Bitmap& img) {
    const Vector2 c{48, 48};
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {c.x + 2, c.y + 3}, 46); }, Color(0, 0, 0, 0.3f));
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 45); }, paint::Hex(0x8A8172));
    for (int k = 0; k < 10; ++k) {
        const float a = float(k) * 0.6283f;
        const Vector2 q{c.x + 37.0f * std::cos(a), c.y + 37.0f * std::sin(a)};
        const Color stone = k % 2 ? paint::Hex(0xB3A894) : paint::Hex(0x9D927E);
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, q, 9.5f); }, paint::Lighten(stone, q.y < c.y ? 0.15f : 0.0f));
    }
    // The tunnel's depth: dark at its heart, lighter where the stone meets it.
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 28); }, [=](Vector2 p, float) {
        const float d = std::clamp((p - c).magnitude() / 28.0f, 0.0f, 1.0f);
        return Color::Lerp(paint::Hex(0x050302), paint::Hex(0x3B2A1C), d * d);
    });
}

// The shooter: a round green creature looking along +x, with a mouth where the ball sits.
// Its face is a part of its own, so it can blink and turn with the body.
void DrawShooter(Bitmap& img) {
    const Vector2 c{96, 96};
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {c.x + 3, c.y + 5}, 82); }, Color(0, 0, 0, 0.25f));
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 80); }, [=](Vector2 p, float) {
        const float d = (p - Vector2{78, 70}).magnitude() / 115.0f;
        return Color::Lerp(paint::Hex(0xA8EA6A), paint::Hex(0x2A7F35), std::clamp(d, 0.0f, 1.0f));
    });
    // Spots on the back, a belly light under the mouth.
    for (Vector2 q : {Vector2{40, 80}, Vector2{52, 130}, Vector2{34, 112}})
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, q, 7); }, Color(0.1f, 0.35f, 0.12f, 0.35f));
    paint::Stroke(img, [=](Vector2 p) { return paint::Circle(p, c, 80); }, 4.0f, paint::Hex(0x1E5E28));
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {150, 96}, {30, 38}); }, paint::Hex(0x5A1E1E));
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {160, 104}, {14, 18}); }, paint::Hex(0xE06A6A));
}

void DrawShooterFace(Bitmap& img) {
    for (float ey : {58.0f, 134.0f}) {
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {76, ey}, 24); }, paint::Hex(0x1E5E28));
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {76, ey}, 21); }, Color(1, 1, 1, 1));
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {86, ey}, 11); }, paint::Hex(0x202020));
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {90, ey - 4}, 4); }, Color(1, 1, 1, 0.95f));
        // A brow over each eye and a rosy cheek in front of it.
        const float side = ey < 96 ? -1.0f : 1.0f;
        paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, {62, ey + side * 30}, {90, ey + side * 27}, 3.5f); },
                    paint::Hex(0x1E5E28));
        paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {106, ey + side * 18}, {10, 7}); },
                    Color(1.0f, 0.45f, 0.5f, 0.45f));
    }
}

void DrawShooterBase(Bitmap& img) {
    const Vector2 c{96, 96};
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 92); }, Color(0, 0, 0, 0.25f));
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 86); }, paint::Hex(0xC9A66B));
    paint::Stroke(img, [=](Vector2 p) { return paint::Circle(p, c, 70); }, 5.0f, paint::Hex(0x8C6B3A));
}

// The aiming guide: a dotted line along +x.
void DrawAim(Bitmap& img) {
    for (int k = 0; k < 8; ++k) {
        const Vector2 c{16.0f + float(k) * 32.0f, 8};
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 4); }, Color(1, 1, 1, 0.7f - 0.07f * float(k)));
    }
}

}  // namespace

void LevelArt::Register() {
    GameArt::Register();
    if (Sprites::IsRegistered(kShooter)) return;

    for (int i = 0; i < 5; ++i)
        Sprites::RegisterSprite("GameData/GameBackground/Background" + std::to_string(i + 1), 384, 683,
                                [i](Bitmap& img) { DrawBackground(img, kThemes[i], i); }, {0.5f, 0.5f}, 50.0f);
    // The decorations of every chapter, in its theme (drawn only when a level shows them).
    for (int chapter = 1; chapter <= WGameSettings::maxMapId; ++chapter)
        for (int kind = 1; kind <= 8; ++kind) {
            const Theme& theme = kThemes[(chapter - 1) % 5];
            Sprites::RegisterSprite(LevelFiles::AddonSpriteResource(chapter, "Decoration" + std::to_string(kind)), 128, 128,
                                    [&theme, kind](Bitmap& img) { DrawDecoration(img, theme, kind - 1); },
                                    {0.5f, 0.5f}, 100.0f);
        }

    // Bridges: wooden planks across a crossing, drawn over the lower pass.
    for (int i = 0; i < 5; ++i)
        Sprites::RegisterSprite("GameData/BridgesImage/Bridge" + std::to_string(i + 1), 96, 128,
                                [i](Bitmap& img) { DrawBridge(img, i); }, {0.5f, 0.5f}, 100.0f);
    Sprites::RegisterTexture(kTrack, 16, 64, DrawTrack);
    Sprites::RegisterSprite(kStartHole, 96, 96, DrawStartHole);
    Sprites::RegisterSprite(kShooter, 192, 192, DrawShooter);
    Sprites::RegisterSprite(kShooterFace, 192, 192, DrawShooterFace);
    Sprites::RegisterSprite(kShooterBase, 192, 192, DrawShooterBase);
    Sprites::RegisterSprite(kAim, 256, 16, DrawAim, {0.0f, 0.5f}, 100.0f);
}

}  // namespace tamrik
