/*
 * Draws the dragonfly ball, the firefly glow and the flying firefly in code, and builds the
 * templates and timelines that use them. DragonflyArt::Register has to run before AddToLevelScene,
 * which looks the templates up by name, hands them to the level's resources and creates the
 * sparkling target the level's main object points to. During play DragonflyLook picks the frames:
 * the ball's from the attached ball's texture offset, the wings' from the skeleton player's
 * animation and time. The frame counts in DragonflyArt tie the drawing, the sprite names and this
 * picking together, so changing a count carries through all three.
 */
#include "content/level/DragonflyArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/BallArt.h"
#include "content/level/SpecialBallArt.h"
#include "engine/GameObject.h"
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
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/WDragonFlyBall.h"
#include "level_features/WFirefly.h"
#include "level_features/WFlyingFirefly.h"
#include "level_features/WdestroyMeAnim.h"
#include "engine/Math.h"

namespace tamrik {

using namespace engine;

namespace {
using engine::kPi;
constexpr int kBallCell = 64;
constexpr int kFlyW = 128, kFlyH = 112;
// Drawn as large as the colour balls (a cell a unit across, the ball inside its margin).
constexpr float kBallPixelsPerUnit = BallArt::kCellPixelsPerUnit;  // ball-sized, as a ball in the level

// The two sheet names are also prefixes for their frames; the others name whole sprites.
const char* kRollTexture = "Level/DragonflyBallRoll";
const char* kFlyTexture = "Level/DragonflyBeat";
const char* kGlow = "Level/FireflyGlow";
const char* kFirefly = "Level/Firefly";
const char* kSpark = "Level/FireflySpark";
const char* kSparkle = "Level/DragonflySparkle";

// RollFrame(3) gives "Level/DragonflyBallRoll/3". Registration and loading both go through these
// helpers, so the names match.
std::string RollFrame(int i) { return std::string(kRollTexture) + "/" + std::to_string(i); }
std::string BeatFrame(int i) { return std::string(kFlyTexture) + "/" + std::to_string(i); }

// A cream ball with eight leaf-green gores (unlike any colour ball), turned by `phase` about its
// vertical axis so the gores sweep along x as it rolls.
void DrawRollFrame(Bitmap& img, int x0, float phase) {
    const Color dark = paint::Hex(0x6FAE3A), bright = paint::Hex(0xF7F1DC), outline = paint::Hex(0x3E5E22);
    SpecialBallArt::DrawSphere(img, x0, kBallCell, phase, [=](float lambda, float, float) {
        // sin(4 * lambda) repeats every quarter turn, which is what lets the roll frames cover
        // only a quarter. Smooth softens the edge between stripes, and the mix runs from 0.35 to
        // 1, so the darkest stripe is already a lightened green.
        const float band = paint::Smooth(-0.15f, 0.15f, std::sin(4.0f * lambda));
        return Color::Lerp(dark, bright, 0.35f + 0.65f * band);
    }, outline, SpecialBallArt::SphereLook{});
}

// A wing from `root` along `angle` (degrees, 0 pointing right, counter-clockwise in a y-down
// picture), `length` long; `open` narrows it toward the edge-on view of a beat.
float Wing(Vector2 p, Vector2 root, float angle, float length, float open) {
    // Turns the point into the wing's own axes, x along the wing and y across it, and tests it
    // against an ellipse centred half a length out, so the wing starts at its root. The minus on
    // the sine makes positive angles point up in a y-down picture.
    const float a = angle * kPi / 180.0f;
    const Vector2 axis{std::cos(a), -std::sin(a)};
    const Vector2 side{-axis.y, axis.x};
    const Vector2 q = p - root;
    const Vector2 local{Vector2::Dot(q, axis), Vector2::Dot(q, side)};
    // The half-width is 9 pixels fully open and 4.05 at 0.45; the 1.5 floor keeps a nearly closed
    // wing from vanishing.
    return paint::Ellipse(local, {length * 0.5f, 0.0f}, {length * 0.5f, std::max(1.5f, 9.0f * open)});
}

// The dragonfly seen from above, head up, in the pose of one step of its wing beat.
void DrawDragonfly(Bitmap& img, int frame) {
    // beat is 1 at frame 0, with the wings widest, and falls to 0 half a cycle later. lift follows
    // it between +6 and -6 degrees. Because the cosine closes on itself, the last frame leads back
    // into the first.
    const float beat = 0.5f + 0.5f * std::cos(2.0f * kPi * float(frame) / float(DragonflyArt::kWingFrames));
    const float lift = 12.0f * (beat - 0.5f);
    const Vector2 c{kFlyW * 0.5f, 46.0f};
    const Color wing = Color(0.80f, 0.93f, 1.0f, 0.55f), vein = Color(0.35f, 0.55f, 0.70f, 0.6f);
    for (float side : {-1.0f, 1.0f}) {
        for (int pair = 0; pair < 2; ++pair) {
            const Vector2 root{c.x + side * 4.0f, c.y + (pair == 0 ? -4.0f : 6.0f)};
            const float base = pair == 0 ? 12.0f : -14.0f;
            // The left wing mirrors the right about the vertical: at frame 0 the front pair stands
            // at 12 + 6 = 18 and 180 - 18 = 162 degrees.
            const float angle = side > 0 ? base + lift : 180.0f - base - lift;
            const float length = pair == 0 ? 56.0f : 50.0f;
            auto shape = [=](Vector2 p) { return Wing(p, root, angle, length, 0.45f + 0.55f * beat); };
            // Wings are painted before the body, so the opaque thorax and tail cover the places
            // where the see-through wings meet.
            paint::Fill(img, shape, wing);
            paint::Stroke(img, shape, 1.2f, vein);
        }
    }
    // Abdomen in segments, thorax, head with its two large eyes.
    const Color tail = paint::Hex(0x1E8FA8), tailTip = paint::Hex(0x0F4E66);
    // The centres run from y = 62 to 104 in steps of 7, and each segment is 8.4 tall, so
    // neighbours overlap without gaps. The last ends near 108, inside the 112-pixel cell; an
    // eighth segment would run past it.
    for (int k = 0; k < 7; ++k) {
        const float y = c.y + 16.0f + float(k) * 7.0f;
        const float w = 5.0f - float(k) * 0.35f;
        paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {c.x, y}, {w, 4.2f}); },
                    Color::Lerp(tail, tailTip, float(k) / 6.0f));
    }
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {c.x, c.y + 2.0f}, {8.0f, 11.0f}); }, paint::Hex(0x2AB3C4));
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {c.x, c.y + 0.0f}, {3.0f, 8.0f}); }, Color(1, 1, 1, 0.25f));
    for (float side : {-1.0f, 1.0f})
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {c.x + side * 6.0f, c.y - 13.0f}, 6.5f); },
                    [=](Vector2 p, float) {
                        // The bright spot lies 2 pixels left and up of each eye's centre, so both
                        // eyes seem lit from the same side. The far rim is about 9.3 pixels from
                        // it, which gives 1.17, hence the clamp to 1.
                        const float d = (p - Vector2{c.x + side * 6.0f - 2.0f, c.y - 15.0f}).magnitude() / 8.0f;
                        return Color::Lerp(paint::Hex(0x7CFF9A), paint::Hex(0x137A3A), std::min(1.0f, d));
                    });
}

void RegisterArt() {
    // The sheet is one row of cells. Phases step through a quarter turn and stop one step short of
    // it, since the full quarter would look the same as frame 0.
    Sprites::RegisterTexture(kRollTexture, kBallCell * DragonflyArt::kRollFrames, kBallCell, [](Bitmap& img) {
        for (int i = 0; i < DragonflyArt::kRollFrames; ++i)
            DrawRollFrame(img, i * kBallCell, 2.0f * kPi * float(i) / float(DragonflyArt::kRollFrames) / 4.0f);
    });
    for (int i = 0; i < DragonflyArt::kRollFrames; ++i)
        Sprites::RegisterSubSprite(RollFrame(i), kRollTexture, {float(i * kBallCell), 0, float(kBallCell), float(kBallCell)},
                                   {0.5f, 0.5f}, kBallPixelsPerUnit);

    // DrawDragonfly works in the coordinates of a single cell, so each pose is drawn on its own
    // bitmap and then copied to its place in the row.
    Sprites::RegisterTexture(kFlyTexture, kFlyW * DragonflyArt::kWingFrames, kFlyH, [](Bitmap& img) {
        for (int i = 0; i < DragonflyArt::kWingFrames; ++i) {
            Bitmap frame(kFlyW, kFlyH);
            DrawDragonfly(frame, i);
            img.Blend(frame, i * kFlyW, 0);
        }
    });
    for (int i = 0; i < DragonflyArt::kWingFrames; ++i)
        Sprites::RegisterSubSprite(BeatFrame(i), kFlyTexture, {float(i * kFlyW), 0, float(kFlyW), float(kFlyH)},
                                   {0.5f, 0.6f}, 105.0f);

    // The firefly's glow: a yellow-green halo round a white core, over a third of a ball across.
    Sprites::RegisterSprite(kGlow, 64, 64, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {32, 32}, 31); }, [](Vector2 p, float) {
            const float d = (p - Vector2{32, 32}).magnitude() / 31.0f;
            // The white core fades out by 0.3 of the radius, leaving only the halo colours beyond
            // that.
            const float core = 1.0f - paint::Smooth(0.0f, 0.3f, d);
            const Color halo = Color::Lerp(paint::Hex(0xE8FF5A), paint::Hex(0x9DFF3C), d);
            const Color c = Color::Lerp(halo, Color(1, 1, 0.9f, 1), core);
            // The factor 1.2 with the clamp keeps the glow fully opaque out to about 0.18 of the
            // radius; from there it thins toward the rim.
            return Color(c.r, c.g, c.b, std::min(1.0f, 1.2f * std::pow(1.0f - d, 0.9f)));
        });
    }, {0.5f, 0.5f}, 140.0f);
    // The flying firefly: a small dark body with a glowing tail.
    Sprites::RegisterSprite(kFirefly, 48, 48, [](Bitmap& img) {
        // Painted from back to front: the soft halo, the glowing tail, the dark body over the
        // tail's upper end, then the pale wings.
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {24, 28}, 20); }, [](Vector2 p, float) {
            const float d = (p - Vector2{24, 28}).magnitude() / 20.0f;
            return Color(0.95f, 1.0f, 0.45f, 0.8f * (1.0f - d));
        });
        paint::Fill(img, [](Vector2 p) { return paint::Ellipse(p, {24, 30}, {6, 8}); }, paint::Hex(0xF4FF7A));
        paint::Fill(img, [](Vector2 p) { return paint::Ellipse(p, {24, 18}, {5, 6}); }, paint::Hex(0x3A2A1A));
        for (float side : {-1.0f, 1.0f})
            paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, {24 + side * 8, 22}, {7, 4}); }, Color(1, 1, 1, 0.5f));
    }, {0.5f, 0.5f}, 160.0f);
    Sprites::RegisterSprite(kSpark, 16, 16, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {8, 8}, 7.5f); }, [](Vector2 p, float) {
            const float d = (p - Vector2{8, 8}).magnitude() / 7.5f;
            return Color(1.0f, 1.0f, 0.6f, 1.0f - d);
        });
    }, {0.5f, 0.5f}, 100.0f);
    Sprites::RegisterSprite(kSparkle, 32, 32, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, paint::StarPoints({16, 16}, 15, 5, 4)); },
                    paint::Hex(0xFFF2A8));
    }, {0.5f, 0.5f}, 100.0f);
}

// Sets only what the firefly trail, the arrival burst and the target's sparkles share; timing,
// speed, colour and emission are left to the caller. The layer is a default that a caller may
// replace afterwards.
ParticleSystem* AddParticles(GameObject* go, const char* sprite, int order) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->setSprite(Sprites::Load(sprite));
    ps->setSortingLayerName("BallOver");
    ps->setSortingOrder(order);
    ps->sizeOverLifetime.enabled = true;
    return ps;
}

GameObject* BuildDragonflyBall() {
    GameObject* go = GameObject::Create("dragonFlyBallAddon");
    auto* animator = go->AddComponent<Animator>();
    animator->setController(WDragonFlyBall::kControllerName);
    auto* dragonfly = go->AddComponent<WDragonFlyBall>();
    dragonfly->animator = animator;

    GameObject* bodyGo = GameObject::Create("Ball", go->transform());
    auto* body = bodyGo->AddComponent<SpriteRenderer>();
    // Frame 0 is only the starting picture; DragonflyLook swaps it once it has loaded its frames
    // and has an attached ball to follow.
    body->setSprite(Sprites::Load(RollFrame(0)));
    body->setSortingLayerName("Default");
    body->setSortingOrder(1);

    // The dragonfly hangs under its own node, apart from the ball's sprite, so the ball script can
    // turn this node without turning the painted ball.
    GameObject* upright = GameObject::Create("NoRotationRoot", go->transform());
    dragonfly->noRotationRoot = upright;
    GameObject* fly = GameObject::Create("Dragonfly", upright->transform());
    fly->transform()->setLocalPosition({0.0f, 0.04f, -0.1f});
    auto* skeleton = fly->AddComponent<SkeletonPlayer>();
    skeleton->setSkeletonData(DragonflyArt::kSkeleton);
    skeleton->setAnimationName(WDragonFlyBall::DragonIdleAnimationId);
    skeleton->setStartingLoop(true);
    auto* wings = fly->AddComponent<SpriteRenderer>();
    wings->setSprite(Sprites::Load(BeatFrame(0)));
    wings->setSortingLayerName("BallOver");
    wings->setSortingOrder(3);
    dragonfly->DragonflyAnimation = skeleton;
    dragonfly->DragonflyRenderer = wings;

    // The look gets its references here and does nothing without the dragonfly; it only reads the
    // game state and changes the two renderers.
    auto* look = go->AddComponent<DragonflyLook>();
    look->dragonfly = dragonfly;
    look->body = body;
    look->wings = wings;
    look->skeleton = skeleton;
    return go;
}

GameObject* BuildFireflyBallGraphic() {
    GameObject* go = GameObject::Create("fireflyBallGraphic");
    auto* firefly = go->AddComponent<WFirefly>();
    GameObject* glow = GameObject::Create("Glow", go->transform());
    auto* sr = glow->AddComponent<SpriteRenderer>();
    sr->setSprite(Sprites::Load(kGlow));
    sr->setSortingLayerName("BallOver");
    sr->setSortingOrder(2);
    // The glow lights up the ball under it.
    auto glowMaterial = std::make_shared<Material>();
    // The blend mode is set on a material made for this glow, so other sprites keep theirs.
    glowMaterial->setBlendMode(BlendMode::Additive);
    sr->setSharedMaterial(glowMaterial);
    firefly->fireflyGraphic = glow;
    return go;
}

GameObject* BuildFlyingFirefly() {
    GameObject* go = GameObject::Create("flyingFirefly");
    auto* flyer = go->AddComponent<WFlyingFirefly>();

    GameObject* look = GameObject::Create("Sprite", go->transform());
    auto* sr = look->AddComponent<SpriteRenderer>();
    sr->setSprite(Sprites::Load(kFirefly));
    sr->setSortingLayerName("BallOver");
    sr->setSortingOrder(6);
    flyer->sprite = look;

    GameObject* trailGo = GameObject::Create("Trails", go->transform());
    ParticleSystem* trail = AddParticles(trailGo, kSpark, 5);
    trail->main.duration = 0.6f;
    trail->main.loop = true;
    trail->main.startLifetime = {0.3f, 0.6f};
    trail->main.startSpeed = {0.05f, 0.3f};
    trail->main.startSize = {0.08f, 0.16f};
    trail->main.startColor = Color(1.0f, 1.0f, 0.55f, 0.9f);
    trail->main.startColor2 = Color(0.7f, 1.0f, 0.35f, 0.8f);
    // Sparks stay where they were dropped, so the moving firefly draws a trail instead of carrying
    // a cloud along. At 45 a second and at most 0.6 s of life, about 27 are alive at once.
    trail->main.simulationSpace = ParticleSystemSimulationSpace::World;
    trail->emission.rateOverTime = 45.0f;
    trail->shape.radius = 0.05f;
    flyer->trails = trail;

    // The burst on arrival, which removes itself when its animation ends.
    GameObject* burst = GameObject::Create("Explosion", go->transform());
    // Switched off before its components are added, so the sparks and the animator wait until the
    // object is activated. playOnAwake is left alone here, unlike for the target's sparkles,
    // because activation is the trigger.
    burst->SetActive(false);
    ParticleSystem* sparks = AddParticles(burst, kSpark, 7);
    sparks->main.duration = 0.5f;
    sparks->main.loop = false;
    sparks->main.startLifetime = {0.25f, 0.5f};
    sparks->main.startSpeed = {1.2f, 2.8f};
    sparks->main.startSize = {0.1f, 0.22f};
    sparks->main.startColor = Color(1.0f, 1.0f, 0.6f, 1.0f);
    sparks->main.startColor2 = Color(0.75f, 1.0f, 0.3f, 1.0f);
    sparks->emission.rateOverTime = 0.0f;
    sparks->emission.bursts = {{0.0f, 18}};
    burst->AddComponent<Animator>()->setController(DragonflyArt::kBurstController);
    burst->AddComponent<WdestroyMeAnim>();
    flyer->ffExplosionFX = burst;
    return go;
}

void DefineTimelines() {
    WDragonFlyBall::DefineAnimatorStates();
    auto burst = AnimatorController::Define(DragonflyArt::kBurstController);
    // The removal event at 0.55 s comes after the last spark, which lives 0.5 s at most from a
    // burst at time zero. Longer-lived sparks need a later event and a longer state.
    burst->AddState("Burst", 0.6f).Event(0.55f, "DestroyMeAnim");
    auto skeleton = SkeletonData::Define(DragonflyArt::kSkeleton);
    // LateUpdate relies on these lengths: 1.2 s of idle holds one 0.5 s beat and a 0.7 s rest, and
    // 0.24 s of leaving the hole holds exactly three beats of 0.08 s.
    skeleton->AddAnimation(WDragonFlyBall::DragonIdleAnimationId, 1.2f);
    skeleton->AddAnimation(WDragonFlyBall::DragonHoleAnimationId, 0.24f);
}
}  // namespace

void DragonflyArt::Register() {
    // The glow stands for the whole set: if it is registered, all the art is skipped. It therefore
    // has to stay part of RegisterArt. Timelines and templates are registered on each call.
    if (!Sprites::IsRegistered(kGlow)) RegisterArt();
    DefineTimelines();
    Templates::Register(kDragonflyBall, BuildDragonflyBall);
    Templates::Register(kFireflyBallGraphic, BuildFireflyBallGraphic);
    Templates::Register(kFlyingFirefly, BuildFlyingFirefly);
}

// Either argument may be null and its assignments are then skipped, but the target and its
// sparkles are created regardless, one more set for each call.
void DragonflyArt::AddToLevelScene(WTextureResources* resources, WMain* main) {
    if (resources) {
        resources->dragonFlyBallAddon = Templates::Find(kDragonflyBall);
        resources->fireflyBallGraphic = Templates::Find(kFireflyBallGraphic);
        resources->flyingFirefly = Templates::Find(kFlyingFirefly);
    }
    GameObject* target = GameObject::Create("DragonflyTarget");
    target->transform()->setPosition({kTargetX, kTargetY, 0.0f});
    GameObject* sparkleGo = GameObject::Create("Sparkles", target->transform());
    ParticleSystem* sparkles = AddParticles(sparkleGo, kSparkle, 8);
    // Replaces the BallOver layer that AddParticles has just set, so this line has to follow that
    // call.
    sparkles->setSortingLayerName("Dialogs");
    // The 24 sparkles wait for an explicit play instead of bursting when the level opens.
    sparkles->main.playOnAwake = false;
    sparkles->main.loop = false;
    sparkles->main.duration = 0.6f;
    sparkles->main.startLifetime = {0.3f, 0.7f};
    sparkles->main.startSpeed = {0.8f, 2.0f};
    sparkles->main.startSize = {0.12f, 0.28f};
    sparkles->main.startColor = Color(1.0f, 0.95f, 0.6f, 1.0f);
    sparkles->emission.rateOverTime = 0.0f;
    sparkles->emission.bursts = {{0.0f, 24}};
    if (main) main->DragonflyTargetTransform = target->transform();
}

// ---- The dragonfly ball's look ---------------------------------------------------------------

void DragonflyLook::Start() {
    // Loads the frames once so that LateUpdate only picks from the lists. They are appended to,
    // and stay empty until this has run, which LateUpdate checks for.
    for (int i = 0; i < DragonflyArt::kRollFrames; ++i) m_roll.push_back(Sprites::Load(RollFrame(i)));
    for (int i = 0; i < DragonflyArt::kWingFrames; ++i) m_beat.push_back(Sprites::Load(BeatFrame(i)));
}

void DragonflyLook::LateUpdate() {
    WDragonFlyBall* d = dragonfly.get();
    if (!d) return;
    if (SpriteRenderer* b = body.get()) {
        // In the hole the painted ball is hidden, while the wings below go on being animated.
        if (d->inHole) {
            b->setEnabled(false);
        } else if (WBall* ball = d->attachedBall.get(); ball && !m_roll.empty()) {
            // One unit of texture offset is one turn of the ball; its look shows a quarter turn
            // over its frames and repeats.
            const float turns = -ball->textureOffsetX * 4.0f;
            // Taking away the floor keeps f from going negative for either rolling direction: an
            // offset of 0.05 gives -0.2 turns and f = 0.8, four fifths of the way through the
            // frames.
            const float f = turns - std::floor(turns);
            // A tiny negative value of turns can round f up to exactly 1, which would index one
            // past the end; the min holds it on the last frame.
            b->setSprite(m_roll[static_cast<size_t>(std::min(int(f * float(m_roll.size())), int(m_roll.size()) - 1))]);
        }
    }
    SpriteRenderer* w = wings.get();
    SkeletonPlayer* s = skeleton.get();
    // Checked apart from the body, so a missing ball sprite does not stop the wings, nor the other
    // way round.
    if (!w || !s || m_beat.empty()) return;
    // Idle: a lazy beat now and then; leaving the hole: fast beats.
    const bool fast = s->CurrentAnimationName() == WDragonFlyBall::DragonHoleAnimationId;
    const float period = fast ? 0.08f : 0.5f;
    const float time = s->CurrentTime();
    float phase = time / period;
    // After its single beat the idle rests on frame 0, the widest pose. At 0.5 s the phase is
    // exactly 1, which also gives frame 0, so the rest begins without a jump.
    if (!fast && time > 0.5f) phase = 0.0f;
    // Keeps the part of the phase within the current beat: 0.10 s of the fast animation is 1.25
    // beats, so f = 0.25, a quarter of the way through the second.
    const float f = phase - std::floor(phase);
    w->setSprite(m_beat[static_cast<size_t>(std::min(int(f * float(m_beat.size())), int(m_beat.size()) - 1))]);
}

}  // namespace tamrik
