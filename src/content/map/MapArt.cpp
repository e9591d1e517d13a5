#include "content/map/MapArt.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <vector>

#include "content/map/MapRoute.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "map/MapGeometry.h"

namespace tamrik {

using namespace engine;

namespace {

struct Theme {
    uint32_t ground1, ground2, ground3;  // the land's tones
    uint32_t path, pathEdge;
    uint32_t leaf, leafDark, trunk;
    uint32_t rock, flower1, flower2;
    uint32_t water;  // 0: none
    bool pines;
};

// Meadow, autumn wood, desert, snowfield, lagoon, twilight grove.
const Theme kThemes[MapArt::kThemes] = {
    {0x7CC95A, 0x5DB04A, 0x9AD86E, 0xE9CF94, 0xB08A55, 0x3E9B3A, 0x2C7A2E, 0x7A5230, 0x9A9A9A, 0xFF6F91, 0xFFE066, 0, false},
    {0xD6A04A, 0xC0813A, 0xE4B865, 0xEEDDB0, 0x9C6B3A, 0xD9572B, 0xA63D1E, 0x6B4125, 0x8C7F76, 0xFFD23F, 0xFF7A3D, 0, false},
    {0xEFD08A, 0xE2BC6E, 0xF6DFA4, 0xFFF1CF, 0xC49A55, 0x6FA84A, 0x4D8533, 0x8C6A3A, 0xC48A5A, 0xFF8FB1, 0xFFFFFF, 0, false},
    {0xE8F2FA, 0xD3E4F2, 0xF7FBFF, 0xBFD6EA, 0x8FAFCC, 0x3F7F6A, 0x2A5F50, 0x6B4A33, 0x9AA7B5, 0x9BD4FF, 0xFFFFFF, 0, true},
    {0xF3DEA2, 0xE8CC84, 0xFAE9BC, 0xFFF6DC, 0xC9A864, 0x48B069, 0x2F8A4E, 0x8A6238, 0xB7A48A, 0xFF6FAE, 0x7FE3F0, 0x3FB6D9, false},
    {0x6E7BC8, 0x5A64B0, 0x8391D9, 0xD8C8F0, 0x8E78B8, 0x3FA37A, 0x2A7A5C, 0x5A3D6B, 0x8A86A8, 0xFFD6F5, 0x9FF0FF, 0, true},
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

void DrawPage(Bitmap& img, int mapId) {
    const Theme& th = kThemes[MapArt::ThemeOf(mapId)];
    const int variant = (mapId - 1) % 5 + 1;
    const float ppu = MapArt::kPixelsPerUnit;
    const float bottom = MapRoute::Bottom(), routeTop = MapRoute::Top(mapId);
    // The picture's top edge (a little above the route's top, see Register).
    const float top = bottom + float(img.height()) / ppu;
    const float half = float(img.width()) / ppu * 0.5f;
    // The land's pattern runs on in world height, so the pages of a chapter meet unseen.
    const float seed = float(MapArt::ThemeOf(mapId)) * 1.731f;
    const float worldY = MapGeometry::GetPageY(mapId - 1);
    // The chapter's last page turns into the next chapter's land over its top part.
    const Theme& next = kThemes[MapArt::ThemeOf(mapId + 1)];
    const bool turns = mapId % 5 == 0 && mapId < 117;
    const Color g1 = C(th.ground1), g2 = C(th.ground2), g3 = C(th.ground3);
    const Color n1 = C(next.ground1), n2 = C(next.ground2), n3 = C(next.ground3);
    const Color path = C(th.path), edge = C(th.pathEdge), water = C(th.water);
    // The route's x for every row, and its slope, shared by the land and the path.
    std::vector<float> routeX(size_t(img.height())), slope(size_t(img.height()));
    for (int row = 0; row < img.height(); ++row) {
        const float y = top - (float(row) + 0.5f) / ppu;
        routeX[size_t(row)] = MapRoute::X(variant, y, bottom, routeTop);
        const float dy = 0.01f;
        slope[size_t(row)] = (MapRoute::X(variant, y + dy, bottom, routeTop) - MapRoute::X(variant, y - dy, bottom, routeTop)) / (2 * dy);
    }
    for (int row = 0; row < img.height(); ++row) {
        const float y = top - (float(row) + 0.5f) / ppu;
        const float rx = routeX[size_t(row)];
        const float cosine = 1.0f / std::sqrt(1.0f + slope[size_t(row)] * slope[size_t(row)]);
        // A lagoon along one side on the shore pages.
        const float shore = th.water ? half - 0.9f - 0.45f * std::sin((worldY + y) * 0.6f + seed) : 1e9f;
        const float wy = worldY + y;
        const float turn = turns ? paint::Smooth(routeTop - 3.6f, routeTop, y) : 0.0f;
        const Color t1 = Color::Lerp(g1, n1, turn), t2 = Color::Lerp(g2, n2, turn), t3 = Color::Lerp(g3, n3, turn);
        for (int col = 0; col < img.width(); ++col) {
            const float x = (float(col) + 0.5f) / ppu - half;
            // Soft rolling patches of the land's tones.
            const float n = 0.5f + 0.5f * std::sin(x * 0.9f + wy * 0.37f + seed) * std::sin(wy * 0.52f - x * 0.3f + seed * 0.7f);
            const float m = 0.5f + 0.5f * std::sin(x * 2.1f - wy * 1.3f + seed * 1.9f);
            Color c = Color::Lerp(Color::Lerp(t2, t1, paint::Smooth(0.25f, 0.6f, n)), t3, paint::Smooth(0.78f, 0.95f, n * m));
            const float side = x;
            if (side > shore) {
                const float depth = std::clamp((side - shore) / 0.8f, 0.0f, 1.0f);
                c = Color::Lerp(paint::Lighten(water, 0.35f), water, depth);
                if (std::fabs(std::sin(wy * 7.0f + x * 2.0f + seed)) > 0.985f) c = paint::Lighten(c, 0.4f);
            } else if (side > shore - 0.15f) {
                c = paint::Lighten(g3, 0.3f);  // the wet sand at the water's edge
            }
            // The path: a soft shadow, its edge, the track and a lighter middle.
            const float d = std::fabs(x - rx) * cosine;
            if (d < 0.42f) c = Color::Lerp(c, paint::Darken(c, 0.25f), 1.0f - paint::Smooth(0.3f, 0.42f, d));
            if (d < 0.33f) c = Color::Lerp(edge, c, paint::Smooth(0.31f, 0.33f, d));
            if (d < 0.27f) c = Color::Lerp(path, edge, paint::Smooth(0.25f, 0.27f, d));
            if (d < 0.08f && std::fmod(std::fabs(wy * 3.0f), 1.0f) < 0.5f) c = Color::Lerp(c, paint::Lighten(path, 0.35f), 0.6f);
            img.at(col, row) = Bitmap::Pack(c);
        }
    }
    // Decorations off the route, placed by the page's own seed.
    std::mt19937 rng(uint32_t(mapId) * 7919u + 17u);
    std::uniform_real_distribution<float> ux(-half + 0.2f, half - 0.2f), uy(bottom + 0.3f, top - 0.3f), u01(0, 1);
    auto toPx = [&](float x, float y) { return Vector2{(x + half) * ppu, (top - y) * ppu}; };
    struct Deco {
        float x, y, r;
        int kind;
    };
    std::vector<Deco> decos;
    for (int tries = 0; tries < 400 && decos.size() < 46; ++tries) {
        const float x = ux(rng), y = uy(rng);
        const float rx = MapRoute::X(variant, y, bottom, routeTop);
        const float side = x;
        if (std::fabs(x - rx) < 0.85f) continue;
        if (th.water && side > half - 1.5f) continue;
        const float r = 0.22f + 0.25f * u01(rng);
        bool clash = false;
        for (const Deco& o : decos) clash |= (Vector2{o.x - x, o.y - y}).magnitude() < o.r + r + 0.08f;
        if (clash) continue;
        const float pick = u01(rng);
        decos.push_back({x, y, r, pick < 0.5f ? 0 : pick < 0.72f ? 1 : 2});
    }
    // Far ones first, so nearer (lower) ones overlap them.
    std::sort(decos.begin(), decos.end(), [](const Deco& a, const Deco& b) { return a.y > b.y; });
    for (const Deco& d : decos) {
        const Vector2 p = toPx(d.x, d.y);
        const float r = d.r * ppu;
        if (d.kind == 0 && th.pines) {
            Blob(img, {p.x + r * 0.25f, p.y + r * 0.9f}, {r * 0.8f, r * 0.28f}, Color(0, 0, 0, 0.18f));
            Stamp(img, p.x - r * 0.12f, p.y + r * 0.3f, p.x + r * 0.12f, p.y + r * 0.9f,
                  [=](Vector2 q) { return paint::RoundedBox(q, {p.x, p.y + r * 0.6f}, {r * 0.1f, r * 0.3f}, 1); }, C(th.trunk));
            for (int k = 0; k < 3; ++k) {
                const float w = r * (0.85f - 0.2f * float(k)), yb = p.y + r * (0.45f - 0.45f * float(k));
                Triangle(img, {p.x - w, yb}, {p.x + w, yb}, {p.x, yb - r * 0.85f}, k % 2 ? C(th.leaf) : C(th.leafDark));
            }
            if (MapArt::ThemeOf(mapId) == 3) Triangle(img, {p.x - r * 0.25f, p.y - r * 0.75f}, {p.x + r * 0.25f, p.y - r * 0.75f},
                                                      {p.x, p.y - r * 1.15f}, Color(1, 1, 1, 0.9f));
        } else if (d.kind == 0) {
            Blob(img, {p.x + r * 0.25f, p.y + r * 0.95f}, {r * 0.9f, r * 0.3f}, Color(0, 0, 0, 0.18f));
            Stamp(img, p.x - r * 0.14f, p.y, p.x + r * 0.14f, p.y + r,
                  [=](Vector2 q) { return paint::RoundedBox(q, {p.x, p.y + r * 0.5f}, {r * 0.12f, r * 0.45f}, 1); }, C(th.trunk));
            Disc(img, {p.x, p.y - r * 0.1f}, r * 0.8f, C(th.leafDark));
            Disc(img, {p.x - r * 0.15f, p.y - r * 0.25f}, r * 0.6f, C(th.leaf));
            Disc(img, {p.x - r * 0.3f, p.y - r * 0.45f}, r * 0.22f, paint::Lighten(C(th.leaf), 0.3f));
        } else if (d.kind == 1) {
            Blob(img, {p.x + r * 0.1f, p.y + r * 0.35f}, {r * 0.75f, r * 0.3f}, Color(0, 0, 0, 0.2f));
            Blob(img, p, {r * 0.65f, r * 0.45f}, C(th.rock));
            Blob(img, {p.x - r * 0.2f, p.y - r * 0.15f}, {r * 0.3f, r * 0.18f}, paint::Lighten(C(th.rock), 0.3f));
        } else {
            for (int k = 0; k < 5; ++k) {
                const float a = float(k) * 1.2566f + d.x;
                const Vector2 f{p.x + std::cos(a) * r * 0.6f, p.y + std::sin(a) * r * 0.4f};
                Disc(img, f, r * 0.16f, k % 2 ? C(th.flower1) : C(th.flower2));
                Disc(img, f, r * 0.06f, C(0xFFF3B0));
            }
        }
    }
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

// Page pictures drawn ahead on worker threads: a picture takes longer to draw than a frame
// lasts, so the map asks for the pages about to come into its window before they do.
struct PagePrefetch {
    std::mutex lock;
    std::map<int, Bitmap> ready;  // drawn, waiting for the sprite's first use
    std::set<int> pending;        // being drawn
    std::set<int> used;           // drawn into their sprite already
    std::vector<std::future<void>> jobs;
};

PagePrefetch& Prefetch() {
    static PagePrefetch p;
    return p;
}

void DrawOrTakePage(Bitmap& img, int mapId) {
    PagePrefetch& p = Prefetch();
    {
        std::lock_guard<std::mutex> g(p.lock);
        p.used.insert(mapId);
        auto it = p.ready.find(mapId);
        if (it != p.ready.end() && it->second.width() == img.width() && it->second.height() == img.height()) {
            img = std::move(it->second);
            p.ready.erase(it);
            return;
        }
    }
    DrawPage(img, mapId);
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

void MapArt::PreparePages(const std::vector<int>& mapIds) {
    PagePrefetch& p = Prefetch();
    std::lock_guard<std::mutex> g(p.lock);
    // Forget the finished jobs, and pictures drawn ahead for pages the camera has left behind.
    std::erase_if(p.jobs, [](std::future<void>& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    if (!mapIds.empty()) {
        const auto [lo, hi] = std::minmax_element(mapIds.begin(), mapIds.end());
        std::erase_if(p.ready, [lo = *lo, hi = *hi](const auto& entry) { return entry.first < lo - 1 || entry.first > hi + 1; });
    }
    for (int id : mapIds) {
        if (id < 1 || id > 117 || p.jobs.size() >= 2) continue;
        if (p.used.count(id) || p.pending.count(id) || p.ready.count(id)) continue;
        p.pending.insert(id);
        const int height = int(std::lround((MapRoute::Top(id) - MapRoute::Bottom()) * kPixelsPerUnit)) + 2;
        const int width = int(std::lround(MapRoute::kWidth * kPixelsPerUnit));
        p.jobs.push_back(std::async(std::launch::async, [id, width, height] {
            Bitmap img(width, height);
            DrawPage(img, id);
            PagePrefetch& q = Prefetch();
            std::lock_guard<std::mutex> lock(q.lock);
            q.pending.erase(id);
            if (!q.used.count(id)) q.ready.emplace(id, std::move(img));
        }));
    }
}

void MapArt::ForgetPreparedPages() {
    PagePrefetch& p = Prefetch();
    std::vector<std::future<void>> jobs;
    {
        std::lock_guard<std::mutex> g(p.lock);
        jobs.swap(p.jobs);
    }
    for (auto& f : jobs) f.wait();
    std::lock_guard<std::mutex> g(p.lock);
    p.ready.clear();
    p.pending.clear();
    p.used.clear();
}

}  // namespace tamrik
