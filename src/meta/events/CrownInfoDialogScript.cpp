/*
 * Builds and runs the crown rush popup, an upright bar with three stages beside their crowns and
 * booster rewards. Create makes the widgets in code and keeps references to them in the script.
 * ArrangePopup, called on the result, takes the callbacks, reads the stage from the event manager
 * and has ShowCrownProgress draw it, either at rest or as a rise from the previous stage. The
 * parts of the rise are separate tweens, sounds and sequences that stay together through the
 * shared AnimationDelay and FillDuration. A routine refreshes the time left once a second.
 */
#include "meta/events/CrownInfoDialogScript.h"

#include "core/Format.h"
#include "core/LogManager.h"
#include "core/TimeHelper.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "meta/events/CrownRushEventManager.h"
#include "meta/events/GeneralEventManager.h"
#include "ui/DialogPanel.h"
#include "ui/SharedImageLibrary.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {

// Centre of the bar. Segments, arrows, crowns and the marker are placed relative to it, so moving
// the bar moves them all.
constexpr float kBarX = -170.0f;
constexpr float kBarY = CrownInfoDialogScript::kBarCentreY;

// Changes the alpha and keeps the colour. A null graphic is ignored, so callers can pass
// references that were not set.
void SetAlpha(Graphic* g, float a) {
    if (!g) return;
    Color c = g->color();
    c.a = a;
    g->setColor(c);
}

// Switches the graphic on and sets its starting alpha at once, so it shows that alpha through the
// delay and doesn't jump when the tween begins.
void FadeAfter(Graphic* g, float from, float to, float delay, float duration) {
    if (!g) return;
    g->gameObject()->SetActive(true);
    SetAlpha(g, from);
    // The tween can outlast the graphic, so its callbacks hold this reference and test it on each
    // call.
    Ref<Graphic> ref = g;
    Tweens::To([ref] { return ref ? ref->color().a : 0.0f; },
               [ref](float a) {
                   if (ref) SetAlpha(ref.get(), a);
               },
               to, duration)
        ->SetDelay(delay)
        ->SetTarget(g);
}

}  // namespace

// Share of the bar lit once a stage is won. These values must match the segment edges in Create,
// or the fill would stop off the edge of its green panel.
float CrownInfoDialogScript::FillAfterRise(int stage) {
    switch (stage) {
        case 1: return 0.16f;
        case 2: return 0.5f;
        case 3: return 1.0f;
        default: return 0.0f;
    }
}

// Where the rise to a stage starts: the FillAfterRise value of the stage below, or 0 for stage 1.
// Change both methods together.
float CrownInfoDialogScript::FillBeforeRise(int stage) {
    switch (stage) {
        case 2: return 0.16f;
        case 3: return 0.5f;
        default: return 0.0f;
    }
}

CrownInfoDialogScript* CrownInfoDialogScript::Create() {
    // Sprites are registered by name for the whole program, so the painting is set up for the
    // first popup and reused by later ones.
    if (!Sprites::IsRegistered("Crown/Bar"))
        Sprites::RegisterSprite("Crown/Bar", 32, 256, [](Bitmap& img) {
            paint::Fill(
                img, [](Vector2 p) { return paint::RoundedBox(p, {16, 128}, {14, 126}, 12); },
                [](Vector2 p, float) { return paint::Mix(paint::Hex(0xFFD43B), paint::Hex(0xF08C00), p.y / 256.0f); });
        });
    if (!Sprites::IsRegistered("Crown/Arrow"))
        Sprites::RegisterSprite("Crown/Arrow", 48, 48, [](Bitmap& img) {
            paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, {{6, 24}, {40, 6}, {40, 42}}); }, Color::white());
        });
    GameObject* dialog = DialogPanel::Create("CrownInfoDialog", {600, 860});
    auto* d = dialog->AddComponent<CrownInfoDialogScript>();
    Transform* top = DialogPanel::TopSection(dialog);
    DialogPanel::AddText(dialog, "Title", WLocalization::Get("CrownRush"), 42, {0, 380}, {480, 70}, true);
    DialogPanel::AddText(dialog, "Info", WLocalization::Get("CrownRushInfo"), 24, {0, 320}, {520, 60});
    // The bar stands upright: three segments from the bottom, each lit when its stage is won.
    UiFactory::CreateImage("BarBack", top, "UI/PanelInset", {kBarX, kBarY}, {56, kBarLength + 12});
    const float segment[3][2] = {{0.0f, 0.16f}, {0.16f, 0.5f}, {0.5f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        // Turns shares of the bar into offsets from its centre, so 250 has to stay half of
        // kBarLength. For a length of 500, the middle segment runs from 0.16 * 500 - 250 = -170 to
        // 0.5 * 500 - 250 = 0.
        const float y0 = segment[i][0] * kBarLength - 250.0f, y1 = segment[i][1] * kBarLength - 250.0f;
        // Starts inactive with alpha 0; ShowCrownProgress or HighlightStage turns it on. The 6
        // taken off the height leaves a gap between neighbouring panels.
        Image* green = UiFactory::CreateImage("BackgroundGreen" + std::to_string(i + 1), top, "UI/Panel",
                                              {kBarX + 190, kBarY + (y0 + y1) * 0.5f}, {300, y1 - y0 - 6},
                                              Color(0.55f, 0.95f, 0.5f, 0));
        green->gameObject()->SetActive(false);
        d->BackgroundGreens[size_t(i)] = green;
        Image* arrow = UiFactory::CreateImage("GreenArrow" + std::to_string(i + 1), top, "Crown/Arrow",
                                              {kBarX + 48, kBarY + y1 - 14}, {30, 30}, Color(0.3f, 0.8f, 0.3f, 0));
        arrow->gameObject()->SetActive(false);
        d->GreenArrows[size_t(i)] = arrow;
        // Hung 30 below the segment's upper edge, the point the fill reaches when this stage is
        // won. PlayCrownWin scales this rect, so the stars and rewards inside it pop together.
        RectTransform* crown = UiFactory::CreateRect("Crown" + std::to_string(i + 1), top, {kBarX + 110, kBarY + y1 - 30},
                                                     {60, 60});
        // The stage's crowns as the map's avatar wears them (bronze, silver, gold); a star where
        // the map's art is not there.
        const std::string crownArt = "Map/Crown" + std::to_string(i + 1);
        const bool drawnCrown = Sprites::IsRegistered(crownArt);
        // Stage i + 1 shows i + 1 crowns, 44 apart: for stage 3 they sit at 0, 44 and 88.
        for (int c = 0; c <= i; ++c)
            UiFactory::CreateImage("Star", crown->transform(), drawnCrown ? crownArt : "UI/Star", {float(c) * 44.0f, 0},
                                   drawnCrown ? Vector2{44, 30} : Vector2{44, 44});
        // The stage's start boosters: a picture of each, and how many of each it gives.
        const float after = float(i) * 44.0f + 62.0f;
        // The rewards start 62 past the last crown, so they shift right as crowns are added. For
        // stage 3 the pictures are at 150 and 192 and the count at 262.
        const InventoryItemType boosters[] = {InventoryItemType::StartBomb, InventoryItemType::StartRocket};
        for (int b = 0; b < 2; ++b) {
            Image* picture = UiFactory::CreateImage(b == 0 ? "RewardBomb" : "RewardRocket", crown->transform(), "",
                                                    {after + float(b) * 42.0f, 0}, {46, 46});
            picture->setSprite(SharedImageLibrary::ItemPicture(boosters[b]));
            picture->setPreserveAspect(true);
        }
        // One count serves both boosters: x1, x2 or x3 of each.
        Text* reward = UiFactory::CreateText("Reward", crown->transform(), Format("x{0}", i + 1), 26, {after + 112.0f, 0},
                                             {70, 40}, TextAnchor::MiddleLeft, UiFactory::DarkText());
        reward->setFontStyle(FontStyle::Bold);
        d->Crowns[size_t(i)] = crown->gameObject();
    }
    Image* fill = UiFactory::CreateImage("FillMask", top, "Crown/Bar", {kBarX, kBarY}, {44, kBarLength});
    // Type, method and origin together make fillAmount the lit share of the bar's height, which
    // ShowCrownProgress sets or tweens.
    fill->setType(ImageType::Filled);
    fill->setFillMethod(FillMethod::Vertical);
    fill->setFillOrigin(0);
    fill->setFillAmount(0.0f);
    d->FillMask = fill;
    Image* marker = UiFactory::CreateImage("FillIndicatior", top, "UI/Star", {kBarX, kBarY - 250.0f}, {64, 64});
    d->FillIndicatior = marker->gameObject();
    // Which booster is which: each picture with its name, over the Play button.
    const float legendY = -238.0f;
    // Centres a pair around x, with the picture 84 to the left and the name 20 to the right, and
    // returns the text so it can be kept in a field.
    auto legend = [&](const char* name, InventoryItemType type, float x) {
        Image* picture = DialogPanel::AddImage(dialog, std::string(name) + "Picture", "", {x - 84.0f, legendY}, {48, 48});
        picture->setSprite(SharedImageLibrary::ItemPicture(type));
        picture->setPreserveAspect(true);
        Text* text = DialogPanel::AddText(dialog, name, WLocalization::Get(InventoryItemTypeName(type)), 22, {x + 20.0f, legendY},
                                          {160, 40});
        text->setAlignment(TextAnchor::MiddleLeft);
        return text;
    };
    // The field names differ from the item types: TntRewards labels StartBomb and RotorRewards
    // labels StartRocket.
    d->TntRewards = legend("TntRewards", InventoryItemType::StartBomb, -130.0f);
    d->RotorRewards = legend("RotorRewards", InventoryItemType::StartRocket, 130.0f);
    // Empty until ArrangePopup starts Countdown, which writes the text.
    d->TimeLeftText = DialogPanel::AddText(dialog, "TimeLeftText", "", 30, {0, -385}, {400, 44}, true);
    Button* play = DialogPanel::AddButton(dialog, "PlayButton", WLocalization::Get("Play"), {0, -320}, {260, 90},
                                          "UI/Button");
    Wire(play, [d] { d->OkClicked(); });
    Button* close = DialogPanel::AddButton(dialog, "CloseButton", "X", {255, 385}, {70, 70}, "UI/ButtonRed");
    Wire(close, [d] { d->CancelClicked(); });
    return d;
}

void CrownInfoDialogScript::ArrangePopup(std::function<void()> onOk, std::function<void()> onCancel, Camera*) {
    AddOkAction(std::move(onOk));
    AddCancelAction(std::move(onCancel));
    CrownRushEventManager* rush = GeneralEventManager::Instance().CrownRush();
    // The popup still opens without a running event: stage 0 gives an empty bar, and Countdown
    // writes the finished text.
    if (!rush) {
        LogManager::Warning(LogTags::TOURNAMENT, "The crown rush popup opened with no crown rush running");
        ShowCrownProgress(0, false);
    } else {
        // Read before ShowCrownProgress, which may itself report the popup as shown; the test
        // below needs the value from the moment of opening.
        const bool due = rush->ShouldShowInfoPopupAutomatically;
        ShowCrownProgress(rush->CrownStage(), due);
        // A new event at no crowns has no rise to play, but this popup is its announcement.
        if (due) rush->InfoPopupDisplayedAutomatically();
    }
    StartRoutine(Countdown());
}

void CrownInfoDialogScript::ShowCrownProgress(int stage, bool rose) {
    // Also keeps the array lookups below in range, since they use stage - 1 as an index into three
    // entries.
    if (stage < 1 || stage > 3) {
        if (FillIndicatior) FillIndicatior->SetActive(false);
        if (FillMask) FillMask->setFillAmount(0.0f);
        MoveFillIndicator(0.0f, 0.0f);
        return;
    }
    if (FillIndicatior) FillIndicatior->SetActive(true);
    const float after = FillAfterRise(stage);
    // At rest, the fill and marker jump to their final place and the current stage's panel and
    // arrow light up without tweens.
    if (!rose) {
        if (FillMask) FillMask->setFillAmount(after);
        MoveFillIndicator(after, 0.0f);
        SetAlpha(BackgroundGreens[size_t(stage - 1)].get(), 1.0f);
        SetAlpha(GreenArrows[size_t(stage - 1)].get(), 1.0f);
        if (BackgroundGreens[size_t(stage - 1)]) BackgroundGreens[size_t(stage - 1)]->gameObject()->SetActive(true);
        if (GreenArrows[size_t(stage - 1)]) GreenArrows[size_t(stage - 1)]->gameObject()->SetActive(true);
        return;
    }
    if (CrownRushEventManager* rush = GeneralEventManager::Instance().CrownRush()) rush->InfoPopupDisplayedAutomatically();
    const float before = FillBeforeRise(stage);
    if (FillMask) {
        // Puts the bar at the old level first, so that level shows during the delay. For stage 2
        // the fill waits at 0.16 and then rises to 0.5.
        FillMask->setFillAmount(before);
        Ref<Image> mask = FillMask;
        Tweens::To([mask] { return mask ? mask->fillAmount() : 0.0f; },
                   [mask](float v) {
                       if (mask) mask->setFillAmount(v);
                   },
                   after, FillDuration)
            ->SetDelay(AnimationDelay)
            ->SetEase(TweenEase::InCubic)
            ->SetTarget(FillMask.get());
    }
    // The first call places the marker at once, as its duration is 0; the second tweens it from
    // there. Swapped, the marker would be at the goal before the tween began.
    MoveFillIndicator(before, 0.0f);
    MoveFillIndicator(after, IndicatorDuration);
    Invoke("fillSound", [] { AudioManager::Play(AudioTag::CrownProgressFill, PlayMode::Frame); }, AnimationDelay);
    // Timed to start 0.05 seconds before the fill reaches its new level.
    Invoke("shineSound", [] { AudioManager::Play(AudioTag::CrownShine, PlayMode::Frame); },
           AnimationDelay + FillDuration - 0.05f);
    HighlightStage(stage);
    PlayCrownWin(stage);
}

void CrownInfoDialogScript::MoveFillIndicator(float fill, float duration) {
    if (!FillIndicatior) return;
    Transform* t = FillIndicatior->transform();
    const float y = kBarY + IndicatorY(fill);
    // Without a duration the move skips AnimationDelay too and leaves x and z as they are.
    if (duration <= 0.0f) {
        t->setLocalPosition({t->localPosition().x, y, t->localPosition().z});
        return;
    }
    // Copied by value into the easing function, so the running tween doesn't reach back into this
    // script for its curve.
    const engine::AnimationCurve curve = IndicatorAnimation;
    Tweens::LocalMoveY(t, y, duration)
        ->SetDelay(AnimationDelay)
        ->SetEase(engine::TweenCurve([curve](float x) { return curve.Evaluate(x); }));
}

void CrownInfoDialogScript::HighlightStage(int stage) {
    const float start = AnimationDelay + 0.2f;
    // Stage 1 has no stage below it to dim. For stage 3, entry 1 fades out while entry 2 fades in
    // over the same half second.
    if (stage >= 2) {
        FadeAfter(BackgroundGreens[size_t(stage - 2)].get(), 1.0f, 0.0f, start, 0.5f);
        FadeAfter(GreenArrows[size_t(stage - 2)].get(), 1.0f, 0.0f, start, 0.5f);
    }
    FadeAfter(BackgroundGreens[size_t(stage - 1)].get(), 0.0f, 1.0f, start, 0.5f);
    FadeAfter(GreenArrows[size_t(stage - 1)].get(), 0.0f, 1.0f, start, 0.5f);
}

void CrownInfoDialogScript::PlayCrownWin(int stage) {
    // Expects a stage from 1 to 3, which ShowCrownProgress has checked before calling.
    const Ref<GameObject>& crown = Crowns[size_t(stage - 1)];
    if (!crown) return;
    // The crown's cheer: a pop and a settle back to its size once the bar has risen.
    ++m_crownWins;
    Transform* t = crown->transform();
    auto sequence = Tweens::NewSequence();
    // The same sum as the end of the fill tween, so the pop begins just as the bar arrives; the
    // pop and settle then take 0.72 seconds.
    sequence->AppendInterval(AnimationDelay + FillDuration);
    sequence->Append(Tweens::Scale(t, 1.35f, 0.12f)->SetEase(TweenEase::OutCubic));
    sequence->Append(Tweens::Scale(t, 1.0f, 0.6f)->SetEase(TweenEase::OutElastic));
    sequence->SetTarget(t);
}

Routine CrownInfoDialogScript::Countdown() {
    for (;;) {
        // Fetched anew on each pass, because the event may end or its manager may go away while
        // the popup is open.
        CrownRushEventManager* rush = GeneralEventManager::Instance().CrownRush();
        const int64_t left = rush ? rush->Duration() : 0;
        // Ends the routine for good: the finished text stays, even if another event starts while
        // this popup is open.
        if (left <= 0) {
            if (TimeLeftText) TimeLeftText->setText(WLocalization::Get("CL_Finished"));
            co_return;
        }
        // TimeSpan takes ticks of 100 nanoseconds, ten million to a second: 90 seconds become
        // 900,000,000 ticks. The LL suffix keeps the product in 64 bits.
        if (TimeLeftText) TimeLeftText->setText(TimeHelper::GetPrettyTime(TimeSpan(left * 10000000LL), false));
        co_yield WaitSeconds(1.0);
    }
}

}  // namespace tamrik
