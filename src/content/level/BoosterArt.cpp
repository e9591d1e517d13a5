/*
 * Draws the pictures for the level's specials and boosters, defines their timelines, and assembles
 * the game objects that use them. Register runs in dependency order: sprites first, then
 * timelines, then templates whose builders look both up by name. The builders share two small
 * helpers, and wire child objects, renderers and animators into the gameplay components through
 * public fields. AddToLevelScene comes afterwards, since it fetches the registered templates and
 * hands them to the scene. Two components move the pictures at run time: BombLook reacts to
 * timeline events, and BurstFade works from its own age.
 */
#include "content/level/BoosterArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/BoosterInGameBomb.h"
#include "level_features/BoosterInGameShockWave.h"
#include "level_features/TornadoEffect.h"
#include "level_features/VyxBallColorBomb.h"
#include "level_features/VyxBallFireBomb.h"
#include "level_features/VyxBoosterInGameTwister.h"
#include "level_features/WChakraBallHandlerl.h"
#include "level_features/WChakraMagnetParticles.h"
#include "level_features/WChakraScreenShadows.h"
#include "level_features/WParticleMagnet.h"
#include "ui/SmallAnimations.h"

namespace tamrik {

using namespace engine;

namespace {
constexpr const char* kRainbowRing = "Level/Booster/RainbowRing";
constexpr const char* kBurst = "Level/Booster/Burst";
constexpr const char* kFlame = "Level/Booster/Flame";
constexpr const char* kBombLook = "Level/Booster/Bomb";
constexpr const char* kSwirl = "Level/Booster/Swirl";
constexpr const char* kChargedBall = "Level/Booster/Charged";
constexpr const char* kWave = "Level/Booster/Wave";
constexpr const char* kChakraFlame = "Level/Booster/ChakraFlame";
constexpr const char* kSpark = "Level/Booster/Spark";
constexpr const char* kShadowCorner = "Level/Booster/ShadowCorner";
constexpr const char* kSlowMarker = "Level/Booster/SlowMarker";
constexpr const char* kColorBombSkeleton = "ColorBombBurst";
// Sets the size in the world: an 80 pixel picture is 0.8 units wide at scale 1. The wave and the
// shadow corner divide this number to come out larger without more pixels.
constexpr float kPixelsPerUnit = 100.0f;

// The bomb's look during its blast: at the blast it becomes the burst and swells; at the end
// of the timeline its renderer is switched off, which tells the bomb its look has gone.
class BombLook : public Component {
public:
    // Set by BuildBomb after the component is added. The handlers read it only when an event
    // fires, so it need not be there yet in Awake.
    Ref<SpriteRenderer> look;

    // Hooks into the timeline from DefineTimelines; the event names must match the ones defined
    // there exactly. The handlers capture this, so they rely on the component living as long as
    // the animator on the same object.
    void Awake() override {
        auto* animator = GetComponent<Animator>();
        if (!animator) return;
        animator->AddEventHandler("DestroyBalls", std::function<void()>([this] {
            m_blasting = true;
            if (SpriteRenderer* sr = look.get()) sr->setSprite(Sprites::Load(kBurst));
        }));
        animator->AddEventHandler("HideBomb", std::function<void()>([this] {
            if (SpriteRenderer* sr = look.get()) sr->setEnabled(false);
        }));
    }
    // Does nothing until DestroyBalls fires. From then the scale grows by 4 a second: with the
    // blast at 0.25 s and the hiding at 0.6 s, a bomb at scale 1 reaches about 2.4 before it
    // disappears. The flag is never cleared, so one bomb object blasts once.
    void Update() override {
        if (!m_blasting) return;
        const float s = transform()->localScale().x + 4.0f * Time::deltaTime();
        transform()->setLocalScale({s, s, 1.0f});
    }

private:
    bool m_blasting = false;
};

// Returns the renderer so that callers can keep it or go on to scale its object in the same
// statement. The order settles what covers what within a layer: on "BallOver" the riding looks use
// 4, the bursts 8 and the tornado 9.
SpriteRenderer* AddLook(GameObject* go, const char* sprite, const char* layer, int order) {
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->setSprite(Sprites::Load(sprite));
    sr->setSortingLayerName(layer);
    sr->setSortingOrder(order);
    return sr;
}

GameObject* Child(const std::string& name, GameObject* parent, Vector3 local = {}) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->setLocalPosition(local);
    return go;
}

// Each Fill takes a shape function giving the distance to the edge, negative inside, and a colour
// or a function of the point and that distance. Later fills cover earlier ones. Picture points
// count y downward from the top, while the pivot counts y upward from the bottom, so pivot {0, 1}
// is the point (0, 0).
void RegisterSprites() {
    Sprites::RegisterSprite(kRainbowRing, 80, 80, [](Bitmap& img) {
        // Taking the absolute distance to a circle of radius 33 and subtracting 5 leaves a ring
        // from radius 28 to 38.
        paint::Fill(img, [](Vector2 p) { return std::abs(paint::Circle(p, {40, 40}, 33)) - 5.0f; }, [](Vector2 p, float) {
            const float a = std::atan2(p.y - 40.0f, p.x - 40.0f) / 6.2831853f + 0.5f;
            // The first hue is repeated at the end so the ring closes without a visible seam where
            // the angle wraps.
            const Color hues[] = {paint::Hex(0xFF4D4D), paint::Hex(0xFFD23F), paint::Hex(0x3BCEAC), paint::Hex(0x3E8EFF),
                                  paint::Hex(0xC04DFF), paint::Hex(0xFF4D4D)};
            const float f = a * 5.0f;
            // The clamp keeps i + 1 inside the six hues. At a = 0.5, f is 2.5 and the colour is
            // halfway between hues 2 and 3; at a = 1, i stays 4 and the fraction is 1, which gives
            // the last hue.
            const int i = std::clamp(int(f), 0, 4);
            return paint::Mix(hues[i], hues[i + 1], f - float(i));
        });
    }, {0.5f, 0.5f}, kPixelsPerUnit);
    Sprites::RegisterSprite(kBurst, 128, 128, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, paint::StarPoints({64, 64}, 62, 30, 10)); },
                    [](Vector2 p, float) {
                        const float r = (p - Vector2{64, 64}).magnitude() / 62.0f;
                        return paint::Mix(paint::Hex(0xFFF6C2), paint::Hex(0xFF7A1A, 0.6f), r);
                    });
    }, {0.5f, 0.5f}, kPixelsPerUnit);
    Sprites::RegisterSprite(kFlame, 80, 80, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {40, 40}, 36); }, [](Vector2 p, float d) {
            // The distance is -36 at the centre and 0 at the edge, so the inner 16 pixels stay
            // plain yellow and opaque. From there the colour turns red and the alpha falls to 0.2
            // at the edge.
            const float glow = paint::Smooth(-20.0f, 0.0f, d);
            Color c = paint::Mix(paint::Hex(0xFFE066), paint::Hex(0xFF3D00), glow);
            c.a = 1.0f - glow * 0.8f;
            (void)p;
            return c;
        });
    }, {0.5f, 0.5f}, kPixelsPerUnit);
    Sprites::RegisterSprite(kBombLook, 72, 72, [](Bitmap& img) {
        // The body spans y 12 to 68, and the fuse starts at y 12, right on top of it. Moving the
        // body means moving the highlight, fuse and spark along with it.
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {36, 40}, 28); }, paint::Hex(0x2A2A33));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {27, 31}, 8); }, Color(1, 1, 1, 0.35f));
        paint::Fill(img, [](Vector2 p) { return paint::Segment(p, {36, 12}, {48, 4}, 3); }, paint::Hex(0xC8A165));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {50, 4}, 4); }, paint::Hex(0xFFB000));
    }, {0.5f, 0.5f}, kPixelsPerUnit);
    Sprites::RegisterSprite(kSwirl, 128, 128, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) {
            const Vector2 d = p - Vector2{64, 64};
            const float r = d.magnitude();
            const float a = std::atan2(d.y, d.x);
            // Three arms winding outward.
            const float arm = std::abs(std::sin(a * 1.5f + r * 0.09f));
            // The sine is zero at three angles per turn, and the shape is filled where its
            // absolute value is under 0.5, so each arm is 40 degrees wide. The maximum cuts the
            // arms off at radius 60. The factor 1.5 also hides the angle's wrap: a full turn adds
            // three half periods, which leaves the absolute sine unchanged.
            return std::max(r - 60.0f, arm * 14.0f - 7.0f);
        }, [](Vector2 p, float) {
            const float r = (p - Vector2{64, 64}).magnitude() / 60.0f;
            return paint::Mix(paint::Hex(0xE6F4FF, 0.9f), paint::Hex(0x7FA7C9, 0.4f), r);
        });
    }, {0.5f, 0.5f}, kPixelsPerUnit);
    Sprites::RegisterSprite(kChargedBall, 80, 80, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {40, 40}, 36); }, [](Vector2 p, float d) {
            (void)p;
            return Color(0.55f, 0.85f, 1.0f, 0.85f * (1.0f - paint::Smooth(-14.0f, 0.0f, d)));
        });
        paint::Stroke(img, [](Vector2 p) { return paint::Circle(p, {40, 40}, 33); }, 3.0f, paint::Hex(0xFFFFFF, 0.9f));
    }, {0.5f, 0.5f}, kPixelsPerUnit);
    // The wave points up, along the shooter's aim; its pivot is at its foot.
    Sprites::RegisterSprite(kWave, 256, 512, [](Bitmap& img) {
        // The tip is at y 512, the bottom of the picture and so at the pivot; the wave widens away
        // from it. It is half opaque at the tip and clear at the wide end. At this scale it is
        // 7.68 units long and 3.84 wide.
        paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, {{128, 512}, {0, 0}, {256, 0}}); }, [](Vector2 p, float) {
            return Color(0.6f, 0.9f, 1.0f, 0.5f * (p.y / 512.0f));
        });
    }, {0.5f, 0.0f}, kPixelsPerUnit / 1.5f);
    Sprites::RegisterSprite(kChakraFlame, 80, 80, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {40, 40}, 36); }, [](Vector2 p, float d) {
            (void)p;
            const float t = paint::Smooth(-24.0f, 0.0f, d);
            Color c = paint::Mix(paint::Hex(0xFFFFFF), paint::Hex(0xB14DFF), t);
            c.a = 1.0f - t * 0.7f;
            return c;
        });
    }, {0.5f, 0.5f}, kPixelsPerUnit);
    Sprites::RegisterSprite(kSpark, 16, 16, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {8, 8}, 7); }, paint::Hex(0xF3D9FF));
    }, {0.5f, 0.5f}, kPixelsPerUnit);
    // A dark corner fading toward the middle of the screen; pivot at the corner (top-left).
    Sprites::RegisterSprite(kShadowCorner, 256, 256, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {128, 128}, {128, 128}, 0); }, [](Vector2 p, float) {
            // Measured from the point (0, 0), the dark corner itself: alpha is 0.75 there and
            // reaches 0 at 256 pixels, or 5.12 units, before the picture's far corner.
            const float r = p.magnitude() / 256.0f;
            return Color(0.08f, 0.0f, 0.14f, 0.75f * (1.0f - paint::Smooth(0.0f, 1.0f, r)));
        });
    }, {0.0f, 1.0f}, kPixelsPerUnit / 2.0f);
    Sprites::RegisterSprite(kSlowMarker, 64, 64, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {32, 32}, 28); }, paint::Hex(0x7FD1FF, 0.8f));
        paint::Fill(img, [](Vector2 p) {
            return paint::Union(paint::Segment(p, {32, 32}, {32, 14}, 3), paint::Segment(p, {32, 32}, {44, 38}, 3));
        }, paint::Hex(0x1B3A57));
    }, {0.5f, 0.5f}, kPixelsPerUnit);
}

// State names that gameplay code also uses come from its own constants, so a rename there carries
// over here. The event names are plain strings and have to be kept equal by hand.
void DefineTimelines() {
    auto bomb = AnimatorController::Define(BoosterArt::kBombController);
    bomb->AddState("Idle", 1.0f, true);
    // The blast frees the balls at 0.25 s, but the state lasts 0.6 s so the burst has time to
    // swell. HideBomb sits on the state's very last moment.
    bomb->AddState(BoosterInGameBomb::kExplosionState, BoosterArt::kBombBlastSeconds)
        .Event(BoosterArt::kBombBlastAt, "DestroyBalls")
        .Event(BoosterArt::kBombBlastSeconds, "HideBomb");
    bomb->SetDefaultState("Idle");

    auto shadows = AnimatorController::Define(BoosterArt::kShadowsController);
    // As the default state, the fade-in starts without being asked and leads into the looping
    // Idle. The fade-out has no following state; it ends by sending DestroyFlash.
    shadows->AddState("ChakraScreenShadow_In", 0.3f).Then("Idle");
    shadows->AddState("Idle", 1.0f, true);
    shadows->AddState(WChakraBallHandlerl::kShadowsOut, 0.4f).Event(0.4f, "DestroyFlash");
    shadows->SetDefaultState("ChakraScreenShadow_In");

    auto burst = SkeletonData::Define(kColorBombSkeleton);
    // Only a name and a length are defined, with no bones; the visible blast is the BurstFade on
    // the same object. Its default life is also 0.5 s, so change the two together.
    burst->AddAnimation(VyxBallColorBomb::kShowAnimation, 0.5f);
}

GameObject* BuildColorBomb() {
    GameObject* go = GameObject::Create("NewColorBomb");
    GameObject* idle = Child("ColorBombIdle", go);
    AddLook(idle, kRainbowRing, "BallOver", 4);
    idle->AddComponent<BurstRotater>()->Speed = 180;
    GameObject* fx = Child("ColorBombBombFX", go);
    auto* burst = fx->AddComponent<BurstFade>();
    burst->look = AddLook(fx, kBurst, "BallOver", 5);
    burst->toScale = 2.4f;
    auto* skeleton = fx->AddComponent<SkeletonPlayer>();
    skeleton->setSkeletonData(kColorBombSkeleton);
    skeleton->setAnimationName(VyxBallColorBomb::kShowAnimation);
    // The blast waits switched off, so that BurstFade does not use up its life while the bomb is
    // still riding on the ball.
    fx->SetActive(false);
    auto* bomb = go->AddComponent<VyxBallColorBomb>();
    bomb->ColorBombIdle = idle;
    bomb->ColorBombBombFX = fx;
    bomb->ExplodeArmatureComponent = skeleton;
    return go;
}

GameObject* BuildFireBomb() {
    GameObject* go = GameObject::Create("NewFireBallAnimation");
    GameObject* idle = Child("FireBombIdle", go);
    AddLook(idle, kFlame, "BallOver", 4)->transform()->setLocalScale({1.2f, 1.2f, 1.0f});
    idle->AddComponent<BurstRotater>()->Speed = 240;
    auto* bomb = go->AddComponent<VyxBallFireBomb>();
    bomb->FireBombIdle = idle;
    // Looked up when the builder runs, so the blast template must be registered by then. Register
    // lists it ahead of this one.
    bomb->FireBombExplodeFX = Templates::Find(BoosterArt::kFireBombBlast);
    return go;
}

// Shared by the fire bomb's and the chakra's explosions, which differ in length and final size.
// The picture is 1.28 units wide, so a toScale of 3 ends at 3.84 units. The starting scale stays
// at BurstFade's default.
GameObject* BuildBurst(const char* name, float seconds, float toScale) {
    GameObject* go = GameObject::Create(name);
    auto* fade = go->AddComponent<BurstFade>();
    fade->look = AddLook(go, kBurst, "BallOver", 8);
    fade->seconds = seconds;
    fade->toScale = toScale;
    return go;
}

GameObject* BuildBomb() {
    GameObject* go = GameObject::Create("BoosterBombBallNew");
    SpriteRenderer* look = AddLook(go, kBombLook, "BallOver", 4);
    // The animator is added before BombLook, whose Awake searches this object for it and sets up
    // no handlers if there is none.
    auto* animator = go->AddComponent<Animator>();
    animator->setController(BoosterArt::kBombController);
    go->AddComponent<BombLook>()->look = look;
    go->AddComponent<BoosterInGameBomb>()->animator = animator;
    return go;
}

GameObject* BuildTornado() {
    GameObject* go = GameObject::Create("Tornado");
    GameObject* look = Child("Swirl", go);
    AddLook(look, kSwirl, "BallOver", 9)->transform()->setLocalScale({2.5f, 2.5f, 1.0f});
    look->AddComponent<BurstRotater>()->Speed = -540;
    go->AddComponent<TornadoEffect>();
    return go;
}

GameObject* BuildTwister() {
    GameObject* go = GameObject::Create("TwisterBall");
    GameObject* look = Child("Swirl", go);
    // At 0.6 the swirl is about 0.77 units wide, close to the 0.8 of the ball-sized pictures; the
    // tornado draws the same picture at 2.5, or 3.2 units.
    AddLook(look, kSwirl, "BallOver", 4)->transform()->setLocalScale({0.6f, 0.6f, 1.0f});
    look->AddComponent<BurstRotater>()->Speed = -540;
    go->AddComponent<VyxBoosterInGameTwister>()->tornadoEffect = Templates::Find(BoosterArt::kTornado);
    return go;
}

// At first only the charged ball shows; the wave is switched off, and both are handed to
// BoosterInGameShockWave. Because the wave's pivot is at its tip, the quarter turn swings it
// around the ball's centre and not away from it.
GameObject* BuildShockWave() {
    GameObject* go = GameObject::Create("ShockWaveBall");
    GameObject* charged = Child("Charged", go, {0, 0, -1.5f});
    AddLook(charged, kChargedBall, "BallOver", 5);
    GameObject* wave = Child("FireWave", go, {0, 0, -1.5f});
    AddLook(wave, kWave, "BallOver", 6);
    // The shooter aims along its x axis; the wave points up in its own picture.
    wave->transform()->setLocalRotation(Quaternion::Euler(0, 0, -90.0f));
    wave->SetActive(false);
    auto* shock = go->AddComponent<BoosterInGameShockWave>();
    shock->ShockWaveBall = charged;
    shock->FireWave = wave;
    return go;
}

GameObject* BuildChakraBall() {
    GameObject* go = GameObject::Create("FireBallChakra");
    GameObject* look = Child("Flame", go);
    AddLook(look, kChakraFlame, "BallOver", 6)->transform()->setLocalScale({1.3f, 1.3f, 1.0f});
    look->AddComponent<BurstRotater>()->Speed = 300;
    go->AddComponent<WChakraBallHandlerl>();
    return go;
}

GameObject* BuildChakraSparks() {
    GameObject* go = GameObject::Create("ChakraMagnetParticles");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->setSprite(Sprites::Load(kSpark));
    ps->setSortingLayerName("Dialogs");
    ps->main.loop = false;
    ps->main.duration = 0.3f;
    ps->main.startLifetime = {1.2f, 1.5f};
    ps->main.startSpeed = {0.5f, 1.5f};
    ps->main.startSize = {0.08f, 0.16f};
    // In world space the sparks already released do not follow the object when it moves, so the
    // magnet alone steers them.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // No steady stream: a single burst of 12 at time zero, without looping. Emission ends after
    // 0.3 s, but the sparks live 1.2 to 1.5 s, so the object must outlast the emission for them to
    // be seen to the end.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 12}};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.end = 0.3f;
    auto* magnet = go->AddComponent<WParticleMagnet>();
    magnet->particles = ps;
    magnet->force = 14.0f;
    magnet->activate = true;
    auto* sparks = go->AddComponent<WChakraMagnetParticles>();
    sparks->particleMagnet = magnet;
    sparks->chakraParticles = ps;
    return go;
}

GameObject* BuildChakraShadows() {
    GameObject* go = GameObject::Create("ChakraScreenShadows");
    go->AddComponent<Animator>()->setController(BoosterArt::kShadowsController);
    auto* shadows = go->AddComponent<WChakraScreenShadows>();
    // Each corner's picture is turned so its dark corner sits in the screen's corner.
    const float turns[4] = {0.0f, -90.0f, 90.0f, 180.0f};
    // The order must match the turns above and the slots of Corners. Unturned, a picture reaches
    // right and down from its pivot, which suits the top left; -90 makes it reach down and left
    // for the top right. The corners are all created at the root's own position, not yet spread
    // over the screen.
    const char* names[4] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight"};
    for (size_t i = 0; i < 4; ++i) {
        GameObject* corner = Child(names[i], go);
        AddLook(corner, kShadowCorner, "Dialogs", 0);
        corner->transform()->setLocalRotation(Quaternion::Euler(0, 0, turns[i]));
        shadows->Corners[i] = corner;
    }
    return go;
}
}  // namespace

// With the default values, at 0.25 s t is 0.5, the scale 1.0 and the alpha 0.5. Past its life the
// burst stays at full size and fully clear; nothing here removes the object or resets its age, so
// one instance plays once.
void BurstFade::Update() {
    m_age += Time::deltaTime();
    // The lower bound on seconds avoids dividing by zero, so a life of 0 just ends almost at once.
    // The clamp stops the scale from overshooting after a long frame.
    const float t = std::clamp(m_age / std::max(seconds, 0.01f), 0.0f, 1.0f);
    const float s = fromScale + (toScale - fromScale) * t;
    transform()->setLocalScale({s, s, 1.0f});
    if (SpriteRenderer* sr = look.get()) {
        // Starts from the present colour so that only the alpha changes and a tint is kept.
        Color c = sr->color();
        c.a = 1.0f - t;
        sr->setColor(c);
    }
}

void BoosterArt::Register() {
    // One name stands for the whole set, since RegisterSprites registers them together.
    if (!Sprites::IsRegistered(kRainbowRing)) RegisterSprites();
    // Runs on each call, unlike the sprites and the templates, which are skipped once they exist.
    DefineTimelines();
    // Templates taken by a scene stay as they are: registering again would replace them.
    if (Templates::TryFind(kChakraShadows)) return;
    // The blasts and the tornado come before the templates that look them up. kChakraShadows, the
    // name tested above, stays last, so finding it means the whole list has been registered.
    Templates::Register(kFireBombBlast, [] { return BuildBurst("FireBombExplosion", 0.6f, 3.0f); });
    Templates::Register(kChakraBlow, [] { return BuildBurst("ChakraBlowExplosion", 0.7f, 4.0f); });
    Templates::Register(kColorBomb, BuildColorBomb);
    Templates::Register(kFireBomb, BuildFireBomb);
    Templates::Register(kBomb, BuildBomb);
    Templates::Register(kTornado, BuildTornado);
    Templates::Register(kTwister, BuildTwister);
    Templates::Register(kShockWave, BuildShockWave);
    Templates::Register(kChakraBall, BuildChakraBall);
    Templates::Register(kChakraSparks, BuildChakraSparks);
    Templates::Register(kChakraShadows, BuildChakraShadows);
}

// Call after Register, as the templates are looked up by name. Either pointer may be null, and its
// part is then skipped. The tornado and the fire bomb's blast are not on the table because the
// twister and the fire bomb carry them.
void BoosterArt::AddToLevelScene(WTextureResources* resources, WMain* main) {
    if (resources) {
        resources->NewColorBomb = Templates::Find(kColorBomb);
        resources->NewFireBallAnimation = Templates::Find(kFireBomb);
        resources->BoosterBombBallNew = Templates::Find(kBomb);
        resources->TwisterBall = Templates::Find(kTwister);
        resources->fireBallChakraAnimation = Templates::Find(kChakraBall);
        resources->ChakraBlowExplosion = Templates::Find(kChakraBlow);
        resources->ChakraMagnetParticles = Templates::Find(kChakraSparks);
    }
    if (main) {
        // The slow markers wait hidden until a watched advert's slow-down places them.
        engine::GameObject** markers[] = {&main->SlowBoosterBall1, &main->SlowBoosterBall2};
        for (int i = 0; i < 2; ++i) {
            // A marker the scene already has is kept, so a second call creates no duplicates. The
            // array holds the addresses of the fields, which lets the loop write new markers
            // straight into main.
            if (*markers[i]) continue;
            GameObject* marker = GameObject::Create(i == 0 ? "SlowBoosterBall1" : "SlowBoosterBall2");
            AddLook(marker, kSlowMarker, "BallOver", 2);
            marker->SetActive(false);
            *markers[i] = marker;
        }
    }
}

}  // namespace tamrik
