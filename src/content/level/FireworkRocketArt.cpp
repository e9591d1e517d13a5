/*
 * Draws the firework ball and start rocket pictures in code and builds the four object templates
 * that use them. Register puts the sprites in place first and the template builders after them,
 * because the builders load those sprites by name. AddToLevelScene then looks the templates up by
 * the same keys and hands them to the scene's texture table, so it has to run after Register. The
 * builders share two helpers, one for plain sprites and one for spark particles, and each gives
 * its component the child objects it works with.
 */
#include "content/level/FireworkRocketArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/BallArt.h"
#include "content/level/SpecialBallArt.h"
#include "content/level/MineBombArt.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/WTextureResources.h"
#include "level_features/VyxBallStartRocket.h"
#include "level_features/VyxBallStartRocketFX.h"
#include "level_features/WDetachableFF.h"
#include "level_features/WFireworkBall.h"
#include "engine/Math.h"

namespace tamrik {

using namespace engine;

namespace {
using engine::kPi;
// Side in pixels of one roll frame and also of the rocket's picture. Both use the same pixels per
// unit, so the rocket comes out at the scale of the ball it sits on.
constexpr int kCell = 64;
constexpr float kPixelsPerUnit = BallArt::kCellPixelsPerUnit;  // ball-sized, as a ball in the level

// Names the whole roll texture and is also the prefix of its frames' names.
const char* kFireworkRoll = "Level/FireworkBallRoll";
const char* kRocket = "Level/StartRocket";
const char* kRocketSpark = "Level/StartRocketSpark";
const char* kRocketHead = "Level/StartRocketFlyer";

// Frame 3 is "Level/FireworkBallRoll/3". Registering and loading both go through here, so the
// names can't drift apart.
std::string FireworkFrame(int i) { return std::string(kFireworkRoll) + "/" + std::to_string(i); }

// A violet ball with gold spirals, turned by `phase` about its vertical axis.
void DrawFireworkFrame(Bitmap& img, int x0, float phase) {
    const Color body = paint::Hex(0x6A2FB8), gold = paint::Hex(0xFFD447), outline = paint::Hex(0x2E1255);
    SpecialBallArt::SphereLook look;
    look.shadeBase = 0.4f;
    SpecialBallArt::DrawSphere(img, x0, kCell, phase, [=](float lambda, float lat, float) {
        // Three gold spirals wind round the ball.
        const float stripe = std::sin(3.0f * lambda + 4.0f * lat);
        // Violet turns to gold as the sine climbs from 0.55 to 0.75, which gives the spirals soft
        // edges and keeps them narrower than the violet between them.
        return Color::Lerp(body, gold, paint::Smooth(0.55f, 0.75f, stripe));
    }, outline, look);
}

// A red rocket with white fins pointing up and to the right.
void DrawRocket(Bitmap& img) {
    // Pixel rows count downward, so the tip's smaller y puts it above the tail.
    const Vector2 tip{46, 14}, tail{20, 46};
    const Color red = paint::Hex(0xE2352E), white = paint::Hex(0xF4F4F4), window = paint::Hex(0x5FC8F0);
    // The fins are filled before the body, so the body covers their inner corners.
    for (float side : {-1.0f, 1.0f})
        paint::Fill(img, [=](Vector2 p) {
            return paint::Polygon(p, {{tail.x + 4, tail.y - 4}, {tail.x - 4 + side * 8, tail.y + 4 - side * 8 + 6},
                                      {tail.x + 10 + side * 6, tail.y - 10 + side * 6}});
        }, white);
    paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, tail, tip, 8.0f); }, [=](Vector2 p, float) {
        const Vector2 axis = (tip - tail).normalized();
        // Signed distance from the rocket's axis, scaled by the body's half-width of 8: about -1
        // on the upper left flank, 0 on the axis and 1 on the lower right.
        const float across = Vector2::Dot(p - tail, {-axis.y, axis.x}) / 8.0f;
        // The upper left flank is plain red, the axis is halfway and the lower right is dark, as
        // if lit from the upper left. The clamp holds edge pixels that fall slightly beyond the
        // half-width.
        return Color::Lerp(red, paint::Hex(0x8C1712), std::clamp(0.5f + 0.5f * across, 0.0f, 1.0f));
    });
    paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {36, 25}, 4.5f); }, window);
    paint::Stroke(img, [](Vector2 p) { return paint::Circle(p, {36, 25}, 4.5f); }, 1.5f, white);
}

void RegisterArt() {
    // All roll frames lie side by side in one strip, and DrawFireworkFrame gets the left edge of
    // its own cell.
    Sprites::RegisterTexture(kFireworkRoll, kCell * MineBombArt::kRollFrames, kCell, [](Bitmap& img) {
        for (int i = 0; i < MineBombArt::kRollFrames; ++i)
            DrawFireworkFrame(img, i * kCell, 2.0f * kPi * float(i) / float(MineBombArt::kRollFrames) / 4.0f);
    });
    // Cuts the strip at the same offsets it was drawn with: frame 3 starts at x = 192. The drawing
    // loop and this one must keep the same cell size and count.
    for (int i = 0; i < MineBombArt::kRollFrames; ++i)
        Sprites::RegisterSubSprite(FireworkFrame(i), kFireworkRoll, {float(i * kCell), 0, float(kCell), float(kCell)},
                                   {0.5f, 0.5f}, kPixelsPerUnit);
    Sprites::RegisterSprite(kRocket, kCell, kCell, DrawRocket, {0.5f, 0.5f}, kPixelsPerUnit);
    Sprites::RegisterSprite(kRocketSpark, 16, 16, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {8, 8}, 7.5f); }, [](Vector2 p, float) {
            // 0 at the centre and 1 at the rim, where the colour's alpha reaches 0, so the spark
            // has no hard edge.
            const float d = (p - Vector2{8, 8}).magnitude() / 7.5f;
            return Color::Lerp(Color(1.0f, 1.0f, 0.85f, 1.0f), Color(1.0f, 0.35f, 0.2f, 0.0f), d);
        });
    }, {0.5f, 0.5f}, 100.0f);
    Sprites::RegisterSprite(kRocketHead, 32, 32, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, paint::StarPoints({16, 16}, 15, 6, 5)); },
                    paint::Hex(0xFFB347));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {16, 16}, 5); }, Color(1, 1, 0.9f, 1));
    }, {0.5f, 0.5f}, 100.0f);
}

// The sprite name must already be registered when this runs.
SpriteRenderer* AddSprite(GameObject* go, const std::string& sprite, const char* layer, int order) {
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->setSprite(Sprites::Load(sprite));
    sr->setSortingLayerName(layer);
    sr->setSortingOrder(order);
    return sr;
}

// Sets only what the burst and the trail have in common. Looping, lifetime, speed, size, colour
// and emission are left to the caller.
ParticleSystem* AddSparks(GameObject* go, int order) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->setSprite(Sprites::Load(kRocketSpark));
    ps->setSortingLayerName("BallOver");
    ps->setSortingOrder(order);
    ps->setBlendMode(BlendMode::Additive);
    ps->sizeOverLifetime.enabled = true;
    // Particles in world space stay where they were emitted, so a moving flyer leaves its sparks
    // behind instead of carrying them along.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    return ps;
}

GameObject* BuildFireworkBall() {
    // Named like the mine's graphic: the blasts find either by that name.
    GameObject* go = GameObject::Create("MineBall");
    go->AddComponent<WFireworkBall>();
    GameObject* body = GameObject::Create("Ball", go->transform());
    auto* look = go->AddComponent<RollingBallLook>();
    look->body = AddSprite(body, FireworkFrame(0), "Default", 1);
    // The order of this list is the order of the roll, since frame i was drawn at the i-th phase.
    for (int i = 0; i < MineBombArt::kRollFrames; ++i) look->frames.push_back(Sprites::Load(FireworkFrame(i)));
    return go;
}

GameObject* BuildStartRocketGraphic() {
    // The object's name has no "Level/" prefix, unlike the template's key. Code that searches a
    // ball for this graphic goes by the object's name, so changing it breaks that search.
    GameObject* go = GameObject::Create("BallStartRocketIdleFX");
    go->AddComponent<VyxBallStartRocket>();
    GameObject* body = GameObject::Create("Rocket", go->transform());
    body->transform()->setLocalPosition({0.0f, 0.0f, -0.01f});
    AddSprite(body, kRocket, "BallOver", 2);
    auto* pulse = body->AddComponent<PulseLook>();
    pulse->period = 0.6f;
    return go;
}

// A single puff: with no looping and no steady rate, the 30 sparks of the burst at time 0 are all
// it emits. The last of them is gone about 0.6 seconds later, which is longer than the 0.4 second
// duration, as that limits emission and not the sparks' lives.
GameObject* BuildStartRocketExplodeFX() {
    GameObject* go = GameObject::Create("startRocketExplodeFX");
    go->AddComponent<VyxBallStartRocketFX>();
    GameObject* burstGo = GameObject::Create("Sparks", go->transform());
    ParticleSystem* burst = AddSparks(burstGo, 9);
    burst->main.loop = false;
    burst->main.duration = 0.4f;
    burst->main.startLifetime = {0.3f, 0.6f};
    burst->main.startSpeed = {1.5f, 4.0f};
    burst->main.startSize = {0.12f, 0.3f};
    burst->main.startColor = Color(1.0f, 0.9f, 0.6f, 1.0f);
    burst->main.startColor2 = Color(1.0f, 0.3f, 0.2f, 1.0f);
    burst->emission.rateOverTime = 0.0f;
    burst->emission.bursts = {{0.0f, 30}};
    return go;
}

// The head and the trail are separate children, handed to the flyer component through its fields.
// The head sorts at 7 and the trail at 6, so the sparks pass behind the star.
GameObject* BuildStartRocketFlyer() {
    GameObject* go = GameObject::Create("StartRocketBallDetachableParticle");
    auto* flyer = go->AddComponent<WDetachableFF>();
    flyer->speedrange = {0.9f, 1.3f};
    GameObject* tip = GameObject::Create("Tip", go->transform());
    AddSprite(tip, kRocketHead, "BallOver", 7);
    flyer->gemBallTip = tip;
    GameObject* trailGo = GameObject::Create("Trail", go->transform());
    ParticleSystem* trail = AddSparks(trailGo, 6);
    trail->main.loop = true;
    trail->main.duration = 1.0f;
    trail->main.startLifetime = {0.2f, 0.45f};
    trail->main.startSpeed = {0.05f, 0.3f};
    trail->main.startSize = {0.08f, 0.18f};
    trail->main.startColor = Color(1.0f, 0.8f, 0.4f, 0.9f);
    trail->main.startColor2 = Color(1.0f, 0.4f, 0.2f, 0.8f);
    // At 50 sparks a second living 0.2 to 0.45 seconds, roughly 10 to 22 are alive at once.
    trail->emission.rateOverTime = 50.0f;
    trail->shape.radius = 0.04f;
    flyer->gemBallTRailParticles = trail;
    return go;
}
}  // namespace

void FireworkRocketArt::Register() {
    MineBombArt::Register();
    // The rocket's sprite stands for the whole set, because RegisterArt registers all of it
    // together. The templates below are registered again on each call.
    if (!Sprites::IsRegistered(kRocket)) RegisterArt();
    Templates::Register(kFireworkBall, BuildFireworkBall);
    Templates::Register(kStartRocketGraphic, BuildStartRocketGraphic);
    Templates::Register(kStartRocketExplodeFX, BuildStartRocketExplodeFX);
    Templates::Register(kStartRocketFlyer, BuildStartRocketFlyer);
}

void FireworkRocketArt::AddToLevelScene(WTextureResources* resources) {
    // Without a table there is nothing to fill, so the call does nothing.
    if (!resources) return;
    resources->FireworkBall = Templates::Find(kFireworkBall);
    resources->startRocketGraphic = Templates::Find(kStartRocketGraphic);
    resources->startRocketExplodeFX = Templates::Find(kStartRocketExplodeFX);
    resources->StartRocketBallDetachableParticle = Templates::Find(kStartRocketFlyer);
}

}  // namespace tamrik
