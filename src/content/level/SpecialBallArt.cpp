/*
 * Paints the special balls, their coats and effects in code, files templates that assemble them,
 * and keeps the live ones looking right. The roll strips are rendered by DrawSphere from surface
 * functions of longitude and latitude, and RollFrameLook later picks a frame from how far the ball
 * has rolled. Register puts art first, then timelines, then templates; AddToLevelScene afterwards
 * hands those templates to the level's resources and adds the view that draws coats over balls.
 * The look components run in LateUpdate and read state that other classes hold, such as a ball's
 * texture offset or a flyer's hit flag.
 */
#include "content/level/SpecialBallArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "content/art/BallArt.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Template.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/VyxGummyBrokenFX.h"
#include "level_features/WDetachableFF.h"
#include "level_features/WFlyingGummy.h"
#include "level_features/WFlyingSnow.h"
#include "level_features/WGemBall.h"
#include "level_features/WGummyHole.h"
#include "level_features/WLavaBall.h"
#include "level_features/WSkullBall.h"
#include "level_features/WSnowBallHole.h"
#include "level_features/WStoneBall.h"
#include "level_features/WSwapColor.h"
#include "level_features/WSwapColorFromAnimation.h"
#include "engine/Math.h"
#include "level/PathBalls.h"

namespace tamrik {

using namespace engine;

namespace {
using engine::kPi;
constexpr int kCell = 64;
// As large as the colour balls: a cell a unit across.
constexpr float kBallPixelsPerUnit = BallArt::kCellPixelsPerUnit;  // ball-sized, as a ball in the level

const char* kSkullRoll = "Level/SkullBallRoll";
const char* kGemRoll = "Level/GemBallRoll";
const char* kLavaRoll = "Level/LavaBallRoll";
const char* kStoneRoll = "Level/StoneBallRoll";
const char* kSpark = "Level/SpecialSpark";
const char* kShard = "Level/SpecialShard";
const char* kGemTip = "Level/GemFlyerTip";
const char* kSwapRing = "Level/SwapRing";
const char* kFlake = "Level/SnowFlake";
const char* kGumBlob = "Level/GumBlob";
const char* kGumBrokenSkeleton = "GummyBroken";

// "Level/GemBallRoll" and 3 give "Level/GemBallRoll/3". RegisterRoll files the frames under these
// names and RollFrameLook loads them by the same rule, so both must go through here.
std::string Frame(const char* texture, int i) { return std::string(texture) + "/" + std::to_string(i); }

// A cheap repeatable noise in [0, 1) from whole-number cell coordinates.
float Hash(int x, int y) {
    // Unsigned arithmetic, so negative coordinates and overflow wrap in a defined way. The low 16
    // bits over 65536 reach at most 65535/65536, which keeps the result below 1.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65536.0f;
}

// The surface colour at a longitude (already turned by the roll) and a latitude, in radians.
using Surface = std::function<Color(float lambda, float lat)>;

// Bone white with a skull's face (two dark sockets and a nose over a row of teeth) three times
// round the ball, so one always looks out whichever way the ball has turned.
Color SkullSurface(float lambda, float lat) {
    // Folds the longitude into -60 to 60 degrees, one third of the ball, so one face drawn around
    // 0 appears three times.
    const float l = std::remainder(lambda, 2.0f * kPi / 3.0f);
    const Color bone = paint::Hex(0xEDE4CC), hollow = paint::Hex(0x2B2030);
    auto spot = [&](float cl, float clat, float rl, float rlat) {
        const float u = (l - cl) / rl, v = (lat - clat) / rlat;
        return u * u + v * v;
    };
    if (spot(-0.42f, 0.22f, 0.30f, 0.26f) < 1.0f || spot(0.42f, 0.22f, 0.30f, 0.26f) < 1.0f) return hollow;
    if (spot(0.0f, -0.12f, 0.11f, 0.14f) < 1.0f) return hollow;
    if (lat < -0.38f && lat > -0.62f && std::abs(l) < 0.55f) {
        // Dark gaps come where the sine nears 0, about every 0.22 radians. The mouth's top and
        // bottom edges are dark along their whole length.
        const float tooth = std::abs(std::sin(l * 14.0f));
        return tooth < 0.18f || lat > -0.42f || lat < -0.58f ? hollow : bone;
    }
    return Color::Lerp(bone, paint::Hex(0xC9BC9A), 0.5f + 0.5f * std::sin(lat * 3.0f));
}

// Violet crystal cut in facets that catch the light unevenly.
Color GemSurface(float lambda, float lat) {
    const int fl = static_cast<int>(std::floor(lambda * 8.0f / kPi));
    const int fa = static_cast<int>(std::floor((lat + kPi) * 5.0f / kPi));
    // Facets are 22.5 degrees wide and 36 high. The column wraps to 0..15, so -1 becomes 15 and a
    // full turn lands on the same facet, leaving no seam.
    const float facet = Hash(((fl % 16) + 16) % 16, fa);
    return Color::Lerp(paint::Hex(0x3A1C8C), paint::Hex(0xB98CFF), 0.25f + 0.75f * facet);
}

// Black crust with glowing cracks.
Color LavaSurface(float lambda, float lat) {
    const float a = std::sin(4.0f * lambda + std::sin(3.0f * lat) * 1.5f);
    const float b = std::sin(5.0f * lat + std::cos(4.0f * lambda));
    // Cracks run where either wave crosses 0. Both depend on four times the longitude, so the
    // pattern repeats after a quarter turn, just what this ball's strip covers.
    const float crack = std::min(std::abs(a), std::abs(b));
    const float glow = 1.0f - paint::Smooth(0.05f, 0.22f, crack);
    const Color crust = Color::Lerp(paint::Hex(0x2A1410), paint::Hex(0x4A2418), 0.5f + 0.5f * std::sin(lat * 7.0f));
    return Color::Lerp(crust, paint::Hex(0xFF8A1E), glow);
}

// Grey granite, speckled, with a few darker seams.
Color StoneSurface(float lambda, float lat) {
    const int gx = static_cast<int>(std::floor(lambda * 24.0f / kPi)), gy = static_cast<int>(std::floor(lat * 14.0f));
    const float speck = Hash(((gx % 48) + 48) % 48, gy);
    const float seam = paint::Smooth(0.0f, 0.08f, std::abs(std::sin(4.0f * lambda + lat * 2.0f)));
    Color c = Color::Lerp(paint::Hex(0x6E6A66), paint::Hex(0x9C9892), speck);
    // A seam still keeps 0.4 of the speckled colour, so it darkens the stone without hiding the
    // grain.
    return Color::Lerp(paint::Hex(0x45413D), c, 0.4f + 0.6f * seam);
}

// Draws the frames side by side in one texture, then names a sub-sprite for each cell.
// `turnsPerFrames` is the part of a full turn the strip covers: with 0.25, frame i is turned by 90
// * i / frames degrees, so the last frame stops one step short of the quarter turn.
void RegisterRoll(const char* texture, Surface surface, Color outline, float shine, float turnsPerFrames) {
    const int frames = SpecialBallArt::kRollFrames;
    Sprites::RegisterTexture(texture, kCell * frames, kCell, [=](Bitmap& img) {
        SpecialBallArt::SphereLook look;
        look.shine = shine;
        const SpecialBallArt::SphereSurface lit = [surface](float lambda, float lat, float) { return surface(lambda, lat); };
        for (int i = 0; i < frames; ++i)
            SpecialBallArt::DrawSphere(img, i * kCell, kCell, 2.0f * kPi * turnsPerFrames * float(i) / float(frames), lit,
                                       outline, look);
    });
    for (int i = 0; i < frames; ++i)
        Sprites::RegisterSubSprite(Frame(texture, i), texture, {float(i * kCell), 0, float(kCell), float(kCell)},
                                   {0.5f, 0.5f}, kBallPixelsPerUnit);
}

// An ice coat: a frosted rim and frost that grows with the level, with more cracks as it thickens.
void DrawIce(Bitmap& img, int level) {
    const Vector2 c{32, 32};
    const float thick = 0.25f + 0.18f * float(level);
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 31.0f); }, [=](Vector2 p, float) {
        const float d = (p - c).magnitude() / 31.0f;
        const float rim = paint::Smooth(0.55f, 1.0f, d);
        // With level 1 (thick 0.43) the alpha runs from about 0.24 in the middle to 0.69 at the
        // rim; with level 4 (thick 0.97) from 0.53 to the cap of 0.95, so a little of the ball
        // still shows through.
        const float a = std::min(0.95f, thick * 0.55f + rim * (0.35f + 0.1f * float(level)));
        return Color(0.78f, 0.92f, 1.0f, a);
    });
    for (int k = 0; k < level * 2; ++k) {
        // Two cracks at level 1, eight at level 4, evenly spread. The extra 0.4 per level turns
        // the set, so a thicker coat is not just the thinner one with lines added.
        const float angle = 2.0f * kPi * (float(k) / float(level * 2)) + 0.4f * float(level);
        const Vector2 a = c + Vector2{std::cos(angle), std::sin(angle)} * 8.0f;
        const Vector2 b = c + Vector2{std::cos(angle + 0.3f), std::sin(angle + 0.3f)} * 29.0f;
        paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, a, b, 0.7f); }, Color(1, 1, 1, 0.8f));
    }
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {22, 19}, {8, 4}); }, Color(1, 1, 1, 0.7f));
}

void RegisterArt() {
    RegisterRoll(kSkullRoll, SkullSurface, paint::Hex(0x5A4E3A), 0.35f, 1.0f);
    RegisterRoll(kGemRoll, GemSurface, paint::Hex(0x1E0C4A), 0.9f, 0.25f);
    RegisterRoll(kLavaRoll, LavaSurface, paint::Hex(0x140806), 0.2f, 0.25f);
    RegisterRoll(kStoneRoll, StoneSurface, paint::Hex(0x2E2B28), 0.15f, 0.25f);

    for (int level = 1; level <= 4; ++level)
        Sprites::RegisterSprite(SpecialBallArt::kIce[level - 1], 64, 64, [level](Bitmap& img) { DrawIce(img, level); },
                                {0.5f, 0.5f}, kBallPixelsPerUnit);
    // Gum: pink strands wrapped over the ball.
    Sprites::RegisterSprite(SpecialBallArt::kGum, 64, 64, [](Bitmap& img) {
        for (int k = 0; k < 3; ++k) {
            const float angle = float(k) * 60.0f;
            auto band = [=](Vector2 p) {
                const float a = angle * kPi / 180.0f;
                const Vector2 q = p - Vector2{32, 32};
                // Distance from a line through the centre at angle a, so the band is 9 pixels
                // wide; the circle cuts its ends off inside the ball. Three bands 60 degrees apart
                // look like six strands meeting in the middle.
                const float across = q.x * std::sin(a) - q.y * std::cos(a);
                return paint::Intersect(std::abs(across) - 4.5f, paint::Circle(p, {32, 32}, 30.0f));
            };
            paint::Fill(img, band, paint::Hex(0xFF7FC8, 0.85f));
            paint::Stroke(img, band, 1.0f, paint::Hex(0xC2408E, 0.9f));
        }
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {40, 22}, 5.0f); }, paint::Hex(0xFFB8E2, 0.9f));
    }, {0.5f, 0.5f}, kBallPixelsPerUnit);

    Sprites::RegisterSprite(kSpark, 16, 16, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {8, 8}, 7.5f); }, [](Vector2 p, float) {
            const float d = (p - Vector2{8, 8}).magnitude() / 7.5f;
            return Color(1.0f, 1.0f, 1.0f, 1.0f - d);
        });
    }, {0.5f, 0.5f}, 100.0f);
    Sprites::RegisterSprite(kShard, 16, 16, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, {{8, 1}, {14, 9}, {7, 15}, {2, 7}}); },
                    Color::white());
    }, {0.5f, 0.5f}, 100.0f);
    Sprites::RegisterSprite(kGemTip, 32, 32, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, paint::StarPoints({16, 16}, 15, 6, 4)); },
                    paint::Hex(0xE4D2FF));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {16, 16}, 4); }, Color::white());
    }, {0.5f, 0.5f}, 90.0f);
    // Two arrows chasing each other round the ball: the swap mark.
    Sprites::RegisterSprite(kSwapRing, 64, 64, [](Bitmap& img) {
        const Vector2 c{32, 32};
        for (int k = 0; k < 2; ++k) {
            const float from = float(k) * kPi;
            auto arc = [=](Vector2 p) {
                const Vector2 q = p - c;
                const float a = std::atan2(q.y, q.x);
                // Angle from the middle of the arc, brought into -pi..pi. Without this the second
                // arc, centred past pi where atan2 does not reach, would not be drawn. An arc
                // spans 1.8 radians, 0.9 to either side.
                const float rel = std::remainder(a - from - 0.9f, 2.0f * kPi);
                const float ring = std::abs(q.magnitude() - 27.0f) - 2.2f;
                return paint::Intersect(ring, std::abs(rel) - 0.9f);
            };
            paint::Fill(img, arc, Color(1, 1, 1, 0.95f));
            // The head sits where the arc ends, pointing along the circle's tangent: 6 pixels long
            // and 11 wide.
            const float tip = from + 1.8f;
            const Vector2 t = c + Vector2{std::cos(tip), std::sin(tip)} * 27.0f;
            const Vector2 dir{-std::sin(tip), std::cos(tip)}, out{std::cos(tip), std::sin(tip)};
            paint::Fill(img, [=](Vector2 p) { return paint::Polygon(p, {t + dir * 6.0f, t + out * 5.5f, t - out * 5.5f}); },
                        Color(1, 1, 1, 0.95f));
        }
    }, {0.5f, 0.5f}, kBallPixelsPerUnit);
    Sprites::RegisterSprite(kFlake, 32, 32, [](Bitmap& img) {
        for (int k = 0; k < 3; ++k) {
            const float a = float(k) * kPi / 3.0f;
            const Vector2 d{std::cos(a), std::sin(a)};
            paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, Vector2{16, 16} - d * 14.0f, Vector2{16, 16} + d * 14.0f, 1.6f); },
                        paint::Hex(0xE8F7FF));
        }
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {16, 16}, 3.5f); }, Color::white());
    }, {0.5f, 0.5f}, 80.0f);
    Sprites::RegisterSprite(kGumBlob, 32, 32, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Ellipse(p, {16, 17}, {13, 11}); }, paint::Hex(0xFF6FBF));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {11, 12}, 4); }, paint::Hex(0xFFC2E6));
    }, {0.5f, 0.5f}, 80.0f);
}

// Shared by bursts and trails. The order sorts them within one layer: trails at 5, flyer heads at
// 6, bursts at 7, so a trail runs behind its flyer and a burst covers both.
ParticleSystem* Particles(GameObject* go, const char* sprite, int order, Color a, Color b) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->setSprite(Sprites::Load(sprite));
    ps->setSortingLayerName("BallOver");
    ps->setSortingOrder(order);
    ps->sizeOverLifetime.enabled = true;
    ps->main.startColor = a;
    ps->main.startColor2 = b;
    return ps;
}

// A one-shot burst of `count` particles.
ParticleSystem* Burst(GameObject* go, const char* sprite, int count, float duration, ParticleSystem::MinMax speed,
                      ParticleSystem::MinMax size, Color a, Color b) {
    ParticleSystem* ps = Particles(go, sprite, 7, a, b);
    ps->main.loop = false;
    ps->main.duration = duration;
    // Particles live for half to all of the duration. As they are born together at time 0, the
    // last is gone when the effect ends.
    ps->main.startLifetime = {duration * 0.5f, duration};
    ps->main.startSpeed = speed;
    ps->main.startSize = size;
    ps->main.startRotation = {0.0f, 360.0f};
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, count}};
    return ps;
}

// A trail left behind a flyer.
ParticleSystem* Trail(GameObject* go, const char* sprite, Color a, Color b) {
    ParticleSystem* ps = Particles(go, sprite, 5, a, b);
    ps->main.duration = 0.6f;
    ps->main.loop = true;
    ps->main.startLifetime = {0.3f, 0.6f};
    ps->main.startSpeed = {0.05f, 0.3f};
    ps->main.startSize = {0.08f, 0.18f};
    // In world space the particles stay where they were emitted while the flyer moves on; in its
    // own space they would travel with it and leave no trail.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 40.0f;
    ps->shape.radius = 0.05f;
    return ps;
}

SpriteRenderer* Look(GameObject* go, const std::string& sprite, const char* layer, int order) {
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->setSprite(Sprites::Load(sprite));
    sr->setSortingLayerName(layer);
    sr->setSortingOrder(order);
    return sr;
}

// The rolling visual: the drawn ball as the first child, then the kind's component.
template <typename Kind>
GameObject* BuildRollingBall(const char* name, const char* roll, float turnsPerOffset) {
    // `Kind` needs a `ballBack` field, which gets the same renderer the roll look changes. The
    // body starts on frame 0, so there is a picture before the look's first update.
    GameObject* go = GameObject::Create(name);
    GameObject* body = GameObject::Create("Ball", go->transform());
    SpriteRenderer* sr = Look(body, Frame(roll, 0), "Default", 1);
    auto* kind = go->AddComponent<Kind>();
    kind->ballBack = sr;
    auto* look = go->AddComponent<RollFrameLook>();
    look->body = sr;
    look->frames = roll;
    look->turnsPerOffset = turnsPerOffset;
    return go;
}

GameObject* BuildGemFlyer() {
    GameObject* go = GameObject::Create("GemBallDetachableParticle");
    auto* flyer = go->AddComponent<WDetachableFF>();
    flyer->speedrange = {0.8f, 1.4f};
    GameObject* tip = GameObject::Create("Tip", go->transform());
    Look(tip, kGemTip, "BallOver", 6);
    flyer->gemBallTip = tip;
    GameObject* trailGo = GameObject::Create("Trail", go->transform());
    flyer->gemBallTRailParticles = Trail(trailGo, kSpark, Color(0.85f, 0.7f, 1.0f, 0.9f), Color(0.55f, 0.4f, 1.0f, 0.8f));
    return go;
}

GameObject* BuildEffect(const char* name, const char* sprite, int count, float duration, ParticleSystem::MinMax speed,
                        ParticleSystem::MinMax size, Color a, Color b) {
    GameObject* go = GameObject::Create(name);
    Burst(go, sprite, count, duration, speed, size, a, b);
    return go;
}

GameObject* BuildSwapOverlay() {
    GameObject* go = GameObject::Create("swapBallGraphic");
    auto* animator = go->AddComponent<Animator>();
    animator->setController(SpecialBallArt::kSwapController);
    GameObject* ring = GameObject::Create("Overlay", go->transform());
    ring->transform()->setLocalPosition({0, 0, -0.05f});
    // Order 2 puts the ring above the coats, which BallCoatView draws at 1 on the same layer.
    SpriteRenderer* sr = Look(ring, kSwapRing, "BallOver", 2);
    sr->setColor(Color(1, 1, 1, 0.8f));
    auto* swap = go->AddComponent<WSwapColorFromAnimation>();
    swap->animator = animator;
    swap->swapColorOverlay = sr;
    auto* look = go->AddComponent<SwapOverlayLook>();
    look->animator = animator;
    look->ring = ring;
    return go;
}

GameObject* BuildFlyingSnow() {
    GameObject* go = GameObject::Create("flyingSnow");
    // The trail is the first child: the flake stops it when it lands.
    GameObject* trailGo = GameObject::Create("Trail", go->transform());
    Trail(trailGo, kSpark, Color(0.85f, 0.95f, 1.0f, 0.9f), Color(0.6f, 0.85f, 1.0f, 0.8f));
    GameObject* head = GameObject::Create("Flake", go->transform());
    Look(head, kFlake, "BallOver", 6);
    auto* snow = go->AddComponent<WFlyingSnow>();
    snow->snowHIT = Templates::TryFind(SpecialBallArt::kSnowHit);
    auto* look = go->AddComponent<ThrowLook>();
    look->snow = snow;
    look->head = head;
    look->spin = 240.0f;
    return go;
}

GameObject* BuildFlyingGummy() {
    GameObject* go = GameObject::Create("flyingGummy");
    GameObject* trailGo = GameObject::Create("Trail", go->transform());
    ParticleSystem* trail = Trail(trailGo, kSpark, Color(1.0f, 0.6f, 0.85f, 0.9f), Color(1.0f, 0.4f, 0.75f, 0.8f));
    GameObject* head = GameObject::Create("Gum", go->transform());
    Look(head, kGumBlob, "BallOver", 6);
    auto* gum = go->AddComponent<WFlyingGummy>();
    gum->gummyTrail = trail;
    auto* look = go->AddComponent<ThrowLook>();
    look->gum = gum;
    look->head = head;
    look->spin = 120.0f;
    return go;
}

GameObject* BuildGummyBroken() {
    GameObject* go = GameObject::Create("BallGummyBrokenFX");
    Burst(go, kGumBlob, 8, 0.5f, {0.8f, 2.0f}, {0.12f, 0.24f}, paint::Hex(0xFF6FBF), paint::Hex(0xFFB8E2));
    auto* skeleton = go->AddComponent<SkeletonPlayer>();
    skeleton->setSkeletonData(kGumBrokenSkeleton);
    skeleton->setAnimationName(VyxGummyBrokenFX::kAnimation);
    go->AddComponent<VyxGummyBrokenFX>()->armature = skeleton;
    return go;
}

// Defines the timelines that BuildSwapOverlay and BuildGummyBroken refer to by name; Register
// calls it before filing their templates.
void DefineTimelines() {
    auto swap = AnimatorController::Define(SpecialBallArt::kSwapController);
    swap->AddState(SpecialBallArt::kSwapIdleState, 1.0f, true);
    // The colour changes half way, while the ring is at its brightest.
    swap->AddState(WSwapColor::kSwapState, 0.5f)
        .Event(0.25f, WSwapColorFromAnimation::kSwapEvent)
        .Then(SpecialBallArt::kSwapIdleState);
    swap->SetDefaultState(SpecialBallArt::kSwapIdleState);
    SkeletonData::Define(kGumBrokenSkeleton)->AddAnimation(VyxGummyBrokenFX::kAnimation, 0.5f);
}
}  // namespace

// Works pixel by pixel: finds the point of a ball facing the viewer, turns it into longitude and
// latitude, asks the surface for a colour, then lights and outlines it. `x0` is the cell's left
// edge in a strip and `phase` the roll in radians; as phase grows, the pattern moves left across
// the disc.
void SpecialBallArt::DrawSphere(Bitmap& img, int x0, int cell, float phase, const SphereSurface& surface, Color outline,
                                const SphereLook& look) {
    // For a 64-pixel cell the radius is 30. The 2-pixel margin keeps the soft edge, which reaches
    // half a pixel beyond r, out of the next cell of the strip.
    const float r = float(cell) * 0.5f - 2.0f;
    const float cx = float(x0) + float(cell) * 0.5f, cy = float(cell) * 0.5f;
    const Vector3 light = Vector3{-0.45f, 0.55f, 0.70f}.normalized();
    for (int py = 0; py < cell; ++py)
        for (int px = x0; px < x0 + cell; ++px) {
            const float dx = float(px) + 0.5f - cx, dy = cy - (float(py) + 0.5f);
            const float dist = std::sqrt(dx * dx + dy * dy);
            // Softens the edge: full cover up to r - 0.5, half at r, none from r + 0.5.
            const float cover = std::clamp(r + 0.5f - dist, 0.0f, 1.0f);
            if (cover <= 0) continue;
            // Pixels on the soft edge can lie just beyond r. Without the clamp asin could get a
            // value above 1 and return NaN; the max in the next line does the same for the square
            // root.
            const float nx = std::clamp(dx / r, -1.0f, 1.0f), ny = std::clamp(dy / r, -1.0f, 1.0f);
            const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
            // At the centre of the disc nx is 0 and nz is 1, so the longitude is just the phase.
            // The side edges sit 90 degrees away from it.
            Color c = surface(std::atan2(nx, nz) + phase, std::asin(ny), nz);
            const float ndl = std::max(0.0f, nx * light.x + ny * light.y + nz * light.z);
            const float shade = look.shadeBase + look.shadeGain * ndl;
            // The z part of the light reflected off the surface, for a viewer straight ahead.
            // Raising it to a power narrows it to a small spot; `shine` sets its strength.
            const float spec = std::pow(std::max(0.0f, 2.0f * ndl * nz - light.z), look.specPower) * look.shine;
            c = {std::min(1.0f, c.r * shade + spec), std::min(1.0f, c.g * shade + spec), std::min(1.0f, c.b * shade + spec), 1};
            // With r at 30 the outline fades in from 27.6 to 29.6 pixels out. Coming after the
            // lighting, it is not brightened by it.
            c = Color::Lerp(c, outline, paint::Smooth(r - 2.4f, r - 0.4f, dist) * look.outlineWeight);
            img.BlendPixel(px, py, c, cover);
        }
}

void SpecialBallArt::Register() {
    // The spark stands for the whole set of art: once it is registered, RegisterArt is skipped, so
    // a sprite added there is covered by the same check.
    if (!Sprites::IsRegistered(kSpark)) RegisterArt();
    DefineTimelines();
    // The skull's strip holds a full turn, so one unit of offset plays it once. The others hold a
    // quarter turn and play four times per unit, which also makes one full turn.
    Templates::Register(kSkullBall, [] { return BuildRollingBall<WSkullBall>("SkullBall", kSkullRoll, 1.0f); });
    Templates::Register(kGemBall, [] { return BuildRollingBall<WGemBall>("GemBall", kGemRoll, 4.0f); });
    Templates::Register(kLavaBall, [] { return BuildRollingBall<WLavaBall>("LavaBall", kLavaRoll, 4.0f); });
    Templates::Register(kStoneBall, [] { return BuildRollingBall<WStoneBall>("StoneBall", kStoneRoll, 4.0f); });
    Templates::Register(kGemBallDetachableParticle, BuildGemFlyer);
    Templates::Register(kGemBallHoleBlow, [] {
        return BuildEffect("GemBallHoleBlow", kShard, 24, 1.2f, {1.5f, 3.5f}, {0.12f, 0.3f}, paint::Hex(0xB98CFF),
                           paint::Hex(0xFFE27A));
    });
    Templates::Register(kBallSkullExplodeFx, [] {
        return BuildEffect("BallSkullExplodeFx", kShard, 16, 0.8f, {1.0f, 2.6f}, {0.1f, 0.24f}, paint::Hex(0xEDE4CC),
                           paint::Hex(0x5A3A6E));
    });
    Templates::Register(kPearlColorChangeFX, [] {
        return BuildEffect("PearlColorChangeFX", kSpark, 14, 0.6f, {0.6f, 1.6f}, {0.08f, 0.2f}, Color::white(),
                           paint::Hex(0xFFF3D6));
    });
    Templates::Register(kSnowHit, [] {
        return BuildEffect("snowHIT", kFlake, 10, 0.7f, {0.5f, 1.6f}, {0.1f, 0.22f}, paint::Hex(0xE8F7FF),
                           paint::Hex(0x9ED8FF));
    });
    Templates::Register(kIceBrokenFX, [] {
        return BuildEffect("IceBrokenFX", kShard, 12, 0.7f, {1.0f, 2.4f}, {0.08f, 0.2f}, paint::Hex(0xDFF4FF, 0.9f),
                           paint::Hex(0x8ECFFF, 0.9f));
    });
    Templates::Register(kGummyFX, [] {
        return BuildEffect("gummyFX", kGumBlob, 6, 0.5f, {0.3f, 1.0f}, {0.1f, 0.2f}, paint::Hex(0xFF6FBF),
                           paint::Hex(0xFFB8E2));
    });
    Templates::Register(kGummyBrokenFX, BuildGummyBroken);
    Templates::Register(kSwapBallGraphic, BuildSwapOverlay);
    // After the hit effect, which the flake takes from its template.
    Templates::Register(kFlyingSnow, BuildFlyingSnow);
    Templates::Register(kFlyingGummy, BuildFlyingGummy);
}

void SpecialBallArt::AddToLevelScene(WTextureResources* resources) {
    // Without resources the handing over is skipped, but the coat view below is still made, since
    // it reads the balls and not these fields.
    if (resources) {
        resources->SkullBall = Templates::Find(kSkullBall);
        resources->GemBall = Templates::Find(kGemBall);
        resources->LavaBall = Templates::Find(kLavaBall);
        resources->StoneBall = Templates::Find(kStoneBall);
        resources->GemBallHoleBlow = Templates::Find(kGemBallHoleBlow);
        resources->GemBallDetachableParticle = Templates::Find(kGemBallDetachableParticle);
        resources->BallSkullExplodeFx = Templates::Find(kBallSkullExplodeFx);
        resources->swapBallGraphic = Templates::Find(kSwapBallGraphic);
        resources->PearlColorChangeFX = Templates::Find(kPearlColorChangeFX);
        resources->flyingSnow = Templates::Find(kFlyingSnow);
        resources->flyingGummy = Templates::Find(kFlyingGummy);
        resources->gummyFX = Templates::Find(kGummyFX);
        resources->BallGummyBrokenFX = Templates::Find(kGummyBrokenFX);
        resources->IceBrokenFX = Templates::Find(kIceBrokenFX);
        resources->frozenBallSprites = {kIce[0], kIce[1], kIce[2], kIce[3]};
        resources->gummyBallSprite = kGum;
    }
    // A further call adds another view, so one call per scene is enough: a second view would dress
    // the same balls again.
    GameObject::Create("BallCoats")->AddComponent<BallCoatView>();
}

void SpecialBallArt::AddHoleThrowers(GameObject* endHole) {
    if (!endHole) return;
    endHole->AddComponent<WSnowBallHole>();
    endHole->AddComponent<WGummyHole>();
}

// ---- Looks -----------------------------------------------------------------------------------

void RollFrameLook::Start() {
    for (int i = 0; i < SpecialBallArt::kRollFrames; ++i) m_roll.push_back(Sprites::Load(Frame(frames.c_str(), i)));
}

void RollFrameLook::LateUpdate() {
    SpriteRenderer* b = body.get();
    // Looked up afresh each frame, so the look follows the ball it hangs under at the moment; with
    // no parent ball the last picture stays.
    Transform* parent = transform()->parent();
    WBall* ball = parent ? parent->gameObject()->GetComponent<WBall>() : nullptr;
    if (!b || !ball || m_roll.empty()) return;
    // An offset of 0.1 at 4 turns per unit gives -0.4; its floor is -1, so f is 0.6 and the frame
    // lies 60 percent into the strip. Negative turns thus wrap like positive ones.
    const float turns = -ball->textureOffsetX * turnsPerOffset;
    const float f = turns - std::floor(turns);
    // A tiny negative turn can round f up to exactly 1, which would index one past the end; the
    // min keeps it on the last frame.
    b->setSprite(m_roll[static_cast<size_t>(std::min(int(f * float(m_roll.size())), int(m_roll.size()) - 1))]);
}

void BallCoatView::LateUpdate() {
    WMain* main = WMain::Instance();
    if (!main) return;
    // The balls of every path's chains, walked where they are kept rather than listed anew
    // each frame.
    ForEachPathBall(*main, [this](WBall* ball) { Dress(ball); });
}

// A ball states its coat by sprite name and colour; an empty name means none. The renderer is made
// when a ball first needs one and later switched off rather than removed, so it is ready for the
// next coat.
void BallCoatView::Dress(WBall* ball) {
    GameObject* holder = ball ? ball->specialBallSprite : nullptr;
    if (!holder) return;
    auto* sr = holder->GetComponent<SpriteRenderer>();
    const std::string& name = ball->specialOverlay.sprite;
    if (!sr) {
        if (name.empty()) return;
        sr = holder->AddComponent<SpriteRenderer>();
        sr->setSortingLayerName("BallOver");
        sr->setSortingOrder(1);
        holder->transform()->setLocalPosition({0, 0, -0.1f});
    }
    if (name.empty()) {
        sr->setEnabled(false);
        return;
    }
    auto it = m_sprites.find(name);
    // A failed load is remembered as well, so an unknown name is tried once and not every frame,
    // and a sprite registered under it later is not picked up. The renderer stays off for such a
    // name.
    if (it == m_sprites.end()) it = m_sprites.emplace(name, Sprites::TryLoad(name)).first;
    sr->setSprite(it->second);
    sr->setColor(ball->specialOverlay.color);
    sr->setEnabled(it->second != nullptr);
}

void SwapOverlayLook::LateUpdate() {
    Animator* a = animator.get();
    GameObject* r = ring.get();
    if (!a || !r) return;
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    float scale = 1.0f, angle = 0.0f;
    if (info.IsName(WSwapColor::kSwapState)) {
        // The ring is largest, 1.25 times, at half way, the moment the timeline fires the swap
        // event. The angle ends at -360, the same as 0, so going back to idle shows no jump.
        const float t = std::clamp(info.normalizedTime, 0.0f, 1.0f);
        scale = 1.0f + 0.25f * std::sin(t * kPi);
        angle = -360.0f * t;
    }
    r->transform()->setLocalScale({scale, scale, 1.0f});
    r->transform()->setLocalRotation(Quaternion::AngleAxis(angle, {0.0f, 0.0f, 1.0f}));
}

void ThrowLook::LateUpdate() {
    GameObject* h = head.get();
    if (!h) return;
    // The builders set either `snow` or `gum`, and the null checks pass over the one not set.
    // Landing hides just the head; the trail is a separate child and is left alone here.
    const bool landed = (snow && snow->hit) || (gum && gum->hit);
    if (landed) {
        h->SetActive(false);
        return;
    }
    Transform* t = h->transform();
    // Builds on the current rotation; scaling by the frame's time makes the speed independent of
    // the frame rate.
    t->setLocalRotation(t->localRotation() * Quaternion::AngleAxis(spin * Time::deltaTime(), {0.0f, 0.0f, 1.0f}));
}

}  // namespace tamrik
