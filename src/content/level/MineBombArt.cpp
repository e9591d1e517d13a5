/*
 * Draws the mine and start bomb pictures in code, registers the templates built from them, and
 * puts those templates into the level's resource table. Register must run before AddToLevelScene,
 * which finds the templates by name. The mine's sixteen roll frames lie side by side on one sheet;
 * while a mine sits on a ball, RollingBallLook picks the frame through RollFrameFor from the
 * ball's texture offset. Both explosions share AddBlast for their sparks and smoke.
 */
#include "content/level/MineBombArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/BallArt.h"
#include "content/level/SpecialBallArt.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/WBall.h"
#include "level/WTextureResources.h"
#include "level_features/VyxBallStartBomb.h"
#include "level_features/VyxBallStartBombFX.h"
#include "level_features/WCameraShaker.h"
#include "level_features/WMine.h"
#include "level_features/WMineBall.h"
#include "level_features/WMineBallFX.h"
#include "engine/Math.h"

namespace tamrik {

using namespace engine;

namespace {
using engine::kPi;
// Side of one square picture cell in pixels, used by the roll sheet and the start bomb.
constexpr int kCell = 64;
// Drawn as large as the colour balls (a cell a unit across).
constexpr float kPixelsPerUnit = BallArt::kCellPixelsPerUnit;  // ball-sized, as a ball in the level

const char* kMineRoll = "Level/MineBallRoll";
const char* kBomb = "Level/StartBomb";
const char* kFuseSpark = "Level/StartBombSpark";
const char* kBlastSpark = "Level/BlastSpark";
const char* kBlastSmoke = "Level/BlastSmoke";

// Name of one roll frame, the sheet's name plus its index: frame 3 is "Level/MineBallRoll/3".
// Registration and loading both go through here, so the names can't drift apart.
std::string MineFrame(int i) { return std::string(kMineRoll) + "/" + std::to_string(i); }

// A dark iron ball with two rings of red studs, turned by `phase` about its vertical axis.
void DrawMineFrame(Bitmap& img, int x0, float phase) {
    const Color iron = paint::Hex(0x4A5058), stud = paint::Hex(0xE0392B), outline = paint::Hex(0x1C1F24);
    SpecialBallArt::SphereLook look;
    look.shadeGain = 0.8f;
    look.specPower = 20.0f;
    look.shine = 0.7f;
    look.outlineWeight = 0.9f;
    SpecialBallArt::DrawSphere(img, x0, kCell, phase, [=](float lambda, float lat, float facing) {
        // Studs sit on two latitudes, six round each.
        float studMix = 0.0f;
        for (float ringLat : {-0.45f, 0.45f}) {
            // Distance along the ring to the nearest stud, in stud spacings, from -0.5 to 0.5. At
            // 60 degrees the product is 1, then 1.5, then 0.5 after fmod, and finally 0, a stud's
            // centre. At 30 degrees it ends at -0.5, halfway between two. The absolute value is
            // needed because fmod keeps the sign of a negative angle.
            const float along = std::fmod(std::fabs(lambda * 6.0f / (2.0f * kPi)) + 0.5f, 1.0f) - 0.5f;
            const float d = std::sqrt(along * along * 0.9f + (lat - ringLat) * (lat - ringLat) * 1.6f);
            // Full stud colour up to a distance of 0.12, fading out by 0.17 for a soft edge. The
            // maximum joins the two rings, so the second pass doesn't wipe out the first.
            studMix = std::max(studMix, 1.0f - paint::Smooth(0.12f, 0.17f, d));
        }
        // Studs are dropped where the surface has almost turned away, which keeps them off the
        // outer rim.
        return Color::Lerp(iron, stud, studMix * (facing > 0.05f ? 1.0f : 0.0f));
    }, outline, look);
}

void RegisterArt() {
    Sprites::RegisterTexture(kMineRoll, kCell * MineBombArt::kRollFrames, kCell, [](Bitmap& img) {
        // Each frame turns the ball by 90 / 16 = 5.625 degrees, so the strip covers a quarter turn
        // and frame 15 stands at 84.375 degrees.
        for (int i = 0; i < MineBombArt::kRollFrames; ++i)
            DrawMineFrame(img, i * kCell, 2.0f * kPi * float(i) / float(MineBombArt::kRollFrames) / 4.0f);
    });
    // These rectangles must match the offsets used in drawing: frame 3 starts at pixel 192 in
    // both.
    for (int i = 0; i < MineBombArt::kRollFrames; ++i)
        Sprites::RegisterSubSprite(MineFrame(i), kMineRoll, {float(i * kCell), 0, float(kCell), float(kCell)},
                                   {0.5f, 0.5f}, kPixelsPerUnit);

    // The start bomb: a round black bomb with a brass cap and a short fuse.
    Sprites::RegisterSprite(kBomb, kCell, kCell, [](Bitmap& img) {
        const Vector2 c{32, 35};
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 26); }, [=](Vector2 p, float) {
            // Shaded by distance from a bright point up and left of the centre. The far rim is
            // about 39.5 pixels from it, just over the 38 divided by, hence the limit of 1.
            const float d = (p - Vector2{c.x - 9, c.y - 10}).magnitude() / 38.0f;
            return Color::Lerp(paint::Hex(0x5B6270), paint::Hex(0x111318), std::min(1.0f, d));
        });
        paint::Fill(img, [](Vector2 p) { return paint::Ellipse(p, {23, 24}, {6, 4}); }, Color(1, 1, 1, 0.45f));
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {32, 9}, {7, 4}, 2); }, paint::Hex(0xC9A13B));
        paint::Stroke(img, [](Vector2 p) { return paint::Segment(p, {32, 6}, {40, 1}, 0.5f); }, 2.0f, paint::Hex(0x8A6A3A));
    }, {0.5f, 0.5f}, kPixelsPerUnit);
    Sprites::RegisterSprite(kFuseSpark, 16, 16, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, paint::StarPoints({8, 8}, 7.5f, 2.5f, 4)); },
                    paint::Hex(0xFFE08A));
    }, {0.5f, 0.5f}, 100.0f);
    Sprites::RegisterSprite(kBlastSpark, 16, 16, [](Bitmap& img) {
        // Both colour and alpha run from the centre outwards, so the spark is fully clear at its
        // rim and shows no hard edge.
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {8, 8}, 7.5f); }, [](Vector2 p, float) {
            const float d = (p - Vector2{8, 8}).magnitude() / 7.5f;
            return Color::Lerp(Color(1.0f, 0.95f, 0.7f, 1.0f), Color(1.0f, 0.45f, 0.1f, 0.0f), d);
        });
    }, {0.5f, 0.5f}, 100.0f);
    Sprites::RegisterSprite(kBlastSmoke, 32, 32, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {16, 16}, 15.5f); }, [](Vector2 p, float) {
            const float d = (p - Vector2{16, 16}).magnitude() / 15.5f;
            return Color(0.35f, 0.33f, 0.32f, 0.6f * (1.0f - d));
        });
    }, {0.5f, 0.5f}, 100.0f);
}

SpriteRenderer* AddSprite(GameObject* go, const std::string& sprite, int order) {
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->setSprite(Sprites::Load(sprite));
    sr->setSortingLayerName("BallOver");
    sr->setSortingOrder(order);
    return sr;
}

// A one-off burst of sparks and smoke, as children of `go`.
void AddBlast(GameObject* go, float reach, int sparks) {
    // Reach scales the speed of both bursts and the size of the smoke, but not the size of the
    // sparks. With the mine's 0.7 a spark flies at most 3.5 units a second for 0.5 seconds, or
    // 1.75 units; with the start bomb's 1.3 it is 3.25.
    GameObject* sparkGo = GameObject::Create("Sparks", go->transform());
    auto* ps = sparkGo->AddComponent<ParticleSystem>();
    ps->setSprite(Sprites::Load(kBlastSpark));
    ps->setSortingLayerName("BallOver");
    ps->setSortingOrder(9);
    ps->setBlendMode(BlendMode::Additive);
    ps->sizeOverLifetime.enabled = true;
    ps->main.loop = false;
    ps->main.duration = 0.4f;
    ps->main.startLifetime = {0.25f, 0.5f};
    ps->main.startSpeed = {reach * 2.0f, reach * 5.0f};
    ps->main.startSize = {0.12f, 0.3f};
    ps->main.startColor = Color(1.0f, 0.9f, 0.5f, 1.0f);
    ps->main.startColor2 = Color(1.0f, 0.5f, 0.15f, 1.0f);
    // World space leaves particles where they were thrown, even if the blast's object moves.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // With no steady rate, the particles come from the single burst at time 0.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, sparks}};

    GameObject* smokeGo = GameObject::Create("Smoke", go->transform());
    auto* smoke = smokeGo->AddComponent<ParticleSystem>();
    smoke->setSprite(Sprites::Load(kBlastSmoke));
    smoke->setSortingLayerName("BallOver");
    smoke->setSortingOrder(8);
    smoke->sizeOverLifetime.enabled = true;
    smoke->sizeOverLifetime.start = 0.6f;
    smoke->sizeOverLifetime.end = 1.4f;
    smoke->main.loop = false;
    smoke->main.duration = 0.5f;
    smoke->main.startLifetime = {0.4f, 0.8f};
    smoke->main.startSpeed = {reach * 0.5f, reach * 1.5f};
    smoke->main.startSize = {0.4f * reach, 0.8f * reach};
    smoke->main.simulationSpace = ParticleSystemSimulationSpace::World;
    smoke->emission.rateOverTime = 0.0f;
    // Whole-number division: 24 sparks go with 8 puffs of smoke, 40 sparks with 13.
    smoke->emission.bursts = {{0.0f, sparks / 3}};
}

GameObject* BuildMineGraphic() {
    GameObject* go = GameObject::Create("MineBall");
    go->AddComponent<WMine>();
    go->AddComponent<WMineBall>();
    GameObject* body = GameObject::Create("Ball", go->transform());
    // Sits on the graphic's root, not on the body, because it looks for the WBall on its own
    // object's direct parent.
    auto* look = go->AddComponent<RollingBallLook>();
    look->body = AddSprite(body, MineFrame(0), 1);
    // AddSprite puts sprites on the BallOver layer. The mine takes a ball's place, so it goes back
    // to Default, the layer of the ball batch.
    look->body->setSortingLayerName("Default");
    // Kept in index order, since the number from RollFrameFor is used directly as an index into
    // this list.
    for (int i = 0; i < MineBombArt::kRollFrames; ++i) look->frames.push_back(Sprites::Load(MineFrame(i)));
    return go;
}

GameObject* BuildMineExplodeFX() {
    GameObject* go = GameObject::Create("mineExplodeFX");
    auto* skeleton = go->AddComponent<SkeletonPlayer>();
    // Skeleton and animation are named by the same constants that Register defines them with. It
    // plays once, and its event comes 0.05 seconds into the 0.7.
    skeleton->setSkeletonData(MineBombArt::kExplosionSkeleton);
    skeleton->setAnimationName(WMineBallFX::kAnimation);
    skeleton->setStartingLoop(false);
    go->AddComponent<WMineBallFX>()->armature = skeleton;
    AddBlast(go, 0.7f, 24);
    return go;
}

GameObject* BuildStartBombGraphic() {
    GameObject* go = GameObject::Create("BallStartBombIdleFX");
    go->AddComponent<VyxBallStartBomb>();
    GameObject* body = GameObject::Create("Bomb", go->transform());
    body->transform()->setLocalPosition({0.0f, 0.0f, -0.01f});
    AddSprite(body, kBomb, 2);
    // The pulse is on the bomb's body alone. The fuse is a sibling, so its sparks neither swell
    // nor shift with it.
    body->AddComponent<PulseLook>();
    GameObject* fuse = GameObject::Create("Fuse", go->transform());
    // Up by the end of the drawn fuse, which lies 8 pixels right of the picture's centre and 31
    // above it; picture y runs downwards.
    fuse->transform()->setLocalPosition({0.14f, 0.48f, -0.02f});
    auto* sparks = fuse->AddComponent<ParticleSystem>();
    sparks->setSprite(Sprites::Load(kFuseSpark));
    sparks->setSortingLayerName("BallOver");
    sparks->setSortingOrder(3);
    sparks->setBlendMode(BlendMode::Additive);
    sparks->sizeOverLifetime.enabled = true;
    sparks->main.loop = true;
    sparks->main.duration = 1.0f;
    sparks->main.startLifetime = {0.15f, 0.35f};
    sparks->main.startSpeed = {0.3f, 0.9f};
    sparks->main.startSize = {0.06f, 0.14f};
    sparks->main.startColor = Color(1.0f, 0.95f, 0.6f, 1.0f);
    sparks->main.startColor2 = Color(1.0f, 0.6f, 0.2f, 1.0f);
    // With lifetimes of 0.15 to 0.35 seconds, about 30 * 0.25 = 7 or 8 sparks are alive at a time.
    sparks->emission.rateOverTime = 30.0f;
    sparks->shape.radius = 0.02f;
    return go;
}

GameObject* BuildStartBombExplodeFX() {
    GameObject* go = GameObject::Create("startBombExplodeFX");
    go->AddComponent<VyxBallStartBombFX>();
    // Reaches as far as the blast does.
    AddBlast(go, 1.3f, 40);
    return go;
}
}  // namespace

// Scales the offset by -4 and keeps the fraction, so a change of 0.25 runs through all frames
// once. With 16 frames, -0.1 gives 0.4 and frame 6, while 0.1 gives -0.4, wrapped to 0.6 and frame
// 9. A tiny negative value can round up to exactly 1, and the clamp then holds it at the last
// frame. No frames gives 0, so callers must check for an empty list before indexing.
int MineBombArt::RollFrameFor(float textureOffsetX, int frames) {
    if (frames <= 0) return 0;
    const float turns = -textureOffsetX * 4.0f;
    const float f = turns - std::floor(turns);
    return std::clamp(static_cast<int>(f * float(frames)), 0, frames - 1);
}

void MineBombArt::Register() {
    // The bomb's sprite stands for the whole set, because RegisterArt adds all the pictures
    // together. The skeleton and templates are defined again on each call.
    if (!Sprites::IsRegistered(kBomb)) RegisterArt();
    auto skeleton = SkeletonData::Define(kExplosionSkeleton);
    skeleton->AddAnimation(WMineBallFX::kAnimation, kExplosionSeconds).Event(kDestructionEventTime, WMineBallFX::kDelayEvent);
    Templates::Register(kMineGraphic, BuildMineGraphic);
    Templates::Register(kMineExplodeFX, BuildMineExplodeFX);
    Templates::Register(kStartBombGraphic, BuildStartBombGraphic);
    Templates::Register(kStartBombExplodeFX, BuildStartBombExplodeFX);
}

void MineBombArt::AddToLevelScene(WTextureResources* resources) {
    // Without a table nothing is done at all, so no camera shaker is created either.
    if (!resources) return;
    resources->mineGraphic = Templates::Find(kMineGraphic);
    resources->mineExplodeFX = Templates::Find(kMineExplodeFX);
    resources->startBombGraphic = Templates::Find(kStartBombGraphic);
    resources->startBombExplodeFX = Templates::Find(kStartBombExplodeFX);
    GameObject* shaker = GameObject::Create("CameraShaker");
    shaker->AddComponent<WCameraShaker>();
    resources->cameraShaker = shaker;
}

// ---- Looks -----------------------------------------------------------------------------------

void RollingBallLook::LateUpdate() {
    SpriteRenderer* b = body.get();
    engine::Transform* up = transform()->parent();
    WBall* ball = up ? up->gameObject()->GetComponent<WBall>() : nullptr;
    // A graphic that isn't directly under a WBall keeps the last sprite it showed. The check for
    // empty frames also guards the index below.
    if (!b || !ball || frames.empty()) return;
    b->setSprite(frames[static_cast<size_t>(MineBombArt::RollFrameFor(ball->textureOffsetX, int(frames.size())))]);
}

void PulseLook::LateUpdate() {
    m_time += Time::deltaTime();
    // With the default period of 0.8 and amount of 0.08, the scale peaks at 1.08 after 0.2 seconds
    // and dips to 0.92 after 0.6. The lower limit on the period prevents a division by zero.
    const float s = 1.0f + amount * std::sin(2.0f * kPi * m_time / std::max(period, 0.01f));
    // Replaces the object's local scale every frame, so a scale set elsewhere on the same object
    // is lost; put it on a parent instead.
    transform()->setLocalScale({s, s, 1.0f});
}

}  // namespace tamrik
