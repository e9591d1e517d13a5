/*
 * Paints a ring-shaped glow sprite, defines the two timed animations that drive it, and files one
 * tinted template per entry of a small table. Register has to run before AddToLevelScene, which
 * looks the templates up by the paths they were filed under. Once a glow is built, the skeleton
 * player supplies the animation's name and time, and a rig beside it turns those into the sprite's
 * scale and opacity.
 */
#include "content/level/PowerUpArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/BallArt.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/SpriteRenderer.h"
#include "level/WTextureResources.h"

namespace tamrik {

using namespace engine;

namespace {

const char* kGlowSprite = "Level/PowerUpGlow";

// Poses the glow from what the armature plays: a slow pulse, or the shrinking fade of "end".
class PowerUpGlowRig : public Component {
public:
    SkeletonPlayer* armature = nullptr;
    SpriteRenderer* glow = nullptr;
    Color tint = Color::white();

    void LateUpdate() override {
        if (!armature || !glow) return;
        const std::string animation = armature->CurrentAnimationName(0);
        const float t = armature->CurrentTime(0);
        // An animation with another name leaves the glow steady at these values.
        float scale = 1.0f, alpha = 0.8f;
        if (animation == "end") {
            // The clamp holds the last pose once the time passes the end. At 0.25 s of 0.5, k is
            // 0.5, giving scale 1.2 and alpha 0.4; from 0.5 s on the glow stays invisible.
            const float k = std::clamp(t / PowerUpArt::kEndSeconds, 0.0f, 1.0f);
            scale = 1.0f + 0.4f * k;
            alpha = 0.8f * (1.0f - k);
        } else if (animation == "idle") {
            // At 0.25 s the sine is 1: scale 1.08, alpha 0.8. At 0.75 s it is -1: scale 0.92,
            // alpha 0.5.
            const float s = std::sin(6.2831853f * t / PowerUpArt::kIdleSeconds);
            scale = 1.0f + 0.08f * s;
            alpha = 0.65f + 0.15f * s;
        }
        glow->transform()->setLocalScale({scale, scale, 1.0f});
        glow->setColor({tint.r, tint.g, tint.b, alpha});
    }
};

void RegisterArt() {
    if (Sprites::IsRegistered(kGlowSprite)) return;
    Sprites::RegisterSprite(kGlowSprite, 64, 64, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {32, 32}, 31); }, [](Vector2 p, float) {
            // A soft ring: clear in the middle (the ball shows through), brightest near the rim.
            const float d = (p - Vector2{32, 32}).magnitude() / 31.0f;
            // A bell curve around 0.8 of the radius: 1 there, about 0.21 at the rim and
            // practically 0 at the centre.
            const float ring = std::exp(-std::pow((d - 0.8f) / 0.16f, 2.0f));
            return Color(1, 1, 1, std::min(1.0f, ring));
        });
    }, {0.5f, 0.5f}, BallArt::kCellPixelsPerUnit);
    if (!SkeletonData::Find(PowerUpArt::kSkeleton)) {
        auto data = SkeletonData::Define(PowerUpArt::kSkeleton);
        data->AddAnimation("idle", PowerUpArt::kIdleSeconds);
        data->AddAnimation("end", PowerUpArt::kEndSeconds);
    }
}

GameObject* BuildIdle(Color tint) {
    GameObject* root = GameObject::Create("PowerUpIdle");
    root->transform()->setLocalPosition({0.0f, 0.0f, -0.02f});
    GameObject* scaler = GameObject::Create("Scaler", root->transform());
    GameObject* armatureGo = GameObject::Create("armatureName", scaler->transform());
    auto* armature = armatureGo->AddComponent<SkeletonPlayer>(PowerUpArt::kSkeleton);
    armature->setAnimationName("idle");
    armature->setStartingLoop(true);
    GameObject* glowGo = GameObject::Create("Glow", armatureGo->transform());
    auto* glow = glowGo->AddComponent<SpriteRenderer>();
    glow->setSprite(Sprites::Load(kGlowSprite));
    // Over the ball batch, as the other ball overlays.
    glow->setSortingLayerName("BallOver");
    glow->setSortingOrder(1);
    auto* rig = armatureGo->AddComponent<PowerUpGlowRig>();
    rig->armature = armature;
    rig->glow = glow;
    rig->tint = tint;
    return root;
}

struct Kind {
    const char* path;
    Color tint;
};

// AddToLevelScene picks entries by index, so a change of order here has to be made there too.
const Kind kKinds[] = {
    {"Level/PowerUpReverseIdle", {0.45f, 0.8f, 1.0f, 1.0f}},
    {"Level/PowerUpSlowIdle", {0.6f, 1.0f, 0.55f, 1.0f}},
    {"Level/PowerUpStopIdle", {1.0f, 0.5f, 0.45f, 1.0f}},
    {"Level/PowerUpTimeIdle", {1.0f, 0.9f, 0.4f, 1.0f}},
};

}  // namespace

void PowerUpArt::Register() {
    RegisterArt();
    for (const Kind& k : kKinds) {
        // Copied so that the stored builder holds its own colour.
        const Color tint = k.tint;
        Templates::Register(k.path, [tint] { return BuildIdle(tint); });
    }
}

void PowerUpArt::AddToLevelScene(WTextureResources* resources) {
    if (!resources) return;
    resources->PowerUpReverseIdle = Templates::Find(kKinds[0].path);
    resources->PowerUpSlowIdle = Templates::Find(kKinds[1].path);
    resources->PowerUpStopIdle = Templates::Find(kKinds[2].path);
    resources->PowerUpTimeIdle = Templates::Find(kKinds[3].path);
}

}  // namespace tamrik
