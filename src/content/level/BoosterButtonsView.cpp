#include "content/level/BoosterButtonsView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/art/ItemArt.h"
#include "content/level/BoosterArt.h"
#include "core/WLocalization.h"
#include "data/InventoryItemType.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Physics2D.h"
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
#include "level/WMain.h"
#include "level_features/BoosterIndicator.h"
#include "level_features/HudPoints.h"
#include "level_features/WChakraNew.h"
#include "level_features/WHUD.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
constexpr const char* kButtonBack = "Level/Booster/ButtonBack";
constexpr const char* kLock = "Level/Booster/Lock";
constexpr const char* kCancel = "Level/Booster/Cancel";
constexpr const char* kInfinity = "Level/Booster/Infinity";
constexpr const char* kFreeBadge = "Level/Booster/FreeBadge";
constexpr const char* kReminderGlow = "Level/Booster/Reminder";
constexpr const char* kCrystal = "Level/Chakra/Crystal";
constexpr const char* kCrystalFill = "Level/Chakra/Fill";
constexpr const char* kCrystalLiquid = "Level/Chakra/Liquid";
constexpr const char* kCrystalSurface = "Level/Chakra/Surface";
constexpr const char* kCrystalGleam = "Level/Chakra/Gleam";
constexpr const char* kCrystalCradle = "Level/Chakra/Cradle";
// The crystal's picture is 260 high; its liquid runs from 16 above the foot to 16 below the top.
constexpr float kCrystalHeight = 260.0f;
constexpr float kLiquidFoot = 16.0f;
constexpr float kLiquidHeight = kCrystalHeight - 2.0f * kLiquidFoot;

// The gem's outline in its 100 x 260 picture, moved in by `inset` (y runs down).
std::vector<Vector2> GemOutline(float inset) {
    return {{50, 4 + inset * 1.6f},      {94 - inset, 52 + inset * 0.4f}, {86 - inset, 232 - inset * 0.3f},
            {50, 256 - inset * 1.4f},    {14 + inset, 232 - inset * 0.3f}, {6 + inset, 52 + inset * 0.4f}};
}
constexpr const char* kCrystalGlow = "Level/Chakra/Glow";
constexpr const char* kSpeedUp = "Level/Chakra/SpeedUp";
constexpr const char* kRevive = "Level/Booster/Revive";
constexpr float kButtonSize = 96.0f;

std::string ItemSprite(InventoryItemType type) { return WHUD::kItemSpriteFolder + InventoryItemTypeName(type); }

// The crystal glows while its fire ball waits to be shot; its liquid stands as high as the
// charge.
class ChakraGlow : public Component {
public:
    Ref<Image> glow;
    Ref<Image> liquid;

    void Update() override {
        if (Image* l = liquid.get())
            l->setFillAmount(std::clamp((kLiquidFoot + WChakraNew::currentProgress * kLiquidHeight) / kCrystalHeight, 0.0f, 1.0f));
        Image* g = glow.get();
        if (!g) return;
        const bool full = WChakraNew::currentState == WChakraNew::ChakraStates::WAITINGFORSHOT;
        Color c = g->color();
        c.a = full ? 0.55f + 0.45f * std::sin(Time::time() * 6.0f) : 0.0f;
        g->setColor(c);
    }
};

// The booster row and the crystal by the screen's shape. Upright, the row stands at the bottom
// left and the crystal at the bottom right. In landscape the level is a column in the middle
// of the screen (the camera shows the same height of the world at any width), so the boosters
// stand one above the other just left of the play area and the crystal just right of it: the
// HUD matches the screen's height there, so the play area's half width is a fixed 360 units.
class LandscapeDock : public Component {
public:
    static constexpr float kPlayHalfWidth = 360.0f;
    Ref<RectTransform> row;
    std::vector<Ref<RectTransform>> buttons;
    Ref<RectTransform> cancel;

    void Update() override {
        const bool landscape = Screen::width() > Screen::height();
        if (m_applied && landscape == m_landscape) return;
        m_applied = true;
        m_landscape = landscape;
        if (row) {
            if (landscape) row->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {-(kPlayHalfWidth + 80.0f), 250}, {120, 360});
            else row->Set({0.0f, 0.0f}, {0.0f, 0.0f}, {200, 90}, {360, 120});
        }
        for (size_t b = 0; b < buttons.size(); ++b)
            if (buttons[b])
                buttons[b]->setAnchoredPosition(landscape ? Vector2{0.0f, 120.0f - float(b) * 120.0f}
                                                          : Vector2{-120.0f + float(b) * 120.0f, 0.0f});
        if (cancel) {
            if (landscape) cancel->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {-(kPlayHalfWidth + 80.0f), 490}, {72, 72});
            else cancel->Set({1.0f, 0.0f}, {1.0f, 0.0f}, {-80, 90}, {72, 72});
        }
        PlaceMeter();
    }
    // The crystal, once the level has made it.
    void PlaceMeter() {
        WChakraNew* meter = WChakraNew::instance();
        RectTransform* rect = meter ? meter->GetComponent<RectTransform>() : nullptr;
        if (!rect) return;
        if (m_landscape) rect->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {kPlayHalfWidth + 70.0f, 120}, {100, 260});
        else rect->Set({1.0f, 0.0f}, {1.0f, 0.0f}, {-190, 78}, {100, 260});
    }
    void Refresh() { m_applied = false; }

private:
    bool m_applied = false;
    bool m_landscape = false;
};

void DrawButtonBack(Bitmap& img) {
    paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {56, 56}, 52); }, paint::Hex(0x6B3FA0));
    paint::Stroke(img, [](Vector2 p) { return paint::Circle(p, {56, 56}, 50); }, 4.0f, paint::Hex(0xFFD86B));
}

void DrawLock(Bitmap& img) {
    paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {56, 56}, 52); }, paint::Hex(0x222222, 0.7f));
    paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {56, 66}, {22, 18}, 4); }, paint::Hex(0xE0B050));
    paint::Stroke(img, [](Vector2 p) { return paint::Circle(p, {56, 46}, 14); }, 6.0f, paint::Hex(0xE0B050));
}

void DrawCancel(Bitmap& img) {
    paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {40, 40}, 36); }, paint::Hex(0xD64545));
    paint::Fill(img, [](Vector2 p) {
        return paint::Union(paint::Segment(p, {26, 26}, {54, 54}, 5), paint::Segment(p, {54, 26}, {26, 54}, 5));
    }, paint::Hex(0xFFFFFF));
}

void DrawIndicatorBg(Bitmap& img) {
    paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {24, 24}, 22); }, paint::Hex(0xE23D5B));
}

// The empty counter carries its "+" in the picture: its count text is hidden.
void DrawIndicatorAddBg(Bitmap& img) {
    paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {24, 24}, 22); }, paint::Hex(0x3FAE4F));
    paint::Fill(img, [](Vector2 p) {
        return paint::Union(paint::Segment(p, {24, 13}, {24, 35}, 3.5f), paint::Segment(p, {13, 24}, {35, 24}, 3.5f));
    }, paint::Hex(0xFFFFFF));
}

void DrawInfinity(Bitmap& img) {
    paint::Stroke(img, [](Vector2 p) { return paint::Union(paint::Circle(p, {15, 16}, 9), paint::Circle(p, {33, 16}, 9)); },
                  4.0f, paint::Hex(0xFFFFFF));
}

void DrawFreeBadge(Bitmap& img) {
    paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {36, 18}, {34, 16}, 12); }, paint::Hex(0x2FA84F));
}

void DrawReminderGlow(Bitmap& img) {
    paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {64, 64}, 62); }, [](Vector2, float d) {
        return Color(1.0f, 0.95f, 0.6f, 0.8f * paint::Smooth(-16.0f, -2.0f, d) * (1.0f - paint::Smooth(-2.0f, 0.0f, d)));
    });
}

// The crystal: a cut gem of dark glass with a lit left face, a shaded right face, a ridge
// down its middle and a bright rim, standing in a golden cradle.
void DrawCrystal(Bitmap& img) {
    const std::vector<Vector2> gem = GemOutline(0.0f);
    paint::Fill(img, [gem](Vector2 p) { return paint::Polygon(p, gem); }, [](Vector2 p, float d) {
        const float face = p.x < 50.0f ? 1.0f : 0.0f;
        Color c = paint::Mix(paint::Hex(0x1E1033), paint::Hex(0x3B2266), face * (1.0f - p.y / 300.0f));
        // Light gathers in the glass toward its rim.
        c = paint::Mix(c, paint::Hex(0x5A3A8C), 0.5f * (1.0f - paint::Smooth(-14.0f, 0.0f, -d)));
        c.a = 0.9f;
        return c;
    });
    // The facets' edges: the ridge and the shoulders' cut.
    for (const auto& [a, b] : std::vector<std::pair<Vector2, Vector2>>{{{50, 6}, {50, 254}}, {{8, 54}, {50, 80}},
                                                                       {{92, 54}, {50, 80}}, {{16, 230}, {50, 214}},
                                                                       {{84, 230}, {50, 214}}})
        paint::Fill(img, [a = a, b = b](Vector2 p) { return paint::Segment(p, a, b, 1.2f); }, Color(0.85f, 0.75f, 1.0f, 0.28f));
    paint::Stroke(img, [gem](Vector2 p) { return paint::Polygon(p, gem); }, 4.0f, paint::Hex(0xE6CCFF));
    paint::Stroke(img, [gem](Vector2 p) { return paint::Polygon(p, gem) + 3.0f; }, 1.5f, paint::Hex(0x140A24, 0.8f));
}

// The chakra inside: glowing liquid in the crystal's shape, pale at its foot and deep
// violet above, with bubbles rising in it; drawn filled from the foot up to the charge.
void DrawCrystalLiquid(Bitmap& img) {
    const std::vector<Vector2> inner = GemOutline(7.0f);
    paint::Fill(img, [inner](Vector2 p) { return paint::Polygon(p, inner); }, [](Vector2 p, float d) {
        Color c = paint::Mix(paint::Hex(0xB03CFF), paint::Hex(0xFF8BF0), p.y / 260.0f);
        c = paint::Mix(c, paint::Hex(0xFFE2FF), 0.45f * (1.0f - paint::Smooth(0.0f, 10.0f, -d)));
        return c;
    });
    const Vector2 bubbles[] = {{36, 220}, {60, 196}, {44, 168}, {58, 130}, {38, 104}, {54, 70}, {47, 40}, {64, 236}};
    const float radii[] = {6, 4, 5, 3.5f, 4.5f, 3, 2.5f, 3};
    for (int i = 0; i < 8; ++i) {
        const Vector2 c = bubbles[i];
        const float r = radii[i];
        paint::Stroke(img, [c, r](Vector2 p) { return paint::Circle(p, c, r); }, 1.5f, Color(1, 1, 1, 0.55f));
        paint::Fill(img, [c, r](Vector2 p) { return paint::Circle(p, c - Vector2{r * 0.35f, r * 0.35f}, r * 0.3f); },
                    Color(1, 1, 1, 0.7f));
    }
}

// The liquid's lit surface, at the height of the charge.
void DrawCrystalSurface(Bitmap& img) {
    paint::Fill(img, [](Vector2 p) { return paint::Ellipse(p, {40, 6}, {38, 4.5f}); }, [](Vector2, float d) {
        return Color(1.0f, 0.9f, 1.0f, 0.9f * paint::Smooth(0.0f, 3.0f, -d));
    });
}

// The glass over the liquid: a long soft gleam down the lit face.
void DrawCrystalGleam(Bitmap& img) {
    paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, {{40, 24}, {46, 30}, {30, 220}, {22, 214}}); },
                [](Vector2 p, float) { return Color(1, 1, 1, 0.35f * (1.0f - p.y / 260.0f)); });
    paint::Fill(img, [](Vector2 p) { return paint::Ellipse(p, {62, 62}, {6, 10}); }, Color(1, 1, 1, 0.3f));
}

void DrawCrystalCradle(Bitmap& img) {
    const std::vector<Vector2> cradle = {{6, 10}, {34, 4}, {50, 24}, {80, 24}, {96, 4}, {124, 10}, {108, 52}, {22, 52}};
    paint::Fill(img, [cradle](Vector2 p) { return paint::Polygon(p, cradle) - 2.0f; }, [](Vector2 p, float) {
        return paint::Mix(paint::Hex(0xFFE08A), paint::Hex(0xB8721E), p.y / 60.0f);
    });
    paint::Stroke(img, [cradle](Vector2 p) { return paint::Polygon(p, cradle) - 2.0f; }, 2.5f, paint::Hex(0x6B3B0C));
    paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {65, 40}, 6); }, paint::Hex(0xE23D5B));
    paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {63, 38}, 2); }, Color(1, 1, 1, 0.8f));
}

void DrawCrystalGlow(Bitmap& img) {
    paint::Fill(img, [](Vector2 p) { return paint::Ellipse(p, {70, 150}, {66, 146}); }, [](Vector2, float d) {
        return Color(0.85f, 0.6f, 1.0f, 0.6f * paint::Smooth(-30.0f, 0.0f, d) * (1.0f - paint::Smooth(-3.0f, 0.0f, d)));
    });
}

void DrawSpeedUp(Bitmap& img) {
    paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {28, 28}, 26); }, paint::Hex(0xFFB000));
    paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, {{18, 14}, {42, 28}, {18, 42}}); }, paint::Hex(0xFFFFFF));
}

void DrawRevive(Bitmap& img) {
    paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, paint::HeartPoints({32, 34}, 26)); }, paint::Hex(0xFF4D6D));
}

// The booster row's and the crystal's pictures: name, size and drawing, each at the middle
// pivot and the default scale.
struct BoosterSprite {
    const char* name;
    int width, height;
    void (*draw)(Bitmap&);
};
constexpr BoosterSprite kBoosterSprites[] = {
    {kButtonBack, 112, 112, DrawButtonBack},
    {kLock, 112, 112, DrawLock},
    {kCancel, 80, 80, DrawCancel},
    {BoosterButtonsView::kIndicatorBg, 48, 48, DrawIndicatorBg},
    {BoosterButtonsView::kIndicatorAddBg, 48, 48, DrawIndicatorAddBg},
    {kInfinity, 48, 32, DrawInfinity},
    {kFreeBadge, 72, 36, DrawFreeBadge},
    {kReminderGlow, 128, 128, DrawReminderGlow},
    {kCrystal, 100, 260, DrawCrystal},
    {kCrystalLiquid, 100, 260, DrawCrystalLiquid},
    {kCrystalSurface, 80, 12, DrawCrystalSurface},
    {kCrystalGleam, 100, 260, DrawCrystalGleam},
    {kCrystalCradle, 130, 60, DrawCrystalCradle},
    {kCrystalGlow, 140, 300, DrawCrystalGlow},
    {kSpeedUp, 56, 56, DrawSpeedUp},
    {kRevive, 64, 64, DrawRevive},
};

void RegisterSprites() {
    // The boosters' own pictures, shared with every dialog that shows an item.
    ItemArt::Register();
    for (const BoosterSprite& s : kBoosterSprites) Sprites::RegisterSprite(s.name, s.width, s.height, s.draw);
}

void DefineMeterTimeline() {
    auto meter = AnimatorController::Define(WChakraNew::kControllerName);
    meter->AddState(WChakraNew::kIdle, 1.0f, true);
    meter->AddState(WChakraNew::kFusion, 0.4f).Event(0.4f, "OnFusionAnimEnd").Then(WChakraNew::kIdle);
    // Full: the chains finish what they were doing and stop, the fire ball leaves the crystal,
    // and the chakra's tutorial page gets its turn.
    meter->AddState(WChakraNew::kCharged, 0.9f)
        .Event(0.05f, "StopAllBallsAfterNonLinearBhv")
        .Event(0.5f, "CreateChakraBall")
        .Event(0.85f, "ShowTutorial")
        .Then(WChakraNew::kFull);
    meter->AddState(WChakraNew::kFull, 1.0f, true);
    meter->AddState(WChakraNew::kExplosion, 0.5f).Then(WChakraNew::kIdle);
    meter->SetDefaultState(WChakraNew::kIdle);
}

GameObject* BuildChakraMeter() {
    Image* crystal = UiFactory::CreateImage("ChakraMeter", nullptr, kCrystal, {0, 0}, {100, kCrystalHeight});
    GameObject* go = crystal->gameObject();
    go->setLayer(LayerMask::UI);
    Image* glow = UiFactory::CreateImage("Glow", go->transform(), kCrystalGlow, {0, 0}, {140, 300});
    glow->setColor({1, 1, 1, 0});
    auto* look = go->AddComponent<ChakraGlow>();
    look->glow = glow;
    // The liquid is the crystal's own shape, filled from the foot up to the charge.
    Image* liquid = UiFactory::CreateImage("Liquid", go->transform(), kCrystalLiquid, {0, 0}, {100, kCrystalHeight});
    liquid->setType(ImageType::Filled);
    liquid->setFillMethod(FillMethod::Vertical);
    liquid->setFillOrigin(0);
    liquid->setFillAmount(kLiquidFoot / kCrystalHeight);
    look->liquid = liquid;
    // The meter's own measure of the charge: it grows upward from the liquid's foot; the
    // liquid above shows it.
    Image* mask = UiFactory::CreateImage("Bubbles", go->transform(), kCrystalFill, {0, 0}, {90, 0});
    mask->setColor({1, 1, 1, 0});
    mask->rectTransform()->setPivot({0.5f, 0.0f});
    mask->rectTransform()->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0, kLiquidFoot}, {90, 0});
    RectTransform* level = UiFactory::CreateRect("ProgressLevel", go->transform(), {0, kLiquidFoot}, {70, 10});
    level->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0, kLiquidFoot}, {70, 10});
    UiFactory::CreateImage("Surface", level->transform(), kCrystalSurface, {0, 0}, {70, 10});
    UiFactory::CreateImage("Gleam", go->transform(), kCrystalGleam, {0, 0}, {100, kCrystalHeight});
    Image* cradle = UiFactory::CreateImage("Cradle", go->transform(), kCrystalCradle, {0, 0}, {130, 60});
    cradle->rectTransform()->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 8}, {130, 60});
    Image* fusion = UiFactory::CreateImage("Fusion", go->transform(), kCrystalGlow, {0, 0}, {120, 280});
    fusion->gameObject()->SetActive(false);
    Image* explosion = UiFactory::CreateImage("Explosion", go->transform(), kCrystalGlow, {0, 0}, {160, 320});
    explosion->gameObject()->SetActive(false);
    Image* speedUp = UiFactory::CreateImage("SpeedUpIcon", go->transform(), kSpeedUp, {0, -150}, {56, 56});
    speedUp->gameObject()->SetActive(false);

    // Its name above it, so that a new player knows what fills.
    Text* name = UiFactory::CreateText("Label", go->transform(), WLocalization::Get("PowerMeter"), 60, {0, 172}, {300, 76});
    name->setFontStyle(FontStyle::Bold);
    name->setColor(Color::FromBytes(255, 236, 150));
    name->setResizeTextForBestFit(true);
    name->setResizeTextMinSize(36);
    name->setRaycastTarget(false);
    name->gameObject()->AddComponent<Outline>()->setEffectColor(Color::FromBytes(60, 24, 80));
    go->AddComponent<Animator>()->setController(WChakraNew::kControllerName);
    auto* meter = go->AddComponent<WChakraNew>();
    meter->ProgressLevel = level;
    meter->bubblesMask = mask;
    // The measure and the level line travel the liquid's whole height.
    meter->maskWidth = 90.0f;
    meter->maskHeight = kLiquidHeight;
    meter->progressTravel = kLiquidHeight;
    meter->Fusion = fusion->gameObject();
    meter->Explosion = explosion->gameObject();
    meter->SpeedUpIcon = speedUp->gameObject();
    meter->ChakraScreenShadow = Templates::Find(BoosterArt::kChakraShadows);
    return go;
}

GameObject* BuildSlowIcon() {
    Image* icon = UiFactory::CreateImage("WatchAdsBooster2", nullptr, "Level/Booster/SlowMarker", {0, 0}, {80, 80});
    icon->gameObject()->setLayer(LayerMask::UI);
    return icon->gameObject();
}

GameObject* Hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}
}  // namespace

void BoosterButtonsView::Register() {
    BoosterArt::Register();
    if (!Sprites::IsRegistered(kButtonBack)) RegisterSprites();
    DefineMeterTimeline();
    if (Templates::TryFind(kSlowIcon)) return;
    Templates::Register(kChakraMeter, BuildChakraMeter);
    Templates::Register(kSlowIcon, BuildSlowIcon);
}

BoosterButtonsView* BoosterButtonsView::Build(WHUD* hud, Transform* root) {
    Register();
    hud->boosters.BoosterIndicatorBg = kIndicatorBg;
    hud->boosters.BoosterIndicatorAddBg = kIndicatorAddBg;
    hud->boosters.shockWaveBallTemplate = Templates::Find(BoosterArt::kShockWave);
    hud->watchAds.WatchAdsBooster2Template = Templates::Find(kSlowIcon);
    hud->HUDInGame = root->gameObject();

    RectTransform* row = UiFactory::CreateRect("BoostersRoot", root, {0, 0}, {360, 120});
    row->Set({0.0f, 0.0f}, {0.0f, 0.0f}, {200, 90}, {360, 120});
    hud->boosters.BoostersRoot = row->gameObject();
    const InventoryItemType items[] = {InventoryItemType::ZorbelBall, InventoryItemType::ZorbelFire,
                                       InventoryItemType::ZorbelTwister};
    engine::Ref<engine::GameObject>* locks[] = {&hud->boosters.Booster1Locked, &hud->boosters.Booster2Locked, &hud->boosters.Booster3Locked};
    engine::Ref<WHUD> owner = hud;
    hud->BoosterBtns.clear();
    hud->boosters.BoosterIndicators.clear();
    for (int b = 1; b <= WHUD::BoosterCount; ++b) {
        const Vector2 at{-120.0f + float(b - 1) * 120.0f, 0.0f};
        Button* button = UiFactory::CreateButton("Booster" + std::to_string(b), row->transform(), "", at,
                                                 {kButtonSize, kButtonSize}, kButtonBack);
        UiFactory::CreateImage("Icon", button->transform(), ItemSprite(items[b - 1]), {0, 0}, {72, 72});
        button->onClick += [owner, b] {
            if (WHUD* h = owner.get()) h->BoosterButtonClicked(b);
        };
        Image* reminder = UiFactory::CreateImage("Reminder", button->transform(), kReminderGlow, {0, 0}, {128, 128});
        Hidden(reminder->gameObject());

        Image* counter = UiFactory::CreateImage("Indicator", button->transform(), kIndicatorAddBg, {34, 34}, {44, 44});
        auto* indicator = counter->gameObject()->AddComponent<BoosterIndicator>();
        indicator->CountText = UiFactory::CreateText("Count", counter->transform(), "+", 26, {0, 0}, {44, 44});
        indicator->Ininity = Hidden(UiFactory::CreateImage("Infinity", counter->transform(), kInfinity, {0, 0}, {36, 24})->gameObject());
        // The badge takes the counter's place, so it does not live under it.
        Image* badge = UiFactory::CreateImage("FreeImage", button->transform(), kFreeBadge, {30, 38}, {66, 32});
        indicator->FreeImage = Hidden(badge->gameObject());
        indicator->FreeImageText =
            UiFactory::CreateText("FreeText", badge->transform(), WLocalization::Get("FreeBooster"), 20, {0, 0}, {66, 32});
        indicator->Reminder = reminder->gameObject();

        Image* lock = UiFactory::CreateImage("Locked", button->transform(), kLock, {0, 0}, {kButtonSize, kButtonSize});
        *locks[b - 1] = lock->gameObject();
        hud->BoosterBtns.emplace_back(button);
        hud->boosters.BoosterIndicators.emplace_back(indicator);
    }
    Button* cancel = UiFactory::CreateButton("BoosterCancel", root, "", {0, 0}, {72, 72}, kCancel);
    cancel->GetComponent<RectTransform>()->Set({1.0f, 0.0f}, {1.0f, 0.0f}, {-80, 90}, {72, 72});
    cancel->onClick += [owner] {
        if (WHUD* h = owner.get()) h->boosters.CancelBoosterButtonClicked();
    };
    hud->boosters.BoosterCancelBtn = Hidden(cancel->gameObject());

    // The rewards of watched adverts.
    RectTransform* group = UiFactory::CreateRect("WatchAdsGroup", root, {0, -40}, {360, 120});
    hud->watchAds.WatchAdsGroup = Hidden(group->gameObject());
    hud->watchAds.WatchAdsBooster1 = Hidden(UiFactory::CreateImage("WatchAdsBooster1", group->transform(), kSpeedUp, {-120, 0}, {80, 80})->gameObject());
    hud->watchAds.WatchAdsBooster2 =
        Hidden(UiFactory::CreateImage("WatchAdsBooster2", group->transform(), "Level/Booster/SlowMarker", {0, 0}, {80, 80})->gameObject());
    hud->watchAds.WatchAdsBooster3 = Hidden(UiFactory::CreateImage("WatchAdsBooster3", group->transform(), kRevive, {120, 0}, {80, 80})->gameObject());
    Image* reviveTarget = UiFactory::CreateImage("WatchAdsBooster3Target", root, kRevive, {0, 0}, {56, 56});
    reviveTarget->rectTransform()->Set({0.0f, 1.0f}, {0.0f, 1.0f}, {60, -180}, {56, 56});
    hud->watchAds.WatchAdsBooster3Target = Hidden(reviveTarget->gameObject());
    Image* reviveActive = UiFactory::CreateImage("WatchAdsBooster3Active", reviveTarget->transform(), kReminderGlow, {0, 0}, {120, 120});
    hud->watchAds.WatchAdsBooster3Active = Hidden(reviveActive->gameObject());
    Image* reward = UiFactory::CreateImage("WatchAdsReward", root, ItemSprite(items[0]), {0, 0}, {120, 120});
    hud->watchAds.WatchAdsReward = reward;
    Hidden(reward->gameObject());

    auto* dock = root->gameObject()->AddComponent<LandscapeDock>();
    dock->row = row;
    for (const auto& b : hud->BoosterBtns) dock->buttons.emplace_back(b->GetComponent<RectTransform>());
    dock->cancel = cancel->GetComponent<RectTransform>();
    return root->gameObject()->AddComponent<BoosterButtonsView>();
}

void BoosterButtonsView::Start() { CreateChakraMeter(); }

void BoosterButtonsView::CreateChakraMeter() {
    WMain* main = WMain::Instance();
    if (!main || main->currentLevel.chakraSpeedIncrease == 0.0f || WChakraNew::instance()) return;
    const Template* tmpl = Templates::Find(kChakraMeter);
    if (!tmpl) return;
    GameObject* go = Instantiate(*tmpl, transform());
    // In the booster row, right of the buttons (beside the play area in landscape): the level's
    // content keeps out of the row.
    go->transform()->setLocalScale({0.5f, 0.5f, 1.0f});
    if (auto* dock = GetComponent<LandscapeDock>()) {
        dock->Refresh();
        dock->Update();
    }
    // The sparks end where they reach the crystal's place in the field.
    GameObject* target = GameObject::Create("ChakraMagnetTarget");
    target->AddComponent<CircleCollider2D>()->setRadius(0.3f);
    if (auto* meter = go->GetComponent<WChakraNew>()) meter->magnetTarget = target;
}

void BoosterButtonsView::Update() {
    if (!m_hud) m_hud = GetComponent<WHUD>();
    if (WHUD* hud = m_hud.get()) hud->boosters.PlayBoosterReminder();
    // The spot the sparks fly to follows the crystal on the screen.
    WChakraNew* meter = WChakraNew::instance();
    GameObject* target = meter ? meter->magnetTarget.get() : nullptr;
    if (target) target->transform()->setPosition(HudPoints::WorldPoint(meter->transform(), 0.0f));
}

}  // namespace tamrik
