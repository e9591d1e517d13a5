#include "content/map/MapCanvasArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace tamrik {

using namespace engine;

namespace {

// A glossy disc: a soft shadow, a white rim, a face shaded from light to dark, and a shine.
void Disc(Bitmap& img, uint32_t light, uint32_t dark) {
    const float s = float(img.width());
    const Vector2 c{s * 0.5f, s * 0.48f};
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {c.x, c.y + s * 0.04f}, s * 0.46f); }, Color(0, 0, 0, 0.3f));
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, s * 0.45f); }, paint::Hex(0xFFFFFF));
    const Color lo = paint::Hex(dark), hi = paint::Hex(light);
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, s * 0.39f); }, [=](Vector2 p, float) {
        const float t = std::clamp((p.y - (c.y - s * 0.39f)) / (s * 0.78f), 0.0f, 1.0f);
        return Color::Lerp(hi, lo, t);
    });
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {c.x, c.y - s * 0.2f}, {s * 0.26f, s * 0.12f}); },
                Color(1, 1, 1, 0.35f));
}

// An icon in white with a soft drop shadow.
void Icon(Bitmap& img, const paint::Sdf& shape) {
    const float s = float(img.width());
    paint::Fill(img, [&](Vector2 p) { return shape(p - Vector2{0, s * 0.03f}) - s * 0.015f; }, Color(0, 0, 0, 0.3f));
    paint::Fill(img, shape, Color::white());
}

paint::Sdf Gear(float s) {
    return [s](Vector2 p) {
        const Vector2 c{s * 0.5f, s * 0.5f};
        const Vector2 d = p - c;
        const float a = std::atan2(d.y, d.x);
        const float teeth = std::pow(std::max(0.0f, std::cos(a * 8)), 0.4f) * s * 0.07f;
        const float body = d.magnitude() - (s * 0.3f + teeth);
        return paint::Subtract(body, paint::Circle(p, c, s * 0.12f));
    };
}

paint::Sdf Envelope(float s) {
    return [s](Vector2 p) {
        const float box = paint::RoundedBox(p, {s * 0.5f, s * 0.52f}, {s * 0.32f, s * 0.22f}, s * 0.04f);
        // The flap's V, cut out of the body.
        const float v = std::min(paint::Segment(p, {s * 0.2f, s * 0.33f}, {s * 0.5f, s * 0.56f}, s * 0.035f),
                                 paint::Segment(p, {s * 0.8f, s * 0.33f}, {s * 0.5f, s * 0.56f}, s * 0.035f));
        return paint::Subtract(box, v);
    };
}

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
    return [s](Vector2 p) {
        const float mid = paint::RoundedBox(p, {s * 0.5f, s * 0.52f}, {s * 0.12f, s * 0.26f}, s * 0.03f);
        const float left = paint::RoundedBox(p, {s * 0.25f, s * 0.62f}, {s * 0.11f, s * 0.16f}, s * 0.03f);
        const float right = paint::RoundedBox(p, {s * 0.75f, s * 0.67f}, {s * 0.11f, s * 0.11f}, s * 0.03f);
        const float star = paint::Circle(p, {s * 0.5f, s * 0.17f}, s * 0.08f);
        return std::min({mid, left, right, star});
    };
}

paint::Sdf Crown(float s) {
    return [s](Vector2 p) {
        std::vector<Vector2> pts{{s * 0.18f, s * 0.72f}, {s * 0.82f, s * 0.72f}, {s * 0.86f, s * 0.3f}, {s * 0.66f, s * 0.48f},
                                 {s * 0.5f, s * 0.22f}, {s * 0.34f, s * 0.48f}, {s * 0.14f, s * 0.3f}};
        return paint::Polygon(p, pts);
    };
}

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

}  // namespace

void MapCanvasArt::Register() {
    if (Sprites::IsRegistered(kSideButton)) return;
    Sprites::RegisterSprite(kSideButton, 128, 128, [](Bitmap& img) { Disc(img, 0x5CC3FF, 0x1F6FD1); });
    Sprites::RegisterSprite(kSideButtonGold, 128, 128, [](Bitmap& img) { Disc(img, 0xFFD95A, 0xE08A12); });
    Sprites::RegisterSprite(kSideButtonPink, 128, 128, [](Bitmap& img) { Disc(img, 0xFF8FC8, 0xD0307A); });
    const int is = 96;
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
    Sprites::RegisterSprite(kInfinity, 96, 64, [](Bitmap& img) {
        auto loop = [](Vector2 p) {
            return std::min(std::abs(paint::Circle(p, {30, 32}, 16)), std::abs(paint::Circle(p, {66, 32}, 16))) - 5;
        };
        paint::Fill(img, loop, paint::Hex(0xFFFFFF));
    });
    Sprites::RegisterSprite(kLabelBack, 96, 40, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {48, 20}, {46, 17}, 16); }, Color(0.1f, 0.06f, 0.2f, 0.75f));
    });
}

}  // namespace tamrik
