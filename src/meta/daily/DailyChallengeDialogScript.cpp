/*
 * Builds the popup's objects, fills them from the challenge helper, and takes the player from a
 * filling progress bar to a stored coin claim. Create makes the tree and wires the buttons;
 * ArrangePopup then reads the amounts and picks a mode, and OnPopupAnimationFinished starts the
 * bar's fill for the two modes that follow a level. When that fill ends on a claimable challenge
 * the state becomes Claim, which both buttons need before they reach ClaimRoutine. Along the way
 * the popup takes holds on its own input, the map's touches and the back key, and counts them in
 * members. Every hold has to be given back once: by UnblockInput, by ReleaseBackLock, by the
 * action that runs after a claim, or by OnDestroy.
 */
#include "meta/daily/DailyChallengeDialogScript.h"

#include <algorithm>
#include <cmath>

#include "app/HelperLocator.h"
#include "app/OrientationManager.h"
#include "app/PindleAdPosition.h"
#include "app/PindleGame.h"
#include "core/Format.h"
#include "core/LogManager.h"
#include "core/TimeHelper.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/DatabaseManager.h"
#include "data/InventoryHelper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level_features/AdvertBridge.h"
#include "map/MapManager.h"
#include "meta/MetaHelpers.h"
#include "meta/daily/DailyChallengeHelper.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {

// Sizes the bar's mask and also places the icon beside it: -420 * 0.5 - 30 = -240, which is 30
// units left of the mask's edge at -210.
constexpr float kMaskWidth = 420.0f;
constexpr float kBarHeight = 44.0f;

// The span is given ten million ticks to the second, so 90 seconds become 900,000,000 ticks.
std::string Pretty(int64_t seconds) { return TimeHelper::GetPrettyTime(TimeSpan(seconds * 10000000LL), false); }

// Holds the map's touches off (true) and gives them back (false) while the claim's coins land.
// The popup's dim layer already covers the map while the popup is up.
void HoldMapTouches(bool hold) {
    MapManager* map = MapManager::GetCurrentMapManager();
    // With no current map there is nothing to hold, and taking or giving back is a no-op.
    if (!map) return;
    if (hold) map->HardCancelTouch();
    else map->HardEnableTouch();
}

// One entry per challenge type the weekday table can set, with its own art.
std::vector<DailyChallengeDialogScript::ChallengeInfo> DefaultInfos() {
    using T = DailyChallengeType;
    auto info = [](T type, const char* sprite, const char* title, const char* text) {
        DailyChallengeDialogScript::ChallengeInfo i;
        i.Type = type;
        i.MainSprite = sprite;
        i.MainSpritePosition = {0, 170};
        i.MainSpriteScale = {1, 1};
        i.ProgressBarIcon = sprite;
        i.ProgressBarIconPosition = {-kMaskWidth * 0.5f - 30.0f, 0};
        i.TitleTextTerm = title;
        i.InfoTextTerm = text;
        return i;
    };
    // ArrangePopup takes the first entry whose type matches, so a second entry for the same type
    // would go unused. None has no entry: m_info then keeps its empty sprite names, and
    // ApplyChallengeArt leaves the pictures that Create set.
    return {
        info(T::ThreeStar, "UI/Star", "DailyChallengeThreeStarTitle", "DailyChallengeThreeStarInfo"),
        info(T::FirstTry, "Daily/FirstTry", "DailyChallengeFirstTryTitle", "DailyChallengeFirstTryInfo"),
        info(T::Rotor, "Daily/Collect", "DailyChallengeRotorTitle", "DailyChallengeRotorInfo"),
        info(T::Tnt, "Daily/Collect", "DailyChallengeTntTitle", "DailyChallengeTntInfo"),
        info(T::Puzzle, "Daily/Collect", "DailyChallengePuzzleTitle", "DailyChallengePuzzleInfo"),
        info(T::DoublePuzzle, "Daily/Collect", "DailyChallengeDoublePuzzleTitle", "DailyChallengeDoublePuzzleInfo"),
        info(T::ExtraMoves, "Daily/Collect", "DailyChallengeExtraMovesTitle", "DailyChallengeExtraMovesInfo"),
    };
}

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// ---- Progress bar ---------------------------------------------------------------------------

void DailyChallengeProgressBar::Awake() {
    // MaskImage must be set before this runs, because the stretch over which the cap flattens is
    // measured back from the mask's right end. With a 420 wide mask and the default offsets of 40
    // and 0 it runs from 380 to 420.
    m_maskWidth = MaskImage ? MaskImage->sizeDelta().x : 0.0f;
    m_capCurveStart = m_maskWidth - FillCurveStartOffset;
    m_capCurveEnd = m_maskWidth - FillCurveEndOffset;
}

// A count above zero starts from FillOffset, so that even the first unit shows a visible piece,
// and the rest of the mask is shared out evenly. With a mask of 420, an offset of 24 and a maximum
// of 10, each unit adds 39.6: a count of 1 gives 63.6 and a count of 10 gives the full 420. Zero
// skips the offset and empties the bar, and a maximum of zero or less returns before the division.
float DailyChallengeProgressBar::GetFillWidth(int count, int maximum) const {
    if (count == 0 || maximum <= 0) return 0.0f;
    // The mask's present width is preferred; the one stored by Awake stands in when the reference
    // is not set.
    const float mask = MaskImage ? MaskImage->sizeDelta().x : m_maskWidth;
    return FillOffset + (mask - FillOffset) / float(maximum) * float(count);
}

float DailyChallengeProgressBar::fillWidth() const { return Fill ? Fill->sizeDelta().x : 0.0f; }

// Positions are offsets from the mask's centre, so keeping the left edge still means moving the
// fill's centre by half its width. For a mask of 420 and a width of 100 the fill sits at -160 and
// the cap at -110.
void DailyChallengeProgressBar::SetFillWidth(float w) {
    if (!Fill) return;
    const float mask = MaskImage ? MaskImage->sizeDelta().x : m_maskWidth;
    // The fill grows rightwards from the mask's left edge.
    Fill->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {-mask * 0.5f + w * 0.5f, 0}, {w, Fill->sizeDelta().y});
    // The cap moves but keeps its size here; its height and alpha belong to UpdateCap, which has
    // to run after the width has changed.
    if (Cap) Cap->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {-mask * 0.5f + w, 0}, Cap->sizeDelta());
}

// Shapes the cap from the fill's present width. Up to the curve's start it has full height and is
// opaque; beyond it, t runs from 0 to 1. At width 400 with the curve from 380 to 420, t is 0.5,
// the linear curve gives 0.5, the height is 12 + 32 * 0.5 = 28 and the alpha is 0.5. The test that
// the end lies after the start also keeps the division from being by zero.
void DailyChallengeProgressBar::UpdateCap() {
    const float w = fillWidth();
    float height = CapMaxHeight;
    float alpha = 1.0f;
    if (w - m_capCurveStart > 0.0f && m_capCurveEnd > m_capCurveStart) {
        const float t = std::min(1.0f, (w - m_capCurveStart) / (m_capCurveEnd - m_capCurveStart));
        height = CapMinHeight + (CapMaxHeight - CapMinHeight) * CapCurve.Evaluate(t);
        alpha = 1.0f - t;
    }
    if (Cap) Cap->Set({0.5f, 0.5f}, {0.5f, 0.5f}, Cap->anchoredPosition(), {Cap->sizeDelta().x, height});
    if (CapCanvasGroup) CapCanvasGroup->setAlpha(alpha);
}

// The order matters: UpdateCap reads the width that UpdateBar has just set.
void DailyChallengeProgressBar::Init(int count, int maximum) {
    UpdateBar(count, maximum);
    UpdateCap();
}

// Puts the bar at an exact count without animation. The count kept here is where the next
// FillBarRoutine starts from, so Init has to come before a fill.
void DailyChallengeProgressBar::UpdateBar(int count, int maximum) {
    m_currentAmount = count;
    m_maxAmount = maximum;
    if (ProgressText) ProgressText->setText(Format("{0}/{1}", count, maximum));
    SetFillWidth(GetFillWidth(count, maximum));
}

// Runs two tweens side by side, one for the fill's width and one for the number in the text, and
// resumes the caller when both are done.
Routine DailyChallengeProgressBar::FillBarRoutine(int targetCount, float time) {
    const int from = m_currentAmount;
    const int maximum = m_maxAmount;
    // Stored before the animation starts, so currentAmount() gives the final count while the text
    // is still counting; the old count lives on in `from`.
    m_currentAmount = targetCount;
    Ref<DailyChallengeProgressBar> self = this;
    auto sequence = Tweens::NewSequence();
    // The fill snaps to whole units as it grows; the cap follows it.
    sequence->Insert(0.0f, Tweens::To([self] { return self ? self->fillWidth() : 0.0f; },
                                      [self](float w) {
                                          if (self) self->SetFillWidth(std::round(w));
                                      },
                                      GetFillWidth(targetCount, maximum), time)
                               ->OnUpdate([self] {
                                   if (self) self->UpdateCap();
                               }));
    // Both values are shared between lambdas that go on running after this part of the routine, so
    // they live on the heap and go away with the last lambda that holds them.
    auto counted = std::make_shared<float>(float(from));
    auto shown = std::make_shared<int>(from);
    // The number trails the fill by one unit's share of the time. With a target of 5 and a time of
    // 1 second it starts at 0.2 and ends at 1.2 seconds, so the whole sequence lasts longer than
    // `time`. A target of zero starts at once and avoids the division.
    sequence->Insert(targetCount > 0 ? time / float(targetCount) : 0.0f,
                     Tweens::To([counted] { return *counted; }, [counted](float v) { *counted = v; }, float(targetCount),
                                time)
                         ->OnUpdate([self, counted, shown, maximum] {
                             // Rounding to the nearest whole number makes the text go from 3 to 4
                             // when the counted value passes about 3.5.
                             const int value = static_cast<int>(std::lround(*counted));
                             // Frames that do not change the whole number stop here. This is also
                             // what keeps the shine below from sounding again on each frame spent
                             // at the maximum, and a bar that starts at its maximum and stays
                             // there does not shine.
                             if (!self || value == *shown) return;
                             *shown = value;
                             if (self->ProgressText) self->ProgressText->setText(Format("{0}/{1}", value, maximum));
                             if (value >= maximum) {
                                 ++self->m_shines;
                                 AudioManager::Play(AudioTag::CrownShine, PlayMode::Frame);
                             }
                         })
                         ->OnComplete([self, targetCount, maximum] {
                             // Replaces the last rounded width with the exact one and settles the
                             // text on the target.
                             if (self) self->UpdateBar(targetCount, maximum);
                         }));
    sequence->SetTarget(this);
    co_yield sequence->WaitForCompletion();
}

// ---- The popup ------------------------------------------------------------------------------

// The popup's own pictures: the tasks' first-try tick and collect badge, and the clock by the
// time left (a face with its hour marks, and a hand that turns about its foot).
static void RegisterChallengeArt() {
    // The four sprites are registered together, so finding the first one stands for all of them
    // and a second popup does not draw them again.
    if (Sprites::IsRegistered("Daily/FirstTry")) return;
    Sprites::RegisterSprite("Daily/FirstTry", 128, 128, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {64, 64}, 58); }, paint::Hex(0x37B24D));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {64, 64}, 50); }, paint::Hex(0x69DB7C));
        paint::Fill(
            img,
            [](Vector2 p) { return paint::Union(paint::Segment(p, {34, 66}, {56, 88}, 9), paint::Segment(p, {56, 88}, {96, 42}, 9)); },
            Color::white());
    });
    Sprites::RegisterSprite("Daily/Collect", 128, 128, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {64, 64}, 58); }, paint::Hex(0x1C7ED6));
        paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, paint::StarPoints({64, 66}, 40, 18, 5)); }, paint::Hex(0xFFD43B));
    });
    Sprites::RegisterSprite("Daily/ClockFace", 64, 64, [](Bitmap& img) {
        const Vector2 c{32, 32};
        paint::Fill(img, [c](Vector2 p) { return paint::Circle(p, c, 30); }, paint::Hex(0x1C7ED6));
        paint::Fill(img, [c](Vector2 p) { return paint::Circle(p, c, 24); }, paint::Hex(0xFFF8E7));
        // Four marks a quarter turn apart (1.5707964 radians), each drawn from 18 to 22 units off
        // the centre, inside the pale face of radius 24.
        for (int k = 0; k < 4; ++k) {
            const float a = float(k) * 1.5707964f;
            const Vector2 dir{std::cos(a), std::sin(a)};
            paint::Fill(img, [c, dir](Vector2 p) { return paint::Segment(p, c + dir * 18.0f, c + dir * 22.0f, 1.8f); },
                        paint::Hex(0x495057));
        }
        paint::Fill(img, [c](Vector2 p) { return paint::Circle(p, c, 3.5f); }, paint::Hex(0x343A40));
    });
    Sprites::RegisterSprite("Daily/ClockHand", 12, 40, [](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::Segment(p, {6, 6}, {6, 34}, 3.5f); }, paint::Hex(0xE8590C));
    });
}

// Makes the tree and the references but shows no challenge yet: texts, amounts and the mode come
// with ArrangePopup, which has to follow.
DailyChallengeDialogScript* DailyChallengeDialogScript::Create() {
    RegisterChallengeArt();
    GameObject* dialog = DialogPanel::Create("DailyChallengeDialog", {620, 820});
    auto* d = dialog->AddComponent<DailyChallengeDialogScript>();
    Transform* top = DialogPanel::TopSection(dialog);
    d->DialogHolder = top->gameObject();
    d->ChallengeInfos = DefaultInfos();
    RectTransform* title = UiFactory::CreateRect("TitleHolder", top, {-30, 340}, {460, 80});
    d->TitleHolder = title->gameObject();
    d->TitleText = UiFactory::CreateText("TitleText", title->transform(), "", 40, {0, 0}, {460, 80},
                                         TextAnchor::MiddleCenter, UiFactory::DarkText());
    d->TitleText->setFontStyle(FontStyle::Bold);
    Button* close = DialogPanel::AddButton(dialog, "CloseButton", "X", {260, 350}, {70, 70}, "UI/ButtonRed");
    d->CloseButton = close->gameObject();
    Wire(close, [d] { d->CancelClicked(); });
    d->MainSprite = DialogPanel::AddImage(dialog, "MainSprite", "UI/Star", {0, 170}, {170, 170});
    d->InfoText = DialogPanel::AddText(dialog, "InfoText", "", 30, {0, 40}, {540, 90});

    // The bar: the mask, the fill inside it from the left, the cap riding on the fill's end.
    Image* mask = DialogPanel::AddImage(dialog, "ProgressBar", "UI/PanelInset", {20, -60}, {kMaskWidth, kBarHeight});
    auto* bar = mask->gameObject()->AddComponent<DailyChallengeProgressBar>();
    bar->MaskImage = mask->rectTransform();
    bar->Fill = UiFactory::CreateImage("Fill", mask->transform(), "UI/ButtonOrange", {0, 0}, {0, kBarHeight - 8})
                    ->rectTransform();
    Image* cap = UiFactory::CreateImage("Cap", mask->transform(), "FX/Particle", {0, 0}, {20, bar->CapMaxHeight},
                                        Color(1, 1, 0.8f, 1));
    bar->Cap = cap->rectTransform();
    bar->CapCanvasGroup = cap->gameObject()->AddComponent<CanvasGroup>();
    bar->ProgressText = UiFactory::CreateText("ProgressText", mask->transform(), "0/0", 28, {0, 0}, {kMaskWidth, kBarHeight});
    bar->ProgressText->setFontStyle(FontStyle::Bold);
    // Called here because the mask's width is measured in it, and MaskImage has been set by now.
    bar->Awake();
    d->ProgressBar = bar;
    d->ProgressBarIcon = UiFactory::CreateImage("ProgressBarIcon", mask->transform(), "UI/Star",
                                                {-kMaskWidth * 0.5f - 30.0f, 0}, {64, 64});

    RectTransform* reward = UiFactory::CreateRect("RewardHolder", top, {0, -150}, {240, 70});
    d->RewardHolderGo = reward->gameObject();
    UiFactory::CreateImage("Coin", reward->transform(), "UI/Coin", {-50, 0}, {60, 60});
    d->RewardCountText = UiFactory::CreateText("CountText", reward->transform(), "", 38, {30, 0}, {110, 60},
                                               TextAnchor::MiddleCenter, UiFactory::DarkText());
    RectTransform* clock = UiFactory::CreateImage("Clock", top, "Daily/ClockFace", {-120, -225}, {46, 46})->rectTransform();
    // The hand stands on the face's centre and turns about its foot there.
    d->ClockHand = UiFactory::CreateImage("ClockHand", clock->transform(), "Daily/ClockHand", {0, 0}, {6, 20})->rectTransform();
    // The foot is drawn 6 units up in a picture 40 high, and 6 / 40 = 0.15, so the hand turns
    // about the start of its stroke. A change to the hand's art has to change this too.
    d->ClockHand->setPivot({0.5f, 0.15f});
    // Placed after the pivot is set, so that the foot, not the middle of the picture, lies on the
    // face's centre.
    d->ClockHand->setAnchoredPosition({0, 0});
    d->TimerText = DialogPanel::AddText(dialog, "TimerText", "", 28, {30, -225}, {240, 44});

    Button* action = DialogPanel::AddButton(dialog, "ActionButton", WLocalization::Get("Play"), {0, -320}, {260, 96},
                                            "UI/Button");
    Wire(action, [d] { d->OnActionButtonClick(); });
    // The label is also how SetClaimDialog finds the button to move. Without a child named "Text"
    // the button keeps both its wording and its place.
    if (Transform* t = action->transform()->Find("Text")) d->ActionButtonText = t->gameObject()->GetComponent<Text>();
    Button* twice = DialogPanel::AddButton(dialog, "DoubleClaimButton", "", {150, -320}, {260, 96}, "UI/ButtonBlue");
    Wire(twice, [d] { d->OnWatchAdButton(); });
    d->DoubleClaimButton = twice->gameObject();
    if (Transform* t = twice->transform()->Find("Text")) d->DoubleClaimText = t->gameObject()->GetComponent<Text>();
    return d;
}

// Connects a popup from Create to its manager, its actions and today's challenge. The art, the
// reward and the three amounts must be read before SetMode, which shows them, and the helper must
// be set before TimeLeftRoutine asks it for the time.
void DailyChallengeDialogScript::ArrangePopup(DialogManager* manager, const std::string&, std::function<void()> onOk,
                                              std::function<void()> onCancel, Camera* camera) {
    m_camera = camera;
    m_isPortrait = camera ? OrientationManager::IsPortrait(camera) : true;
    m_helper = MetaHelpers::DailyChallenge();
    m_dialogManager = manager;
    m_onOk = std::move(onOk);
    // Has to come before SetMode, which shows the button again when the popup opens with a claim.
    Show(DoubleClaimButton, false);
    if (DoubleClaimText) DoubleClaimText->setText(WLocalization::Get("Claim") + " x2");
    AddCancelAction(std::move(onCancel));
    // The cancel action is already in place at this point. Without the helper the state stays
    // Default, so the action button still closes the popup through the OK action.
    if (!m_helper) {
        LogManager::Error(LogTags::CHALLENGES, "The daily challenge popup opened without the challenge's rules");
        return;
    }
    const DailyChallengeType type = m_helper->GetChallengeType();
    for (const ChallengeInfo& info : ChallengeInfos)
        if (info.Type == type) {
            m_info = info;
            break;
        }
    m_rewardAmount = DailyChallengeHelper::RewardCoins;
    m_currentAmount = m_helper->GetCurrentAmount();
    m_gainedAmount = m_helper->LastGainedAmount;
    m_targetAmount = m_helper->GetTargetAmount();
    // ModeFor computes 2 + 2 * claimable - afterLevel. Opened after a level it gives 1
    // (FirstCollect), or 3 (LastCollect) when claimable; opened otherwise it gives 2 (Playing) or
    // 4 (Claim). The formula depends on the enum's numbers, so they cannot be reordered alone.
    SetMode(ModeFor(m_helper->IsClaimable(), m_helper->ShouldOpenDialogAfterLevel()));
    StartRoutine(TimeLeftRoutine());
    ScaleToScreen();
}

// LastCollect already wears the claim's texts and buttons while its bar is still to fill, which is
// why it also blocks input.
void DailyChallengeDialogScript::SetMode(DailyChallengeDialogState mode) {
    m_state = mode;
    const bool claimTexts = mode == DailyChallengeDialogState::Claim || mode == DailyChallengeDialogState::LastCollect;
    const bool afterLevel = mode == DailyChallengeDialogState::FirstCollect || mode == DailyChallengeDialogState::LastCollect;
    if (claimTexts) SetClaimDialog();
    else SetPlayingDialog();
    if (mode == DailyChallengeDialogState::LastCollect) BlockInput();
    // After a level the bar opens on the old amount: with 7 reached and 2 gained it shows 5, and
    // the fill later brings it to 7. The lower bound covers a gain larger than the amount. The
    // other modes show the present amount at once.
    const int shown = afterLevel ? std::max(0, m_currentAmount - m_gainedAmount) : m_currentAmount;
    if (ProgressBar) ProgressBar->Init(shown, m_targetAmount);
}

// Leaves the action button as Create made it, labelled "Play" and centred. Nothing here undoes
// SetClaimDialog, so this is for a popup that has not yet turned into a claim.
void DailyChallengeDialogScript::SetPlayingDialog() {
    if (TitleText) TitleText->setText(WLocalization::Get(m_info.TitleTextTerm));
    if (InfoText) InfoText->setText(Format(WLocalization::Get(m_info.InfoTextTerm), m_targetAmount));
    if (RewardCountText) RewardCountText->setText(Format("{0}", m_rewardAmount));
    ApplyChallengeArt();
}

// Turns the popup into a claim with two buttons, the action button moving to -150 to mirror the
// doubled one at 150. It changes the look but not m_state, so in LastCollect the buttons wait for
// FillProgressRoutine.
void DailyChallengeDialogScript::SetClaimDialog() {
    if (TitleText) TitleText->setText(WLocalization::Get(m_info.TitleTextTerm));
    if (InfoText) InfoText->setText(WLocalization::Get("TreasureEventInfoDialogCongrats"));
    if (RewardCountText) RewardCountText->setText(Format("{0}", m_rewardAmount));
    if (ActionButtonText) ActionButtonText->setText(WLocalization::Get("Claim"));
    Show(DoubleClaimButton, true);
    // Claim and double claim side by side.
    if (ActionButtonText)
        if (Transform* b = ActionButtonText->transform()->parent()) b->setLocalPosition({-150, b->localPosition().y, 0});
    ApplyChallengeArt();
    HideCloseButton();
}

void DailyChallengeDialogScript::ApplyChallengeArt() {
    if (MainSprite && !m_info.MainSprite.empty()) {
        MainSprite->setSprite(Sprites::TryLoad(m_info.MainSprite));
        MainSprite->transform()->setLocalPosition({m_info.MainSpritePosition.x, m_info.MainSpritePosition.y, 0});
        MainSprite->transform()->setLocalScale({m_info.MainSpriteScale.x, m_info.MainSpriteScale.y, 1});
    }
    if (ProgressBarIcon && !m_info.ProgressBarIcon.empty()) {
        ProgressBarIcon->setSprite(Sprites::TryLoad(m_info.ProgressBarIcon));
        ProgressBarIcon->transform()->setLocalPosition(
            {m_info.ProgressBarIconPosition.x, m_info.ProgressBarIconPosition.y, 0});
    }
}

void DailyChallengeDialogScript::HideCloseButton() {
    Show(CloseButton, false);
    // Create set the title 30 units to the left to leave room for the close button; with that
    // gone, it moves to the middle.
    if (TitleHolder) {
        const Vector3 p = TitleHolder->transform()->localPosition();
        TitleHolder->transform()->setLocalPosition({0, p.y, p.z});
    }
    // One back lock per popup, however often this is called. It is counted apart from the lock
    // BlockInput takes, so unblocking input after the fill does not let the back key close a
    // pending claim.
    if (m_holdsBackLock) return;
    // The back key stays off until the claim has run its course (after the OK action).
    DialogManager::HardDisableBackButton();
    m_holdsBackLock = true;
}

// ClaimRoutine clears the flag when it passes the lock on, so a later call from OnDestroy does not
// give the same lock back twice.
void DailyChallengeDialogScript::ReleaseBackLock() {
    if (!m_holdsBackLock) return;
    m_holdsBackLock = false;
    DialogManager::HardEnableBackButton();
}

// Stops the popup's buttons, the map and the back key together. The flag makes a second call do
// nothing, which keeps the holds and their releases in pairs.
void DailyChallengeDialogScript::BlockInput() {
    if (m_inputBlocked) return;
    m_inputBlocked = true;
    if (CanvasGroup* group = FindCanvasGroup()) group->setInteractable(false);
    HoldMapTouches(true);
    DialogManager::HardDisableBackButton();
    ++m_inputBackLocks;
}

void DailyChallengeDialogScript::UnblockInput() {
    if (!m_inputBlocked) return;
    m_inputBlocked = false;
    // A popup that is already closing stays without input, while the map and the back key are
    // still given back.
    if (!AlreadyCloseAndExecute())
        if (CanvasGroup* group = FindCanvasGroup()) group->setInteractable(true);
    HoldMapTouches(false);
    if (m_inputBackLocks > 0) {
        --m_inputBackLocks;
        DialogManager::HardEnableBackButton();
    }
}

// Shrinks the popup on screens wider than 9:16 (0.5625): an aspect of 0.75 gives 0.75, and a
// narrower one such as 0.46 stays at 1. In landscape a scale of 0.9 or more is cut by a further
// fifth, so 1 becomes 0.8, while 0.75 is left alone. The aspect must be above zero.
float DailyChallengeDialogScript::DialogScale(float portraitAspect, bool portrait) {
    float s = std::min(1.0f, 0.5625f / portraitAspect);
    if (!portrait && s >= 0.9f) s *= 0.8f;
    return s;
}

void DailyChallengeDialogScript::ScaleToScreen() {
    if (!DialogHolder || !m_camera) return;
    const float s = DialogScale(OrientationManager::GetPortraitAspect(m_camera), m_isPortrait);
    DialogHolder->transform()->setLocalScale({s, s, s});
}

void DailyChallengeDialogScript::Update() {
    if (!m_camera) return;
    const bool portrait = OrientationManager::IsPortrait(m_camera);
    // The scale is worked out again just when the screen has turned, not on every frame.
    if (portrait != m_isPortrait) {
        m_isPortrait = portrait;
        ScaleToScreen();
    }
}

// Refreshes the time left once a second until it runs out. Without a helper the time counts as
// zero and the popup shows "Finished" at once.
Routine DailyChallengeDialogScript::TimeLeftRoutine() {
    for (;;) {
        const int64_t left = m_helper ? m_helper->LeftDuration() : 0;
        if (TimerText) TimerText->setText(Pretty(std::max<int64_t>(0, left)));
        if (left <= 0) {
            if (TimerText) TimerText->setText(WLocalization::Get("Finished"));
            co_return;
        }
        // Each second turns the hand by a quarter: 7 seconds left gives 7 % 4 = 3 and 270 degrees,
        // 6 gives 180. The turn takes 0.2 seconds, so it is over before the next one.
        if (ClockHand)
            Tweens::LocalRotate(ClockHand->transform(), {0, 0, float(left % 4) * 90.0f}, 0.2f)->SetEase(TweenEase::OutBack);
        co_yield WaitSeconds(1.0);
    }
}

// A small last step fills quickly. With a target of 10 the limit is 30 percent, or 3: reaching the
// target with a gain of 2 takes the short time, and with a gain of 4 the long one. A fill that
// stops short of the target takes the long time whatever the gain.
float DailyChallengeDialogScript::FillDuration(int current, int target, int gained) const {
    if (current >= target && float(target) / 100.0f * ProgressBarFillAnimationTimeChangePercentage >= float(gained))
        return ProgressBarFillAnimationTimeShort;
    return ProgressBarFillAnimationTimeLong;
}

// The fill waits for the opening animation to end. In the other modes SetMode has already put the
// bar at its final amount.
void DailyChallengeDialogScript::OnPopupAnimationFinished() {
    if (m_state == DailyChallengeDialogState::FirstCollect || m_state == DailyChallengeDialogState::LastCollect)
        StartRoutine(FillProgressRoutine(m_currentAmount));
}

Routine DailyChallengeDialogScript::FillProgressRoutine(int target) {
    const float duration = FillDuration(m_currentAmount, m_targetAmount, m_gainedAmount);
    if (ProgressBar) co_yield ProgressBar->FillBarRoutine(target, duration);
    m_state = DailyChallengeDialogState::Playing;
    // The helper is asked again after the fill, so it is the stored challenge that decides whether
    // a claim follows, not the mode chosen at opening.
    if (m_helper && m_helper->IsClaimable()) {
        if (TransitionToClaimDelay > 0.0f) co_yield WaitSeconds(TransitionToClaimDelay);
        co_yield WaitSeconds(0.1);
        // Input comes back and the state turns to Claim with no wait in between. A pause here
        // would let a click find the popup in Playing, where the action button closes it instead
        // of claiming.
        UnblockInput();
        m_state = DailyChallengeDialogState::Claim;
    }
}

// In the Claim state the button claims the single reward, and ClaimRoutine does the closing. In
// the other states it closes the popup and runs the OK action.
void DailyChallengeDialogScript::OnActionButtonClick() {
    if (m_inputBlocked || AlreadyCloseAndExecute()) return;
    if (m_state == DailyChallengeDialogState::Claim) {
        ClaimRoutine(false);
        return;
    }
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    CloseAndExecute(m_onOk);
}

// Called when an advert has ended, some time after the button was pressed, so the conditions are
// tested again: the plain claim may have been made meanwhile.
void DailyChallengeDialogScript::DoubleClaim() {
    if (m_state != DailyChallengeDialogState::Claim || m_claiming || AlreadyCloseAndExecute()) return;
    ClaimRoutine(true);
}

void DailyChallengeDialogScript::ClaimRoutine(bool isDouble) {
    // One claim per popup, whichever button gets there first.
    if (m_claiming || !m_helper || !m_helper->IsClaimable()) return;
    // With a reward of 50 the doubled claim pays 100. This one amount is what gets stored,
    // reported and animated.
    const int amount = isDouble ? m_rewardAmount * 2 : m_rewardAmount;
    // The coins and the claim are stored together or not at all; a claim that cannot be stored
    // shows no coins and leaves the popup at its claim.
    try {
        DbTransaction tx;
        InventoryHelper::Instance().AddItemAmount(InventoryItemType::Coins, amount, true);
        // The throw sends a refused claim down the same path as a database error: the block is
        // left before Commit, and the coins just added are not kept.
        if (!m_helper->Claim()) throw std::runtime_error("the claim could not be stored");
        tx.Commit();
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::CHALLENGES, "Daily challenge not claimed: {0}", e.what());
        return;
    }
    // Set after the commit and not before, so that a claim that failed to be stored can be tried
    // again from the same popup.
    m_claiming = true;
    PindleGame::instance().UMBonus(double(amount), 3);
    BlockInput();
    LogManager::Debug(LogTags::CHALLENGES, "Daily challenge claimed: {0} coins", amount);
    // The popup goes at once; the coins' celebration runs its course before the OK action,
    // and until then the map and the back key stay held. The popup hands what it holds to
    // the scene's dialog manager, which outlives it.
    const int backLocks = m_inputBackLocks + (m_holdsBackLock ? 1 : 0);
    const bool mapHeld = m_inputBlocked;
    // The holds now belong to `finish`, so the members are cleared; otherwise OnDestroy would give
    // them back while the coins are still flying. There are normally two back locks to pass on,
    // one from HideCloseButton and one from the BlockInput above.
    m_inputBackLocks = 0;
    m_inputBlocked = false;
    m_holdsBackLock = false;
    // Captures copies and not the popup, which may be gone when this runs. The OK action comes
    // first, so the map and the back key are still held while it works.
    auto finish = [onOk = m_onOk, backLocks, mapHeld] {
        if (onOk) onOk();
        if (mapHeld) HoldMapTouches(false);
        for (int i = 0; i < backLocks; ++i) DialogManager::HardEnableBackButton();
    };
    Ref<DialogManager> manager = m_dialogManager;
    // The coins fly from the reward into the map's coin panel, which holds its balance until
    // they have landed; they are drawn just above the popup.
    if (manager && amount > 0) {
        std::function<void()> release = manager->HoldCoinBalance();
        Vector3 from = manager->UiWorldPointOf(RewardHolderGo.get());
        from.z = 100;
        Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
        const std::string layer = canvas ? canvas->sortingLayerName() : std::string("Default");
        const int order = canvas ? canvas->sortingOrder() : 0;
        manager->PlayCoinCollectAnimation(amount, release, 5, from, layer, order + 10, false);
    }
    // Copied out because the popup's own member cannot be relied on after it closes.
    const float wait = CoinCollectDuration;
    CloseAndExecute([manager, finish, wait] {
        // The manager runs `finish` after the wait, 1.2 seconds by default. Without a manager it
        // runs as soon as the popup closes, so the holds are still given back.
        if (manager) manager->Invoke("dailyChallengeClaimed", finish, wait);
        else finish();
    });
}

void DailyChallengeDialogScript::OnWatchAdButton() {
    if (m_inputBlocked || m_state != DailyChallengeDialogState::Claim || m_claiming || AlreadyCloseAndExecute()) return;
    IAdvertBridge& adverts = IAdvertBridge::Current();
    // Read once, so that the advert shown and the event reported agree. A rewarded video is
    // preferred and an interstitial takes its place.
    const bool video = adverts.IsRewardedVideoLoaded();
    if (!video && !adverts.IsInterstitialLoaded()) {
        // With neither kind ready, loading is started for a later try and an alert appears 2 units
        // below the button. The popup stays at its claim.
        adverts.LoadAllAds();
        if (m_dialogManager) {
            Vector3 at = DoubleClaimButton ? DoubleClaimButton->transform()->position() : Vector3{};
            at.y -= 2.0f;
            m_dialogManager->ShowAlert(WLocalization::Get("NoAds"), at);
        }
        return;
    }
    // The advert may outlast the popup, so its callback holds a Ref and tests it before use.
    Ref<DailyChallengeDialogScript> self = this;
    // The interstitial's close counts as watched, as the rewarded video's reward does.
    auto closed = [self, video](bool success) {
        // An advert that did not succeed changes nothing, and the single claim remains open.
        if (!success || !self) return;
        PindleGame::instance().Event(video ? "WatchVideoAds" : "WatchInterstitialAds", "DailyChallenge");
        self->DoubleClaim();
    };
    if (video) adverts.ShowRewardedVideo(PindleAdPosition::POSITION_LUCKY_WHEEL, closed);
    else adverts.ShowInterstitial(PindleAdPosition::POSITION_LUCKY_WHEEL, closed);
}

void DailyChallengeDialogScript::OnDestroy() {
    // A popup that goes mid-claim (or unclaimed, with the scene) gives back what it held.
    while (m_inputBackLocks > 0) {
        --m_inputBackLocks;
        DialogManager::HardEnableBackButton();
    }
    // The blocked flag also stands for the hold on the map. After a stored claim all of these
    // members are already cleared, and this cleanup has nothing left to give back.
    if (m_inputBlocked) HoldMapTouches(false);
    m_inputBlocked = false;
    ReleaseBackLock();
    DialogScript::OnDestroy();
}

}  // namespace tamrik
