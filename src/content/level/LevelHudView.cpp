/*
 * Builds the level's display in code and keeps its changing parts up to date. Build creates the
 * canvas, puts the WHUD and this view on it, then adds the top bar, score bar, banner, win title
 * and tutorial overlays, storing references in the WHUD's fields as it goes. The score bar has to
 * come before the won stars, which are parented to its markers. Update then refits the canvas to
 * the screen, and picks the clock's caption and the banner's text from the level type, the dialogs
 * and the state of the game.
 */
#include "content/level/LevelHudView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/GameArt.h"
#include "content/level/LevelClockView.h"
#include "content/level/ScoreLabelView.h"
#include "content/level/TutorialOverlayViews.h"
#include "core/Format.h"
#include "core/SlowCheckTime.h"
#include "core/WLocalization.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/WEndLevel.h"
#include "level/WLevelTimer.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level_features/VyxScoreBarStar.h"
#include "level_features/WHUD.h"
#include "level_features/WinCharsAnimation.h"
#include "ui/DialogManager.h"
#include "ui/TextLooks.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
// The score bar is drawn at this fraction of its length in canvas units.
constexpr float kScoreBarScale = 0.55f;
// Measured in the score bar's own units, so the bar's scale of 0.55 shows a marker at 35.2 canvas
// units.
constexpr float kStarMarkerSize = 64.0f;

// The display scales with the screen's height on a landscape screen: the level camera shows the
// same height of the world at any width, so the header and the booster row keep the share of
// the height the level's content leaves them. Upright screens scale between width and height.
void FitToOrientation(CanvasScaler* scaler) {
    if (!scaler) return;
    // A match of 1 scales by height alone, while 0.5 weighs width and height evenly. A square
    // screen counts as upright.
    const float match = Screen::width() > Screen::height() ? 1.0f : 0.5f;
    // This runs on every update, so the scaler is written only when the value differs. Exact
    // comparison works because 1.0 and 0.5 are both exact as floats.
    if (scaler->matchWidthOrHeight() != match) scaler->setMatchWidthOrHeight(match);
}

// The title swells in each time it shows.
class TitlePop : public Component {
public:
    // Runs at each activation, so the title starts again from a fifth of its size; OutBack carries
    // it a little past full size before it settles.
    void OnEnable() override {
        transform()->setLocalScale({0.2f, 0.2f, 1.0f});
        Tweens::Scale(transform(), 1.0f, 0.35f)->SetEase(TweenEase::OutBack)->SetTarget(transform());
    }
};

// A rectangle whose anchors and pivot sit at its parent's left middle, so its local x counts
// from the parent's left end.
RectTransform* LeftAnchored(RectTransform* rt, Vector2 position, Vector2 size) {
    // The position and size given here replace those the rectangle was created with, which is why
    // callers can create it with a dummy size of {1, 1}.
    rt->setPivot({0.0f, 0.5f});
    rt->Set({0.0f, 0.5f}, {0.0f, 0.5f}, position, size);
    return rt;
}

// The bar is laid out at its full length and shrunk as a whole by its scale, so its children are
// placed in units of WHUD::kScoreBarLength and need no scaling of their own.
void BuildScoreBar(WHUD* hud, Transform* root) {
    RectTransform* bar = UiFactory::CreateRect("ScoreBar", root, {0, 0}, {WHUD::kScoreBarLength, 30});
    const float shown = WHUD::kScoreBarLength * kScoreBarScale;
    bar->setPivot({0.0f, 0.5f});
    // Scaling leaves the rectangle's own size alone, so centring has to use the length as shown.
    // The pivot is at the left end, so the bar starts half that length left of the middle: a
    // length of 600 would show as 330 and start at -165.
    bar->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {-shown * 0.5f, -134}, {WHUD::kScoreBarLength, 30});
    bar->transform()->setLocalScale({kScoreBarScale, kScoreBarScale, 1.0f});

    // Starts 10 before the fill and is 20 longer, so the frame shows equally at both ends.
    LeftAnchored(UiFactory::CreateImage("Back", bar->transform(), LevelHudView::kScoreBarBack, {0, 0}, {1, 1})->rectTransform(),
                 {-10, 0}, {WHUD::kScoreBarLength + 20, 42});
    Image* fill = UiFactory::CreateImage("Fill", bar->transform(), LevelHudView::kScoreBarFill, {0, 0}, {1, 1});
    LeftAnchored(fill->rectTransform(), {0, 0}, {WHUD::kScoreBarLength, 26});
    fill->setType(ImageType::Filled);
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setFillOrigin(0);
    fill->setFillAmount(0.0f);
    hud->score.ScoreFillBar = fill;

    // Pointers to the display's own fields, so that the loop can store each marker straight into
    // its place.
    Ref<GameObject>* markers[] = {&hud->score.ScoreStarEmpty1, &hud->score.ScoreStarEmpty2, &hud->score.ScoreStarEmpty3};
    for (int k = 0; k < 3; ++k) {
        // Placed along the bar by the display's score set-up.
        Image* empty = UiFactory::CreateImage("ScoreStar" + std::to_string(k + 1), bar->transform(), "UI/StarEmpty",
                                              {0, 0}, {kStarMarkerSize, kStarMarkerSize});
        RectTransform* rt = empty->rectTransform();
        // Starting places at each third of the bar: a length of 600 would give 200, 400 and 600,
        // with the last star on the bar's right end.
        rt->Set({0.0f, 0.5f}, {0.0f, 0.5f}, {WHUD::kScoreBarLength * float(k + 1) / 3.0f, 0}, {kStarMarkerSize, kStarMarkerSize});
        Image* lit = UiFactory::CreateImage("WinStar", rt->transform(), "UI/Star", {0, 0}, {kStarMarkerSize, kStarMarkerSize});
        auto* star = empty->gameObject()->AddComponent<VyxScoreBarStar>();
        // The component sits on the empty marker and is given the lit star, a child of the same
        // size that covers it.
        star->WinStar = lit->gameObject();
        *markers[k] = empty->gameObject();
    }
}

void BuildWinTitle(WHUD* hud, Transform* root) {
    GameObject* go = GameObject::Create("WinChars", root);
    // This object is made without UiFactory, so its layer is set by hand.
    go->setLayer(LayerMask::UI);
    auto* chars = go->AddComponent<WinCharsAnimation>();
    hud->levelEnd.WinCharsAnimation = chars;
    Text* title = UiFactory::CreateText("LevelCompletedTitle", root, WLocalization::Get("level_complete"), 76, {0, 180},
                                        {700, 140});
    title->setFontStyle(FontStyle::Bold);
    title->setColor(Color::FromBytes(255, 222, 89));
    title->gameObject()->AddComponent<Outline>()->setEffectColor(Color::FromBytes(120, 48, 8));
    title->gameObject()->AddComponent<TitlePop>();
    TextLooks::PopInWhenShown(title);
    // The title starts hidden; activating it later runs TitlePop::OnEnable.
    title->gameObject()->SetActive(false);
    chars->LevelCompletedTitle = title->gameObject();
}
}  // namespace

void LevelHudView::Register() {
    GameArt::Register();
    ScoreLabelView::Register();
    // This check covers only the two sprites below. The two calls above it run every time, so they
    // must tolerate being repeated.
    if (Sprites::IsRegistered(kScoreBarBack)) return;
    Sprites::RegisterSprite(kScoreBarBack, 256, 48, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {128, 24}, {126, 22}, 20); }, paint::Hex(0x2B1A12, 0.85f));
        paint::Stroke(img, [](Vector2 p) { return paint::RoundedBox(p, {128, 24}, {124, 20}, 18); }, 3.0f, paint::Hex(0xE9C46A));
    });
    Sprites::RegisterSprite(kScoreBarFill, 256, 32, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {128, 16}, {127, 15}, 13); }, [](Vector2 p, float) {
            return Color::Lerp(paint::Hex(0xFFE76A), paint::Hex(0xF08C1C), p.y / 32.0f);
        });
        // A pale band from y 6 to 12, painted last because the gradient would otherwise cover it.
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {128, 9}, {118, 3}, 3); }, Color(1, 1, 1, 0.4f));
    });
}

// The returned WHUD lives on the canvas object together with the view, whose Update later finds it
// through WHUD::instance().
WHUD* LevelHudView::Build() {
    Register();
    Canvas* canvas = UiFactory::CreateCanvas("HUD");
    GameObject* go = canvas->gameObject();
    FitToOrientation(go->GetComponent<CanvasScaler>());
    WHUD* hud = go->AddComponent<WHUD>();
    auto* view = go->AddComponent<LevelHudView>();
    Transform* root = canvas->transform();
    // Looked up after Register, which has run ScoreLabelView::Register by then.
    hud->score.ScoreLbl = Templates::Find(ScoreLabelView::kTemplate);

    RectTransform* bar = UiFactory::CreateImage("TopBar", root, "UI/PanelDark", {0, 0}, {700, 96})->rectTransform();
    // Anchored to the middle of the screen's top edge, so the header stays there whatever the
    // canvas height.
    bar->Set({0.5f, 1}, {0.5f, 1}, {0, -58}, {700, 96});
    Text* scoreCaption = UiFactory::CreateText("ScoreCaption", bar->transform(), WLocalization::Get("Score"), 22,
                                               {40, 24}, {200, 30});
    scoreCaption->setColor(Color::FromBytes(190, 205, 255));
    hud->score.CurrentScoreText = UiFactory::CreateText("Score", bar->transform(), "0", 40, {40, -6}, {220, 52});
    hud->score.CurrentScoreText->setFontStyle(FontStyle::Bold);
    view->clockCaption = UiFactory::CreateText("ClockCaption", bar->transform(), "", 22, {250, 22}, {140, 30},
                                               TextAnchor::MiddleRight);
    view->clockCaption->setColor(Color::FromBytes(190, 205, 255));
    LevelClockView::Build(hud, bar->transform());

    // One bar for the score with its three stars on it; a won star lights on its marker.
    BuildScoreBar(hud, root);
    // BuildScoreBar has just filled these three fields, so each can be dereferenced below as a
    // parent.
    Ref<GameObject>* markers[] = {&hud->score.ScoreStarEmpty1, &hud->score.ScoreStarEmpty2, &hud->score.ScoreStarEmpty3};
    Ref<GameObject>* full[] = {&hud->score.ScoreStarFull1, &hud->score.ScoreStarFull2, &hud->score.ScoreStarFull3};
    for (int i = 0; i < 3; ++i) {
        Image* won = UiFactory::CreateImage("Full", (*markers[i])->transform(), "UI/Star", {0, 0},
                                            {kStarMarkerSize, kStarMarkerSize});
        // Only the image component is switched off. The object stays active, so the star is in
        // place but not drawn.
        won->setEnabled(false);
        *full[i] = won->gameObject();
    }

    // Left empty here, since Update writes the text.
    Text* banner = UiFactory::CreateText("Banner", root, "", 64, {0, 120}, {680, 120});
    banner->setFontStyle(FontStyle::Bold);
    banner->setColor(Color::FromBytes(255, 230, 110));
    banner->gameObject()->AddComponent<Outline>()->setEffectColor(Color::FromBytes(90, 40, 10));
    view->banner = banner;
    BuildWinTitle(hud, root);
    TutorialOverlayViews::AttachTo(hud);
    return hud;
}

// State is read afresh each time, so a turned screen, another level type or a new dialog state
// shows without any notice being sent. The screen fit comes before the early return and so works
// even while there is no WMain or WHUD; the caption and the banner need both.
void LevelHudView::Update() {
    // The display's scaler is looked up again only once the one found is gone.
    if (!m_scaler) m_scaler = GetComponent<CanvasScaler>();
    FitToOrientation(m_scaler.get());
    WMain* main = WMain::Instance();
    WHUD* hud = WHUD::instance();
    if (!main || !hud) return;
    if (clockCaption) {
        // The number at the header's right end says what it counts.
        const char* key = "";
        // Levels to clear and timed levels share the time caption. A type not listed leaves the
        // key empty, which gives a blank caption without a lookup.
        switch (WMetaData::GetCurrentLevelType()) {
            case LevelType::DESTROY_ALL:
            case LevelType::TIMED: key = "hud_time"; break;
            case LevelType::DRAGONFLY: key = "hud_dragonflies"; break;
            case LevelType::VADUVOR: key = "hud_stands"; break;
            default: break;
        }
        const std::string caption = *key ? WLocalization::Get(key) : std::string();
        // The text is set only when it differs, as the caption rarely changes between updates.
        if (clockCaption->text() != caption) clockCaption->setText(caption);
    }
    if (banner) {
        DialogManager* dialogs = DialogManager::Instance();
        // Stays empty when no case below applies, which clears the banner. The end of a level
        // takes precedence over the opening title, which needs a dialog counter of zero or more
        // and a game not yet started. That title joins the header's two texts with a space:
        // "Level" and "12" give "Level 12".
        std::string text;
        if (dialogs && dialogs->levelEnd == "LevelComplete") text = WLocalization::Get("level_complete");
        else if (dialogs && dialogs->levelEnd == "LevelFailed") text = WLocalization::Get("level_failed");
        else if (dialogs && dialogs->ActiveDialogCounter >= 0 && !main->gameIsStarted && hud->clock.LevelTitleText &&
                 hud->clock.CurrentLevelText)
            text = hud->clock.LevelTitleText->text() + " " + hud->clock.CurrentLevelText->text();
        banner->setText(text);
    }
}

}  // namespace tamrik
