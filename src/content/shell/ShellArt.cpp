/*
 * Draws the shell's pictures into bitmaps from filled and stroked shapes, and registers those
 * drawing functions as sprites under fixed names. Register pairs a name, a pixel size and a
 * drawer; the drawers take their measures from the bitmap they receive, so one drawer can serve
 * several sizes. Ball is the shared building block: Chain, Logo and HintCard place balls through
 * it, and Splash goes through Chain. Within a drawer, the order of the calls is the stacking
 * order, since later shapes cover earlier ones. The y coordinate runs from 0 at the top downwards.
 */
#include "content/shell/ShellArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/BallArt.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/Math.h"

namespace tamrik {

using engine::Bitmap;
using engine::Color;
using engine::Sprites;
using engine::Vector2;
namespace paint = engine::paint;

namespace {
using engine::kPi;

// The captures are by value, so the returned shader stays valid after this call. Raising the
// divisor to at least 1 avoids dividing by a zero height, and the clamp holds the end colours
// outside the range. With height 384, a point at y 192 gets an even mix.
paint::Shader VerticalGradient(Color top, Color bottom, float height) {
    return [=](Vector2 p, float) { return Color::Lerp(top, bottom, std::clamp(p.y / std::max(1.0f, height), 0.0f, 1.0f)); };
}

// A glossy ball: its colour, a darker rim and a highlight up left.
void Ball(Bitmap& img, Vector2 c, float r, Color color) {
    // A shape function gives a signed distance, negative inside; the box passed last bounds the
    // shape.
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, r); },
                [=](Vector2 p, float) {
                    // The radius divides here, so it must be above zero.
                    const float t = std::clamp(std::hypot(p.x - c.x, p.y - c.y) / r, 0.0f, 1.0f);
                    // Squaring keeps the middle bright and gathers the shade near the edge: 0 at
                    // the centre, 0.0875 at half the radius and 0.35 at the rim.
                    return paint::Darken(color, 0.35f * t * t);
                },
                paint::CircleBox(c, r));
    // The highlight is placed and sized in fractions of the radius, and must be filled after the
    // body or it would be covered.
    const Vector2 shine{c.x - r * 0.35f, c.y - r * 0.4f}, shineRadii{r * 0.3f, r * 0.2f};
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, shine, shineRadii); }, Color(1, 1, 1, 0.55f),
                paint::EllipseBox(shine, shineRadii));
}

// A winding line of balls across the picture, as a chain rolling on its path.
void Chain(Bitmap& img, float y0, float amplitude, float ballRadius, int count, int firstSlot) {
    const float w = float(img.width());
    for (int i = 0; i < count; ++i) {
        // The balls run from 8% to 92% of the width. For 11 balls, number 0 is at 0.08, number 5
        // at 0.5 and number 10 at 0.92. The max keeps a single ball from dividing by zero; it
        // lands at the left end.
        const float x = w * (0.08f + 0.84f * float(i) / float(std::max(1, count - 1)));
        const float y = y0 + amplitude * std::sin(float(i) * 0.7f);
        // Three neighbours in a row share a colour, and the four slots repeat. Eleven balls from
        // slot 0 get 0,0,0,1,1,1,2,2,2,3,3; nine from slot 2 get 2,2,2,3,3,3,0,0,0.
        Ball(img, {x, y}, ballRadius, BallArt::SlotColor((firstSlot + i / 3) % 4));
    }
}

void Splash(Bitmap& img) {
    const float w = float(img.width()), h = float(img.height());
    // A constant negative distance counts as inside everywhere, so this covers the whole bitmap
    // and has to come first.
    paint::Fill(img, [](Vector2) { return -1.0f; }, VerticalGradient(paint::Hex(0x2F6FC0), paint::Hex(0x123A1E), h));
    // Hills.
    const Vector2 hill1{w * 0.25f, h * 1.02f}, hill1Radii{w * 0.75f, h * 0.3f};
    // Both hill centres lie below the bottom edge, so just the upper caps show, with tops at 0.72
    // and 0.80 of the height.
    const Vector2 hill2{w * 0.85f, h * 1.05f}, hill2Radii{w * 0.6f, h * 0.25f};
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, hill1, hill1Radii); }, paint::Hex(0x2E7A3A),
                paint::EllipseBox(hill1, hill1Radii));
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, hill2, hill2Radii); }, paint::Hex(0x3D9448),
                paint::EllipseBox(hill2, hill2Radii));
    // The hole the chains roll into.
    const Vector2 hole{w * 0.5f, h * 0.62f};
    // Measuring by the shorter side keeps the hole round and nearly equal in both orientations:
    // 34.2 pixels for 380 x 759 and 34.6 for 512 x 384.
    const float holeRadius = std::min(w, h) * 0.09f, rim = std::min(w, h) * 0.02f;
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, hole, holeRadius); }, paint::Hex(0x101010),
                paint::CircleBox(hole, holeRadius));
    // The box is larger than the hole by half the rim's width, which leaves room for the outer
    // half of the stroke.
    paint::Stroke(img, [=](Vector2 p) { return paint::Circle(p, hole, holeRadius); }, rim, paint::Hex(0xC9A24A),
                  paint::CircleBox(hole, holeRadius + rim * 0.5f));
    const float r = std::min(w, h) * 0.045f;
    Chain(img, h * 0.45f, r * 1.2f, r, 11, 0);
    Chain(img, h * 0.75f, r * 1.5f, r, 9, 2);
}

void Logo(Bitmap& img) {
    const float w = float(img.width()), h = float(img.height());
    paint::Fill(img, [=](Vector2 p) { return paint::RoundedBox(p, {w * 0.5f, h * 0.5f}, {w * 0.47f, h * 0.4f}, h * 0.3f); },
                Color(0.1f, 0.1f, 0.2f, 0.55f));
    // At 320 x 128 the radius is 25.6 and the step below is 51.2 pixels, exactly one diameter
    // across. Changing the proportions of the bitmap would open gaps or make the balls overlap.
    const float r = h * 0.2f;
    for (int i = 0; i < 5; ++i) {
        const float x = w * (0.18f + 0.16f * float(i));
        const float y = h * 0.5f + std::sin(float(i) * 1.3f) * h * 0.08f;
        Ball(img, {x, y}, r, BallArt::SlotColor(i % 4));
    }
}

// Uses the width for both axes, so the bitmap must be square.
void Spinner(Bitmap& img) {
    const float w = float(img.width());
    const Vector2 c{w * 0.5f, w * 0.5f};
    // Twelve dots fading around the circle, so the turn shows.
    for (int i = 0; i < 12; ++i) {
        // Angles start at the right and go clockwise on screen, as y points down. Opacity climbs
        // from 0.25 at the first dot to 1 at the last.
        const float a = float(i) / 12.0f * 2.0f * kPi;
        const Vector2 p{c.x + std::cos(a) * w * 0.36f, c.y + std::sin(a) * w * 0.36f};
        paint::Fill(img, [=](Vector2 q) { return paint::Circle(q, p, w * 0.07f); }, Color(1, 1, 1, 0.25f + 0.75f * float(i) / 11.0f));
    }
}

// The accent colours both the border and the emblem, a star or a plain disc. Zero balls draws
// none, and a single one sits at the left end of the row.
void HintCard(Bitmap& img, Color accent, int balls, bool star) {
    const float w = float(img.width()), h = float(img.height());
    paint::Fill(img, [=](Vector2 p) { return paint::RoundedBox(p, {w * 0.5f, h * 0.5f}, {w * 0.47f, h * 0.45f}, h * 0.12f); },
                VerticalGradient(paint::Hex(0xFFF4D6), paint::Hex(0xF0C878), h));
    paint::Stroke(img, [=](Vector2 p) { return paint::RoundedBox(p, {w * 0.5f, h * 0.5f}, {w * 0.47f, h * 0.45f}, h * 0.12f); },
                  h * 0.025f, accent);
    // At 480 x 320 the balls are 64 pixels wide. Five stand 72 apart with gaps, while six stand
    // 57.6 apart and overlap slightly.
    const float r = h * 0.1f;
    for (int i = 0; i < balls; ++i)
        Ball(img, {w * (0.2f + 0.6f * float(i) / float(std::max(1, balls - 1))), h * 0.62f}, r, BallArt::SlotColor(i % 4));
    if (star)
        paint::Fill(img, [=](Vector2 p) { return paint::Polygon(p, paint::StarPoints({w * 0.5f, h * 0.3f}, h * 0.16f, h * 0.07f, 5)); },
                    accent);
    else
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {w * 0.5f, h * 0.3f}, h * 0.12f); }, accent);
}

void Glow(Bitmap& img) {
    const float w = float(img.width());
    const Vector2 c{w * 0.5f, w * 0.5f};
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, w * 0.5f); },
                [=](Vector2 p, float) {
                    // The distance is scaled to 0 at the centre and 1 at the edge. Opacity then
                    // falls with the square, 0.8, 0.2 halfway and 0 at the edge, so the disc has
                    // no visible border. The bitmap must be square here too.
                    const float t = std::clamp(std::hypot(p.x - c.x, p.y - c.y) / (w * 0.5f), 0.0f, 1.0f);
                    return Color(1.0f, 0.92f, 0.55f, 0.8f * (1.0f - t) * (1.0f - t));
                });
}
}  // namespace

void ShellArt::Register() {
    // The first name registered stands for the whole set, so a repeated call leaves at once.
    if (Sprites::IsRegistered(kSplashPortrait)) return;
    // 7.6 x 15.18 and 20.48 x 15.36 world units, drawn at half resolution.
    Sprites::RegisterSprite(kSplashPortrait, 380, 759, Splash, {0.5f, 0.5f}, 50.0f);
    // The last number is pixels per world unit: 512 / 25 gives 20.48 and 384 / 25 gives 15.36.
    Sprites::RegisterSprite(kSplashLandscape, 512, 384, Splash, {0.5f, 0.5f}, 25.0f);
    Sprites::RegisterSprite(kLogo, 320, 128, Logo, {0.5f, 0.5f}, 100.0f);
    Sprites::RegisterSprite(kSpinner, 96, 96, Spinner, {0.5f, 0.5f}, 96.0f);
    // A small bitmap is enough for a plain gradient; at 2 pixels per unit it spans 16 x 32 units.
    Sprites::RegisterSprite(kBackground, 32, 64, [](Bitmap& img) {
        paint::Fill(img, [](Vector2) { return -1.0f; },
                    VerticalGradient(paint::Hex(0x2A4F8C), paint::Hex(0x15264A), float(img.height())));
    }, {0.5f, 0.5f}, 2.0f);
    Sprites::RegisterSprite(kBlack, 8, 8, [](Bitmap& img) { img.Fill(0xFF000000u); }, {0.5f, 0.5f}, 0.4f);
    Sprites::RegisterSprite(kDialogPanel, 400, 260, [](Bitmap& img) {
        const float w = float(img.width()), h = float(img.height());
        paint::Fill(img, [=](Vector2 p) { return paint::RoundedBox(p, {w * 0.5f, h * 0.5f}, {w * 0.48f, h * 0.46f}, 18.0f); },
                    VerticalGradient(paint::Hex(0x3B6CB5), paint::Hex(0x20406E), h));
    }, {0.5f, 0.5f}, 50.0f);
    // The pre-level hints, one card each.
    Sprites::RegisterSprite("Images/Transition/hint_bucket_9", 480, 320,
                            [](Bitmap& img) { HintCard(img, paint::Hex(0x2F7FD0), 9 % 6, false); });
    Sprites::RegisterSprite("Images/Transition/hint_rotor_5", 480, 320,
                            [](Bitmap& img) { HintCard(img, paint::Hex(0xD05A2F), 5, true); });
    Sprites::RegisterSprite("Images/Transition/hint_rotor_combo", 480, 320,
                            [](Bitmap& img) { HintCard(img, paint::Hex(0xD02F8A), 4, true); });
    Sprites::RegisterSprite("Images/Transition/hint_tnt_7", 480, 320,
                            [](Bitmap& img) { HintCard(img, paint::Hex(0xB02020), 7 % 6, false); });
    Sprites::RegisterSprite("Images/Transition/hint_tnt_combo", 480, 320,
                            [](Bitmap& img) { HintCard(img, paint::Hex(0x6A2FD0), 3, false); });
    Sprites::RegisterSprite("Images/Transition/hint_save_your_progress_without_glow", 480, 320,
                            [](Bitmap& img) { HintCard(img, paint::Hex(0x2FA04A), 5, true); });
    Sprites::RegisterSprite("Images/Transition/hint_save_your_progress_glow", 128, 128, Glow);
    Sprites::RegisterSprite(kRotorHint, 480, 320, [](Bitmap& img) { HintCard(img, paint::Hex(0xE0A020), 6, true); });
}

}  // namespace tamrik
