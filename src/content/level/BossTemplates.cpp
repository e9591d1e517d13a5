/*
 * Builds the boss, its character and its stands as templates, and defines the animator states and
 * skeleton animations they play. Register loads the art first, then the timelines, then the
 * builders, because the builders refer to sprites, controllers and the skeleton by name. A builder
 * assembles a tree of game objects and hands the parts to the behaviour and view components on it.
 * The timelines reach the particle bursts by number, so the order in which a builder pushes its
 * bursts and the indices passed to WithParticles have to change together.
 */
#include "content/level/BossTemplates.h"

#include <string>

#include "content/level/BossArt.h"
#include "content/level/VaduvorViews.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "level/LevelSounds.h"
#include "level_features/WVaduvor.h"
#include "level_features/WVaduvorCahracter.h"
#include "level_features/WVaduvorStand.h"

namespace tamrik {

using namespace engine;

namespace {
// The boss draws over the balls and the shot; its stands under the balls, over the track.
constexpr const char* kBossLayer = "Mechanics";
constexpr const char* kStandLayer = "Default";
// The base of a small stack within the layer: the rock at -8, its glow at -7 and the rubble at -6,
// so later additions to the stand should be placed relative to this value.
constexpr int kStandOrder = -8;

// Returns the renderer rather than the object, so a builder can store it straight in a view field;
// the object is still reachable through it.
SpriteRenderer* SpriteChild(const std::string& name, Transform* parent, const std::string& sprite, const char* layer,
                            int order, Vector3 local = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(local);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->setSprite(Sprites::Load(sprite));
    sr->setSortingLayerName(layer);
    sr->setSortingOrder(order);
    return sr;
}

// A one-shot burst, played by an animation event or a hit.
ParticleSystem* Burst(const std::string& name, Transform* parent, const std::string& sprite, int count, Color a, Color b,
                      ParticleSystem::MinMax speed, ParticleSystem::MinMax size, float gravity, bool additive,
                      const char* layer, int order) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    // The system neither loops nor starts by itself, so it stays silent until something plays it.
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.duration = 0.6f;
    ps->main.startLifetime = {0.35f, 0.7f};
    ps->main.startSpeed = speed;
    ps->main.startSize = size;
    ps->main.startRotation = {0.0f, 360.0f};
    ps->main.angularVelocity = {-180.0f, 180.0f};
    ps->main.startColor = a;
    ps->main.startColor2 = b;
    ps->main.gravityModifier = gravity;
    // World space leaves the particles where they were emitted even if the parent moves on, which
    // matters for a boss that teleports in the middle of a burst.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // With no steady rate, the particles all come from the single burst of `count` at time zero.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, count}};
    ps->shape.shapeType = ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.25f;
    ps->sizeOverLifetime.enabled = true;
    ps->setSprite(Sprites::Load(sprite));
    if (additive) ps->setBlendMode(BlendMode::Additive);
    ps->setSortingLayerName(layer);
    ps->setSortingOrder(order);
    return ps;
}

void WithParticles(AnimatorState& state, float time, int index) {
    state.Event(time, "EmmitHitParticles");
    state.events.back().intParameter = index;
}

GameObject* BuildStand() {
    GameObject* go = GameObject::Create("VaduvorStand");
    auto* animator = go->AddComponent<Animator>();
    animator->setController(BossTemplates::kStandController);
    auto* stand = go->AddComponent<WVaduvorStand>();
    auto* view = go->AddComponent<VaduvorStandView>();
    view->animator = animator;
    view->stand = stand;
    view->glow = SpriteChild("Glow", go->transform(), BossArt::kStandGlow, kStandLayer, kStandOrder + 1, {0.0f, -0.47f, 0.0f});
    view->rock = SpriteChild("Rock", go->transform(), BossArt::kStand, kStandLayer, kStandOrder, {0.0f, -0.72f, 0.0f});

    stand->HitParticles.push_back(Burst("HitSparks", go->transform(), "FX/Spark", 14, Color::FromBytes(255, 236, 140),
                                        Color::FromBytes(255, 140, 90), {2.0f, 4.0f}, {0.12f, 0.3f}, 0.3f, true,
                                        kBossLayer, 20));
    stand->HitParticles.push_back(Burst("Rubble", go->transform(), BossArt::kRubble, 18, Color::FromBytes(170, 140, 110),
                                        Color::FromBytes(110, 90, 70), {1.5f, 3.5f}, {0.12f, 0.26f}, 1.4f, false,
                                        kStandLayer, kStandOrder + 2));
    // back() is still the rubble here, so this moves only that burst down to the rock; it has to
    // stay ahead of any further push_back.
    stand->HitParticles.back()->transform()->setLocalPosition({0.0f, -0.6f, 0.0f});

    // The health bar under the rock: a world canvas 110 by 22 units, one unit a hundredth.
    GameObject* bar = GameObject::Create("HealthBar", go->transform());
    // At the 0.01 scale set below, 110 by 22 units come out as 1.1 by 0.22 in the stand's own
    // space.
    ui::RectOf(bar)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 22.0f});
    auto* canvas = bar->AddComponent<ui::Canvas>();
    canvas->setRenderMode(ui::RenderMode::WorldSpace);
    canvas->setSortingLayerName(kBossLayer);
    canvas->setSortingOrder(4);
    bar->transform()->setLocalPosition({0.0f, -1.3f, -1.0f});
    bar->transform()->setLocalScale({0.01f, 0.01f, 1.0f});
    ui::Image* back = ui::UiFactory::CreateImage("Back", bar->transform(), BossArt::kHealthBack, {0, 0}, {110, 22});
    back->setRaycastTarget(false);
    ui::Image* fill = ui::UiFactory::CreateImage("Fill", bar->transform(), BossArt::kHealthFill, {0, 0}, {110, 22});
    fill->setRaycastTarget(false);
    // A filled image is cut off by its fill amount instead of being resized: at 0.5 it would show
    // 55 of the 110 units, with the back image visible behind the rest.
    fill->setType(ui::ImageType::Filled);
    fill->setFillMethod(ui::FillMethod::Horizontal);
    fill->setFillOrigin(0);
    fill->setFillAmount(1.0f);
    // The stand gets only the fill, to show its health, while the view gets the whole bar object.
    stand->vaduvorHPBar = fill;
    view->healthBar = bar;
    return go;
}

GameObject* BuildCharacter() {
    GameObject* go = GameObject::Create("VaduvorCharacter");
    auto* animator = go->AddComponent<Animator>();
    animator->setController(BossTemplates::kCharacterController);
    // The teleport's whoosh is timed by the art.
    animator->AddEventHandler("PlaySoundClip", [](const AnimationEvent& e) {
        const std::string name = "VaduvorTPout";
        // Accepts the full clip name or any ending of it, such as "TPout", compared from position
        // 12 - 5 = 7. The size test must come first: for a longer parameter the unsigned
        // subtraction would wrap and compare would throw.
        if (e.stringParameter.size() <= name.size() &&
            name.compare(name.size() - e.stringParameter.size(), e.stringParameter.size(), e.stringParameter) == 0)
            LevelSounds::Play(AudioTag::VaduvorTPout, PlayMode::Frame);
    });
    auto* character = go->AddComponent<WVaduvorCahracter>();

    // The skeleton, shadow, body and view sit on a child, while the bursts hang from the root, so
    // moving or scaling the child leaves the bursts alone.
    GameObject* skeletonGo = GameObject::Create("Skeleton", go->transform());
    auto* skeleton = skeletonGo->AddComponent<SkeletonPlayer>();
    skeleton->setSkeletonData(BossTemplates::kSkeleton);
    skeleton->setAnimationName(WVaduvor::BossIdleAnimationId);
    skeleton->setStartingLoop(true);
    character->BossCahracterAnimation = skeleton;
    auto* view = skeletonGo->AddComponent<VaduvorCharacterView>();
    view->animator = animator;
    view->skeleton = skeleton;
    view->shadow = SpriteChild("Shadow", skeletonGo->transform(), BossArt::kShadow, kBossLayer, 0, {0.0f, -0.5f, 0.1f});
    view->body = SpriteChild("Body", skeletonGo->transform(), BossArt::kIdle, kBossLayer, 10);

    character->vaduvorHitParticles.push_back(Burst("HitStars", go->transform(), BossArt::kSparkle, 10,
                                                   Color::FromBytes(255, 250, 180), Color::FromBytes(255, 170, 60),
                                                   {2.5f, 4.5f}, {0.14f, 0.28f}, 0.5f, true, kBossLayer, 20));
    character->vaduvorHitParticles.push_back(Burst("TeleportSparkles", go->transform(), BossArt::kSparkle, 16,
                                                   Color::FromBytes(200, 140, 255), Color::FromBytes(120, 230, 255),
                                                   {1.0f, 2.6f}, {0.1f, 0.24f}, -0.2f, true, kBossLayer, 20));
    return go;
}

// Holds the templates for the stand and character, not built objects. Register adds both names
// before the boss's own, so they are known by the time this can run.
GameObject* BuildBoss() {
    GameObject* go = GameObject::Create("Vaduvor");
    auto* boss = go->AddComponent<WVaduvor>();
    boss->instanceStand = Templates::Find(BossTemplates::kStand);
    boss->instanceVaduvorCharacter = Templates::Find(BossTemplates::kCharacter);
    return go;
}
}  // namespace

// State and animation names come from WVaduvor's constants, so the code that plays them and the
// code that defines them cannot drift apart.
void BossTemplates::DefineTimelines() {
    auto character = AnimatorController::Define(kCharacterController);
    character->AddState(WVaduvor::kIdleState, 2.0f, true);
    {
        // Unlike the teleport-in, hit and jump states, this one has no Then, so no return to idle
        // is set up here. The landing event comes at 0.42 s of 0.5 s; shortening the state below
        // that would put the event past its end.
        AnimatorState& out = character->AddState(WVaduvor::kTeleportOutState, kTeleportOutLength);
        WithParticles(out, 0.0f, 1);
        out.Event(0.0f, "PlaySoundClip", "VaduvorTPout");
        out.Event(kTeleportLandsAt, "TPin");
    }
    {
        AnimatorState& in = character->AddState(WVaduvor::kTeleportInState, 0.45f);
        WithParticles(in, 0.0f, 1);
        in.Then(WVaduvor::kIdleState);
    }
    {
        // Index 0 picks the hit stars, where both teleport states use 1 for the sparkles.
        AnimatorState& hit = character->AddState(WVaduvor::kHitState, 0.45f);
        WithParticles(hit, 0.0f, 0);
        hit.Then(WVaduvor::kIdleState);
    }
    character->AddState(WVaduvor::kJumpState, 0.9f).Then(WVaduvor::kIdleState);
    // The defeat stays on its last frame; the win popup opens near its end.
    character->AddState(WVaduvor::kLoseState, kLoseLength).Event(kWinPopupAt, "ShowWinPopup");
    character->SetDefaultState(WVaduvor::kIdleState);

    auto stand = AnimatorController::Define(kStandController);
    stand->AddState("StandIdle", 2.0f, true);
    {
        // Throws the rubble at once, then passes to StandGone after 0.8 s. StandGone has no
        // follower, so a broken stand does not drift back to StandIdle.
        AnimatorState& destroy = stand->AddState(WVaduvor::kStandDestroyState, 0.8f);
        WithParticles(destroy, 0.0f, 1);
        destroy.Then("StandGone");
    }
    stand->AddState("StandGone", 1.0f, true);
    stand->SetDefaultState("StandIdle");

    auto skeleton = SkeletonData::Define(kSkeleton);
    skeleton->AddAnimation(WVaduvor::BossIdleAnimationId, 1.2f);
    skeleton->AddAnimation(WVaduvor::BossHitAnimationId, 0.3f);
    skeleton->AddAnimation(WVaduvor::BossDeadnimationId, 1.0f);
    skeleton->AddAnimation(WVaduvor::BossAttackAnimationId, 0.8f);
}

void BossTemplates::Register() {
    BossArt::Register();
    DefineTimelines();
    Templates::Register(kStand, BuildStand);
    Templates::Register(kCharacter, BuildCharacter);
    Templates::Register(kBoss, BuildBoss);
}

}  // namespace tamrik
