/*
 * Draws the tutorial overlays' textures in code, builds one interface template per lesson from a
 * table, and makes the scene's tutorial manager with its background. The art and the template
 * factories go into the engine's registries once; a factory assembles the dark layer, ring, text
 * and confirm button and then adds the lesson's own component, which receives references to them.
 * The table of lessons drives both the registering and the display's lookup, so the two agree on
 * the template names. Both entry points that need the registered things run the registration
 * themselves, so callers may use them in either order.
 */
#include "content/level/TutorialOverlayViews.h"

#include <cmath>
#include <functional>
#include <string>

#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level_features/VyxAimStepTutorial.h"
#include "level_features/VyxBoosterUnlockedTutorial.h"
#include "engine/render/SpriteRenderer.h"
#include "level_features/TutorialManager.h"
#include "level_features/WHUD.h"
#include "engine/Camera.h"
#include "level/WShooter.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
constexpr int kDarkSize = 256;

// The hint's ring swells and fades in a loop while its overlay is up.
class HintPulse : public Component {
public:
    // One pass takes 1 / 1.4, about 0.71 seconds, then t jumps back to 0. At 1 second t is 0.4,
    // which gives scale 0.96 and alpha 0.68. Unscaled time keeps the ring moving while game time
    // is slowed or stopped.
    void Update() override {
        const float t = std::fmod(Time::unscaledTime() * 1.4f, 1.0f);
        const float s = 0.8f + 0.4f * t;
        transform()->setLocalScale({s, s, 1.0f});
        if (auto* image = GetComponent<Image>()) {
            // Only the alpha is replaced, so the image keeps its own tint.
            Color c = image->color();
            c.a = 1.0f - 0.8f * t;
            image->setColor(c);
        }
    }
};

// The confirm of a lesson that teaches at the shooter stands just below the shooter, clear of
// it, with the hint's ring around it: the shooter stays in sight while the lesson shows.
class ConfirmBelowShooter : public Component {
public:
    Ref<RectTransform> confirm;
    Ref<RectTransform> ring;

    // Places the confirm once and does not follow a shooter that moves later. With no shooter,
    // camera or confirm, the confirm and ring stay where BuildOverlay put them.
    void Start() override {
        WShooter* shooter = WShooter::instance();
        Camera* camera = Camera::main();
        if (!shooter || !camera || !confirm) return;
        const Vector3 at = shooter->transform()->position();
        const Vector3 centre = camera->WorldToScreenPoint(at);
        // A second point, one shooter radius above the centre, goes through the same two
        // conversions, so the radius comes out in overlay units whatever the camera zoom or screen
        // size.
        const Vector3 rim = camera->WorldToScreenPoint(at + Vector3{0, kShooterRadius, 0});
        // Screen pixels to the overlay's units (a screen overlay: its world is the screen).
        const Vector3 local = transform()->InverseTransformPoint({centre.x, centre.y, 0});
        const Vector3 localRim = transform()->InverseTransformPoint({rim.x, rim.y, 0});
        const float radius = std::fabs(localRim.y - local.y);
        const float half = confirm->sizeDelta().y * 0.5f;
        // The button is placed by its middle, so half its height is added to the gap. With a
        // radius of 100 and the 90-high button, its middle lies 100 + 36 + 45 = 181 below the
        // shooter's centre and its top edge 36 below the rim.
        const Vector2 place{local.x, local.y - radius - kGap - half};
        confirm->setAnchoredPosition(place);
        if (ring) ring->setAnchoredPosition(place);
    }

private:
    // The shooter's body with its balls, in world units, and the room left below it.
    static constexpr float kShooterRadius = 0.95f;
    static constexpr float kGap = 36.0f;
};

// One lesson: its slot in the display's table, the key of its hint text, and the function that
// adds its component.
struct OverlaySpec {
    HudOverlay overlay;
    const char* textKey;
    std::function<VyxAimStepTutorial*(GameObject*)> add;
};

// Gives the differently typed lessons one signature that fits the table. T has to derive from
// VyxAimStepTutorial, or the returned pointer does not convert.
template <typename T>
VyxAimStepTutorial* Add(GameObject* go) {
    return go->AddComponent<T>();
}

// Registering and finding both build the name here; a name spelled separately in one place could
// miss its template.
std::string TemplatePath(HudOverlay overlay) { return std::string("Level/Tutorial/") + HudOverlays::OverlayName(overlay); }

// Built on the first call and kept for the rest of the run. The order of rows is free, because
// AttachTo picks the slot by enum value, but a lesson without a row gets no template.
const std::vector<OverlaySpec>& Specs() {
    static const std::vector<OverlaySpec> specs{
        {HudOverlay::Aim, "tutorial_hint_aim", Add<VyxAimStepTutorial>},
        {HudOverlay::Switch, "tutorial_hint_switch", Add<VyxSwitchStepTutorial>},
        {HudOverlay::DragonFly, "tutorial_hint_dragonfly", Add<VyxDragonFlyStepTutorial>},
        {HudOverlay::Frozen, "tutorial_hint_frozen", Add<VyxFrozenStepTutorial>},
        {HudOverlay::BoosterUnlocked, "tutorial_hint_booster", Add<VyxBoosterUnlockedTutorial>},
        {HudOverlay::Pearl, "tutorial_hint_pearl", Add<VyxPearlStepTutorial>},
        {HudOverlay::Skull, "tutorial_hint_skull", Add<VyxSkullStepTutorial>},
        {HudOverlay::ShootVaduvor, "tutorial_hint_boss", Add<VyxShootVaduvorTutorial>},
        {HudOverlay::ColorBomb, "tutorial_hint_colorbomb", Add<VyxColorBombTutorial>},
        {HudOverlay::FireBomb, "tutorial_hint_fireball", Add<VyxFireBombTutorial>},
        {HudOverlay::MineBall, "tutorial_hint_mines", Add<VyxMineTutorial>},
        {HudOverlay::ShooterTranslate, "tutorial_hint_shooterswap", Add<VyxShooterTranslateTutorial>},
        {HudOverlay::GemBall, "tutorial_hint_gemball", Add<VyxGemTutorial>},
        {HudOverlay::LavaBall, "tutorial_hint_lavaball", Add<VyxLavaTutorial>},
    };
    return specs;
}

// Builds one overlay and returns its root. The texts are looked up while this runs, not when the
// table is made, so they are in the language set at that moment.
GameObject* BuildOverlay(const OverlaySpec& spec) {
    RectTransform* root = UiFactory::CreateRect(std::string(HudOverlays::OverlayName(spec.overlay)) + "Tutorial", nullptr);
    root->gameObject()->setLayer(LayerMask::UI);
    root->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});

    // The dark layer: the hole in its texture is moved over the taught place by the UV rectangle.
    RectTransform* spotRect = UiFactory::CreateRect("FlashlightSpot", root->transform());
    spotRect->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* dark = spotRect->gameObject()->AddComponent<RawImage>();
    dark->setTexture(Sprites::LoadTexture(TutorialOverlayViews::kDarkLayer));

    // The hint: a ring that swells over the spot, with the hint's own timeline.
    RectTransform* hint = UiFactory::CreateRect("HintAnimationRoot", root->transform(), {0, -120}, {180, 180});
    hint->gameObject()->AddComponent<Animator>()->setController(TutorialOverlayViews::kHintController);
    Image* ring = UiFactory::CreateImage("Ring", hint->transform(), TutorialOverlayViews::kHintRing, {0, 0}, {180, 180});
    ring->gameObject()->AddComponent<HintPulse>();

    // The boss lesson's confirm sits over the boss, where the other lessons keep their hint: its
    // hint goes above, under the score bar.
    const Vector2 hintAt = spec.overlay == HudOverlay::ShootVaduvor ? Vector2{0, 420} : Vector2{0, 260};
    Text* text = UiFactory::CreateText("Hint", root->transform(), WLocalization::Get(spec.textKey), 40, hintAt, {620, 160});
    text->setFontStyle(FontStyle::Bold);
    text->gameObject()->AddComponent<Outline>()->setEffectColor(Color::FromBytes(40, 20, 10));

    Button* confirm = UiFactory::CreateButton("ConfirmButton", root->transform(), WLocalization::Get("tutorial_ok"),
                                              {0, -120}, {220, 90});

    if (spec.overlay == HudOverlay::BoosterUnlocked || spec.overlay == HudOverlay::ShootVaduvor) {
        // The booster (or the boss) itself is pressed: the confirm is a clear area over it.
        confirm->GetComponent<RectTransform>()->setSizeDelta({130, 130});
        if (auto* plate = confirm->GetComponent<Image>()) plate->setColor(Color(1, 1, 1, 0));
        // The search includes inactive children, so the label is found even if it is already
        // switched off.
        if (auto* label = confirm->GetComponentInChildren<Text>(true)) label->gameObject()->SetActive(false);
        dark->setTexture(Sprites::LoadTexture(TutorialOverlayViews::kSpotLayer));
    }
    // The two lessons left out must keep their confirm where it is: moving it below the shooter
    // would take the press area off the booster or boss.
    if (spec.overlay != HudOverlay::BoosterUnlocked && spec.overlay != HudOverlay::ShootVaduvor) {
        auto* below = root->gameObject()->AddComponent<ConfirmBelowShooter>();
        below->confirm = confirm->GetComponent<RectTransform>();
        below->ring = hint;
    }
    // The lesson's component exists before its references do, so they are empty while it is being
    // added and are filled directly afterwards.
    VyxAimStepTutorial* overlay = spec.add(root->gameObject());
    overlay->FlashlightSpot = spotRect->gameObject();
    overlay->ConfirmButton = confirm;
    overlay->AnimationRoot = hint->gameObject();
    if (auto* booster = dynamic_cast<VyxBoosterUnlockedTutorial*>(overlay)) {
        booster->BoosterUnlockedAnimationRoot = hint->gameObject();
        booster->BoosterUnlockedTutorialRoot = text->gameObject();
        // The hole's radius as a share of the texture's width: 19 / 512, about 0.037. It is
        // derived from the constants that paint the hole, so it stays right when they change.
        booster->spotHoleShare = TutorialOverlayViews::kSpotHoleRadius / float(TutorialOverlayViews::kSpotLayerSize);
    }
    return root->gameObject();
}
}  // namespace

void TutorialOverlayViews::Register() {
    // The dark layer stands for the whole set: once it is registered, nothing below runs again.
    if (Sprites::IsRegistered(kDarkLayer)) return;
    // Dark everywhere but a soft round hole in the middle.
    Sprites::RegisterTexture(kDarkLayer, kDarkSize, kDarkSize, [](Bitmap& img) {
        const Vector2 c{kDarkSize * 0.5f, kDarkSize * 0.5f};
        // A distance of -1 everywhere counts as inside the shape, so the whole bitmap is filled
        // and the colour function alone makes the hole.
        paint::Fill(img, [](Vector2) { return -1.0f; }, [c](Vector2 p, float) {
            const float d = (p - c).magnitude();
            // Clear up to 34 pixels from the middle, then rising to 0.78 at 54; at 44 it is
            // halfway, 0.39.
            const float a = Mathf::Clamp01((d - 34.0f) / 20.0f) * 0.78f;
            return Color(0.02f, 0.02f, 0.06f, a);
        });
    });
    Sprites::RegisterTexture(kSpotLayer, kSpotLayerSize, kSpotLayerSize, [](Bitmap& img) {
        const Vector2 c{kSpotLayerSize * 0.5f, kSpotLayerSize * 0.5f};
        paint::Fill(img, [](Vector2) { return -1.0f; }, [c](Vector2 p, float) {
            const float d = (p - c).magnitude();
            // The soft edge is centred on the hole radius: clear up to 14 pixels, 0.39 at 19, full
            // 0.78 from 24.
            const float a = Mathf::Clamp01((d - (kSpotHoleRadius - 5.0f)) / 10.0f) * 0.78f;
            return Color(0.02f, 0.02f, 0.06f, a);
        });
    });
    Sprites::RegisterSprite(kHintRing, 128, 128, [](Bitmap& img) {
        // Radius 54 plus the full stroke of 8 is 62, within the half width of 64, so the ring is
        // not cut at the edge.
        paint::Stroke(img, [](Vector2 p) { return paint::Circle(p, {64, 64}, 54); }, 8, paint::Hex(0xFFE76A));
    });
    auto hint = AnimatorController::Define(kHintController);
    // The states carry just a name, a length and a flag; the ring's visible motion comes from
    // HintPulse.
    for (const char* state : {"Booster1UnlockedAnimation2", "Booster2UnlockedAnimation2", "Booster3UnlockedAnimation2"})
        hint->AddState(state, 0.7f, true);
    // The tutorial background: a dark square stretched over the field; the mask cuts a lit hole.
    Sprites::RegisterSprite(kBackground, 16, 16, [](Bitmap& img) {
        paint::Fill(img, [](Vector2) { return -1.0f; }, Color(0.02f, 0.02f, 0.06f, 1.0f));
    });
    Sprites::RegisterSprite(kDepthMask, 128, 128, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {64, 64}, 60); }, Color(1, 1, 1, 1));
    });
    // The template shares its name with the sprite it shows, and loads that sprite when it is
    // built.
    Templates::Register(kDepthMask, [] {
        GameObject* go = GameObject::Create("DepthMask");
        go->AddComponent<SpriteRenderer>()->setSprite(Sprites::Load(kDepthMask));
        return go;
    });
    for (const OverlaySpec& spec : Specs()) {
        // The factory may run long after this loop, so it holds its own copy of the row.
        const OverlaySpec copy = spec;
        Templates::Register(TemplatePath(spec.overlay), [copy] { return BuildOverlay(copy); });
    }
}

void TutorialOverlayViews::AttachTo(WHUD* hud) {
    Register();
    // Slots are chosen by enum value; a slot whose overlay has no row is left as it was.
    for (const OverlaySpec& spec : Specs())
        hud->overlays.tutorialOverlays[static_cast<size_t>(spec.overlay)] = Templates::Find(TemplatePath(spec.overlay));
}

// Unlike Register, a further call adds another manager and another background.
TutorialManager* TutorialOverlayViews::AddTutorialManager(GameObject* host, Transform* parent) {
    Register();
    auto* manager = host->AddComponent<TutorialManager>();
    GameObject* bg = GameObject::Create("TutorialBg", parent);
    bg->transform()->setLocalPosition({0, 0, -8.0f});
    bg->transform()->setLocalScale({200, 200, 1});
    auto* sr = bg->AddComponent<SpriteRenderer>();
    sr->setSprite(Sprites::Load(kBackground));
    // The sprite itself is opaque, so this alpha sets how dark the field gets. The background
    // starts both transparent and inactive: showing it takes switching it on as well as raising
    // the alpha.
    sr->setColor(Color(1, 1, 1, 0));
    sr->setSortingLayerName("Default");
    sr->setSortingOrder(500);
    bg->SetActive(false);
    manager->TutorialBg = bg;
    manager->depthMaskTemplate = Templates::Find(kDepthMask);
    return manager;
}

}  // namespace tamrik
