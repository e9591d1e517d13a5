/*
 * Paints the inbox dialog's pictures and row backgrounds, and hands the painters to Sprites under
 * names taken from InboxDialog. Shapes are signed distances, negative inside, so adding to a
 * distance shrinks a shape and subtracting grows it. Painting runs from back to front, typically a
 * shadow, a silhouette, a slightly smaller fill that leaves the silhouette showing as an outline,
 * then details. The pictures measure in fractions of the bitmap's width and expect a square, while
 * the row panels use fixed pixel insets.
 */
#include "content/art/InboxArt.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "ui/InboxDialog.h"

namespace tamrik {

using namespace engine;

namespace {


// The clamp holds the end colours above y0 and below y1. The divisor is at least 1, so equal ends
// cannot divide by zero. From 20 to 60, a point at y = 30 gets a quarter of the way from top to
// bottom.
paint::Shader VGrad(Color top, Color bottom, float y0, float y1) {
    return [=](Vector2 p, float) { return Color::Lerp(top, bottom, std::clamp((p.y - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f)); };
}

// A soft drop shadow under a shape.
void Shadow(Bitmap& img, const paint::Sdf& shape, float s) {
    // Sampling the shape higher up moves its shadow down by 4% of the size, and the subtraction
    // grows it by 2%. At 128 pixels that is about 5 down and 2.6 wider. Call this before painting
    // the shape, or the shadow darkens it.
    paint::Fill(img, [&](Vector2 p) { return shape(p - Vector2{0, s * 0.04f}) - s * 0.02f; }, Color(0, 0, 0, 0.28f));
}

// A chest seen from the front: a lidded box with bands, a lock plate and an emblem.
void Chest(Bitmap& img, Color woodTop, Color woodBottom, Color band, Color trim, bool star) {
    const float s = float(img.width());
    // The body runs from 0.42 to 0.82 of the height and the lid from 0.22 to 0.46, so they overlap
    // and their union has no gap.
    const Vector2 body{s * 0.5f, s * 0.62f}, bodyHalf{s * 0.38f, s * 0.2f};
    const Vector2 lid{s * 0.5f, s * 0.34f}, lidHalf{s * 0.38f, s * 0.12f};
    auto bodyShape = [=](Vector2 p) { return paint::RoundedBox(p, body, bodyHalf, s * 0.05f); };
    // The second, nearly square-cornered box covers 0.34 to 0.46 of the height. It fills the lid's
    // lower corners, which the first box alone would round off like the top ones.
    auto lidShape = [=](Vector2 p) {
        // A rounded top: the box's upper part with a domed edge.
        return paint::Union(paint::RoundedBox(p, lid, lidHalf, s * 0.1f),
                            paint::RoundedBox(p, {lid.x, lid.y + s * 0.06f}, {lidHalf.x, lidHalf.y * 0.5f}, s * 0.02f));
    };
    auto whole = [=](Vector2 p) { return paint::Union(bodyShape(p), lidShape(p)); };
    Shadow(img, whole, s);
    // The dark silhouette goes first. The body and lid are then painted 2.5% smaller, about 3
    // pixels at 128, and what stays uncovered is the outline.
    paint::Fill(img, whole, paint::Darken(woodBottom, 0.45f));
    paint::Fill(img, [=](Vector2 p) { return bodyShape(p) + s * 0.025f; },
                VGrad(woodTop, woodBottom, body.y - bodyHalf.y, body.y + bodyHalf.y));
    paint::Fill(img, [=](Vector2 p) { return lidShape(p) + s * 0.025f; },
                VGrad(paint::Lighten(woodTop, 0.15f), woodTop, lid.y - lidHalf.y, lid.y + lidHalf.y));
    // Two upright bands and the seam between lid and body.
    for (float x : {s * 0.27f, s * 0.73f})
        paint::Fill(img, [=](Vector2 p) { return paint::Intersect(paint::RoundedBox(p, {x, s * 0.5f}, {s * 0.045f, s * 0.35f}, s * 0.01f), whole(p)); },
                    band);
    // The strip is wider than the chest, a half-width of 0.4 against 0.38, so the intersection
    // with the silhouette is what ends it at the sides.
    paint::Fill(img, [=](Vector2 p) { return paint::Intersect(paint::RoundedBox(p, {s * 0.5f, s * 0.445f}, {s * 0.4f, s * 0.025f}, 0), whole(p)); },
                band);
    // The lock plate with its emblem.
    paint::Fill(img, [=](Vector2 p) { return paint::RoundedBox(p, {s * 0.5f, s * 0.5f}, {s * 0.1f, s * 0.11f}, s * 0.03f); },
                paint::Darken(trim, 0.35f));
    paint::Fill(img, [=](Vector2 p) { return paint::RoundedBox(p, {s * 0.5f, s * 0.5f}, {s * 0.08f, s * 0.09f}, s * 0.025f); }, trim);
    if (star) {
        auto points = paint::StarPoints({s * 0.5f, s * 0.5f}, s * 0.065f, s * 0.028f, 5);
        paint::Fill(img, [&](Vector2 p) { return paint::Polygon(p, points); }, paint::Hex(0xFFFFFF));
    } else {
        // Without a star the emblem is a keyhole, a round hole with a short slot running down from
        // it.
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {s * 0.5f, s * 0.48f}, s * 0.022f); }, paint::Hex(0x2A1A0A));
        paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, {s * 0.5f, s * 0.49f}, {s * 0.5f, s * 0.54f}, s * 0.012f); },
                    paint::Hex(0x2A1A0A));
    }
    // A shine along the lid.
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {s * 0.38f, s * 0.28f}, {s * 0.14f, s * 0.03f}); },
                Color(1, 1, 1, 0.35f));
}

// The fortune wheel: eight coloured sectors in a gold rim, a hub and the pointer on top.
void Wheel(Bitmap& img) {
    const float s = float(img.width());
    const Vector2 c{s * 0.5f, s * 0.54f};
    const float r = s * 0.4f;
    auto disc = [=](Vector2 p) { return paint::Circle(p, c, r); };
    Shadow(img, disc, s);
    paint::Fill(img, disc, paint::Hex(0xC9831A));
    // One colour per sector, indexed by k below, so the count must match the 8 used there. The
    // last entry breaks the repeat of four.
    const uint32_t colours[] = {0xE8413C, 0xF8C630, 0x35B534, 0x2A8CF0, 0xE8413C, 0xF8C630, 0x35B534, 0x9B4DE0};
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, r - s * 0.045f); }, [=](Vector2 p, float) {
        // atan2 gives -pi to pi, and adding pi makes it 0 to 2 pi, starting at the left of the hub
        // and running clockwise on the picture.
        float a = std::atan2(p.y - c.y, p.x - c.x) + kPi;
        // The clamp matters at exactly 2 pi, where the division gives 8, one past the table. An
        // atan2 of 0.3 gives a = 3.44, then 4.38, so sector 4.
        const int k = std::clamp(int(a / (2 * kPi) * 8.0f), 0, 7);
        Color col = paint::Hex(colours[k]);
        // Lighter towards the hub.
        const float t = (p - c).magnitude() / r;
        return paint::Mix(paint::Lighten(col, 0.35f), col, t);
    });
    // Pegs on the rim.
    for (int k = 0; k < 8; ++k) {
        // Sector borders lie at multiples of pi / 4, so the extra pi / 8 puts a peg at the middle
        // of each sector. The radius centres it in the rim, which is 4.5% of the size wide.
        const float a = float(k) * kPi / 4.0f + kPi / 8.0f;
        const Vector2 peg{c.x + std::cos(a) * (r - s * 0.022f), c.y + std::sin(a) * (r - s * 0.022f)};
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, peg, s * 0.018f); }, paint::Hex(0xFFF1B0));
    }
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, s * 0.08f); }, paint::Hex(0xC9831A));
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, s * 0.055f); }, paint::Hex(0xFFE27A));
    // The pointer.
    const std::vector<Vector2> tip{{s * 0.42f, s * 0.06f}, {s * 0.58f, s * 0.06f}, {s * 0.5f, s * 0.22f}};
    // The dark triangle is the red one grown by 1.2%, painted first to leave an outline. Both come
    // after the wheel because the tip reaches down to 0.22, over the rim and into the sectors.
    paint::Fill(img, [&](Vector2 p) { return paint::Polygon(p, tip) - s * 0.012f; }, paint::Hex(0x7A1010));
    paint::Fill(img, [&](Vector2 p) { return paint::Polygon(p, tip); }, paint::Hex(0xE8413C));
}

// The daily bonus's gift: a pink box with a gold ribbon and bow.
void Gift(Bitmap& img) {
    const float s = float(img.width());
    auto box = [=](Vector2 p) { return paint::RoundedBox(p, {s * 0.5f, s * 0.64f}, {s * 0.3f, s * 0.22f}, s * 0.04f); };
    auto lid = [=](Vector2 p) { return paint::RoundedBox(p, {s * 0.5f, s * 0.4f}, {s * 0.35f, s * 0.08f}, s * 0.04f); };
    // The union serves both the shadow and the ribbon's clipping. Box and lid are filled
    // separately because their gradients differ.
    auto whole = [=](Vector2 p) { return paint::Union(box(p), lid(p)); };
    Shadow(img, whole, s);
    paint::Fill(img, box, VGrad(paint::Hex(0xFF8FC8), paint::Hex(0xD0307A), s * 0.42f, s * 0.86f));
    paint::Fill(img, lid, VGrad(paint::Hex(0xFFB0D8), paint::Hex(0xE0559A), s * 0.32f, s * 0.48f));
    const Color gold = paint::Hex(0xFFD23F), goldDark = paint::Hex(0xC98A10);
    // The ribbon reaches from 0.3 to 0.9 of the height, past the gift at both ends, and the
    // intersection trims it to the silhouette.
    paint::Fill(img, [=](Vector2 p) { return paint::Intersect(paint::RoundedBox(p, {s * 0.5f, s * 0.6f}, {s * 0.055f, s * 0.3f}, 0), whole(p)); },
                gold);
    for (float sign : {-1.0f, 1.0f}) {
        // The loops' centres sit 0.12 either side of the middle and their radius is also 0.12, so
        // they just meet at the centre. The knot painted later covers that join.
        const Vector2 loop{s * 0.5f + sign * s * 0.12f, s * 0.24f};
        paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, loop, {s * 0.12f, s * 0.075f}); }, goldDark);
        paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, loop, {s * 0.09f, s * 0.05f}); }, gold);
    }
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {s * 0.5f, s * 0.28f}, s * 0.055f); }, goldDark);
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {s * 0.36f, s * 0.37f}, {s * 0.1f, s * 0.025f}); }, Color(1, 1, 1, 0.4f));
}

// A letter: a white envelope with a blue edge and its flap.
void Mail(Bitmap& img) {
    const float s = float(img.width());
    auto body = [=](Vector2 p) { return paint::RoundedBox(p, {s * 0.5f, s * 0.54f}, {s * 0.38f, s * 0.26f}, s * 0.05f); };
    Shadow(img, body, s);
    paint::Fill(img, body, paint::Hex(0x2A6FD0));
    // The paper is the envelope shrunk by 3%, which leaves the blue fill showing as its edge.
    paint::Fill(img, [=](Vector2 p) { return body(p) + s * 0.03f; }, VGrad(paint::Hex(0xFFFFFF), paint::Hex(0xE2ECF8), s * 0.3f, s * 0.8f));
    // Two strokes run from near the upper corners to a point just below the middle, forming the
    // flap's V. The intersection keeps their round ends inside the envelope.
    for (Vector2 from : {Vector2{s * 0.16f, s * 0.32f}, Vector2{s * 0.84f, s * 0.32f}})
        paint::Fill(img, [=](Vector2 p) { return paint::Intersect(paint::Segment(p, from, {s * 0.5f, s * 0.58f}, s * 0.025f), body(p)); },
                    paint::Hex(0x2A6FD0));
}

// A sender without a picture: a head and shoulders in a round frame.
void Avatar(Bitmap& img) {
    const float s = float(img.width());
    const Vector2 c{s * 0.5f, s * 0.5f};
    auto frame = [=](Vector2 p) { return paint::Circle(p, c, s * 0.46f); };
    paint::Fill(img, frame, paint::Hex(0x2A6FD0));
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, s * 0.42f); }, VGrad(paint::Hex(0xBFE3FF), paint::Hex(0x7FB6E8), s * 0.1f, s * 0.9f));
    const Color person = paint::Hex(0xFFFFFF, 0.95f);
    // The shoulders' ellipse reaches below the bitmap, to 1.12 of the height, so it is cut to the
    // inner circle and leaves the blue ring uncovered.
    paint::Fill(img, [=](Vector2 p) { return paint::Intersect(paint::Ellipse(p, {s * 0.5f, s * 0.88f}, {s * 0.3f, s * 0.24f}),
                                                               paint::Circle(p, c, s * 0.42f)); },
                person);
    // The head ends at 0.55 and the shoulders start at 0.64. As they do not overlap, the slightly
    // transparent white is not blended twice.
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {s * 0.5f, s * 0.4f}, s * 0.15f); }, person);
}

// A row's background: a rounded panel; the selected ones carry a bright rim.
void RowPanel(Bitmap& img, Color top, Color bottom, Color border, float borderWidth) {
    const float w = float(img.width()), h = float(img.height());
    // For a 96-pixel bitmap the panel spans 3 to 93 across and 3 to 89 down. The larger margin
    // below leaves room for the shadow, which reaches 94.
    const Vector2 c{w * 0.5f, h * 0.5f - 2.0f}, half{w * 0.5f - 3.0f, h * 0.5f - 5.0f};
    auto body = [=](Vector2 p) { return paint::RoundedBox(p, c, half, 22.0f); };
    paint::Fill(img, [=](Vector2 p) { return body(p - Vector2{0, 3}) - 2.0f; }, Color(0, 0, 0, 0.25f));
    paint::Fill(img, body, border);
    paint::Fill(img, [=](Vector2 p) { return body(p) + borderWidth; }, VGrad(top, bottom, c.y - half.y, c.y + half.y));
}

}  // namespace

void InboxArt::Register() {
    // The star chest is the first sprite registered below, so its name stands for the whole set.
    // Keep it first if the order changes.
    if (Sprites::IsRegistered(InboxDialog::kStarChestPicture)) return;
    Sprites::RegisterSprite(InboxDialog::kStarChestPicture, 128, 128, [](Bitmap& img) {
        Chest(img, paint::Hex(0xFFD95A), paint::Hex(0xE08A12), paint::Hex(0xB35A10), paint::Hex(0x7A3BC4), true);
    });
    Sprites::RegisterSprite(InboxDialog::kTreasureChestPicture, 128, 128, [](Bitmap& img) {
        Chest(img, paint::Hex(0xA8683A), paint::Hex(0x6B3A1A), paint::Hex(0x8C97A6), paint::Hex(0xE8C04A), false);
    });
    Sprites::RegisterSprite(InboxDialog::kFortuneWheelPicture, 128, 128, Wheel);
    Sprites::RegisterSprite(InboxDialog::kDailyBonusPicture, 128, 128, Gift);
    Sprites::RegisterSprite(InboxDialog::kMailPicture, 128, 128, Mail);
    Sprites::RegisterSprite(InboxDialog::kSenderPicture, 128, 128, Avatar);
    // The slices must hold the whole rounded corner. The panel starts 3 pixels in and its radius
    // is 22, so the curve ends at 25, inside the 30, and stretching the middle leaves it
    // undistorted.
    const Vector4 slice{30, 30, 30, 30};
    Sprites::RegisterSprite(InboxDialog::kFreeLifeSelectedBg, 96, 96, [](Bitmap& img) {
        RowPanel(img, paint::Hex(0xFFFBEA), paint::Hex(0xFBE7B4), paint::Hex(0x46B83A), 5.0f);
    }, {0.5f, 0.5f}, 100.0f, slice);
    Sprites::RegisterSprite(InboxDialog::kFreeLifeNotSelectedBg, 96, 96, [](Bitmap& img) {
        RowPanel(img, paint::Hex(0xF1ECE2), paint::Hex(0xDCD3C2), paint::Hex(0xA89A84), 3.0f);
    }, {0.5f, 0.5f}, 100.0f, slice);
    Sprites::RegisterSprite(InboxDialog::kSelectedBg, 96, 96, [](Bitmap& img) {
        RowPanel(img, paint::Hex(0xEEF7FF), paint::Hex(0xC9E2FA), paint::Hex(0x46B83A), 5.0f);
    }, {0.5f, 0.5f}, 100.0f, slice);
    Sprites::RegisterSprite(InboxDialog::kNotSelectedBg, 96, 96, [](Bitmap& img) {
        RowPanel(img, paint::Hex(0xE6EBF0), paint::Hex(0xCCD4DC), paint::Hex(0x8E9AA6), 3.0f);
    }, {0.5f, 0.5f}, 100.0f, slice);
}

}  // namespace tamrik
