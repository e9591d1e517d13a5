#include "content/map/MapArt.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <future>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <vector>

#include "content/map/MapRoute.h"
#include "level/LevelFiles.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "map/MapGeometry.h"

namespace tamrik {

using namespace engine;

namespace {

enum class Flora { Round, Pine, Cactus, Palm };
// What a theme's land has besides its trees: nothing more, dunes, a sea along one side,
// glowing crystals, or ponds with lilies.
enum class Feature { None, Dunes, Sea, Crystals, Ponds };

struct Theme {
    uint32_t ground1, ground2, ground3;  // the land's tones
    uint32_t path, pathEdge;
    uint32_t leaf, leafDark, trunk;
    uint32_t rock, flower1, flower2;
    uint32_t water;  // 0: none
    Flora flora;
    Feature feature;
    uint32_t accent;  // the roadside pieces: fence posts, lanterns, shells
};

// The chapters' lands, in the order of the levels' own backgrounds (a chapter of 20 levels
// plays on the background of its number, five of them in turn): meadow, desert, shore,
// twilight, lagoon.
const Theme kThemes[MapArt::kThemes] = {
    {0x7CC95A, 0x5DB04A, 0x9AD86E, 0xE9CF94, 0xB08A55, 0x3E9B3A, 0x2C7A2E, 0x7A5230, 0x9A9A9A, 0xFF6F91, 0xFFE066, 0,
     Flora::Round, Feature::None, 0xFFFFFF},
    {0xEFD08A, 0xE2BC6E, 0xF6DFA4, 0xFFF1CF, 0xC49A55, 0x6FA84A, 0x4D8533, 0x8C6A3A, 0xC48A5A, 0xFF8FB1, 0xFFFFFF, 0,
     Flora::Cactus, Feature::Dunes, 0xB98A5A},
    {0xF3DEA2, 0xE8CC84, 0xFAE9BC, 0xFFF6DC, 0xC9A864, 0x48B069, 0x2F8A4E, 0x8A6238, 0xB7A48A, 0xFF6FAE, 0x7FE3F0, 0x3FB6D9,
     Flora::Palm, Feature::Sea, 0xFFE3EC},
    {0x6E7BC8, 0x5A64B0, 0x8391D9, 0xD8C8F0, 0x8E78B8, 0x3FA37A, 0x2A7A5C, 0x5A3D6B, 0x8A86A8, 0xFFD6F5, 0x9FF0FF, 0,
     Flora::Pine, Feature::Crystals, 0xFFE38A},
    {0x7FD3A0, 0x5FBE86, 0xA4E6BE, 0xF4E7C0, 0xB8A070, 0x2FA35A, 0x1F7A42, 0x8A6238, 0x9CB0A8, 0xFF6FAE, 0xFFD23F, 0x2EC4C4,
     Flora::Palm, Feature::Ponds, 0xFF9F3D},
};

Color C(uint32_t rgb) { return paint::Hex(rgb); }

// Shapes are stamped inside their own box only, so a page of many decorations stays cheap.
void Stamp(Bitmap& img, float x0, float y0, float x1, float y1, const paint::Sdf& sdf, Color color) {
    const int ix0 = std::max(0, int(x0) - 1), iy0 = std::max(0, int(y0) - 1);
    const int ix1 = std::min(img.width() - 1, int(x1) + 1), iy1 = std::min(img.height() - 1, int(y1) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const float d = sdf({float(x) + 0.5f, float(y) + 0.5f});
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover > 0) img.BlendPixel(x, y, color, cover);
        }
}

void Disc(Bitmap& img, Vector2 c, float r, Color color) {
    Stamp(img, c.x - r, c.y - r, c.x + r, c.y + r, [=](Vector2 p) { return paint::Circle(p, c, r); }, color);
}

void Blob(Bitmap& img, Vector2 c, Vector2 radii, Color color) {
    Stamp(img, c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y,
          [=](Vector2 p) { return paint::Ellipse(p, c, radii); }, color);
}

void Triangle(Bitmap& img, Vector2 a, Vector2 b, Vector2 c, Color color) {
    std::vector<Vector2> pts{a, b, c};
    Stamp(img, std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}),
          [pts](Vector2 p) { return paint::Polygon(p, pts); }, color);
}

// Turns points by `degrees` about c (the picture's y runs down); made once per shape, as the
// shapes are evaluated at every pixel of their box.
struct Rotation {
    Vector2 c;
    float cs, sn;
    Rotation(Vector2 centre, float degrees)
        : c(centre), cs(std::cos(-degrees * 3.14159265f / 180.0f)), sn(std::sin(-degrees * 3.14159265f / 180.0f)) {}
    Vector2 operator()(Vector2 p) const {
        const Vector2 d = p - c;
        return {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
    }
};

Vector2 Turned(Vector2 p, Vector2 c, float degrees) { return Rotation(c, degrees)(p); }

// ---- the pieces of scenery, each stamped at a pixel position p with a size r (pixels) ----

void RoundTree(Bitmap& img, const Theme& th, Vector2 p, float r) {
    Blob(img, {p.x + r * 0.25f, p.y + r * 0.95f}, {r * 0.9f, r * 0.3f}, Color(0, 0, 0, 0.18f));
    Stamp(img, p.x - r * 0.14f, p.y, p.x + r * 0.14f, p.y + r,
          [=](Vector2 q) { return paint::RoundedBox(q, {p.x, p.y + r * 0.5f}, {r * 0.12f, r * 0.45f}, 1); }, C(th.trunk));
    Disc(img, {p.x, p.y - r * 0.1f}, r * 0.8f, C(th.leafDark));
    Disc(img, {p.x - r * 0.15f, p.y - r * 0.25f}, r * 0.6f, C(th.leaf));
    Disc(img, {p.x - r * 0.3f, p.y - r * 0.45f}, r * 0.22f, paint::Lighten(C(th.leaf), 0.3f));
}

void Pine(Bitmap& img, const Theme& th, Vector2 p, float r, bool snowCaps) {
    Blob(img, {p.x + r * 0.25f, p.y + r * 0.9f}, {r * 0.8f, r * 0.28f}, Color(0, 0, 0, 0.18f));
    Stamp(img, p.x - r * 0.12f, p.y + r * 0.3f, p.x + r * 0.12f, p.y + r * 0.9f,
          [=](Vector2 q) { return paint::RoundedBox(q, {p.x, p.y + r * 0.6f}, {r * 0.1f, r * 0.3f}, 1); }, C(th.trunk));
    for (int k = 0; k < 3; ++k) {
        const float w = r * (0.85f - 0.2f * float(k)), yb = p.y + r * (0.45f - 0.45f * float(k));
        Triangle(img, {p.x - w, yb}, {p.x + w, yb}, {p.x, yb - r * 0.85f}, k % 2 ? C(th.leaf) : C(th.leafDark));
    }
    if (snowCaps)
        Triangle(img, {p.x - r * 0.25f, p.y - r * 0.75f}, {p.x + r * 0.25f, p.y - r * 0.75f}, {p.x, p.y - r * 1.15f},
                 C(th.accent));
}

void Cactus(Bitmap& img, const Theme& th, Vector2 p, float r) {
    Blob(img, {p.x + r * 0.2f, p.y + r * 0.85f}, {r * 0.6f, r * 0.2f}, Color(0, 0, 0, 0.18f));
    const Color dark = C(th.leafDark), light = C(th.leaf);
    auto body = [=](Vector2 q) {
        const float trunk = paint::RoundedBox(q, {p.x, p.y}, {r * 0.2f, r * 0.85f}, r * 0.2f);
        const float armL = std::min(paint::RoundedBox(q, {p.x - r * 0.42f, p.y - r * 0.1f}, {r * 0.14f, r * 0.4f}, r * 0.14f),
                                    paint::RoundedBox(q, {p.x - r * 0.3f, p.y + r * 0.22f}, {r * 0.22f, r * 0.12f}, r * 0.1f));
        const float armR = std::min(paint::RoundedBox(q, {p.x + r * 0.42f, p.y - r * 0.3f}, {r * 0.14f, r * 0.32f}, r * 0.14f),
                                    paint::RoundedBox(q, {p.x + r * 0.3f, p.y}, {r * 0.22f, r * 0.12f}, r * 0.1f));
        return std::min({trunk, armL, armR});
    };
    Stamp(img, p.x - r, p.y - r, p.x + r, p.y + r, [=](Vector2 q) { return body(q) - 1.5f; }, paint::Darken(dark, 0.3f));
    Stamp(img, p.x - r, p.y - r, p.x + r, p.y + r, body, dark);
    Stamp(img, p.x - r, p.y - r, p.x + r, p.y + r,
          [=](Vector2 q) { return paint::RoundedBox(q, {p.x - r * 0.06f, p.y - r * 0.05f}, {r * 0.07f, r * 0.7f}, r * 0.07f); }, light);
    Disc(img, {p.x, p.y - r * 0.85f}, r * 0.12f, C(th.flower1));
}

void Palm(Bitmap& img, const Theme& th, Vector2 p, float r, float lean) {
    Blob(img, {p.x + r * 0.4f, p.y + r * 0.95f}, {r * 0.8f, r * 0.25f}, Color(0, 0, 0, 0.18f));
    // A curved trunk in rings, then the fronds from its top.
    Vector2 top = p;
    for (int k = 0; k < 6; ++k) {
        const float t = float(k) / 5.0f;
        const Vector2 c{p.x + lean * r * 0.5f * t * t, p.y + r * 0.9f - r * 1.5f * t};
        Disc(img, c, r * (0.13f - 0.03f * t), k % 2 ? C(th.trunk) : paint::Lighten(C(th.trunk), 0.2f));
        top = c;
    }
    for (int k = 0; k < 6; ++k) {
        const float a = -150.0f + float(k) * 55.0f + lean * 10.0f;
        const float rad = a * 3.14159265f / 180.0f;
        const Vector2 c{top.x + std::cos(rad) * r * 0.45f, top.y + std::sin(rad) * r * 0.3f};
        Stamp(img, c.x - r * 0.6f, c.y - r * 0.6f, c.x + r * 0.6f, c.y + r * 0.6f,
              [=, turn = Rotation(c, a)](Vector2 q) { return paint::Ellipse(turn(q), c, {r * 0.5f, r * 0.12f}); },
              k % 2 ? C(th.leaf) : C(th.leafDark));
    }
    Disc(img, top, r * 0.1f, paint::Darken(C(th.trunk), 0.2f));
}

void Rock(Bitmap& img, const Theme& th, Vector2 p, float r) {
    Blob(img, {p.x + r * 0.1f, p.y + r * 0.35f}, {r * 0.75f, r * 0.3f}, Color(0, 0, 0, 0.2f));
    Blob(img, p, {r * 0.65f, r * 0.45f}, C(th.rock));
    Blob(img, {p.x - r * 0.2f, p.y - r * 0.15f}, {r * 0.3f, r * 0.18f}, paint::Lighten(C(th.rock), 0.3f));
}

void Flowers(Bitmap& img, const Theme& th, Vector2 p, float r, float phase) {
    for (int k = 0; k < 5; ++k) {
        const float a = float(k) * 1.2566f + phase;
        const Vector2 f{p.x + std::cos(a) * r * 0.6f, p.y + std::sin(a) * r * 0.4f};
        Disc(img, f, r * 0.16f, k % 2 ? C(th.flower1) : C(th.flower2));
        Disc(img, f, r * 0.06f, C(0xFFF3B0));
    }
}

// A cluster of glowing crystals.
void Crystals(Bitmap& img, const Theme& th, Vector2 p, float r) {
    Blob(img, {p.x, p.y + r * 0.3f}, {r * 1.1f, r * 0.8f}, Color(0.7f, 0.95f, 1.0f, 0.18f));
    const float tilt[] = {-22, 0, 18};
    const float tall[] = {0.7f, 1.0f, 0.6f};
    const float dx[] = {-0.35f, 0.0f, 0.33f};
    for (int k = 0; k < 3; ++k) {
        const Vector2 base{p.x + dx[k] * r, p.y + r * 0.35f};
        const float h = r * tall[k], w = r * 0.2f;
        std::vector<Vector2> pts{Turned({base.x - w, base.y}, base, tilt[k]), Turned({base.x - w, base.y - h * 0.8f}, base, tilt[k]),
                                 Turned({base.x, base.y - h}, base, tilt[k]), Turned({base.x + w, base.y - h * 0.8f}, base, tilt[k]),
                                 Turned({base.x + w, base.y}, base, tilt[k])};
        Stamp(img, p.x - r * 1.2f, p.y - r * 1.2f, p.x + r * 1.2f, p.y + r * 0.6f, [pts](Vector2 q) { return paint::Polygon(q, pts); },
              C(th.flower2));
        std::vector<Vector2> facet{pts[0], pts[1], pts[2]};
        Stamp(img, p.x - r * 1.2f, p.y - r * 1.2f, p.x + r * 1.2f, p.y + r * 0.6f, [facet](Vector2 q) { return paint::Polygon(q, facet); },
              Color(1, 1, 1, 0.45f));
    }
}

// A pond with its rim and a few lily pads.
void Pond(Bitmap& img, const Theme& th, Vector2 p, float r) {
    Blob(img, p, {r * 1.25f, r * 0.8f}, paint::Lighten(C(th.ground3), 0.25f));
    Blob(img, p, {r * 1.1f, r * 0.68f}, C(th.water));
    Blob(img, {p.x + r * 0.1f, p.y + r * 0.12f}, {r * 0.8f, r * 0.42f}, paint::Darken(C(th.water), 0.12f));
    for (int k = 0; k < 3; ++k) {
        const Vector2 c{p.x + (float(k) - 1.0f) * r * 0.55f, p.y + (k == 1 ? -r * 0.25f : r * 0.15f)};
        Blob(img, c, {r * 0.2f, r * 0.13f}, C(th.leaf));
        if (k == 1) Disc(img, {c.x, c.y - r * 0.04f}, r * 0.07f, C(th.flower1));
    }
    Blob(img, {p.x - r * 0.45f, p.y - r * 0.3f}, {r * 0.25f, r * 0.06f}, Color(1, 1, 1, 0.5f));
}

// The small things that line the road, a step apart on alternate sides.
void RoadsidePiece(Bitmap& img, const Theme& th, int themeIndex, Vector2 p, float unit, int k) {
    const float r = unit * 0.16f;
    switch (themeIndex) {
    case 0:  // meadow: little bushes and flower tufts
        if (k % 2 == 0) {
            Blob(img, {p.x + r * 0.2f, p.y + r * 0.55f}, {r * 1.1f, r * 0.35f}, Color(0, 0, 0, 0.18f));
            Disc(img, {p.x - r * 0.45f, p.y}, r * 0.6f, C(th.leafDark));
            Disc(img, {p.x + r * 0.4f, p.y + r * 0.05f}, r * 0.55f, C(th.leafDark));
            Disc(img, {p.x, p.y - r * 0.25f}, r * 0.7f, C(th.leaf));
            Disc(img, {p.x - r * 0.2f, p.y - r * 0.5f}, r * 0.25f, paint::Lighten(C(th.leaf), 0.3f));
        } else {
            Flowers(img, th, p, r * 1.6f, float(k));
        }
        break;
    case 1:  // desert: round stones
        Blob(img, {p.x, p.y + r * 0.3f}, {r * 0.9f, r * 0.3f}, Color(0, 0, 0, 0.18f));
        Blob(img, p, {r * 0.8f, r * 0.55f}, C(th.accent));
        Blob(img, {p.x - r * 0.25f, p.y - r * 0.2f}, {r * 0.3f, r * 0.16f}, paint::Lighten(C(th.accent), 0.35f));
        break;
    case 2:  // shore: shells and starfish
        if (k % 2 == 0) {
            auto star = paint::StarPoints(p, r * 0.9f, r * 0.38f, 5, float(k) * 17.0f);
            Stamp(img, p.x - r, p.y - r, p.x + r, p.y + r, [star](Vector2 q) { return paint::Polygon(q, star); }, C(0xFF8A5C));
        } else {
            Blob(img, p, {r * 0.7f, r * 0.55f}, C(th.accent));
            Blob(img, {p.x, p.y - r * 0.1f}, {r * 0.45f, r * 0.3f}, paint::Lighten(C(th.accent), 0.3f));
        }
        break;
    case 3:  // twilight: little lanterns that glow
        Blob(img, p, {r * 1.6f, r * 1.6f}, Color(1.0f, 0.9f, 0.5f, 0.22f));
        Stamp(img, p.x - r, p.y - r * 2, p.x + r, p.y + r,
              [=](Vector2 q) { return paint::RoundedBox(q, {p.x, p.y + r * 0.2f}, {r * 0.12f, r * 0.8f}, 1); }, C(0x3A2A4A));
        Disc(img, {p.x, p.y - r * 0.6f}, r * 0.45f, C(th.accent));
        Disc(img, {p.x - r * 0.12f, p.y - r * 0.72f}, r * 0.15f, Color(1, 1, 1, 0.8f));
        break;
    default:  // lagoon: torches and ferns
        if (k % 2 == 0) {
            Stamp(img, p.x - r, p.y - r * 2, p.x + r, p.y + r,
                  [=](Vector2 q) { return paint::RoundedBox(q, {p.x, p.y}, {r * 0.14f, r * 0.9f}, 1); }, C(th.trunk));
            Blob(img, {p.x, p.y - r * 1.0f}, {r * 0.35f, r * 0.5f}, C(th.accent));
            Blob(img, {p.x, p.y - r * 0.9f}, {r * 0.18f, r * 0.28f}, C(0xFFE066));
        } else {
            for (int j = 0; j < 3; ++j) {
                const float a = -60.0f + 60.0f * float(j);
                Stamp(img, p.x - r * 1.5f, p.y - r * 1.5f, p.x + r * 1.5f, p.y + r * 0.5f,
                      [=, turn = Rotation(p, a)](Vector2 q) { return paint::Ellipse(turn(q), {p.x, p.y - r * 0.7f}, {r * 0.25f, r * 0.8f}); },
                      C(th.leafDark));
            }
        }
        break;
    }
}

// Where a page lies and what it shows: its chapter's theme and the next one's, its route, and
// its edges in world units.
struct PageFrame {
    int mapId = 0, themeIndex = 0, variant = 0;
    const Theme* th = nullptr;
    const Theme* next = nullptr;
    float ppu = 0, bottom = 0, routeTop = 0;
    float top = 0, half = 0;
    float seed = 0, worldY = 0;
    bool turns = false;
    float turnLength = 0;
    // A point of the page in world units as a pixel of the picture.
    Vector2 ToPx(float x, float y) const { return {(x + half) * ppu, (top - y) * ppu}; }
};

PageFrame FrameOf(const Bitmap& img, int mapId) {
    PageFrame f;
    f.mapId = mapId;
    f.themeIndex = MapArt::ThemeOf(mapId);
    f.th = &kThemes[f.themeIndex];
    f.variant = (mapId - 1) % 5 + 1;
    f.ppu = MapArt::kPixelsPerUnit;
    f.bottom = MapRoute::Bottom(), f.routeTop = MapRoute::Top(mapId);
    // The picture's top edge (a little above the route's top, see Register).
    f.top = f.bottom + float(img.height()) / f.ppu;
    f.half = float(img.width()) / f.ppu * 0.5f;
    // The land's pattern runs on in world height, so a chapter's land meets its neighbours unseen.
    f.seed = float(f.themeIndex) * 1.731f;
    f.worldY = MapGeometry::GetPageY(mapId - 1);
    // The top of a page turns into the next chapter's land, so the chapters meet at the gate
    // without a seam.
    f.next = &kThemes[MapArt::ThemeOf(mapId + 1)];
    f.turns = mapId < 117;
    f.turnLength = mapId % 5 == 0 ? 5.0f : 3.2f;
    return f;
}

// The land's colour at a point, in a theme: soft rolling patches of its tones in a pattern
// that runs on in world height (so a chapter's land meets its neighbours unseen), and the
// desert's dunes. Each wave is sin(column term + row term): its sines and cosines are taken
// once per column and once per row, and a pixel only multiplies them.
struct Land {
    Color a, b, g, crest, lee;
    bool dunes = false;
    float seed = 0;
    // sin and cos of the three waves' row terms, for the row in hand
    float s1 = 0, c1 = 0, s2 = 0, c2 = 0, s3 = 0, c3 = 0;
    void SetRow(float wy) {
        s1 = std::sin(wy * 0.37f + seed), c1 = std::cos(wy * 0.37f + seed);
        s2 = std::sin(wy * 0.52f + seed * 0.7f), c2 = std::cos(wy * 0.52f + seed * 0.7f);
        s3 = std::sin(-wy * 1.3f + seed * 1.9f), c3 = std::cos(-wy * 1.3f + seed * 1.9f);
    }
};

Land MakeLand(const Theme& t, int index) {
    Land l;
    l.a = C(t.ground1), l.b = C(t.ground2), l.g = C(t.ground3);
    l.crest = paint::Lighten(l.g, 0.25f), l.lee = paint::Darken(l.b, 0.08f);
    l.dunes = t.feature == Feature::Dunes;
    l.seed = float(index) * 1.731f;
    return l;
}

// The waves' column terms.
struct LandColumn {
    float s1, c1, s2, c2, s3, c3;
};

inline Color LandColour(const Land& l, const LandColumn& k, float x, float wy) {
    // sin(u + v) = sin u cos v + cos u sin v, for each wave.
    const float w1 = k.s1 * l.c1 + k.c1 * l.s1, w2 = l.s2 * k.c2 + l.c2 * k.s2, w3 = k.s3 * l.c3 + k.c3 * l.s3;
    const float n = 0.5f + 0.5f * w1 * w2;
    const float m = 0.5f + 0.5f * w3;
    Color c = Color::Lerp(Color::Lerp(l.b, l.a, paint::Smooth(0.25f, 0.6f, n)), l.g, paint::Smooth(0.78f, 0.95f, n * m));
    if (l.dunes) {
        // Wind-drawn dunes: light crests with a shaded lee behind each.
        const float d = std::sin(x * 1.1f + wy * 0.9f + 0.6f * std::sin(wy * 0.35f + x * 0.4f));
        c = Color::Lerp(c, l.crest, 0.55f * paint::Smooth(0.82f, 0.97f, d));
        c = Color::Lerp(c, l.lee, 0.5f * paint::Smooth(-0.2f, -0.65f, d));
    }
    return c;
}

// Every pixel of the page: the land (turning into the next chapter's at the top), the sea
// along the shore where the theme has one, and the path along the route.
void PaintGround(Bitmap& img, const PageFrame& f) {
    const Theme& th = *f.th;
    const float ppu = f.ppu, top = f.top, half = f.half;
    const Color path = C(th.path), edge = C(th.pathEdge), water = C(th.water);
    const Color npath = C(f.next->path), nedge = C(f.next->pathEdge);
    // The route's x for every row, and its slope, shared by the land and the path.
    std::vector<float> routeX(size_t(img.height())), slope(size_t(img.height()));
    for (int row = 0; row < img.height(); ++row) {
        const float y = top - (float(row) + 0.5f) / ppu;
        routeX[size_t(row)] = MapRoute::X(f.variant, y, f.bottom, f.routeTop);
        const float dy = 0.01f;
        slope[size_t(row)] = (MapRoute::X(f.variant, y + dy, f.bottom, f.routeTop) -
                              MapRoute::X(f.variant, y - dy, f.bottom, f.routeTop)) / (2 * dy);
    }
    std::vector<LandColumn> columns(size_t(img.width()));
    for (int col = 0; col < img.width(); ++col) {
        const float x = (float(col) + 0.5f) / ppu - half;
        columns[size_t(col)] = {std::sin(x * 0.9f), std::cos(x * 0.9f), std::sin(-x * 0.3f), std::cos(-x * 0.3f),
                                std::sin(x * 2.1f), std::cos(x * 2.1f)};
    }
    Land here = MakeLand(th, f.themeIndex), after = MakeLand(*f.next, MapArt::ThemeOf(f.mapId + 1));
    const Color wetSandHere = paint::Lighten(C(th.ground3), 0.3f), wetSandAfter = paint::Lighten(C(f.next->ground3), 0.3f);
    const Color shallow = paint::Lighten(water, 0.35f);
    for (int row = 0; row < img.height(); ++row) {
        const float y = top - (float(row) + 0.5f) / ppu;
        const float rx = routeX[size_t(row)];
        const float cosine = 1.0f / std::sqrt(1.0f + slope[size_t(row)] * slope[size_t(row)]);
        const float wy = f.worldY + y;
        const float turn = f.turns ? paint::Smooth(f.routeTop - f.turnLength, f.routeTop + 0.05f, y) : 0.0f;
        here.SetRow(wy);
        if (turn > 0.0f) after.SetRow(wy);
        // The sea along one side of the shore, narrowing away where the land turns.
        // It comes in over the chapter's first units, so the land before it has no sea cut off.
        const float rise = paint::Smooth(f.bottom, f.bottom + 3.0f, y);
        const float shore = th.feature == Feature::Sea
                                ? half - 0.9f - 0.45f * std::sin(wy * 0.6f + f.seed) + turn * 2.5f + (1.0f - rise) * 2.5f
                                : 1e9f;
        const Color tp = Color::Lerp(path, npath, turn), te = Color::Lerp(edge, nedge, turn);
        const Color wetSand = Color::Lerp(wetSandHere, wetSandAfter, turn);
        const Color trackLight = paint::Lighten(tp, 0.35f);
        const bool trackStripe = std::fmod(std::fabs(wy * 3.0f), 1.0f) < 0.5f;
        for (int col = 0; col < img.width(); ++col) {
            const float x = (float(col) + 0.5f) / ppu - half;
            const LandColumn& k = columns[size_t(col)];
            Color c = LandColour(here, k, x, wy);
            if (turn > 0.0f) c = Color::Lerp(c, LandColour(after, k, x, wy), turn);
            if (x > shore) {
                const float depth = std::clamp((x - shore) / 0.8f, 0.0f, 1.0f);
                c = Color::Lerp(shallow, water, depth);
                if (std::fabs(std::sin(wy * 7.0f + x * 2.0f + f.seed)) > 0.985f) c = paint::Lighten(c, 0.4f);
                if (x < shore + 0.06f) c = Color::Lerp(c, Color::white(), 0.7f);  // the foam line
            } else if (x > shore - 0.15f) {
                c = wetSand;  // the wet sand at the water's edge
            }
            // The path: a soft shadow, its edge, the track and a lighter middle.
            const float d = std::fabs(x - rx) * cosine;
            if (d < 0.42f) c = Color::Lerp(c, paint::Darken(c, 0.25f), 1.0f - paint::Smooth(0.3f, 0.42f, d));
            if (d < 0.33f) c = Color::Lerp(te, c, paint::Smooth(0.31f, 0.33f, d));
            if (d < 0.27f) c = Color::Lerp(tp, te, paint::Smooth(0.25f, 0.27f, d));
            if (d < 0.08f && trackStripe) c = Color::Lerp(c, trackLight, 0.6f);
            img.at(col, row) = Bitmap::Pack(c);
        }
    }
}

// The road's own company: small pieces a step apart along both its sides (not on the part
// that turns into the next chapter, nor beside the chapter's sign).
void DrawRoadside(Bitmap& img, const PageFrame& f) {
    const Theme& th = *f.th;
    int k = 0;
    for (float y = f.bottom + 0.9f; y < f.routeTop - (f.turns ? f.turnLength * 0.6f : 0.3f); y += 0.62f, ++k) {
        const float rx = MapRoute::X(f.variant, y, f.bottom, f.routeTop);
        const float side = k % 2 ? 1.0f : -1.0f;
        const float x = rx + side * 0.58f;
        if (th.feature == Feature::Sea && x > f.half - 1.2f) continue;
        if (std::fabs(x) > f.half - 0.15f) continue;
        RoadsidePiece(img, th, f.themeIndex, f.ToPx(x, y), f.ppu, k);
    }
}

struct Deco {
    float x, y, r;
    int kind;  // 0 tree, 1 rock, 2 flowers, 3 the theme's own feature
};

// Scenery off the route, placed by the page's own seed, in the order it is drawn: ponds lie
// flat, under everything; then far ones first, so nearer (lower) ones overlap them.
std::vector<Deco> PlaceScenery(const PageFrame& f) {
    const Theme& th = *f.th;
    const float half = f.half, bottom = f.bottom;
    std::mt19937 rng(uint32_t(f.mapId) * 7919u + 17u);
    std::uniform_real_distribution<float> ux(-half + 0.2f, half - 0.2f), uy(bottom + 0.3f, f.top - 0.3f), u01(0, 1);
    std::vector<Deco> decos;
    const float signX = MapArt::SignX(f.mapId), signY = bottom + MapArt::kSignLift;
    for (int tries = 0; tries < 500 && decos.size() < 44; ++tries) {
        const float x = ux(rng), y = uy(rng);
        const float rx = MapRoute::X(f.variant, y, bottom, f.routeTop);
        if (std::fabs(x - rx) < 0.95f) continue;
        if (th.feature == Feature::Sea && x > half - 1.5f) continue;
        // Room for the chapter's sign by the road.
        if (std::fabs(x - signX) < 1.3f && y < signY + 1.0f) continue;
        if (f.turns && y > f.routeTop - f.turnLength * 0.5f) continue;
        const float r = 0.22f + 0.25f * u01(rng);
        bool clash = false;
        for (const Deco& o : decos) clash |= (Vector2{o.x - x, o.y - y}).magnitude() < o.r + r + 0.08f;
        if (clash) continue;
        const float pick = u01(rng);
        const int kind = th.feature != Feature::None && th.feature != Feature::Dunes && th.feature != Feature::Sea && pick > 0.86f
                             ? 3
                             : pick < 0.5f ? 0 : pick < 0.7f ? 1 : 2;
        decos.push_back({x, y, kind == 3 ? r * 1.3f : r, kind});
    }
    const bool ponds = th.feature == Feature::Ponds;
    std::sort(decos.begin(), decos.end(), [ponds](const Deco& a, const Deco& b) {
        const bool pa = ponds && a.kind == 3, pb = ponds && b.kind == 3;
        if (pa != pb) return pa;
        return a.y > b.y;
    });
    return decos;
}

void DrawScenery(Bitmap& img, const PageFrame& f, const std::vector<Deco>& decos) {
    const Theme& th = *f.th;
    for (const Deco& d : decos) {
        const Vector2 p = f.ToPx(d.x, d.y);
        const float r = d.r * f.ppu;
        switch (d.kind) {
        case 0:
            switch (th.flora) {
            case Flora::Pine: Pine(img, th, p, r, th.feature == Feature::Crystals); break;
            case Flora::Cactus: Cactus(img, th, p, r); break;
            case Flora::Palm: Palm(img, th, p, r * 1.1f, d.x > 0 ? -1.0f : 1.0f); break;
            default: RoundTree(img, th, p, r); break;
            }
            break;
        case 1: Rock(img, th, p, r); break;
        case 2: Flowers(img, th, p, r, d.x); break;
        default:
            if (th.feature == Feature::Crystals) Crystals(img, th, p, r);
            else Pond(img, th, p, r);
            break;
        }
    }
}

void DrawPage(Bitmap& img, int mapId) {
    const PageFrame f = FrameOf(img, mapId);
    PaintGround(img, f);
    DrawRoadside(img, f);
    DrawScenery(img, f, PlaceScenery(f));
}

void DrawClouds(Bitmap& img) {
    const float w = float(img.width()), h = float(img.height());
    // A sky that the last page's land shows through at the bottom.
    for (int y = 0; y < img.height(); ++y) {
        const float t = float(y) / h;
        Color c = Color::Lerp(paint::Hex(0x8CCBFF), paint::Hex(0xE8F6FF), t);
        c.a = 1.0f - paint::Smooth(0.82f, 1.0f, t);
        for (int x = 0; x < img.width(); ++x) img.at(x, y) = Bitmap::Pack(c);
    }
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> u(0, 1);
    for (int k = 0; k < 22; ++k) {
        const float cy = h * (0.05f + 0.75f * u(rng)), cx = w * u(rng), r = w * (0.06f + 0.07f * u(rng));
        const float fade = 1.0f - paint::Smooth(0.55f, 0.85f, cy / h);
        for (int j = 0; j < 4; ++j)
            Disc(img, {cx + (float(j) - 1.5f) * r * 0.8f, cy - (j == 1 || j == 2 ? r * 0.35f : 0)}, r * (j == 1 || j == 2 ? 1.0f : 0.75f),
                 Color(1, 1, 1, 0.9f * fade));
    }
}

void DrawStop(Bitmap& img, Color face, Color rim, bool boss, bool locked) {
    const float s = float(img.width());
    const Vector2 c{s * 0.5f, s * 0.5f};
    Blob(img, {c.x, c.y + s * 0.1f}, {s * 0.44f, s * 0.36f}, Color(0, 0, 0, 0.3f));
    if (boss) {
        auto pts = paint::StarPoints(c, s * 0.48f, s * 0.36f, 8, 22.5f);
        Stamp(img, 0, 0, s, s, [pts](Vector2 p) { return paint::Polygon(p, pts); }, paint::Darken(rim, 0.2f));
    }
    Disc(img, c, s * 0.4f, rim);
    Disc(img, c, s * 0.34f, face);
    Stamp(img, 0, 0, s, s, [=](Vector2 p) { return paint::Ellipse(p, {c.x, c.y - s * 0.14f}, {s * 0.24f, s * 0.12f}); },
          Color(1, 1, 1, locked ? 0.12f : 0.3f));
}


// The chapter's gate over the road (240 x 150, y down; the feet at the bottom): two pillars
// wide enough apart for a level stop to stand in the arch, in the land's material, dressed as
// the land is.
void DrawGate(Bitmap& img, int theme) {
    struct Look {
        uint32_t main, dark, light, trim;
    };
    const Look looks[MapArt::kThemes] = {{0xB07A45, 0x5E3A1C, 0xD9A56A, 0x3E9B3A}, {0xE6B877, 0x9C6B3A, 0xF6D7A0, 0xD85A3A},
                                         {0xD9C2A0, 0x7E6446, 0xF0E2C8, 0xE8D8B0}, {0x9A94C8, 0x4A4478, 0xC6C0EE, 0x9FF0FF},
                                         {0xC8D26A, 0x5E7A22, 0xE6EC9C, 0xFF6FAE}};
    const Look& l = looks[theme];
    const Color main = C(l.main), dark = C(l.dark), light = C(l.light), trim = C(l.trim);
    const Vector2 c{120, 72};  // the arch's centre: a flat arch resting on the pillars' caps
    const Vector2 radii{92, 58};
    for (float x : {28.0f, 212.0f}) Blob(img, {x, 142}, {24, 6}, Color(0, 0, 0, 0.25f));
    // The arch: the upper half of a thick ring between the pillars.
    auto arch = [=](Vector2 p) { return paint::Intersect(std::fabs(paint::Ellipse(p, c, radii)) - 9.0f, p.y - c.y); };
    Stamp(img, 0, 0, 240, 150, [&](Vector2 p) { return arch(p) - 3.0f; }, dark);
    Stamp(img, 0, 0, 240, 150, arch, main);
    Stamp(img, 0, 0, 240, 150,
          [=](Vector2 p) { return paint::Intersect(std::fabs(paint::Ellipse(p, c, {radii.x + 4, radii.y + 4})) - 2.0f, p.y - c.y + 4); },
          light);
    for (float x : {28.0f, 212.0f}) {
        Stamp(img, x - 20, 60, x + 20, 148, [=](Vector2 p) { return paint::RoundedBox(p, {x, 106}, {15, 38}, 3); }, dark);
        Stamp(img, x - 20, 60, x + 20, 148, [=](Vector2 p) { return paint::RoundedBox(p, {x, 106}, {11.5f, 35}, 2); }, main);
        Stamp(img, x - 20, 60, x + 20, 148, [=](Vector2 p) { return paint::RoundedBox(p, {x - 4, 104}, {3, 29}, 2); }, light);
        Stamp(img, x - 22, 58, x + 22, 80, [=](Vector2 p) { return paint::RoundedBox(p, {x, 70}, {19, 7}, 3); }, dark);
        Stamp(img, x - 22, 58, x + 22, 80, [=](Vector2 p) { return paint::RoundedBox(p, {x, 69}, {16, 4.5f}, 2); }, light);
    }
    // The keystone, and the land's own touch on the arch.
    Stamp(img, 100, 0, 140, 34, [](Vector2 p) { return paint::Polygon(p, {{110, 4}, {130, 4}, {127, 28}, {113, 28}}) - 2.0f; }, dark);
    Stamp(img, 100, 0, 140, 34, [](Vector2 p) { return paint::Polygon(p, {{112, 6}, {128, 6}, {125, 26}, {115, 26}}); }, light);
    switch (theme) {
    case 0:  // leaves and flowers climbing the arch
    case 4:
        for (int k = 0; k < 13; ++k) {
            const float a = 3.14159265f * (0.06f + 0.88f * float(k) / 12.0f);
            const Vector2 at{c.x - std::cos(a) * radii.x, c.y - std::sin(a) * radii.y};
            Blob(img, at, {8, 5}, k % 2 ? C(0x2C7A2E) : C(0x3E9B3A));
            if (k % 3 == 1) Disc(img, {at.x, at.y - 3}, 3.5f, trim);
        }
        break;
    case 3:  // a glowing crystal on the keystone
        Blob(img, {120, 14}, {18, 14}, Color(0.6f, 0.95f, 1.0f, 0.35f));
        Triangle(img, {114, 20}, {126, 20}, {120, 2}, trim);
        break;
    case 2:  // a rope hanging between the pillars
        for (int k = 0; k < 16; ++k) {
            const float t = float(k) / 15.0f;
            Disc(img, {36 + t * 168, 78 + 12 * std::sin(t * 3.14159265f)}, 2.2f, trim);
        }
        break;
    default:  // a painted band on the sandstone
        Stamp(img, 0, 0, 240, 150,
              [=](Vector2 p) { return paint::Intersect(std::fabs(paint::Ellipse(p, c, {radii.x - 4, radii.y - 4})) - 1.6f, p.y - c.y + 2); },
              trim);
        break;
    }
}

// The chapter's sign (220 x 140, y down; the post's foot at the bottom): a board on a post,
// its name written on it by the page.
void DrawSign(Bitmap& img, int theme) {
    const uint32_t boards[MapArt::kThemes] = {0xE2AC6C, 0xF2CC8E, 0xEAD8BA, 0xCFC4EE, 0xDCE48E};
    const Color board = C(boards[theme]), dark = paint::Darken(board, 0.55f);
    Blob(img, {110, 134}, {40, 6}, Color(0, 0, 0, 0.25f));
    Stamp(img, 96, 80, 124, 140, [](Vector2 p) { return paint::RoundedBox(p, {110, 112}, {8, 26}, 2); }, C(0x5E3A1C));
    Stamp(img, 0, 0, 220, 100, [](Vector2 p) { return paint::RoundedBox(p, {110, 50}, {104, 44}, 12); }, dark);
    Stamp(img, 0, 0, 220, 100, [](Vector2 p) { return paint::RoundedBox(p, {110, 50}, {98, 38}, 9); }, board);
    // The grain of the planks, and nails at the corners.
    for (float y : {30.0f, 50.0f, 70.0f})
        Stamp(img, 0, 0, 220, 100, [=](Vector2 p) { return paint::RoundedBox(p, {110, y}, {92, 0.8f}, 0.5f); }, paint::Darken(board, 0.15f));
    for (Vector2 n : {Vector2{22, 22}, Vector2{198, 22}, Vector2{22, 78}, Vector2{198, 78}}) Disc(img, n, 3.2f, paint::Darken(board, 0.6f));
    Stamp(img, 0, 0, 220, 100, [](Vector2 p) { return paint::RoundedBox(p, {110, 17}, {90, 3}, 2); }, Color(1, 1, 1, 0.25f));
}

// Page pictures drawn ahead on worker threads: a picture takes longer to draw than a frame
// lasts, so the map asks for the pages about to come into its window before they do. Whether a
// page still needs its picture is read from its sprite (its texture holds pixels or not), so a
// page whose sprite let its picture go is drawn ahead again when the camera comes back.
struct PagePrefetch {
    std::mutex lock;
    std::condition_variable finished;  // a page left `pending`
    std::map<int, Bitmap> ready;       // drawn, waiting for the sprite's first use
    std::set<int> pending;             // being drawn
    std::vector<std::future<void>> jobs;
};

PagePrefetch& Prefetch() {
    static PagePrefetch p;
    return p;
}

void DrawOrTakePage(Bitmap& img, int mapId) {
    PagePrefetch& p = Prefetch();
    {
        std::unique_lock<std::mutex> g(p.lock);
        // A page a worker is drawing is waited for: the rest of its drawing takes less than
        // drawing it again here.
        p.finished.wait(g, [&] { return !p.pending.count(mapId); });
        auto it = p.ready.find(mapId);
        if (it != p.ready.end() && it->second.width() == img.width() && it->second.height() == img.height()) {
            img = std::move(it->second);
            p.ready.erase(it);
            return;
        }
    }
    DrawPage(img, mapId);
}

// True when the page's sprite holds its picture: nothing to draw ahead for it.
bool PageHasPicture(int mapId) {
    const std::string name = MapArt::PageSprite(mapId);
    if (!Sprites::IsRegistered(name)) return false;
    SpritePtr sprite = Sprites::TryLoad(name);
    return sprite && sprite->texture() && sprite->texture()->hasPixels();
}

}  // namespace

void MapArt::Register() {
    if (Sprites::IsRegistered(kStopUnlocked)) return;
    for (int id = 1; id <= 117; ++id) {
        // Two rows more at the top: neighbouring pictures overlap and leave no gap between them.
        const int height = int(std::lround((MapRoute::Top(id) - MapRoute::Bottom()) * kPixelsPerUnit)) + 2;
        const int width = int(std::lround(MapRoute::kWidth * kPixelsPerUnit));
        // The pivot sits on the page's origin, which is 10.24 units above its bottom edge.
        const float pivotY = -MapRoute::Bottom() * kPixelsPerUnit / float(height);
        Sprites::RegisterSprite(PageSprite(id), width, height, [id](Bitmap& img) { DrawOrTakePage(img, id); }, {0.5f, pivotY},
                                kPixelsPerUnit);
    }
    for (int theme = 0; theme < kThemes; ++theme) {
        // The gate's feet stand half a stop's height under its page's foot, so the arch spans
        // the step from the chapter's last level to the next chapter's first.
        Sprites::RegisterSprite(GateSprite(theme), 240, 150, [theme](Bitmap& img) { DrawGate(img, theme); }, {0.5f, 0.3f}, 100.0f);
        Sprites::RegisterSprite(SignSprite(theme), 220, 140, [theme](Bitmap& img) { DrawSign(img, theme); }, {0.5f, 0.04f}, 100.0f);
    }
    // 8 units of sky whose soft lower edge lies over the last page's top.
    Sprites::RegisterSprite(kCloud, 320, 400, DrawClouds, {0.5f, 0.5f}, kPixelsPerUnit);
    const int stop = 96;
    const float stopPpu = 100.0f;
    Sprites::RegisterSprite(kStopUnlocked, stop, stop, [](Bitmap& img) { DrawStop(img, paint::Hex(0x3FA9F5), paint::Hex(0xFFFFFF), false, false); },
                            {0.5f, 0.5f}, stopPpu);
    Sprites::RegisterSprite(kStopLocked, stop, stop, [](Bitmap& img) { DrawStop(img, paint::Hex(0x8A93A3), paint::Hex(0xD5DAE2), false, true); },
                            {0.5f, 0.5f}, stopPpu);
    Sprites::RegisterSprite(kBossUnlocked, stop, stop, [](Bitmap& img) { DrawStop(img, paint::Hex(0xE0453A), paint::Hex(0xFFD54A), true, false); },
                            {0.5f, 0.5f}, stopPpu);
    Sprites::RegisterSprite(kBossLocked, stop, stop, [](Bitmap& img) { DrawStop(img, paint::Hex(0x8A7F86), paint::Hex(0xC9C1B8), true, true); },
                            {0.5f, 0.5f}, stopPpu);
    Sprites::RegisterSprite(kStar, 48, 48, [](Bitmap& img) {
        auto pts = paint::StarPoints({24, 25}, 22, 10, 5);
        paint::Fill(img, [pts](Vector2 p) { return paint::Polygon(p, pts); }, paint::Hex(0xB87A0A));
        auto in = paint::StarPoints({24, 25}, 18, 8, 5);
        paint::Fill(img, [in](Vector2 p) { return paint::Polygon(p, in); }, paint::Hex(0xFFD23F));
    }, {0.5f, 0.5f}, 100.0f);
    // The avatar: a round marble character with eyes, standing on a small shadow.
    Sprites::RegisterSprite(kAvatar, 96, 120, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Ellipse(p, {48, 110}, {30, 8}); }, Color(0, 0, 0, 0.3f));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {48, 58}, 40); }, paint::Hex(0xFFFFFF));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {48, 58}, 35); }, [](Vector2 p, float) {
            float t = std::clamp((p - Vector2{36, 44}).magnitude() / 55.0f, 0.0f, 1.0f);
            return Color::Lerp(paint::Hex(0xFF9A3D), paint::Hex(0xD94B16), t);
        });
        for (float ex : {36.0f, 60.0f}) {
            paint::Fill(img, [ex](Vector2 p) { return paint::Ellipse(p, {ex, 52}, {8, 10}); }, paint::Hex(0xFFFFFF));
            paint::Fill(img, [ex](Vector2 p) { return paint::Circle(p, {ex + 2, 54}, 4.5f); }, paint::Hex(0x1E1E2A));
        }
        // A smile: the lower part of a ring under the eyes.
        paint::Fill(img, [](Vector2 p) {
            return paint::Intersect(std::fabs(paint::Circle(p, {48, 60}, 14)) - 1.6f, 68.0f - p.y);
        }, Color(0.35f, 0.1f, 0.05f, 1));
    }, {0.5f, 0.1f}, 100.0f);
    Sprites::RegisterSprite(kIndicator, 128, 128, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {64, 60}, 50); }, paint::Hex(0xFFFFFF));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {64, 60}, 44); }, paint::Hex(0x2F7BE0));
        auto arrow = std::vector<Vector2>{{44, 104}, {84, 104}, {64, 126}};
        paint::Fill(img, [arrow](Vector2 p) { return paint::Polygon(p, arrow); }, paint::Hex(0xFFFFFF));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {64, 60}, 26); }, paint::Hex(0xFF8A33));
        for (float ex : {56.0f, 72.0f}) paint::Fill(img, [ex](Vector2 p) { return paint::Circle(p, {ex, 56}, 4); }, paint::Hex(0x1E1E2A));
    }, {0.5f, 0.5f}, 100.0f);
    Sprites::RegisterSprite(kGlow, 128, 128, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {64, 64}, 62); }, [](Vector2 p, float) {
            float d = (p - Vector2{64, 64}).magnitude() / 62.0f;
            return Color(1.0f, 0.95f, 0.6f, 0.8f * (1 - paint::Smooth(0.45f, 1.0f, d)) * paint::Smooth(0.2f, 0.5f, d));
        });
    }, {0.5f, 0.5f}, 100.0f);
    // Crowns of the crown rush stages: bronze, silver, gold.
    const uint32_t crownTones[3] = {0xD08A4A, 0xD8DDE6, 0xFFD23F};
    for (int k = 0; k < 3; ++k) {
        const Color tone = paint::Hex(crownTones[k]);
        Sprites::RegisterSprite(CrownSprite(k + 1), 96, 64, [tone](Bitmap& img) {
            std::vector<Vector2> pts{{10, 58}, {86, 58}, {90, 14}, {68, 34}, {48, 6}, {28, 34}, {6, 14}};
            paint::Fill(img, [pts](Vector2 p) { return paint::Polygon(p, pts); }, paint::Darken(tone, 0.35f));
            std::vector<Vector2> in{{16, 52}, {80, 52}, {82, 24}, {67, 40}, {48, 16}, {29, 40}, {14, 24}};
            paint::Fill(img, [in](Vector2 p) { return paint::Polygon(p, in); }, tone);
            paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {48, 42}, 6); }, paint::Hex(0xE8364A));
        }, {0.5f, 0.5f}, 100.0f);
    }
    Sprites::RegisterSprite(kChest, 96, 96, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 60}, {36, 24}, 6); }, paint::Hex(0x8A5220));
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 34}, {38, 14}, 10); }, paint::Hex(0xB06B2C));
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 48}, {8, 10}, 3); }, paint::Hex(0xFFD23F));
    }, {0.5f, 0.5f}, 100.0f);
}

}  // namespace tamrik

namespace tamrik {

int MapArt::ThemeOf(int mapId) { return LevelFiles::DecorationIndex(std::clamp(mapId, 1, 117)) - 1; }

float MapArt::SignX(int mapId) {
    const int variant = (mapId - 1) % 5 + 1;
    // Beside the road on the side it does not take as it leaves the page's foot.
    const float road = MapRoute::X(variant, MapRoute::Bottom() + 1.4f, MapRoute::Bottom(), MapRoute::Top(mapId));
    return road > 0.0f ? -1.85f : 1.85f;
}

void MapArt::PreparePages(const std::vector<int>& mapIds) {
    PagePrefetch& p = Prefetch();
    std::lock_guard<std::mutex> g(p.lock);
    // Forget the finished jobs, and pictures drawn ahead for pages the camera has left behind
    // or whose sprite already holds its picture.
    std::erase_if(p.jobs, [](std::future<void>& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    if (!mapIds.empty()) {
        const auto [lo, hi] = std::minmax_element(mapIds.begin(), mapIds.end());
        std::erase_if(p.ready, [lo = *lo, hi = *hi](const auto& entry) {
            return entry.first < lo - 1 || entry.first > hi + 1 || PageHasPicture(entry.first);
        });
    }
    for (int id : mapIds) {
        if (id < 1 || id > 117 || p.jobs.size() >= 2) continue;
        if (p.pending.count(id) || p.ready.count(id) || PageHasPicture(id)) continue;
        p.pending.insert(id);
        const int height = int(std::lround((MapRoute::Top(id) - MapRoute::Bottom()) * kPixelsPerUnit)) + 2;
        const int width = int(std::lround(MapRoute::kWidth * kPixelsPerUnit));
        p.jobs.push_back(std::async(std::launch::async, [id, width, height] {
            Bitmap img(width, height);
            bool drawn = false;
            try {
                DrawPage(img, id);
                drawn = true;
            } catch (const std::exception&) {
                // Drawn where it is needed instead; whoever waits for it is let go below.
            }
            PagePrefetch& q = Prefetch();
            std::lock_guard<std::mutex> lock(q.lock);
            q.pending.erase(id);
            if (drawn) q.ready.insert_or_assign(id, std::move(img));
            q.finished.notify_all();
        }));
    }
}

bool MapArt::IsPageDrawnAhead(int mapId) {
    PagePrefetch& p = Prefetch();
    std::lock_guard<std::mutex> g(p.lock);
    return p.pending.count(mapId) > 0 || p.ready.count(mapId) > 0;
}

void MapArt::WaitForPreparedPages() {
    PagePrefetch& p = Prefetch();
    std::vector<std::future<void>> jobs;
    {
        std::lock_guard<std::mutex> g(p.lock);
        jobs.swap(p.jobs);
    }
    for (auto& f : jobs) f.wait();
}

void MapArt::ForgetPreparedPages() {
    WaitForPreparedPages();
    PagePrefetch& p = Prefetch();
    std::lock_guard<std::mutex> g(p.lock);
    p.ready.clear();
    p.pending.clear();
}

}  // namespace tamrik
