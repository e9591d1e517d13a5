/*
 * Paints five flower charms and a loose petal, and builds the flower object and its petal burst
 * from them. Register sets up sprites, then the animator's timeline, then the burst and flower
 * templates; AddToLevelScene passes the results to the scene's texture table and so comes after
 * it. The timeline holds only state names and lengths. The movement itself is worked out in
 * FlowerLook, which reads the current state each frame and poses the image, so the state names
 * must agree in both places.
 */
#include "content/level/FlowerArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "level/WTextureResources.h"
#include "level_features/WFlowerNew.h"
#include "engine/Math.h"

namespace tamrik {

using namespace engine;

namespace {
using engine::kPi;
constexpr int kSize = 96;
const char* kPetal = "Level/FlowerPetal";

// Names count from 1 while indices count from 0: index 0 is "Level/Flower1" and index 4 is
// "Level/Flower5".
std::string FlowerSprite(int i) { return "Level/Flower" + std::to_string(i + 1); }

struct FlowerKind {
    int petals;
    uint32_t petal;
    uint32_t edge;
    uint32_t heart;
    float petalLength;  // of the flower's radius
    // Half the petal's width, as a share of the radius, since DrawFlower doubles it: with a radius
    // of 45, 0.42 gives a petal 37.8 pixels wide.
    float petalWidth;
};

// A row's position is the flower's index in the sprite names and in the scene's list. If
// kFlowerKinds grows without a new row, the extra entry is zero-filled and drawn without petals.
const FlowerKind kKinds[FlowerArt::kFlowerKinds] = {
    {5, 0xFF7FB0, 0xC2306A, 0xFFD23F, 0.95f, 0.42f},  // pink five-petal
    {8, 0xFFFFFF, 0x9AA6C8, 0xF6B90E, 1.0f, 0.28f},   // daisy
    {6, 0x8EC9FF, 0x2C6FC2, 0xFFF3A0, 0.9f, 0.40f},   // blue star
    {5, 0xFFB340, 0xC4561B, 0x7A3B12, 0.92f, 0.46f},  // marigold
    {7, 0xC68BFF, 0x6B2FB8, 0xFFE27A, 0.96f, 0.34f},  // violet
};

// A petal: an ellipse from the centre outward along `angle`.
float Petal(Vector2 p, Vector2 c, float angle, float length, float width) {
    const Vector2 axis{std::cos(angle), std::sin(angle)};
    const Vector2 side{-axis.y, axis.x};
    // Measured from the petal's middle, half a length out from the flower's centre, so the inner
    // end of the ellipse touches the centre.
    const Vector2 q = p - (c + axis * (length * 0.5f));
    // The point is turned into the petal's own axes, which lets an upright ellipse serve for every
    // angle.
    return paint::Ellipse({Vector2::Dot(q, axis), Vector2::Dot(q, side)}, {0, 0}, {length * 0.5f, width * 0.5f});
}

void DrawFlower(Bitmap& img, const FlowerKind& k) {
    const Vector2 c{kSize * 0.5f, kSize * 0.5f};
    // The 3 pixel margin gives a radius of 45 and leaves room for the outline of petals that reach
    // the full radius, as the daisy's do.
    const float radius = kSize * 0.5f - 3.0f;
    const float length = radius * k.petalLength, width = radius * k.petalWidth * 2.0f;
    // A soft glow behind, so the charm reads against any background.
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, radius); }, [=](Vector2 p, float) {
        const float d = (p - c).magnitude() / radius;
        return Color(1.0f, 1.0f, 0.85f, 0.35f * (1.0f - d));
    });
    for (int i = 0; i < k.petals; ++i) {
        // The quarter turn back points the first petal up, as rows count downward. With five
        // petals the next ones follow at 72 degree steps.
        const float a = 2.0f * kPi * float(i) / float(k.petals) - kPi / 2.0f;
        auto shape = [=](Vector2 p) { return Petal(p, c, a, length, width); };
        paint::Fill(img, shape, [=](Vector2 p, float) {
            // Measured from the flower's centre, not the petal's, so each petal goes from pale at
            // the heart to its full colour at the tip.
            const float d = (p - c).magnitude() / length;
            return Color::Lerp(paint::Lighten(paint::Hex(k.petal), 0.35f), paint::Hex(k.petal), std::min(1.0f, d));
        });
        paint::Stroke(img, shape, 1.6f, paint::Hex(k.edge));
    }
    // Drawn last, so it hides the petals' inner ends where their outlines meet.
    const float heart = radius * 0.26f;
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, heart); }, [=](Vector2 p, float) {
        // The light spot sits up and to the left of the middle. The far rim is therefore more than
        // one heart radius away, and the min below holds it at full colour.
        const float d = (p - (c - Vector2{heart * 0.3f, heart * 0.3f})).magnitude() / heart;
        return Color::Lerp(paint::Lighten(paint::Hex(k.heart), 0.5f), paint::Hex(k.heart), std::min(1.0f, d));
    });
    paint::Stroke(img, [=](Vector2 p) { return paint::Circle(p, c, heart); }, 1.4f, paint::Darken(paint::Hex(k.heart), 0.35f));
}

void RegisterArt() {
    // The index is captured by value, so each drawing callback keeps its own row after the loop
    // has moved on.
    for (int i = 0; i < FlowerArt::kFlowerKinds; ++i)
        Sprites::RegisterSprite(FlowerSprite(i), kSize, kSize, [i](Bitmap& img) { DrawFlower(img, kKinds[i]); },
                                {0.5f, 0.5f}, 110.0f);
    Sprites::RegisterSprite(kPetal, 24, 24, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Ellipse(p, {12, 12}, {11, 6}); }, paint::Hex(0xFFC4DA));
    }, {0.5f, 0.5f}, 100.0f);
}

void DefineTimeline() {
    auto flower = AnimatorController::Define(FlowerArt::kController);
    flower->AddState("FlowerAppear", FlowerArt::kOpenSeconds).Then("FlowerIdle");
    flower->AddState("FlowerIdle", 2.0f, true);
    // No transition here leads into this state, so a flower idles until other code plays it.
    flower->AddState(WFlowerNew::kExpireState, FlowerArt::kExpireSeconds);
    flower->SetDefaultState("FlowerAppear");
}

GameObject* BuildBurst() {
    GameObject* go = GameObject::Create("flowerBlow");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->setSprite(Sprites::Load(kPetal));
    ps->setSortingLayerName("BallOver");
    ps->setSortingOrder(9);
    ps->sizeOverLifetime.enabled = true;
    ps->main.loop = false;
    ps->main.duration = 0.6f;
    ps->main.startLifetime = {0.35f, 0.8f};
    ps->main.startSpeed = {1.5f, 3.5f};
    ps->main.startSize = {0.12f, 0.3f};
    ps->main.startColor = Color(1.0f, 0.8f, 0.9f, 1.0f);
    ps->main.startColor2 = Color(1.0f, 1.0f, 0.7f, 1.0f);
    ps->emission.rateOverTime = 0.0f;
    // All 22 petals leave at once and the last is gone about 0.8 seconds later.
    ps->emission.bursts = {{0.0f, 22}};
    return go;
}

GameObject* BuildFlower() {
    GameObject* go = GameObject::Create("flowerTemplate");
    auto* animator = go->AddComponent<Animator>();
    animator->setController(FlowerArt::kController);
    auto* flower = go->AddComponent<WFlowerNew>();
    flower->animator = animator;
    // Looks up the burst by key, which is why Register adds the burst's template before the
    // flower's.
    flower->flowerBlow = Templates::Find(FlowerArt::kBurst);
    // The picture is on a child, so FlowerLook can scale and turn it without touching the flower
    // object's own transform.
    GameObject* imageGo = GameObject::Create("CharmImage", go->transform());
    auto* image = imageGo->AddComponent<SpriteRenderer>();
    image->setSprite(Sprites::Load(FlowerSprite(0)));
    image->setSortingLayerName("BallOver");
    image->setSortingOrder(1);
    flower->charmImage = image;
    auto* look = go->AddComponent<FlowerLook>();
    look->animator = animator;
    look->image = image;
    return go;
}
}  // namespace

void FlowerArt::Register() {
    if (!Sprites::IsRegistered(kPetal)) RegisterArt();
    DefineTimeline();
    Templates::Register(kBurst, BuildBurst);
    Templates::Register(kFlower, BuildFlower);
}

void FlowerArt::AddToLevelScene(WTextureResources* resources) {
    if (!resources) return;
    resources->flowerTemplate = Templates::Find(kFlower);
    // Cleared first, so a second call doesn't double the list.
    resources->flowerSprites.clear();
    for (int i = 0; i < kFlowerKinds; ++i) resources->flowerSprites.push_back(FlowerSprite(i));
}

void FlowerLook::LateUpdate() {
    Animator* a = animator.get();
    SpriteRenderer* sr = image.get();
    if (!a || !sr) return;
    const AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
    const float t = state.normalizedTime;
    float scale = 1.0f, alpha = 1.0f, turn = 0.0f;
    if (state.IsName("FlowerAppear")) {
        // Opens with a little overshoot.
        const float u = std::clamp(t, 0.0f, 1.0f);
        // Grows to 1.15 in the first 70% of the state, then settles back to 1: u = 0.35 gives
        // 0.575, u = 0.7 gives 1.15 and u = 1 gives 1. Ending at 1 matches the start of the idle
        // sway, so there is no jump.
        scale = u < 0.7f ? 1.15f * (u / 0.7f) : 1.15f - 0.15f * ((u - 0.7f) / 0.3f);
    } else if (state.IsName(WFlowerNew::kExpireState)) {
        // Clamped, so a state that has run past its end holds the last pose: 0.4 of full size,
        // fully transparent and turned 40 degrees.
        const float u = std::clamp(t, 0.0f, 1.0f);
        scale = 1.0f - 0.6f * u;
        alpha = 1.0f - u;
        turn = 40.0f * u;
    } else {
        // Only the fraction of the time counts, so each loop repeats the same sway: t = 2.25 is a
        // quarter of the way through, with scale 1.05 and a turn of 8 degrees.
        const float phase = 2.0f * kPi * (t - std::floor(t));
        scale = 1.0f + 0.05f * std::sin(phase);
        turn = 8.0f * std::sin(phase);
    }
    sr->transform()->setLocalScale({scale, scale, 1.0f});
    sr->transform()->setLocalRotation(Quaternion::AngleAxis(turn, {0, 0, 1}));
    // Only alpha is replaced, so a tint set elsewhere on the renderer survives.
    Color c = sr->color();
    c.a = alpha;
    sr->setColor(c);
}

}  // namespace tamrik
