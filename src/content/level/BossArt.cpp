/*
 * Paints the boss in its six poses, its stand, shadow, glow, health bar and small debris out of
 * geometric shapes, and registers each picture as a named sprite. BossArt::Register is the one
 * entry point; the helpers above it are private to the file. Each boss picture is a single
 * DrawBoss call with its own Pose, which DrawBoss hands on to the wings, eyes and mouth.
 * Coordinates are picture pixels with y running down, and later fills cover earlier ones, so the
 * order of calls is the order of layers. Shape functions give a signed distance, negative inside,
 * which is why shapes can be combined, shrunk by adding and grown by subtracting.
 */
#include "content/level/BossArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/GameArt.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace tamrik {

using namespace engine;

namespace {
// The art does not scale with this size: the points below are written for a 224 pixel square
// centred on x = 112, and Horn repeats 224 as a literal. Changing the constant alone would shift
// the mirrored halves and leave the rest where it is.
constexpr int kBossSize = 224;
// 224 pixels at 160 a unit: the body is a good unit across, as wide as the boss is to hit.
constexpr float kBossPpu = 160.0f;

// Open, Wide and Angry share one drawing in Eye and differ in size, pupil and brow; the other
// three have shapes of their own. The switch there has no default, so a value added here without a
// case draws no eye at all.
enum class Eyes { Open, Closed, Squeezed, Wide, Crossed, Angry };
// MouthShape needs a case for each value, since it too has no default and would leave the face
// without a mouth.
enum class Mouth { Grin, Ooh, Smile, Frown, Roar };

// The defaults are the idle pose. Register fills the struct by position, so the order of the
// fields matters: swapping the two floats would still compile and would quietly exchange wing
// height and cheek colour.
struct Pose {
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Grin;
    // A negative value lets the wings droop. The poses in Register run from -14 (beaten) to 22
    // (jumping).
    float wingLift = 0.0f;  // pixels the wing tips rise
    // Opacity of the cheeks, 0 to 1.
    float blush = 0.35f;
};

// Eases from 0 to 1 with a flat start and end, so gradients built on it show no edge where they
// begin or stop. Input outside 0 to 1 is clamped; 0.25 gives 0.156 and 0.5 gives 0.5.
float Smooth01(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// Reflects across the vertical centre line: x = 52 becomes 172. It holds only for pictures
// kBossSize wide.
Vector2 Mirror(Vector2 p) { return {float(kBossSize) - p.x, p.y}; }

// Keeps the points in their order, so an index names the same corner on both sides; Wing relies on
// this to find its tips after mirroring.
std::vector<Vector2> MirrorAll(const std::vector<Vector2>& pts) {
    std::vector<Vector2> out;
    for (const Vector2& p : pts) out.push_back(Mirror(p));
    return out;
}

// Defined for the left side and mirrored for the right. Point 0 is the root and stays put; the
// upper tip takes the full lift, the next 0.6 of it and the lower one 0.3, so the wing fans open
// instead of sliding up. With lift 22 the tips at y 62, 84 and 122 move to 40, 70.8 and 115.4.
void Wing(Bitmap& img, bool right, float lift) {
    std::vector<Vector2> pts = {{52, 104}, {20, 62 - lift}, {8, 84 - lift * 0.6f}, {18, 100},
                                {10, 122 - lift * 0.3f}, {30, 124}, {30, 146}, {56, 132}};
    if (right) pts = MirrorAll(pts);
    const Color membrane = paint::Hex(0x5A2F8F), edge = paint::Hex(0x2A0F4C);
    paint::Fill(img, [=](Vector2 p) { return paint::Polygon(p, pts); }, [=](Vector2 p, float) {
        // Measured from the centre line in both directions, so the two wings shade alike: darkest
        // near the body, and 0.7 of the way to the paler violet at the outermost tip, where x = 8
        // gives t = 1.
        const float t = std::clamp(std::fabs(p.x - 112.0f) / 104.0f, 0.0f, 1.0f);
        return Color::Lerp(membrane, paint::Hex(0x8A57C4), t * 0.7f);
    });
    paint::Stroke(img, [=](Vector2 p) { return paint::Polygon(p, pts); }, 3.0f, edge);
    // The wing's bones, from its root to each tip.
    for (size_t k : {size_t(1), size_t(2), size_t(4)}) {
        const Vector2 a = pts[0], b = pts[k];
        paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, a, b, 1.4f); }, paint::Hex(0x2A0F4C, 0.8f));
    }
}

void Horn(Bitmap& img, bool right) {
    std::vector<Vector2> pts = {{70, 64}, {62, 40}, {58, 18}, {72, 30}, {86, 46}, {94, 58}};
    if (right) pts = MirrorAll(pts);
    paint::Fill(img, [=](Vector2 p) { return paint::Polygon(p, pts); }, [](Vector2 p, float) {
        // The horn runs from y 18 at its tip to 64 at its base, and these 46 pixels carry the
        // gradient from pale to deep gold.
        return Color::Lerp(paint::Hex(0xFFE58A), paint::Hex(0xC9831C), (p.y - 18.0f) / 46.0f);
    });
    paint::Stroke(img, [=](Vector2 p) { return paint::Polygon(p, pts); }, 2.5f, paint::Hex(0x7A4A0E));
    // Rings across the horn.
    for (float y : {34.0f, 46.0f}) {
        const float x0 = right ? 224.0f - 76.0f : 60.0f, x1 = right ? 224.0f - 60.0f : 76.0f;
        paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, {x0, y + 4}, {x1, y}, 1.2f); },
                    paint::Hex(0x9A5E12, 0.7f));
    }
}

// c is the eye's centre, and right tells which side the nose is on, so that pupil, brow and
// squeeze can be turned inward.
void Eye(Bitmap& img, Vector2 c, bool right, const Pose& pose) {
    const Color ink = paint::Hex(0x1E0C2E);
    switch (pose.eyes) {
        case Eyes::Open:
        case Eyes::Wide:
        case Eyes::Angry: {
            const Vector2 r = pose.eyes == Eyes::Wide ? Vector2{19, 24} : Vector2{17, 20};
            paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, c, r); }, Color(1, 1, 1, 1));
            paint::Stroke(img, [=](Vector2 p) { return paint::Ellipse(p, c, r); }, 2.5f, ink);
            // Pupils look down toward the shooter, a little inward.
            const Vector2 pc{c.x + (right ? -3.0f : 3.0f), c.y + 5.0f};
            const float pr = pose.eyes == Eyes::Wide ? 10.0f : 8.5f;
            paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, pc, pr); }, ink);
            paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {pc.x - 3, pc.y - 3}, 3.0f); }, Color(1, 1, 1, 0.95f));
            // Brows: smug by default, steep when angry, raised when wide-eyed.
            const float steep = pose.eyes == Eyes::Angry ? 12.0f : pose.eyes == Eyes::Wide ? -6.0f : 6.0f;
            const float lift = pose.eyes == Eyes::Wide ? 8.0f : 0.0f;
            const Vector2 outer{c.x + (right ? 16.0f : -16.0f), c.y - 24.0f - lift};
            // y runs down, so a positive steep lowers the end of the brow near the nose. For the
            // left eye at (88, 108) the outer end lies at y 84 and the inner at 90 by default, at
            // 96 when angry; wide eyes raise them to 76 and 70.
            const Vector2 inner{c.x + (right ? -12.0f : 12.0f), c.y - 24.0f - lift + steep};
            paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, outer, inner, 3.6f); }, ink);
            break;
        }
        case Eyes::Closed: {
            // A content blink: a downward arc.
            paint::Fill(img, [=](Vector2 p) {
                // Taking the absolute distance to the circle and subtracting 2.5 turns the disc
                // into a ring 5 pixels thick. The intersection then keeps only the part below c.y,
                // which leaves the bottom of the ring as the lid.
                const float ring = std::fabs(paint::Circle(p, {c.x, c.y - 8}, 15.0f)) - 2.5f;
                return paint::Intersect(ring, c.y - p.y);
            }, ink);
            break;
        }
        case Eyes::Squeezed: {
            // > < : squeezed shut by the blow.
            const float dir = right ? -1.0f : 1.0f;
            // The tip points at the nose: x = 98 for the left eye, 126 for the right.
            const Vector2 tip{c.x + 10.0f * dir, c.y};
            paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, {c.x - 10.0f * dir, c.y - 11}, tip, 3.2f); }, ink);
            paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, {c.x - 10.0f * dir, c.y + 11}, tip, 3.2f); }, ink);
            break;
        }
        case Eyes::Crossed: {
            paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, {c.x - 11, c.y - 11}, {c.x + 11, c.y + 11}, 3.4f); }, ink);
            paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, {c.x - 11, c.y + 11}, {c.x + 11, c.y - 11}, 3.4f); }, ink);
            break;
        }
    }
}

void MouthShape(Bitmap& img, const Pose& pose) {
    const Color inside = paint::Hex(0x5A1030), ink = paint::Hex(0x1E0C2E), fang = paint::Hex(0xFFF8EE);
    const Vector2 c{112, 146};
    switch (pose.mouth) {
        case Mouth::Grin: {
            auto shape = [=](Vector2 p) {
                // The second ellipse is wider and sits higher, so it bites off the top and leaves
                // a crescent with raised corners. At the middle the mouth is open from y 149 to
                // 163.
                return paint::Subtract(paint::Ellipse(p, c, {30, 17}), paint::Ellipse(p, {c.x, c.y - 11}, {34, 14}));
            };
            paint::Fill(img, shape, inside);
            paint::Stroke(img, shape, 2.0f, ink);
            for (float dx : {-14.0f, 14.0f}) {
                // The fangs start at y 148, about where the crescent's upper edge lies at 14
                // pixels from the middle, so they seem to hang from the lip.
                const std::vector<Vector2> t = {{c.x + dx - 5, c.y + 2}, {c.x + dx + 5, c.y + 2}, {c.x + dx, c.y + 11}};
                paint::Fill(img, [=](Vector2 p) { return paint::Polygon(p, t); }, fang);
            }
            break;
        }
        case Mouth::Ooh: {
            paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {c.x, c.y + 2}, {12, 15}); }, inside);
            paint::Stroke(img, [=](Vector2 p) { return paint::Ellipse(p, {c.x, c.y + 2}, {12, 15}); }, 2.0f, ink);
            break;
        }
        case Mouth::Smile: {
            // The second term is negative below c.y - 4, so only the lower half of the ellipse
            // remains and the mouth gets a flat top at y 142.
            auto shape = [=](Vector2 p) { return paint::Intersect(paint::Ellipse(p, {c.x, c.y - 4}, {26, 20}), (c.y - 4) - p.y); };
            paint::Fill(img, shape, inside);
            paint::Stroke(img, shape, 2.0f, ink);
            paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {c.x, c.y + 9}, {12, 6}); }, paint::Hex(0xE05A7A));
            break;
        }
        case Mouth::Frown: {
            // A wobbly, beaten frown.
            paint::Fill(img, [=](Vector2 p) {
                const float wave = std::sin((p.x - c.x) * 0.35f) * 2.0f;
                // The squared term pulls the corners down: 24 pixels from the middle it adds about
                // 7, while the sine adds a wobble of up to 2. The line is 2.6 thick to each side,
                // measured straight up and down, and the second term cuts it off at 24 pixels.
                return paint::Intersect(std::fabs(p.y - (c.y + 4 + wave + (p.x - c.x) * (p.x - c.x) * 0.012f)) - 2.6f,
                                        std::fabs(p.x - c.x) - 24.0f);
            }, ink);
            paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {c.x + 10, c.y + 12}, {6, 8}); }, paint::Hex(0xE05A7A));
            break;
        }
        case Mouth::Roar: {
            auto shape = [=](Vector2 p) { return paint::RoundedBox(p, {c.x, c.y + 2}, {26, 15}, 12); };
            paint::Fill(img, shape, inside);
            paint::Stroke(img, shape, 2.2f, ink);
            for (int k = 0; k < 4; ++k) {
                // Four teeth 12 apart, at x 94, 106, 118 and 130, symmetrical about the mouth's
                // centre at 112.
                const float x = c.x - 18.0f + float(k) * 12.0f;
                const std::vector<Vector2> t = {{x - 5, c.y - 12}, {x + 5, c.y - 12}, {x, c.y - 3}};
                paint::Fill(img, [=](Vector2 p) { return paint::Polygon(p, t); }, fang);
            }
            break;
        }
    }
}

void DrawBoss(Bitmap& img, const Pose& pose) {
    // Wings and horns come first because the body's disc must cover the wing roots and the horn
    // bases; painted later they would lie on top of the body.
    Wing(img, false, pose.wingLift);
    Wing(img, true, pose.wingLift);
    Horn(img, false);
    Horn(img, true);
    const Vector2 c{112, 122};
    const float r = 80.0f;
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, r); }, [=](Vector2 p, float) {
        // The light's centre is up and left of the body's own, which makes the ball look round and
        // lit from that side.
        const float d = (p - Vector2{88, 92}).magnitude() / 150.0f;
        return Color::Lerp(paint::Hex(0xC58CF2), paint::Hex(0x4E2380), Smooth01(d));
    });
    // Rim light on the lower right, and the belly.
    paint::Fill(img, [=](Vector2 p) { return paint::Subtract(paint::Circle(p, c, r - 3), paint::Circle(p, {c.x - 8, c.y - 8}, r - 4)); },
                paint::Hex(0xE6B8FF, 0.45f));
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {112, 160}, {48, 34}); }, paint::Hex(0xEBD2F7, 0.8f));
    // The outline follows the rim light and the belly, so that neither paints over it.
    paint::Stroke(img, [=](Vector2 p) { return paint::Circle(p, c, r); }, 4.0f, paint::Hex(0x2A0F4C));
    // A shine on the top left.
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {78, 78}, {16, 10}); }, Color(1, 1, 1, 0.45f));
    // Cheeks.
    for (float x : {70.0f, 154.0f})
        paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {x, 134}, {12, 7}); }, paint::Hex(0xFF6FA0, pose.blush));
    Eye(img, {88, 108}, false, pose);
    Eye(img, {136, 108}, true, pose);
    MouthShape(img, pose);
    // Tied to the eyes, not to a field of its own: any pose with squeezed eyes gets the drop.
    if (pose.eyes == Eyes::Squeezed) {
        // A drop of sweat from the blow.
        paint::Fill(img, [](Vector2 p) { return paint::Union(paint::Circle(p, {176, 84}, 7), paint::Polygon(p, {{170, 82}, {182, 82}, {176, 68}})); },
                    paint::Hex(0x8FD8FF));
    }
}

void DrawStand(Bitmap& img, bool cracked) {
    const float w = float(img.width());
    // Only the middle follows the picture's width; the other points of the rock are fixed for a
    // picture 224 wide, where cx is 112.
    const float cx = w * 0.5f;
    // The rock under the top: a rough cone down to a point.
    const std::vector<Vector2> rock = {{10, 46},  {30, 78},  {52, 92},  {70, 122}, {96, 134}, {cx, 156},
                                       {128, 134}, {154, 120}, {172, 94}, {196, 80}, {214, 46}};
    paint::Fill(img, [=](Vector2 p) { return paint::Polygon(p, rock); }, [](Vector2 p, float) {
        return Color::Lerp(paint::Hex(0x8A6E55), paint::Hex(0x3E2E22), (p.y - 46.0f) / 110.0f);
    });
    // Strata across the rock.
    for (int k = 0; k < 3; ++k) {
        const float y = 72.0f + float(k) * 22.0f;
        paint::Fill(img, [=](Vector2 p) {
            const float band = std::fabs(p.y - y - std::sin(p.x * 0.08f + float(k)) * 3.0f) - 1.5f;
            return paint::Intersect(band, paint::Polygon(p, rock) + 4.0f);
        }, paint::Hex(0x2A1E16, 0.45f));
    }
    paint::Stroke(img, [=](Vector2 p) { return paint::Polygon(p, rock); }, 3.0f, paint::Hex(0x241710));
    // The top: a slab of blue-grey stone with a rim of moss.
    const Vector2 top{cx, 44};
    // The moss is a full ellipse under the stone. The stone is smaller and 3 pixels higher, so the
    // green shows about 9 pixels wide at the front and 3 at the back, which gives the slab its
    // thickness.
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, top, {104, 32}); }, paint::Hex(0x4F8A3A));
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {top.x, top.y - 3}, {96, 26}); }, [=](Vector2 p, float) {
        return Color::Lerp(paint::Hex(0xB8C7D4), paint::Hex(0x74879A), (p.y - 18.0f) / 52.0f);
    });
    paint::Stroke(img, [=](Vector2 p) { return paint::Ellipse(p, top, {104, 32}); }, 2.5f, paint::Hex(0x2B4A22));
    // The rune circle the boss stands in.
    paint::Stroke(img, [=](Vector2 p) { return paint::Ellipse(p, {top.x, top.y - 3}, {62, 16}); }, 3.0f, paint::Hex(0x64E3FF, 0.9f));
    for (int k = 0; k < 6; ++k) {
        // Six of these steps make one full turn, so the dots are spread evenly around the rune
        // ring, beginning at its right end (174, 41).
        const float a = float(k) * 1.0471976f;
        const Vector2 q{top.x + std::cos(a) * 62.0f, top.y - 3 + std::sin(a) * 16.0f};
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, q, 3.5f); }, paint::Hex(0xBFF6FF));
    }
    // Moss drips over the edge.
    for (float x : {36.0f, 70.0f, 150.0f, 186.0f})
        paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {x, 70}, {7, 10}); }, paint::Hex(0x4F8A3A));
    // The damage is painted over the finished stand, so the whole and the cracked picture match
    // everywhere else and can be exchanged in place.
    if (cracked) {
        const Color crack = paint::Hex(0x1A120C);
        // Segments that continue a crack repeat the previous end point, otherwise the line would
        // show gaps. The main crack runs from the slab at y 30 down the rock to 126, with one
        // branch to the right and a separate crack on the left.
        const std::vector<std::pair<Vector2, Vector2>> lines = {{{cx - 6, 30}, {cx + 14, 50}},  {{cx + 14, 50}, {cx + 4, 66}},
                                                                  {{cx + 4, 66}, {cx + 20, 96}}, {{cx + 20, 96}, {cx + 8, 126}},
                                                                  {{cx + 14, 50}, {cx + 40, 58}}, {{60, 80}, {78, 104}},
                                                                  {{78, 104}, {70, 118}}};
        // The lambda copies a and b under their own names because structured bindings cannot be
        // captured directly before C++20.
        for (const auto& [a, b] : lines)
            paint::Fill(img, [a = a, b = b](Vector2 p) { return paint::Segment(p, a, b, 2.2f); }, crack);
        // A chip knocked out of the rim.
        paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, {{184, 30}, {204, 36}, {198, 56}, {182, 48}}); },
                    paint::Hex(0x3E2E22));
    }
}
}  // namespace

void BossArt::Register() {
    GameArt::Register();
    // kIdle stands for the whole set: it is the first to be registered below, so once it is there
    // the rest is skipped. GameArt is still asked on each call.
    if (Sprites::IsRegistered(kIdle)) return;

    const Vector2 centre{0.5f, 0.5f};
    // An empty Pose takes the struct's defaults. The blink below repeats them except for the eyes,
    // so switching between the two moves nothing but the lids.
    Sprites::RegisterSprite(kIdle, kBossSize, kBossSize, [](Bitmap& img) { DrawBoss(img, {}); }, centre, kBossPpu);
    Sprites::RegisterSprite(kBlink, kBossSize, kBossSize, [](Bitmap& img) { DrawBoss(img, {Eyes::Closed, Mouth::Grin, 0, 0.35f}); },
                            centre, kBossPpu);
    Sprites::RegisterSprite(kHit, kBossSize, kBossSize, [](Bitmap& img) { DrawBoss(img, {Eyes::Squeezed, Mouth::Ooh, -6, 0.8f}); },
                            centre, kBossPpu);
    Sprites::RegisterSprite(kJump, kBossSize, kBossSize, [](Bitmap& img) { DrawBoss(img, {Eyes::Wide, Mouth::Smile, 22, 0.5f}); },
                            centre, kBossPpu);
    Sprites::RegisterSprite(kAttack, kBossSize, kBossSize, [](Bitmap& img) { DrawBoss(img, {Eyes::Angry, Mouth::Roar, 12, 0.2f}); },
                            centre, kBossPpu);
    Sprites::RegisterSprite(kLose, kBossSize, kBossSize, [](Bitmap& img) { DrawBoss(img, {Eyes::Crossed, Mouth::Frown, -14, 0.15f}); },
                            centre, kBossPpu);
    Sprites::RegisterSprite(kShadow, 128, 48, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Ellipse(p, {64, 24}, {60, 20}); }, [](Vector2 p, float) {
            // Dividing by the ellipse's radii makes d 0 at the centre and 1 on the edge. The
            // opacity falls from 0.45 through 0.225 at half way to 0, so the shadow has no visible
            // border.
            const float d = std::hypot((p.x - 64.0f) / 60.0f, (p.y - 24.0f) / 20.0f);
            return Color(0.1f, 0.0f, 0.15f, 0.45f * (1.0f - Smooth01(d)));
        });
    }, centre, kBossPpu);

    // Both stands share size, pivot and scale: 224 x 160 pixels at 160 a unit is 1.4 x 1 units.
    Sprites::RegisterSprite(kStand, 224, 160, [](Bitmap& img) { DrawStand(img, false); }, centre, kBossPpu);
    Sprites::RegisterSprite(kStandCracked, 224, 160, [](Bitmap& img) { DrawStand(img, true); }, centre, kBossPpu);
    Sprites::RegisterSprite(kStandGlow, 160, 56, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Ellipse(p, {80, 28}, {76, 24}); }, [](Vector2 p, float) {
            const float d = std::hypot((p.x - 80.0f) / 76.0f, (p.y - 28.0f) / 24.0f);
            // Brightest at three quarters of the way out and fading by a third of the radius to
            // each side: d = 0.5 gives 0.25, and the centre gives 0. The min keeps the value from
            // going negative there.
            const float ring = 1.0f - std::min(1.0f, std::fabs(d - 0.75f) * 3.0f);
            return paint::Hex(0x7AEBFF, 0.75f * ring);
        });
    }, centre, kBossPpu);

    // The health bar, drawn at 100 canvas units wide.
    Sprites::RegisterSprite(kHealthBack, 128, 28, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {64, 14}, {62, 12}, 10); }, paint::Hex(0x1B0E24, 0.9f));
        paint::Stroke(img, [](Vector2 p) { return paint::RoundedBox(p, {64, 14}, {62, 12}, 10); }, 2.5f, paint::Hex(0xF3E6C8));
    }, centre, 100.0f);
    Sprites::RegisterSprite(kHealthFill, 128, 28, [](Bitmap& img) {
        // The same picture size as the back but 4 pixels less on each side, so with the two laid
        // exactly over each other the frame stays visible around the fill.
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {64, 14}, {58, 8}, 7); }, [](Vector2 p, float) {
            const Color c = Color::Lerp(paint::Hex(0xFF9A8A), paint::Hex(0xD61E3C), (p.y - 6.0f) / 16.0f);
            return c;
        });
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {64, 10}, {54, 2}, 2); }, Color(1, 1, 1, 0.5f));
    }, centre, 100.0f);

    Sprites::RegisterSprite(kRubble, 32, 32, [](Bitmap& img) {
        const std::vector<Vector2> chip = {{6, 12}, {16, 4}, {27, 10}, {26, 24}, {12, 28}};
        paint::Fill(img, [=](Vector2 p) { return paint::Polygon(p, chip); }, paint::Hex(0x7A6048));
        paint::Stroke(img, [=](Vector2 p) { return paint::Polygon(p, chip); }, 2.0f, paint::Hex(0x2E2118));
    }, centre, 100.0f);
    Sprites::RegisterSprite(kSparkle, 48, 48, [](Bitmap& img) {
        // The star and the disc over its middle are both plain white and merge into one shape.
        const std::vector<Vector2> star = paint::StarPoints({24, 24}, 22, 6, 4);
        paint::Fill(img, [=](Vector2 p) { return paint::Polygon(p, star); }, Color(1, 1, 1, 1));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {24, 24}, 6); }, Color(1, 1, 1, 1));
    }, centre, 100.0f);
}

}  // namespace tamrik
