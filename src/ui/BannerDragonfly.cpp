/*
 * Builds an animated figure out of one image and a one-bone skeleton, and runs two motions on it
 * that don't depend on each other. Build registers the skeleton, makes the image and starts the
 * entry with the hover queued behind it; the poser carries the bone's pose onto the image. Update
 * swaps the wing pictures on its own clock, whichever clip is playing. Leave replaces the current
 * clip with the exit.
 */
#include "ui/BannerDragonfly.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/anim/SkeletonPoser.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace tamrik {

using namespace engine;

namespace {

// Where it hovers: just above the banner's panel (canvas units).
constexpr Vector2 kRest{0, 175};
constexpr Vector2 kSize{150, 131};

BonePose At(float x, float y, float rot = 0, float scale = 1, float alpha = 1) { return {x, y, rot, scale, scale, alpha}; }

void DefineSkeleton() {
    if (SkeletonData::Find(BannerDragonfly::kSkeleton)) return;
    auto s = SkeletonData::Define(BannerDragonfly::kSkeleton);
    // The clips join at At(0, 0): the entry ends there, the hover starts and ends there, and the
    // exit starts there. Change one of these keys alone and the figure jumps where the clips meet.
    s->AddBone("Dragonfly", kRest.x, kRest.y);
    // In from the left in a rising curve, past the middle and back.
    s->AddAnimation(BannerDragonfly::kEnter, 0.9f)
        .Key("Dragonfly", 0.0f, At(-560, -90, 18, 0.7f, 0))
        .Key("Dragonfly", 0.12f, At(-430, -40, 14, 0.78f))
        .Key("Dragonfly", 0.45f, At(-150, 45, -4, 0.95f))
        .Key("Dragonfly", 0.7f, At(35, 12, -9, 1.06f))
        .Key("Dragonfly", 0.9f, At(0, 0));
    // A hover: a small figure of eight.
    s->AddAnimation(BannerDragonfly::kIdle, 1.2f)
        .Key("Dragonfly", 0.0f, At(0, 0))
        .Key("Dragonfly", 0.3f, At(7, 12, 4))
        .Key("Dragonfly", 0.6f, At(0, 4))
        .Key("Dragonfly", 0.9f, At(-7, 12, -4))
        .Key("Dragonfly", 1.2f, At(0, 0));
    // A dip to take off, then up and away to the right.
    s->AddAnimation(BannerDragonfly::kLeave, 0.7f)
        .Key("Dragonfly", 0.0f, At(0, 0))
        .Key("Dragonfly", 0.18f, At(-18, -12, 10))
        .Key("Dragonfly", 0.7f, At(580, 280, -22, 0.7f, 0));
}

}  // namespace

BannerDragonfly* BannerDragonfly::Build(Transform* parent) {
    DefineSkeleton();
    ui::RectTransform* root = ui::UiFactory::CreateRect("DragonflyAnimation", parent, {0, 0}, {0, 0});
    ui::Image* body = ui::UiFactory::CreateImage("Dragonfly", root->transform(), std::string(kBeatFrames) + "0", kRest, kSize);
    body->setPreserveAspect(true);
    auto* player = root->gameObject()->AddComponent<SkeletonPlayer>();
    player->setSkeletonData(kSkeleton);
    auto* poser = root->gameObject()->AddComponent<SkeletonPoser>();
    poser->player = player;
    poser->applyAlpha = ui::SetImageAlpha;
    auto* fly = root->gameObject()->AddComponent<BannerDragonfly>();
    fly->player = player;
    fly->body = body;
    player->SetAnimation(0, kEnter, false);
    player->AddAnimation(0, kIdle, true, 0);
    // Posing once now puts the image at the entry's first key, far left and with alpha 0, so it
    // isn't seen at kRest before the first update.
    poser->Apply();
    return fly;
}

void BannerDragonfly::Leave() {
    if (player) player->SetAnimation(0, kLeave, false);
}

void BannerDragonfly::Update() {
    m_time += Time::deltaTime();
    // At 24 pictures a second and 8 to a beat, a beat lasts a third of a second: at 0.5 s the
    // count is 12, and 12 % 8 shows picture 4.
    const int frame = int(std::floor(m_time * kBeatFramesPerSecond)) % kBeatFrameCount;
    if (frame == m_frame || !body) return;
    // Noted before the load, so a picture that fails to load is not asked for again until the
    // frame number changes.
    m_frame = frame;
    if (SpritePtr sprite = Sprites::TryLoad(std::string(kBeatFrames) + std::to_string(frame))) body->setSprite(sprite);
}

}  // namespace tamrik
