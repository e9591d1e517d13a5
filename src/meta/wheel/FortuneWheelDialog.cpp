/*
 * Builds and runs the fortune wheel popup, from its drawn art to the granting of the prize. Create
 * lays out the objects; ArrangePopup loads the prizes and stored limits and starts
 * CountdownRoutine, which starts SpinRoutine once a spin is allowed. A stop by advert or VIP goes
 * through StopWheel, which asks the helper for the reward first. SpinRoutine then steers the wheel
 * to that prize's sector, OnPrizeWon shows it and ClaimPrize grants it. The routines share
 * m_waitingForStop, m_wonIndex and m_spinSpeed, and Update turns that speed into rotation each
 * frame.
 */
#include "meta/wheel/FortuneWheelDialog.h"

#include <algorithm>
#include <cmath>

#include "app/PindleAdPosition.h"
#include "app/PindleGame.h"
#include "core/DateTimeExtensions.h"
#include "core/Format.h"
#include "core/LogManager.h"
#include "core/Statistics.h"
#include "core/TimeHelper.h"
#include "core/WLocalization.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "data/LevelHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Painter.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/WGameSettings.h"
#include "level_features/AdvertBridge.h"
#include "meta/RewardFlights.h"
#include "meta/events/EventManagers.h"
#include "meta/events/GeneralEventManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/SharedImageLibrary.h"
#include "ui/WeeklyVipHelper.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kWheelSize = 470.0f;
constexpr float kWheelY = 60.0f;
constexpr float kPrizePictureSide = 78.0f;  // a prize's picture on the wheel, before its icon scale
// Pegs and pointer live in wheel units: 100 canvas units each, so the peg radii read as set.
constexpr float kPegUnits = 100.0f;
// In canvas units the pegs sit 218 from the centre, inside the wheel's radius of 235 (470 / 2), so
// they ride on the brown band outside the coloured sectors.
constexpr float kPegRadius = 2.18f;
constexpr float kPointerRadius = 0.08f;
constexpr int kBulbCount = 16;

// Indexed by sector. The colours repeat after four entries, so neighbouring sectors differ, also
// where sector 7 meets sector 0.
const Color kSectorColors[8] = {Color::FromBytes(235, 87, 87),  Color::FromBytes(250, 190, 60),
                                Color::FromBytes(95, 190, 95),  Color::FromBytes(70, 150, 230),
                                Color::FromBytes(235, 87, 87),  Color::FromBytes(250, 190, 60),
                                Color::FromBytes(95, 190, 95),  Color::FromBytes(70, 150, 230)};

// Brings an angle into the range from 0 up to but not including 360, so -90 gives 270 and 725
// gives 5. The last test is for tiny negative input: -0.000001 + 360 rounds to exactly 360 in a
// float, which would otherwise count as a ninth sector.
float Wrap360(float z) {
    float w = std::fmod(z, 360.0f);
    if (w < 0.0f) w += 360.0f;
    return w >= 360.0f ? 0.0f : w;
}

// The wheel's own pictures: the disc of eight sectors (sector k around the wheel angle
// 67.5 - 45 k), a peg, the pointer and a rim bulb.
void RegisterWheelArt() {
    // The disc is registered first and its name stands for the whole set. A picture added to this
    // function is therefore registered only in the call that also registers the disc.
    if (Sprites::IsRegistered("Wheel/Disc")) return;
    Sprites::RegisterSprite("Wheel/Disc", 256, 256, [](Bitmap& img) {
        const Vector2 c{128, 128};
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 126); }, paint::Hex(0x7A3E12));
        paint::Fill(
            img, [=](Vector2 p) { return paint::Circle(p, c, 114); },
            [=](Vector2 p, float) {
                // Bitmap rows run downwards: flip y for the wheel's angle.
                const float deg = std::atan2(c.y - p.y, p.x - c.x) * 57.29578f;
                // Sectors are counted clockwise from the top. A point straight to the right has
                // deg 0, so (90 - 0) / 45 = 2 and sector 2 begins there. SectorAt and the prize
                // holders depend on this same numbering.
                const int k = static_cast<int>(std::floor(Wrap360(90.0f - deg) / 45.0f)) % 8;
                const float r = (p - c).magnitude() / 114.0f;
                return paint::Lighten(kSectorColors[k], 0.25f * (1.0f - r));
            });
        // Light lines on the sector borders, at 90, 45, 0 degrees and so on. Create puts the pegs
        // at the same angles, so a peg passes the pointer just as the sector changes.
        for (int j = 0; j < 8; ++j) {
            const float a = (90.0f - 45.0f * float(j)) / 57.29578f;
            const Vector2 e{c.x + 114 * std::cos(a), c.y - 114 * std::sin(a)};
            paint::Fill(img, [=](Vector2 p) { return paint::Segment(p, c, e, 1.5f); }, Color(1, 1, 1, 0.8f));
        }
        paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 26); }, paint::Hex(0xF5D26B));
    });
    Sprites::RegisterSprite("Wheel/Peg", 32, 32, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {16, 16}, 14); }, paint::Hex(0xF4F0E0));
    });
    Sprites::RegisterSprite("Wheel/Pointer", 64, 80, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, {{6, 4}, {58, 4}, {32, 76}}); }, paint::Hex(0xC0392B));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {32, 22}, 9); }, paint::Hex(0xF5D26B));
    });
    // The wheel's own pictures of the boosters it gives.
    const struct {
        const char* name;
        uint32_t body, light;
    } items[] = {{"Wheel/Item_ZorbelBall", 0x8E44AD, 0xF5B7FF}, {"Wheel/Item_ZorbelFire", 0xE8590C, 0xFFD43B},
                 {"Wheel/Item_ZorbelTwister", 0x1C7ED6, 0xA5D8FF}};
    // PrizeSprite builds these names from "Wheel/Item_" and the inventory type's name, so an
    // entry's name must match that spelling or the prize falls back to the star. The colours and
    // flags are copied into locals because the drawing function captures them by value and so does
    // not depend on this local table.
    for (const auto& it : items) {
        const uint32_t body = it.body, light = it.light;
        const bool fire = std::string(it.name).find("Fire") != std::string::npos;
        const bool twister = std::string(it.name).find("Twister") != std::string::npos;
        Sprites::RegisterSprite(it.name, 96, 96, [=](Bitmap& img) {
            const Vector2 c{48, 50};
            paint::Fill(
                img, [=](Vector2 p) { return paint::Circle(p, c, 40); },
                [=](Vector2 p, float) {
                    // Shades from the light colour at the highlight (36, 36) to the body colour 56
                    // pixels away. The ball's centre is about 18.4 pixels off, giving t = 0.33;
                    // its far edge is about 58.4 off, so the clamp is needed to keep t at 1.
                    const float t = std::clamp((p - Vector2{36, 36}).magnitude() / 56.0f, 0.0f, 1.0f);
                    return paint::Mix(paint::Hex(light), paint::Hex(body), t);
                });
            if (fire)
                paint::Fill(img, [=](Vector2 p) { return paint::Polygon(p, {{30, 40}, {48, 4}, {66, 40}}); }, paint::Hex(0xFFD43B));
            if (twister)
                for (int r = 12; r <= 30; r += 9)
                    paint::Stroke(img, [=](Vector2 p) { return paint::Circle(p, c, float(r)); }, 2.5f, Color(1, 1, 1, 0.8f));
            paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, {36, 36}, 9); }, Color(1, 1, 1, 0.7f));
        });
    }
    Sprites::RegisterSprite("Wheel/Item_StartBomb", 96, 96, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {46, 54}, 34); }, paint::Hex(0x2B2B33));
        paint::Fill(img, [](Vector2 p) { return paint::Segment(p, {62, 26}, {74, 12}, 4); }, paint::Hex(0x8D6E63));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {76, 10}, 7); }, paint::Hex(0xFFB703));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {34, 42}, 8); }, Color(1, 1, 1, 0.5f));
    });
    Sprites::RegisterSprite("Wheel/Item_StartRocket", 96, 96, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, {{48, 4}, {66, 34}, {66, 70}, {30, 70}, {30, 34}}); },
                    paint::Hex(0xE03131));
        paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, {{30, 52}, {14, 84}, {30, 76}}); }, paint::Hex(0x495057));
        paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, {{66, 52}, {82, 84}, {66, 76}}); }, paint::Hex(0x495057));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {48, 40}, 8); }, paint::Hex(0xA5D8FF));
        paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, {{36, 72}, {60, 72}, {48, 94}}); }, paint::Hex(0xFFB703));
    });
    Sprites::RegisterSprite("Wheel/Check", 64, 64, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {32, 32}, 30); }, paint::Hex(0x2F9E44));
        paint::Fill(
            img, [](Vector2 p) { return paint::Union(paint::Segment(p, {16, 33}, {28, 45}, 5), paint::Segment(p, {28, 45}, {48, 21}, 5)); },
            Color::white());
    });
    Sprites::RegisterSprite("Wheel/Bulb", 32, 32, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {16, 16}, 13); }, paint::Hex(0xFFF3A0));
    });
}

// Tries the shared item picture first, then the wheel's own drawing, then a plain star. The own
// drawings exist only after RegisterWheelArt has run, which Create does before it builds anything.
SpritePtr PrizeSprite(InventoryItemType type) {
    if (SpritePtr s = SharedImageLibrary::ItemPicture(type)) return s;
    if (SpritePtr s = Sprites::TryLoad("Wheel/Item_" + InventoryItemTypeName(type))) return s;
    return Sprites::TryLoad("UI/Star");
}

void SetAlpha(Graphic* g, float a) {
    if (!g) return;
    Color c = g->color();
    c.a = a;
    g->setColor(c);
}

// Fades from whatever alpha the graphic has when the tween reads it, so a fade that follows
// another continues without a jump. Both callbacks test the reference, so a step that finds the
// graphic gone writes nothing.
Tween::Ptr FadeTo(Graphic* g, float alpha, float duration) {
    Ref<Graphic> ref = g;
    return Tweens::To([ref] { return ref ? ref->color().a : 0.0f; },
                      [ref](float a) {
                          if (ref) SetAlpha(ref.get(), a);
                      },
                      alpha, duration)
        ->SetTarget(g)
        ->SetEase(TweenEase::InSine);
}

void ShowObject(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// TimeSpan is given units of which ten million make a second, so 90 seconds is passed as
// 900000000.
std::string Pretty(int64_t seconds) { return TimeHelper::GetPrettyTime(TimeSpan(seconds * 10000000LL), false); }

int64_t Now() { return DateTimeExtensions::NowInTotalSeconds(); }

}  // namespace

// ---- Prize holder ---------------------------------------------------------------------------

void WheelPrizeHolder::Init(const WheelPrizeData& prize) {
    // The prize is stored first because ArrangeBody, called at the end, reads its type from
    // m_prize to choose scale and text placement.
    m_prize = prize;
    if (Image) Image->setSprite(PrizeSprite(prize.InventoryItemType));
    // A weight of zero or less marks a prize already won. ClaimPrize writes that zero into the
    // stored table, so the next popup shows this prize dimmed and checked.
    const bool won = prize.Weight <= 0.0f;
    ShowObject(CheckedIcon.get(), won);
    const float alpha = won ? 0.7f : 1.0f;
    if (Image) Image->setColor(Color(1, 1, 1, alpha));
    if (Text) {
        Text->setColor(Color(1, 1, 1, alpha));
        // An amount is written only from 2 upwards, for example a small plus followed by 3. For a
        // single item the text object is switched off.
        if (prize.Amount > 1) {
            Text->gameObject()->SetActive(true);
            Text->setText(Format("<size={0}%><b>+</b></size>{1}", PlusSizePercent, prize.Amount));
        } else {
            Text->gameObject()->SetActive(false);
        }
    }
    ArrangeBody();
}

// Sizes the picture in two steps: the local scale comes from BaseScale and the shared library's
// factor, or BaseScale alone without a library, and the side is 78 times the layout factor for the
// type. Aspect is preserved, so a picture that is not square fits inside that square.
void WheelPrizeHolder::ArrangeBody() {
    // The scene's item pictures come at their own sizes; the wheel's drawn ones share one size.
    const float s = SharedImageLibrary::Instance()
                        ? BaseScale * SharedImageLibrary::GetImageScaleByInventoryType(m_prize.InventoryItemType)
                        : BaseScale;
    if (Image) {
        Image->transform()->setLocalScale({s, s, s});
        const float side = kPrizePictureSide * SharedImageLibrary::LayoutSizeForIconScale(m_prize.InventoryItemType);
        Image->rectTransform()->setSizeDelta({side, side});
        Image->setPreserveAspect(true);
    }
    if (!Text) return;
    if (m_prize.InventoryItemType == InventoryItemType::FortuneWheelLife)
        Text->transform()->setLocalPosition({0, 7.5f, 0});
    if (m_prize.InventoryItemType == InventoryItemType::Coins) Text->transform()->setLocalScale({0.9f, 0.9f, 1});
}

// Both arguments are ignored; being in front is a matter of child order alone. The effect is
// limited to the current parent, so a later change of parent places the holder anew.
void WheelPrizeHolder::UpdateImageSorting(const std::string&, int) {
    // Widgets of one canvas draw in tree order: the last child of its parent is in front.
    transform()->SetAsLastSibling();
}

// ---- Pointer --------------------------------------------------------------------------------

bool FortuneWheelArrow::IsPeg(Collider2D* other) const {
    if (!FortuneWheel || !other) return false;
    for (const Ref<CircleCollider2D>& peg : FortuneWheel->Colliders)
        if (peg.get() == other) return true;
    return false;
}

// Counts and sounds one tick per peg. The id of the last peg is kept, so a repeated enter by the
// same peg is ignored until another one has arrived. A peg met at zero speed is still remembered
// but makes no sound and no tick.
void FortuneWheelArrow::OnTriggerEnter2D(Collider2D* other) {
    if (!IsPeg(other)) return;
    const int id = other->GetInstanceID();
    if (id == lastPegId) return;
    if (Speed > 0.0f) {
        ++m_ticks;
        if (AudioManager::FxEnabled && AudioPlayer)
            if (AudioLibrary* library = AudioLibrary::Instance())
                if (library->UiClickClip) AudioPlayer->PlayOneShot(library->UiClickClip);
    }
    lastPegId = id;
    // Arms the exit handler for the new peg, so the bulbs change once when this peg leaves the
    // pointer.
    bulbsToggledForPeg = false;
}

// The bulbs switch on leaving a peg, not on touching it, and only for the peg last entered. The
// flag stops a second exit of the same peg from switching them again.
void FortuneWheelArrow::OnTriggerExit2D(Collider2D* other) {
    if (!IsPeg(other) || other->GetInstanceID() != lastPegId) return;
    if (Speed > 0.0f && !bulbsToggledForPeg) {
        if (FortuneWheel) FortuneWheel->ArrowTouched();
        bulbsToggledForPeg = true;
    }
}

// ---- The popup ------------------------------------------------------------------------------

int FortuneWheelDialog::SectorAt(float z) {
    return static_cast<int>(std::floor(Wrap360(z) / kSectorDegrees)) % kPrizeCount;
}

// Builds the object tree and wires the buttons but loads no prizes and starts no routine;
// ArrangePopup has to follow for that. Siblings draw in the order they are created, so moving a
// block here changes what covers what.
FortuneWheelDialog* FortuneWheelDialog::Create() {
    // The pictures have to be registered before the images below ask for them by name.
    RegisterWheelArt();
    GameObject* dialog = DialogPanel::Create("FortuneWheelDialog", {640, 980});
    auto* d = dialog->AddComponent<FortuneWheelDialog>();
    Transform* top = DialogPanel::TopSection(dialog);
    // The wheel turns with its prizes and pegs; the rim, bulbs and pointer stay.
    UiFactory::CreateImage("Rim", top, "Wheel/Disc", {0, kWheelY}, {kWheelSize + 40, kWheelSize + 40},
                           Color::FromBytes(120, 60, 20));
    Image* wheel = UiFactory::CreateImage("Wheel", top, "Wheel/Disc", {0, kWheelY}, {kWheelSize, kWheelSize});
    d->Wheel = wheel->gameObject();
    // A child of the wheel image, so prizes added to it turn with the wheel without any code of
    // their own.
    d->PrizesParent = UiFactory::CreateRect("Prizes", wheel->transform(), {0, 0}, {kWheelSize, kWheelSize})->gameObject();
    RectTransform* pegs = UiFactory::CreateRect("Pegs", wheel->transform(), {0, 0}, {10, 10});
    pegs->transform()->setLocalScale({kPegUnits, kPegUnits, 1});
    for (int j = 0; j < kPrizeCount; ++j) {
        // Peg j stands on the border where sector j begins: peg 0 at the top, peg 2 at 0 degrees
        // on the right. At wheel angle 0 the pointer is therefore on a border, not in the middle
        // of a sector.
        const float a = (90.0f - kSectorDegrees * float(j)) * Mathf::Deg2Rad;
        GameObject* peg = GameObject::Create("Peg" + std::to_string(j));
        peg->transform()->SetParent(pegs->transform(), false);
        peg->transform()->setLocalPosition({kPegRadius * std::cos(a), kPegRadius * std::sin(a), 0});
        auto* collider = peg->AddComponent<CircleCollider2D>();
        collider->setIsTrigger(true);
        // The same radius as level 1 in SetColliderSize, the size for a slow wheel.
        collider->setRadius(0.125f);
        d->Colliders.push_back(collider);
        UiFactory::CreateImage("PegImage", peg->transform(), "Wheel/Peg", {0, 0}, {0.14f, 0.14f});
    }
    for (int i = 0; i < kBulbCount; ++i) {
        // Sixteen bulbs stand 22.5 degrees apart, shifted by half a step, so bulb 0 is at 101.25
        // degrees and no bulb hides behind the pointer at 90. Their radius of 246 lies between the
        // wheel's edge at 235 and the rim's at 255.
        const float a = (90.0f - 360.0f / kBulbCount * float(i) + 11.25f) * Mathf::Deg2Rad;
        const float r = kWheelSize * 0.5f + 11.0f;
        d->Bulbs.push_back(UiFactory::CreateImage("Bulb" + std::to_string(i), top, "Wheel/Bulb",
                                                  {r * std::cos(a), kWheelY + r * std::sin(a)}, {22, 22}));
    }
    // The pointer at the top, its collider reaching down to the pegs' circle.
    RectTransform* pointerRoot = UiFactory::CreateRect("PointerRoot", top, {0, kWheelY}, {10, 10});
    pointerRoot->transform()->setLocalScale({kPegUnits, kPegUnits, 1});
    GameObject* pointer = GameObject::Create("Pointer");
    pointer->transform()->SetParent(pointerRoot->transform(), false);
    // The pointer's centre is 0.12 outside the peg circle. A passing peg touches it because the
    // radii add up to 0.125 + 0.08 = 0.205, which is more than 0.12; a smaller pair of radii would
    // lose the ticks.
    pointer->transform()->setLocalPosition({0, kPegRadius + 0.12f, 0});
    auto* pointerCollider = pointer->AddComponent<CircleCollider2D>();
    pointerCollider->setIsTrigger(true);
    pointerCollider->setRadius(kPointerRadius);
    UiFactory::CreateImage("PointerImage", pointer->transform(), "Wheel/Pointer", {0, 0.32f}, {0.5f, 0.62f});
    // The pointer script finds its pegs through the dialog and plays its ticks through the audio
    // source, so both fields must be set before the wheel turns. SetSpinSpeed keeps its Speed
    // equal to the wheel's.
    d->ArrowScript = pointer->AddComponent<FortuneWheelArrow>();
    d->ArrowScript->AudioPlayer = pointer->AddComponent<AudioSource>();
    d->ArrowScript->FortuneWheel = d;
    // The title and the reminder are drawn after the wheel: the turning wheel's corners (clear
    // outside its disc) never lie over them, and the pointer's tip stays below the reminder.
    DialogPanel::AddText(dialog, "Title", WLocalization::Get("FortuneWheel"), 44, {0, 430}, {520, 70}, true);
    d->RemindText = DialogPanel::AddText(dialog, "RemindText", "", 26, {0, 376}, {560, 40});

    // The won prize lands at the centre, in front of a sun burst.
    d->JapanSun = UiFactory::CreateImage("JapanSun", top, "FX/Spark", {0, kWheelY}, {360, 360}, Color(1, 0.9f, 0.4f, 0));
    d->ClaimBackground = UiFactory::CreateImage("ClaimBackground", top, "UI/PanelInset", {0, kWheelY}, {170, 170},
                                                Color(1, 1, 1, 0));
    d->ClaimBackground->gameObject()->SetActive(false);

    // Creates a button and wires its handler in one step. The handlers hold the dialog as a plain
    // pointer, which fits because the buttons belong to the dialog's own tree.
    auto button = [&](const std::string& name, const std::string& label, Vector2 at, Vector2 size,
                      const std::string& sprite, std::function<void()> handler) {
        Button* b = DialogPanel::AddButton(dialog, name, label, at, size, sprite);
        Wire(b, std::move(handler));
        return b;
    };
    d->GreyButtonSprite = Sprites::TryLoad("UI/ButtonGrey");
    d->BlueButtonSprite = Sprites::TryLoad("UI/ButtonBlue");
    d->StopWheelButton = button("StopWheelButton", WLocalization::Get("WheelStop"), {140, -300}, {250, 96}, "UI/ButtonBlue",
                                [d] { d->OnWatchAdButton(); });
    // The label is found by its child name "Text". If it is not there, SpinButtonText stays empty
    // and the countdown runs without showing its time.
    if (Transform* t = d->StopWheelButton->transform()->Find("Text")) d->SpinButtonText = t->gameObject()->GetComponent<Text>();
    d->StopWheelByWeeklyVipButton = button("StopWheelByWeeklyVipButton", "VIP " + WLocalization::Get("WheelStop"),
                                           {-140, -300}, {250, 96}, "UI/ButtonOrange", [d] { d->OnWeeklyVipSpinButton(); });
    d->WeeklyVipRedDot =
        UiFactory::CreateImage("RedDot", d->StopWheelByWeeklyVipButton->transform(), "UI/ButtonRed", {110, 38}, {44, 44})
            ->gameObject();
    d->SpinWeeklyVipRemainText =
        UiFactory::CreateText("Count", d->WeeklyVipRedDot->transform(), "0", 24, {0, 0}, {44, 44});
    d->BuyWeeklyVipButton = button("BuyWeeklyVipButton", WLocalization::Get("WeeklyVip"), {0, -405}, {300, 80},
                                   "UI/ButtonOrange", [d] { d->OnWeeklyVipBuyButton(); });
    // Its place at the bottom centre is used twice: HideVipStop moves the advert stop button here
    // when there is no VIP button beside it.
    d->ClaimShareButton = button("ClaimShareButton", WLocalization::Get("Claim"), {0, -300}, {280, 100}, "UI/Button",
                                 [d] { d->ClaimClicked(); });
    d->CloseButton = button("CloseButton", "X", {275, 445}, {70, 70}, "UI/ButtonRed", [d] { d->CloseClicked(); });

    d->ClaimCanvas = UiFactory::CreateRect("ClaimCanvas", top, {0, -400}, {560, 80})->gameObject();
    d->ClaimCanvasHolder = UiFactory::CreateRect("ClaimCanvasHolder", d->ClaimCanvas->transform(), {0, 0}, {560, 80})->gameObject();
    d->ComeBackTommorowMessage =
        UiFactory::CreateText("ComeBackTommorowMessage", d->ClaimCanvasHolder->transform(),
                              WLocalization::Get("FortuneWheelCongrats"), 28, {0, 0}, {560, 44}, TextAnchor::MiddleCenter,
                              UiFactory::DarkText())
            ->gameObject();
    d->ComeBackTommorowMessageText = UiFactory::CreateText("ComeBackTommorowMessageText", d->ClaimCanvasHolder->transform(),
                                                           WLocalization::Get("ComeBackTomorrow"), 24, {0, -36}, {560, 36},
                                                           TextAnchor::MiddleCenter, UiFactory::DarkText());
    return d;
}

// Prepares a created dialog for one opening. The order matters: the prizes are copied before
// CreatePrizeHolders checks and counts them, and the advert cooldown is worked out from that count
// afterwards. CountdownRoutine starts last, because it reads the cooldown time, the VIP count and
// the buttons set up here.
void FortuneWheelDialog::ArrangePopup(FortuneWheelHelper* helper, Camera* camera, DialogManager* manager) {
    m_wheelHelper = helper;
    m_dialogManager = manager;
    m_camera = camera;
    if (helper && helper->Items) m_prizes = *helper->Items;
    SimpleDbPropertyDao& store = SimpleDbPropertyDao::Instance();
    const auto vip = store.FindValueByKey(FortuneWheelHelper::KEY_LAST_SPIN_FORTUNE_WHEEL_BY_WEEKLY_VIP_TIMES,
                                          std::string("0"));
    try {
        // A missing value or text that is not a number counts as no VIP stops left, so damaged
        // storage cannot keep the popup from opening.
        m_vipSpinsLeft = vip ? std::stoi(*vip) : 0;
    } catch (const std::exception&) {
        m_vipSpinsLeft = 0;
    }

    CreatePrizeHolders();
    ToggleBulbs();
    // Pegs need short ticks while the wheel turns; the scene's own tick comes back when the
    // last wheel popup has gone (a popup reopened before the old one is freed keeps it).
    if (s_openWheels++ == 0) s_savedFixedStep = engine::Time::fixedDeltaTime();
    m_previousFixedStep = s_savedFixedStep;
    // The shorter step applies to the whole engine's physics, not just to this dialog, so
    // OnDestroy has to undo it.
    engine::Time::setFixedDeltaTime(kPhysicsStep);
    // Records that this dialog was counted in s_openWheels. OnDestroy lowers the count only when
    // this is set, so a dialog that was created but not arranged leaves the count alone.
    m_fixedStepChanged = true;

    m_bulbToggleInterval = BulbToggleSpeed;
    // All action buttons start hidden; CountdownRoutine and SpinRoutine show the ones that fit the
    // cooldown and the VIP status.
    ShowButton(StopWheelButton, false);
    if (StopWheelButton) StopWheelButton->setInteractable(false);
    ShowButton(StopWheelByWeeklyVipButton, false);
    ShowButton(BuyWeeklyVipButton, false);
    ShowButton(ClaimShareButton, false);
    ShowObject(ClaimCanvas.get(), false);
    ShowObject(ClaimCanvasHolder.get(), false);
    m_adCooldown = AdCooldownFor(m_prizesLeft);
    SetVipSpinsText();
    StartRoutine(CountdownRoutine());
}

// Checks the prize table, lays out one holder per sector and counts the prizes still to be won. On
// a missing helper or a table of the wrong size it empties m_prizes and leaves m_prizesLeft at 0,
// which is what keeps CountdownRoutine from starting a spin and StopWheel from asking for a
// reward.
void FortuneWheelDialog::CreatePrizeHolders() {
    m_prizeHolders.clear();
    m_prizesLeft = 0;
    if (!m_wheelHelper || !m_wheelHelper->Items) {
        LogManager::Error(LogTags::WHEEL, "WheelOfFortune > no wheel is running: nothing to spin");
        m_prizes.clear();
    } else if (m_prizes.size() != static_cast<size_t>(kPrizeCount)) {
        // The wheel has eight sectors; another table cannot be laid out, so nothing spins.
        LogManager::Error(LogTags::WHEEL, "WheelOfFortune > a table of {0} prizes does not fit the wheel of {1}",
                          m_prizes.size(), kPrizeCount);
        m_prizes.clear();
    } else if (PrizesParent) {
        for (int j = 0; j < kPrizeCount; ++j) {
            // Goes clockwise by one sector per prize, the same direction in which SectorAt counts.
            // Table index, holder index and sector number must stay equal, since m_wonIndex is
            // used for all three.
            const float a = PrizeCircleStartAngle - kSectorDegrees * float(j);
            const float rad = a * Mathf::Deg2Rad;
            RectTransform* root = UiFactory::CreateRect("Prize" + std::to_string(j), PrizesParent->transform(),
                                                        {PrizeCircleRadius * std::cos(rad), PrizeCircleRadius * std::sin(rad)},
                                                        {110, 110});
            root->transform()->setLocalPosition({PrizeCircleRadius * std::cos(rad), PrizeCircleRadius * std::sin(rad), 1});
            // Turns the picture so that its top points away from the centre: a prize at 67.5
            // degrees is rotated by -22.5. When the wheel has turned by 22.5 it stands under the
            // pointer and is upright.
            root->transform()->setLocalEulerAngles({0, 0, a - 90.0f});
            auto* holder = root->gameObject()->AddComponent<WheelPrizeHolder>();
            RectTransform* body = UiFactory::CreateRect("Body", root->transform(), {0, 0}, {110, 110});
            holder->Body = body->gameObject();
            holder->Image = UiFactory::CreateImage("Image", body->transform(), "UI/Coin", {0, 8},
                                                   {kPrizePictureSide, kPrizePictureSide});
            holder->Text = UiFactory::CreateText("Text", body->transform(), "", 28, {0, -42}, {110, 36});
            holder->Text->setSupportRichText(true);
            holder->Text->setFontStyle(FontStyle::Bold);
            holder->CheckedIcon = UiFactory::CreateImage("CheckedIcon", body->transform(), "Wheel/Check", {30, 30},
                                                         {44, 44}, Color::FromBytes(60, 200, 80))
                                      ->gameObject();
            holder->Init(m_prizes[size_t(j)]);
            m_prizeHolders.push_back(holder);
            // Prizes with no weight left keep their sector but do not count as available.
            if (m_prizes[size_t(j)].Weight > 0.0f) ++m_prizesLeft;
        }
    }
    ShowPrizesLeft();
    // Despite the key's name the stored value is the time from which the next advert stop is
    // allowed, as StopWheelByAd writes it. It is read even if the table was refused. Unreadable
    // text gives 0, which lies in the past and so means no waiting.
    const auto next = SimpleDbPropertyDao::Instance().FindValueByKey(FortuneWheelHelper::KEY_LAST_SPIN_FORTUNE_WHEEL_BY_AD);
    if (next) {
        try {
            m_nextAdSpinTime = std::stoll(*next);
        } catch (const std::exception&) {
            LogManager::Warning(LogTags::WHEEL, "WheelOfFortune > unreadable advert stop time, no cooldown");
            m_nextAdSpinTime = 0;
        }
    }
}

void FortuneWheelDialog::ShowButton(const Ref<Button>& button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

void FortuneWheelDialog::SetVipSpinsText() {
    if (SpinWeeklyVipRemainText) SpinWeeklyVipRemainText->setText(std::to_string(m_vipSpinsLeft));
    if (m_vipSpinsLeft < 0) ShowObject(WeeklyVipRedDot.get(), false);
}

// Sets the starting pattern at once, without a fade: with phase 0 the even bulbs are dark and the
// odd ones lit, and with phase 1 the reverse.
void FortuneWheelDialog::ToggleBulbs() {
    for (size_t i = 0; i < Bulbs.size(); ++i) SetAlpha(Bulbs[i].get(), m_bulbPhase == int(i % 2) ? 0.0f : 1.0f);
}

// With no VIP stop to offer, the advert stop moves from the right half to the claim button's place
// in the centre. Nothing moves it back, so this suits a popup whose VIP stops are used up.
void FortuneWheelDialog::HideVipStop() {
    ShowButton(StopWheelByWeeklyVipButton, false);
    if (StopWheelButton && ClaimShareButton)
        StopWheelButton->transform()->setLocalPosition(ClaimShareButton->transform()->localPosition());
}

// Several paths can ask for a spin: the end of the cooldown, a VIP during the cooldown and a stop
// that came first. The flag lets one SpinRoutine run per dialog; two at once would both write
// m_spinSpeed and m_angle.
void FortuneWheelDialog::StartSpin() {
    if (m_spinStarted) return;
    m_spinStarted = true;
    StartRoutine(SpinRoutine());
}

// Runs until a stop is made or the cooldown ends, looking again each second. While time is left
// the advert button is grey and shows it: a stored time of 1300 at 1000 gives 300 seconds. A VIP
// with stops left need not wait, so the wheel starts turning during the cooldown. Once the time is
// up the button turns blue, the spin starts if there are prizes, and the routine ends.
Routine FortuneWheelDialog::CountdownRoutine() {
    bool firstVip = true;
    while (m_waitingForStop) {
        const int64_t left = m_nextAdSpinTime - Now();
        // Read before the one-second wait and tested after it, so an ended event closes the popup
        // after that wait, not in the same step. A missing helper gives 0 and closes it too.
        const int64_t wheelLeft = m_wheelHelper ? m_wheelHelper->LeftDuration() : 0;
        if (left > 0) {
            if (m_prizesLeft > 0) {
                if (SpinButtonText) SpinButtonText->setText(Pretty(left));
                ShowButton(StopWheelButton, true);
                if (StopWheelButton) {
                    StopWheelButton->setInteractable(false);
                    if (auto* img = StopWheelButton->gameObject()->GetComponent<Image>()) img->setSprite(GreyButtonSprite);
                }
                if (WeeklyVipHelper::IsWeeklyVip()) {
                    ShowButton(StopWheelByWeeklyVipButton, true);
                    ShowButton(BuyWeeklyVipButton, false);
                    if (m_vipSpinsLeft <= 0) {
                        HideVipStop();
                    } else if (firstVip) {
                        firstVip = false;
                        StartSpin();
                        ShowButton(StopWheelButton, false);
                    }
                } else {
                    ShowButton(StopWheelByWeeklyVipButton, false);
                    ShowButton(BuyWeeklyVipButton, LevelHelper::Instance().GetMaxReachedCoreLevel() >=
                                                       WGameSettings::WeelyVipUnlockLevel);
                }
            }
            co_yield WaitSeconds(1.0);
            // A stop may have been made during the wait. Going on would show buttons again that
            // StopWheel has just hidden, or close the popup in the middle of the landing.
            if (!m_waitingForStop) co_return;
            if (wheelLeft <= 0) {
                // The wheel's event has ended while the cooldown ran: the popup goes.
                CloseClicked();
                co_return;
            }
            continue;
        }
        if (StopWheelButton && m_prizesLeft > 0) {
            StopWheelButton->setInteractable(true);
            if (auto* img = StopWheelButton->gameObject()->GetComponent<Image>()) img->setSprite(BlueButtonSprite);
        }
        if (SpinButtonText) SpinButtonText->setText(WLocalization::Get("WheelStop"));
        if (m_prizesLeft > 0) StartSpin();
        if (m_vipSpinsLeft <= 0) HideVipStop();
        co_return;
    }
}

// Speed is in degrees per second and is scaled by the frame time. SpinRoutine changes only the
// speed while the wheel moves, so it must leave a positive speed for as long as it waits for a
// sector to come round.
void FortuneWheelDialog::Update() {
    if (m_spinSpeed <= 0.0f || !Wheel) return;
    m_angle = Wrap360(m_angle + SpinDirection * m_spinSpeed * engine::Time::deltaTime());
    Wheel->transform()->setLocalEulerAngles({0, 0, m_angle});
}

// Runs the whole spin: speed up, turn at full speed until a stop, slow down, wait for the won
// sector and roll to rest. It takes its result from m_wonIndex, which StopWheel has set by the
// time m_waitingForStop falls.
Routine FortuneWheelDialog::SpinRoutine() {
    LogManager::Debug(LogTags::WHEEL, "WheelOfFortune > {0} : Start Rotate Animation", name());
    m_spinSpeed = StartingSpeed;
    if (ArrowScript) ArrowScript->Speed = m_spinSpeed;
    float step = 1.0f;
    while (m_spinSpeed < MaximumSpinSpeed) {
        // The acceleration itself grows by SpeedUpRate each frame, so the wheel starts gently and
        // then gathers speed. The minimum keeps the last step from overshooting, and reaching the
        // maximum exactly ends the loop.
        step += SpeedUpRate;
        SetSpinSpeed(std::min(m_spinSpeed + step * engine::Time::deltaTime(), MaximumSpinSpeed));
        co_yield WaitNextFrame();
    }
    // Skipped when the stop came during the speeding up, so that the buttons StopWheel hid stay
    // hidden.
    if (m_waitingForStop) {
        // The advert stop works only once its cooldown is over (a VIP spin can run during it).
        if (StopWheelButton) StopWheelButton->setInteractable(m_nextAdSpinTime - Now() <= 0);
        ShowButton(StopWheelButton, true);
        if (WeeklyVipHelper::IsWeeklyVip()) {
            ShowButton(StopWheelByWeeklyVipButton, m_vipSpinsLeft > 0);
            ShowButton(BuyWeeklyVipButton, false);
        } else {
            ShowButton(StopWheelByWeeklyVipButton, false);
            ShowButton(BuyWeeklyVipButton,
                       LevelHelper::Instance().GetMaxReachedCoreLevel() >= WGameSettings::WeelyVipUnlockLevel);
        }
    }
    while (m_waitingForStop) co_yield WaitNextFrame();
    // A stop without a reward, or with one that is not in the table, has no sector to land on, so
    // the popup closes and an error is shown. The manager is copied into a local so that the
    // callback does not reach through the closing dialog.
    if (m_wonIndex < 0) {
        DialogManager* manager = m_dialogManager;
        CloseAndExecute([manager] {
            if (manager) manager->ShowErrorDialog();
        });
        co_return;
    }
    step = 1.0f;
    // Slows down in the same growing steps, but no lower than ArrangementSpinSpeed, because the
    // wheel must keep moving until the won sector arrives under the pointer.
    while (m_spinSpeed > ArrangementSpinSpeed) {
        step += SlowDownRate;
        SetSpinSpeed(std::max(m_spinSpeed - step * engine::Time::deltaTime(), ArrangementSpinSpeed));
        co_yield WaitNextFrame();
    }
    while (SectorAt(m_angle) != m_wonIndex) co_yield WaitNextFrame();
    // Equals m_wonIndex here, as the wait above ends only on that sector. The landing sum depends
    // on it: the distance to the sector's middle is then at most 22.5 degrees either way.
    const int k = SectorAt(m_angle);
    const float z = m_angle;
    // The distance still to travel, always positive: between 337.5 and 402.5 degrees. With
    // direction 1, k = 2, z = 95 and a random 10 it is 90 - 95 + 22.5 + 360 + 10 = 377.5 + 10 =
    // 387.5, and 95 + 387.5 wraps to 122.5, inside sector 2 (90 to 135). The random part must stay
    // below 22.5 or the wheel could rest in the next sector.
    const float target = SpinDirection * (float(k) * kSectorDegrees - z + 22.5f) + 360.0f + Statistics::NextFloat(0.0f, 20.0f);
    // Where the wheel comes to rest: one more turn, then between the sector's middle and 20
    // degrees beyond it in the direction of travel.
    const float rest = Wrap360(z + SpinDirection * target);
    float remaining = target;
    while (remaining > 0.0f) {
        // The curve is read by distance covered, from 0 at the start to 1 at the end. It has to
        // stay above zero until the end, since a speed of zero would leave remaining unchanged and
        // the loop would not finish.
        SetSpinSpeed(SlowDownCurve.Evaluate(1.0f - remaining / target) * ArrangementSpinSpeed);
        remaining -= m_spinSpeed * engine::Time::deltaTime();
        co_yield WaitNextFrame();
    }
    // Stops Update from turning the wheel further and silences the pointer, which ticks only at a
    // positive speed. It has to come before the exact angle is set.
    SetSpinSpeed(0.0f);
    // The frame steps leave the wheel within one frame's turn of the planned angle; it rests
    // exactly there, so a long frame can never carry it over the sector's border.
    m_angle = rest;
    if (Wheel) Wheel->transform()->setLocalEulerAngles({0, 0, m_angle});
    OnPrizeWon();
}

// Turns the popup from spinning to claiming and brings the won prize to the centre. The buttons
// are switched first, so that the prize can still be claimed if its holder is missing and the
// animation is skipped.
void FortuneWheelDialog::OnPrizeWon() {
    m_prizeWon = true;
    m_flashBulbs = true;
    StartRoutine(FlashBulbsRoutine());
    ShowButton(ClaimShareButton, true);
    // StopWheel disabled the close button for the length of the landing; from here closing is
    // possible again and claims the prize as well.
    if (CloseButton) CloseButton->setInteractable(true);
    ShowButton(StopWheelButton, false);
    ShowButton(StopWheelByWeeklyVipButton, false);
    ShowButton(BuyWeeklyVipButton, false);
    if (m_wonIndex < 0 || m_wonIndex >= int(m_prizeHolders.size()) || !m_prizeHolders[size_t(m_wonIndex)]) return;
    WheelPrizeHolder* holder = m_prizeHolders[size_t(m_wonIndex)].get();
    holder->UpdateImageSorting("LoadingScreen", 81);
    Transform* top = DialogPanel::TopSection(gameObject());
    // Takes the prize off the wheel and keeps its place on the screen. The positions below are
    // read after this, because start and end must be in the same parent's coordinates for the
    // flight to begin where the prize stands.
    if (top) holder->transform()->SetParent(top, true);
    ShowObject(ClaimBackground ? ClaimBackground->gameObject() : nullptr, true);
    const Vector3 from = holder->transform()->localPosition();
    const Vector3 to = ClaimBackground ? ClaimBackground->transform()->localPosition() : Vector3{0, kWheelY, 0};
    const Vector3 to1 = {to.x, to.y, from.z};
    // The middle point of a quadratic curve, 100 units left of and below the target, which bends
    // the flight. Halfway, the position is a quarter of the start, half of this point and a
    // quarter of the end. The depth stays that of the start throughout.
    const Vector3 control = {to.x - 100.0f, to.y - 100.0f, from.z};
    Ref<WheelPrizeHolder> flying = holder;
    Tweens::To([] { return 0.0f; },
               [flying, from, control, to1](float u) {
                   if (!flying) return;
                   const float v = 1.0f - u;
                   flying->transform()->setLocalPosition(from * (v * v) + control * (2.0f * v * u) + to1 * (u * u));
               },
               1.0f, PrizeWonComingDuration)
        ->SetEase(TweenEase::InSine)
        ->SetTarget(holder->transform());
    if (ClaimBackground) {
        SetAlpha(ClaimBackground.get(), 0.0f);
        FadeTo(ClaimBackground.get(), 1.0f, PrizeWonComingDuration);
    }
    // The body is scaled while the root moves and turns, so the tweens act on different values.
    // The rotation takes the prize from its slant on the wheel to upright.
    if (holder->Body) Tweens::Scale(holder->Body->transform(), PrizeWonFinalScale, PrizeWonComingDuration)->SetEase(TweenEase::InSine);
    Tweens::LocalRotate(holder->transform(), {0, 0, 0}, 1.0f)->SetEase(TweenEase::InSine);
    ShowObject(ComeBackTommorowMessage.get(), true);
    if (ComeBackTommorowMessageText) ComeBackTommorowMessageText->gameObject()->SetActive(false);
    ShowObject(ClaimCanvas.get(), true);
    ShowObject(ClaimCanvasHolder.get(), true);
    AudioManager::Play(AudioTag::WheelSpinWon, PlayMode::Frame);
    StartRoutine(ShowSunRoutine());
}

// Holds the sun burst back for 0.2 seconds while the prize is on its way, then fades it in from
// clear.
Routine FortuneWheelDialog::ShowSunRoutine() {
    co_yield WaitSeconds(0.2);
    if (JapanSun) {
        SetAlpha(JapanSun.get(), 0.0f);
        FadeTo(JapanSun.get(), 1.0f, 0.3f);
    }
}

// Sets the wheel's speed and the pointer's copy together, then fits peg size and bulb timing to
// it. Faster wheels get larger pegs, because a fast peg passes the pointer in fewer physics steps:
// the touch lasts about 4 degrees either side at radius 0.125 and about 8.5 at 0.275. The slowest
// range leaves the bulb interval as it was.
void FortuneWheelDialog::SetSpinSpeed(float v) {
    m_spinSpeed = v;
    if (ArrowScript) ArrowScript->Speed = v;
    if (v <= 50.0f) {
        SetColliderSize(1, 0.125f);
    } else if (v <= ArrangementSpinSpeed) {
        SetColliderSize(2, 0.2f);
        m_bulbToggleInterval = BulbToggleSpeed * 0.75f;
    } else {
        SetColliderSize(3, 0.275f);
        m_bulbToggleInterval = BulbToggleSpeed * 0.5f;
    }
}

// The level is remembered so that the pegs are touched only when the range changes, although
// SetSpinSpeed runs every frame. Each level must always come with the same radius, or a change of
// radius alone would be ignored.
void FortuneWheelDialog::SetColliderSize(int level, float radius) {
    if (level == m_colliderSizeLevel) return;
    for (const Ref<CircleCollider2D>& peg : Colliders)
        if (peg) peg->setRadius(radius);
    m_colliderSizeLevel = level;
}

// Returns the first equal entry, so of two equal prizes the one with the lower index is the
// landing sector. A result of -1 leads SpinRoutine to the error dialog.
int FortuneWheelDialog::FindPrizeIndex(const WheelPrizeData& prize) const {
    for (size_t i = 0; i < m_prizes.size(); ++i)
        if (m_prizes[i] == prize) return int(i);
    return -1;
}

void FortuneWheelDialog::StopWheel() {
    // One stop per popup, and none on a wheel with every prize won: only closing is left.
    if (!m_waitingForStop || m_prizesLeft <= 0) return;
    // Buttons are disabled and hidden before the reward is asked for, so no second stop or close
    // can be pressed while the wheel lands.
    m_isClaimed = false;
    if (StopWheelButton) StopWheelButton->setInteractable(false);
    if (CloseButton) CloseButton->setInteractable(false);
    ShowButton(StopWheelButton, false);
    ShowButton(StopWheelByWeeklyVipButton, false);
    ShowButton(BuyWeeklyVipButton, false);
    LogManager::Debug(LogTags::WHEEL, "WheelOfFortune > {0} : StopWheel", name());
    // The reward is decided here, not by the wheel's position. An empty table asks for none, and a
    // reward missing from the table is dropped below, so that m_wonPrize is set only together with
    // a valid m_wonIndex.
    m_wonPrize = m_wheelHelper && !m_prizes.empty() ? m_wheelHelper->GetReward() : std::nullopt;
    if (m_wheelHelper) m_wheelHelper->Use();
    if (m_wonPrize)
        LogManager::Debug(LogTags::WHEEL, "WheelOfFortune : Backend > RunSpinCommand > WON REWARD!! {0}",
                          static_cast<int>(m_wonPrize->InventoryItemType));
    m_wonIndex = m_wonPrize ? FindPrizeIndex(*m_wonPrize) : -1;
    if (m_wonIndex < 0) m_wonPrize.reset();
    // Lowered only after the result is in place, because this is the signal on which SpinRoutine
    // reads m_wonIndex.
    m_waitingForStop = false;
    // A stop before the wheel got going still lands: the spin picks it up at once.
    if (!m_spinStarted) StartSpin();
}

// Stores when the next advert stop is allowed, not when this one was made: at time 1000 with a
// cooldown of 600 it writes 1600. The cooldown was fixed on opening, from the number of prizes
// left then. The running popup keeps its old value; the next one reads this.
void FortuneWheelDialog::StopWheelByAd() {
    StopWheel();
    StoreProperty(FortuneWheelHelper::KEY_LAST_SPIN_FORTUNE_WHEEL_BY_AD, std::to_string(Now() + m_adCooldown));
}

// Uses up one VIP stop and saves the new count at once. The advert cooldown is left as it was, so
// the two kinds of stop are limited separately.
void FortuneWheelDialog::OnWeeklyVipSpinButton() {
    if (!m_waitingForStop || m_vipSpinsLeft <= 0) return;
    StopWheel();
    m_vipSpinsLeft -= 1;
    StoreProperty(FortuneWheelHelper::KEY_LAST_SPIN_FORTUNE_WHEEL_BY_WEEKLY_VIP_TIMES, std::to_string(m_vipSpinsLeft));
    SetVipSpinsText();
}

void FortuneWheelDialog::OnWeeklyVipBuyButton() {
    if (AlreadyCloseAndExecute()) return;
    DialogManager* manager = m_dialogManager;
    // The dialog is cancelled before the VIP dialog opens, so what is needed afterwards is held in
    // a reference of its own. The callback uses that reference, not this dialog, to open a fresh
    // wheel.
    Ref<DialogManager> ref = manager;
    CancelClicked();
    if (ref)
        ref->ShowWeeklyVipDialog(
            [ref] {
                if (ref) ref->ShowFortuneWheelDialog();
            },
            "FortuneWheel");
}

void FortuneWheelDialog::OnWatchAdButton() {
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    // Checked again here and not left to the button's state, since a stop may have been made or
    // the cooldown may still be running.
    if (!m_waitingForStop || m_prizesLeft <= 0 || m_nextAdSpinTime - Now() > 0) return;
    IAdvertBridge& adverts = IAdvertBridge::Current();
    // A rewarded video is preferred and an interstitial is the substitute. With neither ready,
    // loading is requested and an alert appears just below the button, while the wheel turns on
    // and the player can press again.
    const bool video = adverts.IsRewardedVideoLoaded();
    if (!video && !adverts.IsInterstitialLoaded()) {
        adverts.LoadAllAds();
        if (m_dialogManager) {
            Vector3 at = StopWheelButton ? StopWheelButton->transform()->position() : Vector3{};
            at.y -= 2.0f;
            m_dialogManager->ShowAlert(WLocalization::Get("NoAds"), at);
        }
        return;
    }
    // The advert reports back later, when the popup may have gone, so the callback holds a checked
    // reference. Only a successful showing logs the event and stops the wheel; otherwise the stop
    // stays available.
    Ref<FortuneWheelDialog> self = this;
    auto closed = [self, video](bool success) {
        if (!success || !self) return;
        PindleGame::instance().Event(video ? "WatchVideoAds" : "WatchInterstitialAds", "SpinWheel");
        self->StopWheelByAd();
    };
    if (video) adverts.ShowRewardedVideo(PindleAdPosition::POSITION_LUCKY_WHEEL, closed);
    else adverts.ShowInterstitial(PindleAdPosition::POSITION_LUCKY_WHEEL, closed);
}

void FortuneWheelDialog::ClaimClicked() {
    LogManager::Debug(LogTags::WHEEL, "WheelOfFortune > {0} : Claim Button Clicked", name());
    ClaimPrize();
    CloseDialog();
}

// Closing claims a won prize first, so it is not lost by pressing X. Without a prize it only
// closes, which is how CountdownRoutine uses it when the event ends.
void FortuneWheelDialog::CloseClicked() {
    if (m_wonPrize) ClaimPrize();
    CloseDialog();
}

// Grants the prize once, starts its animation and marks it as won in the stored table. m_isClaimed
// guards against a second grant when both the claim and close buttons are pressed. The bulbs'
// flashing ends even if there is nothing to claim.
void FortuneWheelDialog::ClaimPrize() {
    m_flashBulbs = false;
    if (!m_wonPrize || m_isClaimed) return;
    // Won coins count up on the map's coin panel as they land, not when they are granted.
    std::function<void()> release = [] {};
    // The coin display is held before Claim changes the balance. The other way round, the panel
    // could show the new total before the coins arrive. For other prizes release stays an empty
    // function and can be called all the same.
    if (m_wonPrize->InventoryItemType == InventoryItemType::Coins && m_wonPrize->Amount > 0 && m_dialogManager)
        release = m_dialogManager->HoldCoinBalance();
    m_isClaimed = true;
    if (m_wheelHelper) m_wheelHelper->Claim();
    PlayPrizeAnimation(*m_wonPrize, std::move(release));
    if (m_wonIndex < 0 || m_wonIndex >= int(m_prizes.size())) return;
    // The reminder counts the prizes still on the wheel, the one just won no longer.
    if (m_prizes[size_t(m_wonIndex)].Weight > 0.0f && m_prizesLeft > 0) --m_prizesLeft;
    ShowPrizesLeft();
    if (FortuneWheelEventManager* manager = GeneralEventManager::Instance().FortuneWheel()) {
        // The zero weight is what Init and CreatePrizeHolders read as won on the next opening, so
        // it is set before the table is turned into JSON and handed over.
        m_prizes[size_t(m_wonIndex)].Weight = 0.0f;
        manager->UpdateFortuneWheelData(FortuneWheelHelper::PrizeTableToJson(m_prizes));
    }
}

void FortuneWheelDialog::ShowPrizesLeft() {
    if (RemindText) RemindText->setText(Format(WLocalization::Get("FortuneWheelRemind"), m_prizesLeft));
}

// Shows the prize on its way and makes sure release runs on each path, since a held coin balance
// would otherwise stay held. Coins pass it on to their animation; the other cases call it at the
// end.
void FortuneWheelDialog::PlayPrizeAnimation(const WheelPrizeData& prize, std::function<void()> release) {
    if (prize.Amount <= 0) {
        if (release) release();
        return;
    }
    // The prize has been granted: coins fly into the map's coin panel, lives into the inbox
    // button, a booster from its place on the wheel to the map's avatar.
    switch (prize.InventoryItemType) {
        case InventoryItemType::ZorbelBall:
        case InventoryItemType::ZorbelFire:
        case InventoryItemType::ZorbelTwister:
        case InventoryItemType::StartBomb:
        case InventoryItemType::StartRocket: {
            WheelPrizeHolder* holder = m_wonIndex >= 0 && m_wonIndex < int(m_prizeHolders.size())
                                           ? m_prizeHolders[size_t(m_wonIndex)].get()
                                           : nullptr;
            if (holder && holder->Image) {
                // The flight takes the picture's object as its start, so the original is hidden
                // only afterwards. Hiding it and its amount keeps the prize from being seen twice.
                RewardFlights::FlyBoosterToAvatar(m_dialogManager, holder->Image->sprite(), holder->Image->gameObject(), nullptr);
                holder->Image->gameObject()->SetActive(false);
                if (holder->Text) holder->Text->gameObject()->SetActive(false);
            }
            break;
        }
        case InventoryItemType::FortuneWheelLife:
            if (m_dialogManager) m_dialogManager->PlayLifeCollectAnimation(prize.Amount, [] {}, 0, 0.4f);
            break;
        case InventoryItemType::Coins:
            if (m_dialogManager) {
                m_dialogManager->PlayCoinCollectAnimationCenterCamera(prize.Amount, release, 5, 0);
                // Returns at once because the coin animation now has release; calling it below as
                // well would let the balance go before the coins land.
                return;
            }
            break;
        default: break;
    }
    if (release) release();
}

Routine FortuneWheelDialog::ToggleBulbsRoutine() {
    // Swaps the lit and dark halves, 0 to 1 and back. The fades last m_bulbToggleInterval, which
    // SetSpinSpeed shortens for a fast wheel so that they keep up with the pegs.
    m_bulbPhase = 1 - m_bulbPhase;
    for (size_t i = 0; i < Bulbs.size(); ++i)
        if (Bulbs[i]) FadeTo(Bulbs[i].get(), m_bulbPhase == int(i % 2) ? 0.0f : 1.0f, m_bulbToggleInterval);
    co_yield WaitSeconds(m_bulbToggleInterval);
}

// Called by the pointer as a peg leaves it, so the bulbs follow the wheel's real pace. An inactive
// dialog starts no routine.
void FortuneWheelDialog::ArrowTouched() {
    if (gameObject()->activeInHierarchy()) StartRoutine(ToggleBulbsRoutine());
}

// Fades all bulbs up and down together until ClaimPrize clears the flag. The flag is read once per
// round, so a round already begun still runs to its dark end.
Routine FortuneWheelDialog::FlashBulbsRoutine() {
    while (m_flashBulbs) {
        for (const Ref<Image>& b : Bulbs)
            if (b) FadeTo(b.get(), 1.0f, BulbFlashSpeed);
        co_yield WaitSeconds(BulbFlashSpeed);
        for (const Ref<Image>& b : Bulbs)
            if (b) FadeTo(b.get(), 0.0f, BulbFlashSpeed);
        co_yield WaitSeconds(BulbFlashSpeed);
    }
}

// Gives back the physics step only when the last counted wheel goes. If a second popup opens
// before the first is destroyed, the count goes 1, 2, 1, and the short step stays for the one
// still open. Clearing the flag first keeps a repeated call from counting twice.
void FortuneWheelDialog::OnDestroy() {
    if (m_fixedStepChanged) {
        m_fixedStepChanged = false;
        if (--s_openWheels == 0) engine::Time::setFixedDeltaTime(s_savedFixedStep);
    }
    DialogScript::OnDestroy();
}

}  // namespace tamrik
