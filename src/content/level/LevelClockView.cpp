/*
 * Draws the badges and the progress bar in code and places the level header's widgets on the bar
 * it is given. Build registers the art first, because the images it creates name those sprites by
 * path. It then stores the widgets and the four badge paths in the display's clock fields, through
 * which other code reaches them. The widgets start out neutral: empty titles, a clock at 0:00, a
 * badge scaled to nothing and an empty bar.
 */
#include "content/level/LevelClockView.h"

#include "engine/GameObject.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level_features/WHUD.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
constexpr int kBadgeSize = 160;
constexpr float kBarLength = 400.0f;

// Paints a dark disc of radius 76, then one of radius 68 in the given colour, which leaves a rim 8
// wide, and the mark last so that it lies on top. The mark is copied into the callback and must
// itself capture by value, so that it stays valid after this call returns.
void Badge(const char* path, uint32_t fill, const std::function<void(Bitmap&)>& mark) {
    Sprites::RegisterSprite(path, kBadgeSize, kBadgeSize, [fill, mark](Bitmap& img) {
        const Vector2 c{kBadgeSize * 0.5f, kBadgeSize * 0.5f};
        paint::Fill(img, [c](Vector2 p) { return paint::Circle(p, c, 76); }, paint::Hex(0x3A2414));
        paint::Fill(img, [c](Vector2 p) { return paint::Circle(p, c, 68); }, paint::Hex(fill));
        mark(img);
    });
}
}  // namespace

void LevelClockView::Register() {
    // One badge's path stands for the whole set: once it is registered, nothing below runs again.
    if (Sprites::IsRegistered(kBadgeClear)) return;
    const Vector2 c{kBadgeSize * 0.5f, kBadgeSize * 0.5f};
    const Color white(1, 1, 1, 0.95f);
    // Clear every ball: three balls in a row.
    Badge(kBadgeClear, 0x3FA34D, [c, white](Bitmap& img) {
        // The centres fall at x 44, 80 and 116, and with a radius of 16 the balls stand 4 pixels
        // apart.
        for (int i = -1; i <= 1; ++i)
            paint::Fill(img, [c, i](Vector2 p) { return paint::Circle(p, {c.x + 36.0f * float(i), c.y}, 16); }, white);
    });
    // Against the clock: a dial with its hands.
    Badge(kBadgeTimed, 0x2F7FC1, [c, white](Bitmap& img) {
        paint::Stroke(img, [c](Vector2 p) { return paint::Circle(p, c, 44); }, 8, white);
        paint::Fill(img, [c](Vector2 p) { return paint::Segment(p, c, {c.x, c.y - 32}, 5); }, white);
        paint::Fill(img, [c](Vector2 p) { return paint::Segment(p, c, {c.x + 24, c.y}, 5); }, white);
    });
    // Set the dragonflies free: a pair of wings.
    Badge(kBadgeRelease, 0xC98A1B, [c, white](Bitmap& img) {
        paint::Fill(img, [c](Vector2 p) { return paint::Ellipse(p, {c.x - 26, c.y - 10}, {26, 12}); }, white);
        paint::Fill(img, [c](Vector2 p) { return paint::Ellipse(p, {c.x + 26, c.y - 10}, {26, 12}); }, white);
        paint::Fill(img, [c](Vector2 p) { return paint::Segment(p, {c.x, c.y - 30}, {c.x, c.y + 36}, 6); }, white);
    });
    // The boss: a crown.
    Badge(kBadgeVaduvor, 0x9B3BB5, [c, white](Bitmap& img) {
        // With the centre at 80, the base lies at y 110 and the points at 56, 44 and 56. The
        // corners stay within 54 of the centre, well inside the coloured disc of radius 68.
        const std::vector<Vector2> crown{{c.x - 44, c.y + 30}, {c.x - 44, c.y - 24}, {c.x - 20, c.y},
                                         {c.x, c.y - 36},      {c.x + 20, c.y},      {c.x + 44, c.y - 24},
                                         {c.x + 44, c.y + 30}};
        paint::Fill(img, [crown](Vector2 p) { return paint::Polygon(p, crown); }, white);
    });
    Sprites::RegisterSprite(kProgressBack, 256, 24, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {128, 12}, {126, 10}, 9); }, paint::Hex(0x2B1A12, 0.85f));
    });
    Sprites::RegisterSprite(kProgressFill, 256, 16, [](Bitmap& img) {
        // The colour depends on y alone, so it runs across the bar's thickness and looks the same
        // at any fill amount.
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {128, 8}, {127, 7}, 6); }, [](Vector2 p, float) {
            return Color::Lerp(paint::Hex(0x8EE3F5), paint::Hex(0x2F7FC1), p.y / 16.0f);
        });
    });
}

void LevelClockView::Build(WHUD* hud, Transform* topBar) {
    Register();
    // The texts keep clear of the header's rounded ends.
    hud->clock.LevelTitleText = UiFactory::CreateText("LevelTitle", topBar, "", 24, {-250, 14}, {150, 34}, TextAnchor::MiddleLeft);
    hud->clock.CurrentLevelText = UiFactory::CreateText("LevelNumber", topBar, "", 34, {-250, -16}, {150, 40}, TextAnchor::MiddleLeft);
    hud->clock.CurrentLevelText->setFontStyle(FontStyle::Bold);
    hud->clock.CurrentTimeText = UiFactory::CreateText("Clock", topBar, "0:00", 32, {265, -8}, {110, 50}, TextAnchor::MiddleRight);
    hud->clock.LevelTypeImage = UiFactory::CreateImage("LevelType", topBar, kBadgeClear, {-180, 0}, {kBadgeSize, kBadgeSize});
    hud->clock.LevelTypeImage->transform()->setLocalScale({0.0f, 0.0f, 0.0f});  // sized by the level's type
    hud->clock.LevelTypeClear = kBadgeClear;
    hud->clock.LevelTypeTimed = kBadgeTimed;
    hud->clock.LevelTypeRelease = kBadgeRelease;
    hud->clock.LevelTypeVaduvor = kBadgeVaduvor;

    // The bar's frame carries the fill; the display hides the frame on levels without the bar.
    // A thin strip set in the header's lower edge, under the score, apart from the score bar
    // and its stars.
    Image* back = UiFactory::CreateImage("ProgressBar", topBar, kProgressBack, {50, -30}, {kBarLength + 12, 11});
    // The fill is 12 shorter than its frame, which leaves 6 units of frame showing at each end.
    Image* fill = UiFactory::CreateImage("Fill", back->transform(), kProgressFill, {0, 0}, {kBarLength, 6});
    fill->setType(ImageType::Filled);
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setFillOrigin(0);
    // The fill amount is the share of the length that is drawn: 0.25 would show 100 of the 400
    // units.
    fill->setFillAmount(0.0f);
    hud->clock.GameProgressFillBar = fill;

    // The settings button opens the pause dialog.
    Button* settings = UiFactory::CreateButton("SettingsButton", topBar, "II", {318, -72}, {56, 56});
    hud->clock.SettingsButton = settings;
    // The handler outlives this call, so it keeps a Ref to the display and tests it on each click;
    // once the display is gone, a click does nothing.
    engine::Ref<WHUD> owner = hud;
    settings->onClick.Add([owner] {
        if (owner) owner->OnSettingsClick();
    });
}

}  // namespace tamrik
