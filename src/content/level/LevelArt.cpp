#include "content/level/LevelArt.h"

#include <cmath>
#include <string>

#include "content/art/GameArt.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace tamrik {

using namespace engine;

namespace {
// Background palettes: top, bottom, and the colour of the soft patches.
struct Palette {
    uint32_t top, bottom, patch;
};
constexpr Palette kPalettes[5] = {{0x7CC36B, 0x3F8A45, 0xA6DB8A}, {0xE8C27A, 0xB9823F, 0xF4DCA4},
                                  {0x7FB5D9, 0x3F6E9E, 0xB8DDF2}, {0xB08AD0, 0x5E3F86, 0xD6BCEB},
                                  {0x9FD3C7, 0x3D8C84, 0xD0F0E6}};

void DrawBackground(Bitmap& img, const Palette& pal, int seed) {
    const float w = float(img.width()), h = float(img.height());
    const Color top = paint::Hex(pal.top), bottom = paint::Hex(pal.bottom);
    for (int y = 0; y < img.height(); ++y) {
        const Color c = Color::Lerp(top, bottom, float(y) / h);
        for (int x = 0; x < img.width(); ++x) img.at(x, y) = Bitmap::Pack(c);
    }
    // Soft patches and small flowers, placed by a fixed little generator.
    uint32_t s = 2654435761u * uint32_t(seed + 1);
    auto next = [&s] {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s % 10000) / 10000.0f;
    };
    const Color patch = paint::Hex(pal.patch);
    for (int i = 0; i < 14; ++i) {
        const Vector2 c{next() * w, next() * h};
        const Vector2 r{18 + next() * 40, 10 + next() * 22};
        paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, c, r); }, [=](Vector2 p, float) {
            const float d = ((p - c).magnitude()) / r.magnitude();
            return Color(patch.r, patch.g, patch.b, 0.35f * (1.0f - d));
        });
    }
    for (int i = 0; i < 40; ++i) {
        const Vector2 c{next() * w, next() * h};
        const float r = 1.5f + next() * 2.0f;
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, r); }, Color(1, 1, 1, 0.55f));
    }
}
}  // namespace

void LevelArt::Register() {
    GameArt::Register();
    if (Sprites::IsRegistered(kShooter)) return;

    for (int i = 0; i < 5; ++i)
        Sprites::RegisterSprite("GameData/GameBackground/Background" + std::to_string(i + 1), 384, 683,
                                [i](Bitmap& img) { DrawBackground(img, kPalettes[i], i); }, {0.5f, 0.5f}, 50.0f);

    // Bridges: wooden planks across a crossing, drawn over the lower pass.
    for (int i = 0; i < 5; ++i) {
        Sprites::RegisterSprite("GameData/BridgesImage/Bridge" + std::to_string(i + 1), 96, 128, [i](Bitmap& img) {
            const Color wood = paint::Mix(paint::Hex(0xA0672F), paint::Hex(0x7A4A22), float(i) / 4.0f);
            paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 64}, {40, 60}, 8); }, paint::Darken(wood, 0.35f));
            for (int k = 0; k < 6; ++k) {
                const float y = 12.0f + float(k) * 19.0f;
                paint::Fill(img, [=](Vector2 p) { return paint::RoundedBox(p, {48, y + 8}, {36, 7}, 3); },
                            paint::Lighten(wood, 0.08f * float(k % 2)));
            }
        }, {0.5f, 0.5f}, 100.0f);
    }

    // The track the balls roll in: a soft groove across the texture's height.
    Sprites::RegisterTexture(kTrack, 16, 64, [](Bitmap& img) {
        for (int y = 0; y < img.height(); ++y) {
            const float t = std::fabs((float(y) + 0.5f) / float(img.height()) * 2.0f - 1.0f);
            const float edge = t > 0.86f ? 1.0f : 0.0f;
            const Color groove = Color::Lerp(paint::Hex(0x4A3524), paint::Hex(0x2A1C12), t);
            const Color c = edge > 0 ? Color(0.93f, 0.82f, 0.55f, 1.0f) : Color(groove.r, groove.g, groove.b, 0.85f);
            for (int x = 0; x < img.width(); ++x) img.at(x, y) = Bitmap::Pack(c);
        }
    });

    Sprites::RegisterSprite(kStartHole, 96, 96, [](Bitmap& img) {
        const Vector2 c{48, 48};
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 44); }, paint::Hex(0x6B4B2A));
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 36); }, paint::Hex(0x1C1410));
    });

    // The shooter: a round green creature looking along +x, with a mouth where the ball sits.
    Sprites::RegisterSprite(kShooter, 192, 192, [](Bitmap& img) {
        const Vector2 c{96, 96};
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 80); }, [=](Vector2 p, float) {
            const float d = (p - Vector2{80, 80}).magnitude() / 110.0f;
            return Color::Lerp(paint::Hex(0x9BE15D), paint::Hex(0x2E8B3A), d);
        });
        paint::Stroke(img, [=](Vector2 p) { return paint::Circle(p, c, 80); }, 4.0f, paint::Hex(0x1E5E28));
        for (float ey : {56.0f, 136.0f}) {
            paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {70, ey}, 20); }, Color(1, 1, 1, 1));
            paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {76, ey}, 9); }, paint::Hex(0x202020));
        }
        paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {150, 96}, {34, 40}); }, paint::Hex(0x5A1E1E));
    });
    Sprites::RegisterSprite(kShooterBase, 192, 192, [](Bitmap& img) {
        const Vector2 c{96, 96};
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 92); }, Color(0, 0, 0, 0.25f));
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 86); }, paint::Hex(0xC9A66B));
        paint::Stroke(img, [=](Vector2 p) { return paint::Circle(p, c, 70); }, 5.0f, paint::Hex(0x8C6B3A));
    });
    // The aiming guide: a dotted line along +x.
    Sprites::RegisterSprite(kAim, 256, 16, [](Bitmap& img) {
        for (int k = 0; k < 8; ++k) {
            const Vector2 c{16.0f + float(k) * 32.0f, 8};
            paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 4); }, Color(1, 1, 1, 0.7f - 0.07f * float(k)));
        }
    }, {0.0f, 0.5f}, 100.0f);
}

}  // namespace tamrik
