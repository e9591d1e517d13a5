/*
 * Builds the round star chest button in the map's left column and plays the flight of newly won
 * stars into it. AddTo makes the visuals and wires the taps; Start then picks the first state from
 * the chest helper, showing either the full count or the count before the waiting stars.
 * CollectRoutine starts one FlyStar per star, and the two share arrival counters that hold each
 * stage until the stars have caught up. TriggerAnimation drives the button's own scale and glow
 * for all of them. The two tutorials lift the button's canvas over a dark layer and disable the
 * back key until they are closed.
 */
#include "content/StarChestMapButton.h"

#include <algorithm>
#include <cmath>

#include "app/HelperLocator.h"
#include "app/NotificationCenter.h"
#include "app/MapUiOrientation.h"
#include "app/OrientationManager.h"
#include "content/MetaButtons.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/LevelHelper.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "map/MapManager.h"
#include "map/MapTutorial.h"
#include "meta/MetaHelpers.h"
#include "meta/chests/ChestArt.h"
#include "meta/chests/StarChestHelper.h"
#include "ui/DialogManager.h"
#include "ui/MapCanvasManager.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
// A flying star's side at scale 1; FlyStar also divides by it to find the landing scale.
constexpr float kStarSize = 44.0f;
constexpr int kCollectCount = StarChestHelper::StarChestCollectCount;
}  // namespace

// A full chest gives an empty string, but ShowCount doesn't write a full count, so that result
// isn't put on the label there.
std::string StarChestMapButton::TextFor(int count) {
    if (count >= kCollectCount) return "";
    return std::to_string(count) + "/" + std::to_string(kCollectCount);
}

// Spreads n stars evenly about the middle, in steps of d: one star stays at 0, two go to -1.4 and
// 1.4, three to -2, 0 and 2. An index above 2 gets the third star's place.
float StarChestMapButton::GatherOffset(int i, int n, float d) {
    if (n == 1) return 0.0f;
    if (n == 2) return i == 0 ? -1.4f * d : 1.4f * d;
    if (i == 0) return -2.0f * d;
    if (i == 1) return 0.0f;
    return 2.0f * d;
}

StarChestMapButton* StarChestMapButton::AddTo(Transform* canvasRoot) {
    ChestArt::Register();
    // A button of the left column, under the meta buttons; hidden, it takes no room there.
    Transform* column = MetaButtons::SidePanel(canvasRoot, MetaButtons::Side::Left);
    RectTransform* root = UiFactory::CreateRect("StarChestButton", column, {0, 0}, {MetaButtons::kPanelWidth, 170});
    // Only a column under a MapUiOrientation gets the scaling parts; otherwise the button keeps
    // the fixed size given above. PreferredHeight repeats the rect's height of 170, so change both
    // together.
    if (auto* orientation = column->gameObject()->GetComponentInParent<MapUiOrientation>()) {
        auto* scaler = root->gameObject()->AddComponent<MapButtonScaler>();
        scaler->PreferredHeight = 170;
        scaler->MapUiOrientation = orientation;
        root->gameObject()->AddComponent<LeftPanelButtonAlignment>()->Scaler = scaler;
    }
    auto* button = root->gameObject()->AddComponent<StarChestMapButton>();
    s_current = button;
    if (auto* facade = canvasRoot->gameObject()->GetComponent<MapCanvas>()) facade->StarChestMapButton = button;
    // A canvas of its own, so the tutorials can lift it above the dim layer.
    button->Canvas = root->gameObject()->AddComponent<engine::ui::Canvas>();
    Transform* t = root->transform();
    // The tutorials' dark layer over the map, under the button lifted above it.
    const float cover = UiFactory::kCoverAnyScreen;
    Image* dim = UiFactory::CreateImage("TutorialDim", t, "", {0, 0}, {cover, cover}, Color(0, 0, 0, 0.72f));
    // It takes the taps beside the button, which would otherwise reach the button's own tap.
    dim->gameObject()->AddComponent<Button>();
    button->TutorialDim = dim->gameObject();
    button->TutorialDim->SetActive(false);
    Image* glow = UiFactory::CreateImage("ReadyGlow", t, ChestArt::SpriteName(ChestArt::Style::Star, "Glow"), {0, 10}, {220, 220});
    button->ReadyGlow = glow->gameObject();
    button->ReadyGlow->SetActive(false);
    // Three discs with one centre make the progress ring: 132 for the dark rim, 124 for the fill
    // and 104 for the inner face. What stays visible is a rim 4 units wide and a fill band of 10,
    // (124 - 104) / 2.
    UiFactory::CreateImage("Ring", t, ChestArt::kDisc, {0, 10}, {132, 132}, Color::FromBytes(40, 20, 70, 200));
    Image* fill = UiFactory::CreateImage("FillImage", t, ChestArt::kDisc, {0, 10}, {124, 124}, Color::FromBytes(255, 204, 40));
    fill->setType(ImageType::Filled);
    fill->setFillMethod(FillMethod::Radial360);
    button->FillImage = fill;
    UiFactory::CreateImage("Inner", t, ChestArt::kDisc, {0, 10}, {104, 104}, Color::FromBytes(82, 40, 130));
    UiFactory::CreateImage("ChestBase", t, ChestArt::SpriteName(ChestArt::Style::Star, "Base"), {0, -2}, {84, 53});
    UiFactory::CreateImage("ChestLid", t, ChestArt::SpriteName(ChestArt::Style::Star, "Lid"), {0, 34}, {84, 40});
    Image* star = UiFactory::CreateImage("StarImage", t, "UI/Star", {48, 58}, {46, 46});
    // Both fields point at the same small star: StarImage gives the place where a flying star
    // lands, TargetStar the size it lands with.
    button->StarImage = star->rectTransform();
    button->TargetStar = star->rectTransform();
    Image* label = UiFactory::CreateImage("StarTextBack", t, "UI/PanelDark", {0, -66}, {116, 40});
    // The label is made with the full count because ShowCount leaves the text alone at that count.
    // A chest that is already full when the map opens shows this text.
    button->StarText = UiFactory::CreateText("StarText", label->transform(), std::to_string(kCollectCount) + "/" +
                                             std::to_string(kCollectCount), 26, {0, 0}, {110, 38});
    Button* b = root->gameObject()->AddComponent<Button>();
    b->setTargetGraphic(fill);
    // Clicks, tweens and notifications can come after the button is gone, so their callbacks hold
    // this Ref and test it before use.
    Ref<StarChestMapButton> self = button;
    b->onClick.Add([self] {
        if (self) self->OnButtonClicked();
    });

    // The tutorials: a note beside the button and a pointer.
    auto tutorial = [&](const std::string& name, const std::string& key, Ref<GameObject>& go, Ref<CanvasGroup>& group) {
        // Builds one hidden note, stores its object and group through the reference parameters,
        // and returns the rect so that the caller can place it.
        RectTransform* panel = UiFactory::CreateRect(name, t, {0, 0}, {330, 150});
        go = panel->gameObject();
        group = go->AddComponent<CanvasGroup>();
        UiFactory::CreateImage("Panel", panel->transform(), "UI/Panel", {0, 0}, {330, 150});
        UiFactory::CreateText("Message", panel->transform(), WLocalization::Get(key), 26, {0, 0}, {300, 130},
                              TextAnchor::MiddleCenter, UiFactory::DarkText());
        go->SetActive(false);
        return panel;
    };
    RectTransform* open = tutorial("TutorialGO", "StarChestOpenTutorial", button->TutorialGO, button->TutorialCanvasGroup);
    open->setAnchoredPosition({250, 0});
    // This note gets its place from ArrangeForOrientation, as it differs between upright and
    // landscape screens.
    button->FirstTutorialPanel =
        tutorial("FirstTutorialGO", "StarChestStarTutorial", button->FirstTutorialGO, button->FirstTutorialCanvasGroup);
    // Only this note has a close button; the other one goes away with a tap on the chest button
    // itself.
    if (Transform* panel = button->FirstTutorialGO->transform()) {
        Button* close = UiFactory::CreateButton("Close", panel, "X", {150, 60}, {56, 56}, "UI/ButtonRed");
        close->onClick.Add([self] {
            if (self) self->OnCloseFirstTutorialClicked();
        });
    }
    return button;
}

// Looked up on each call and not kept; it may be null, and the callers here check for that.
StarChestHelper* StarChestMapButton::Helper() const { return MetaHelpers::StarChest(); }

// Takes fractions because the count tween passes through them. The label rounds up, so 6.3 reads
// as 7, while the small 1e-4 keeps a float error such as 7.00005 from reading as 8.
void StarChestMapButton::ShowCount(float value) {
    if (FillImage) FillImage->setFillAmount(FillFor(value));
    const int count = int(std::ceil(value - 1e-4f));
    if (StarText && count < kCollectCount) StarText->setText(TextFor(count));
}

// Counts how often a state was triggered, from the history TriggerAnimation keeps.
int StarChestMapButton::CountOfState(const std::string& state) const {
    return int(std::count(m_states.begin(), m_states.end(), state));
}

void StarChestMapButton::Start() {
    // Both early returns come before the subscription, so m_subscribed stays false and OnDestroy
    // has nothing to remove.
    if (LevelHelper::Instance().GetMaxReachedCoreLevel() < kShowFromLevel) {
        gameObject()->SetActive(false);
        return;
    }
    StarChestHelper* helper = Helper();
    if (!helper) {
        gameObject()->SetActive(false);
        return;
    }
    helper->ChestSeen();
    const int stars = helper->StarCount();
    if (helper->Dto.StarCount <= 0 || helper->DontShowAnim) {
        TriggerAnimation(stars < kCollectCount ? "buttonDefault" : "buttonIdle");
        ShowCount(float(stars));
        helper->ResetAnimation();
    } else {
        // Stars of the last level wait to fly in: the count from before it until then.
        TriggerAnimation("buttonDefault");
        // With 7 stars in the chest and 3 still to fly, the button shows 4, and CollectRoutine
        // later counts up from there. The max keeps the start at 0 if more stars wait than the
        // chest holds.
        m_shownStars = std::max(stars - helper->Dto.StarCount, 0);
        ShowCount(float(m_shownStars));
    }
    // Cleared after the check above has read it, so it holds back the animation for one Start
    // only.
    helper->DontShowAnim = false;
    Ref<StarChestMapButton> self = this;
    m_claimedToken = HelperLocator::GetNotificationCenter().OnStarChestClaimed.Add([self] {
        if (!self) return;
        if (StarChestHelper* h = self->Helper()) self->ShowCount(float(h->StarCount()));
        self->TriggerAnimation("buttonDefault");
    });
    m_subscribed = true;
    ArrangeForOrientation();
}

void StarChestMapButton::OnDestroy() {
    // A tutorial still up when the map goes gives the back key back.
    if (m_lifted) DialogManager::BackButtonDisabled = false;
    if (m_subscribed) HelperLocator::GetNotificationCenter().OnStarChestClaimed.Remove(m_claimedToken);
    m_subscribed = false;
    // Stops the count tween, which CollectRoutine gave this button as its target.
    Tweens::Kill(static_cast<const Object*>(this));
}

void StarChestMapButton::Update() { ArrangeForOrientation(); }

// Runs every frame but moves the note only when the screen's shape changes. m_arranged lets the
// first call through whatever m_portrait holds; a square screen counts as upright.
void StarChestMapButton::ArrangeForOrientation() {
    const bool portrait = Screen::height() >= Screen::width();
    if (m_arranged && portrait == m_portrait) return;
    m_arranged = true;
    m_portrait = portrait;
    if (FirstTutorialPanel) FirstTutorialPanel->setAnchoredPosition(portrait ? Vector2{298, 263} : Vector2{579, 18});
}

// Each state starts from scale 1 with the old tweens killed; otherwise the endless breathing would
// run on and fight the new one. "buttonDefault" has no branch below: the reset and the glow going
// off are all it does.
void StarChestMapButton::TriggerAnimation(const std::string& stateName) {
    m_states.push_back(stateName);
    Transform* t = transform();
    Tweens::Kill(t);
    t->setLocalScale({1, 1, 1});
    const bool ready = stateName == "buttonIdle" || stateName == "buttonChange";
    if (ReadyGlow) ReadyGlow->SetActive(ready);
    if (stateName == "buttonIdle") {
        // Full: the button breathes.
        Tweens::Scale(t, 1.08f, 0.6f)->SetEase(TweenEase::InOutSine)->SetLoops(-1, engine::LoopType::Yoyo);
    } else if (stateName == "buttonChange") {
        // Becoming full: a big pop, then the breathing of the full button.
        AudioManager::Play(AudioTag::StarChestOpen, PlayMode::Frame);
        Ref<StarChestMapButton> self = this;
        // The breathing starts from OnComplete because both tweens drive the same scale and must
        // not overlap.
        Tweens::PunchScale(t, {0.45f, 0.45f, 0}, 0.6f, 6, 0.8f)->OnComplete([self] {
            if (self)
                Tweens::Scale(self->transform(), 1.08f, 0.6f)->SetEase(TweenEase::InOutSine)->SetLoops(-1, engine::LoopType::Yoyo);
        });
    } else if (stateName == "buttonCollect") {
        Tweens::PunchScale(t, {0.18f, 0.18f, 0}, 0.3f, 6, 1.0f);
    }
}

// The flying stars are drawn on the whole canvas, outside the column's layout.
Transform* StarChestMapButton::FlightRoot() const {
    // Uses the topmost canvas above the button's own. If there is none, the parent serves, and
    // without a parent the button itself.
    if (Canvas)
        if (engine::ui::Canvas* top = Canvas->rootCanvas(); top && top != Canvas.get()) return top->transform();
    return transform()->parent() ? transform()->parent() : transform();
}

// Goes from the world to screen pixels and then to the flight root's local space, treating pixels
// as canvas positions. The depth in z is dropped, as it means nothing there. Without a main camera
// the star starts at the screen's centre.
Vector2 StarChestMapButton::CanvasPointOf(Vector3 world) const {
    Transform* root = FlightRoot();
    Camera* camera = Camera::main();
    Vector3 screen = camera ? camera->WorldToScreenPoint(world) : Vector3{float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f, 0};
    screen.z = 0;
    const Vector3 local = root->InverseTransformPoint(screen);
    return {local.x, local.y};
}

// A UI rect is already in canvas space, so no camera is needed here. A null rect gives the
// button's own position.
Vector2 StarChestMapButton::LocalOf(RectTransform* rect) const {
    Transform* root = FlightRoot();
    const Vector3 local = root->InverseTransformPoint(rect ? rect->transform()->position() : transform()->position());
    return {local.x, local.y};
}

void StarChestMapButton::PlayCollectStarAnimation(const std::vector<Vector3>& stars, std::function<void()> onComplete) {
    StartRoutine(CollectRoutine(stars, std::move(onComplete)));
}

void StarChestMapButton::PlayCollectStarAnimation(const std::vector<Ref<SpriteRenderer>>& stars,
                                                  std::function<void()> onComplete) {
    // Positions are read at once, so the sprites may disappear during the flight. Lost ones are
    // skipped, and an empty list still reaches onComplete through CollectRoutine.
    std::vector<Vector3> points;
    for (const Ref<SpriteRenderer>& star : stars)
        if (star) points.push_back(star->transform()->position());
    PlayCollectStarAnimation(points, std::move(onComplete));
}

// The parameters are taken by value because the routine resumes after its caller has returned,
// when references could dangle.
Routine StarChestMapButton::CollectRoutine(std::vector<Vector3> stars, std::function<void()> onComplete) {
    // Must be reset before the first FlyStar starts, since the waits below and in FlyStar compare
    // these with n.
    m_centerArrivals = 0;
    m_buttonArrivals = 0;
    const int n = int(stars.size());
    for (int i = 0; i < n; ++i) {
        StartRoutine(FlyStar(i, n, stars[size_t(i)]));
        co_yield WaitSeconds(0.2);
    }
    if (n > 0) {
        // The count starts to rise with the first landing. With three stars the landings come at
        // about 1.5, 1.6 and 1.7 seconds, and the tween's 0.1 seconds per star keeps pace with
        // them.
        co_yield WaitUntil([this] { return m_buttonArrivals > 0; });
        m_changePlayed = false;
        StarChestHelper* helper = Helper();
        const float target = float(std::min(helper ? helper->StarCount() : m_shownStars, kCollectCount));
        Ref<StarChestMapButton> self = this;
        Tweens::To([from = float(m_shownStars)] { return from; },
                   [self](float v) {
                       if (!self) return;
                       self->ShowCount(v);
                       StarChestHelper* h = self->Helper();
                       // The pop starts during the last step before full, and m_changePlayed stops
                       // the tween's later updates from starting it again.
                       if (v >= float(kCollectCount - 1) && h && h->IsStarChestClaimable() && !self->m_changePlayed) {
                           self->m_changePlayed = true;
                           self->TriggerAnimation("buttonChange");
                       }
                   },
                   target, float(n) * 0.1f)
            ->SetEase(TweenEase::Linear)
            ->SetTarget(this);
        if (helper) helper->ResetAnimation();
        // The tween may end before or after the last landing; the end of the routine waits for the
        // stars themselves.
        co_yield WaitUntil([this, n] { return m_buttonArrivals >= n; });
    } else if (StarChestHelper* helper = Helper()) {
        // Nothing to fly: the count shows the chest's stars at once.
        ShowCount(float(std::min(helper->StarCount(), kCollectCount)));
        if (helper->IsStarChestClaimable()) TriggerAnimation("buttonIdle");
        helper->ResetAnimation();
    }
    co_yield WaitSeconds(0.5);
    if (onComplete) onComplete();
}

Routine StarChestMapButton::FlyStar(int i, int n, Vector3 world) {
    Transform* root = FlightRoot();
    AudioManager::Play(AudioTag::TournamentStarApppear, PlayMode::Frame);
    Image* star = UiFactory::CreateImage("CollectStar", root, "UI/Star", CanvasPointOf(world), {kStarSize, kStarSize});
    // After the first wait only this Ref is used, tested each time, because the star may be
    // destroyed while the routine sleeps.
    Ref<RectTransform> rect = star->rectTransform();
    AudioManager::Play(AudioTag::TournamentStarMoveCenter, PlayMode::Frame);
    auto move = [rect](Vector2 to, float seconds, TweenEase ease) {
        Tweens::To([rect] { return rect ? rect->anchoredPosition() : Vector2{}; },
                   [rect](Vector2 v) {
                       if (rect) rect->setAnchoredPosition(v);
                   },
                   to, seconds)
            ->SetEase(ease);
    };
    // The canvas keeps the designed height, so the offsets need no widening for the aspect.
    const Vector2 gather{GatherOffset(i, n, 1.0f) * kUnitsPerOffsetUnit, 0};
    // The star swells to 176 units on an upright screen (44 * 4) and to 110 on a landscape one.
    const bool portrait = Screen::height() >= Screen::width();
    move(gather, 0.6f, TweenEase::InBack);
    Tweens::Scale(star->transform(), portrait ? 4.0f : 2.5f, 0.6f)->SetEase(TweenEase::InQuad);
    co_yield WaitSeconds(0.6);
    if (rect) Tweens::PunchScale(rect->transform(), {-1, -1, 0}, 0.2f, 8, 1.0f)->SetEase(TweenEase::InQuad);
    ++m_centerArrivals;
    // No star leaves the middle until all n have gathered there.
    co_yield WaitUntil([this, n] { return m_centerArrivals >= n; });
    // Leaving is staggered by index: 0.1, 0.2 and 0.3 seconds for three stars. A single star rests
    // for 0.3.
    co_yield WaitSeconds(n == 1 ? 0.3 : 0.1 * double(i + 1));
    if (rect) {
        // Ends what is left of the punch, which would otherwise fight the landing tween over the
        // scale.
        Tweens::Kill(rect->transform());
        move(LocalOf(StarImage.get()), 0.4f, TweenEase::InBack);
        // A target 46 wide gives 46 / 44, about 1.05, so the star lands at the size of the one on
        // the button.
        const float landing = TargetStar ? TargetStar->sizeDelta().x / kStarSize : 1.0f;
        Tweens::Scale(rect->transform(), landing, 0.4f)->SetEase(TweenEase::InBack);
    }
    // The two waits of 0.2 add up to the 0.4 second flight, with the move sound between them.
    co_yield WaitSeconds(0.2);
    AudioManager::Play(AudioTag::TournamentStarMoveCup, PlayMode::Frame);
    co_yield WaitSeconds(0.2);
    AudioManager::Play(AudioTag::TournamentStarHitCup, PlayMode::Frame);
    if (rect) Object::Destroy(rect->gameObject());
    // Skipped once the chest has become full: "buttonCollect" would cut off the bigger pop and
    // turn the glow off.
    if (!m_changePlayed) TriggerAnimation("buttonCollect");
    ++m_buttonArrivals;
}

// Puts the button's canvas one step above the dialogs' dark layer. m_lifted tells OnDestroy that
// the back key is still disabled.
void StarChestMapButton::Lift() {
    m_lifted = true;
    if (TutorialDim) TutorialDim->SetActive(true);
    if (Canvas) {
        Canvas->setOverrideSorting(true);
        Canvas->setSortingOrder(DialogManager::kHiderSortingOrder + 1);
    }
}

// Undoes Lift only; the back key is freed by the callers.
void StarChestMapButton::Restore() {
    m_lifted = false;
    if (TutorialDim) TutorialDim->SetActive(false);
    if (Canvas) {
        Canvas->setOverrideSorting(false);
        Canvas->setSortingOrder(0);
    }
}

// onClose is only stored here; OnButtonClicked hands it to the claim page. The tutorial counts as
// completed once shown, not when it is closed.
void StarChestMapButton::ShowTutorial(std::function<void()> onClose) {
    m_tutorialAction = std::move(onClose);
    if (TutorialGO) TutorialGO->SetActive(true);
    DialogManager::BackButtonDisabled = true;
    Lift();
    MapTutorial::CompleteStarChestOpenTutorial();
    LogManager::Debug(LogTags::STAR_CHEST, "Starchest first tutorial shown.");
    if (Ref<CanvasGroup> g = TutorialCanvasGroup) {
        g->setAlpha(0);
        Tweens::To([g] { return g ? g->alpha() : 1.0f; }, [g](float a) { if (g) g->setAlpha(a); }, 1.0f, 0.3f);
    }
}

// Works like ShowTutorial, but its action runs when the note is closed, by the X or by a tap on
// the chest button.
void StarChestMapButton::ShowFirstTutorial(std::function<void()> onClose) {
    m_firstTutorialAction = std::move(onClose);
    if (FirstTutorialGO) FirstTutorialGO->SetActive(true);
    DialogManager::BackButtonDisabled = true;
    Lift();
    MapTutorial::CompleteStarChestStartTutorial();
    LogManager::Debug(LogTags::STAR_CHEST, "Starchest claim tutorial shown.");
    if (Ref<CanvasGroup> g = FirstTutorialCanvasGroup) {
        g->setAlpha(0);
        Tweens::To([g] { return g ? g->alpha() : 1.0f; }, [g](float a) { if (g) g->setAlpha(a); }, 1.0f, 0.3f);
    }
}

void StarChestMapButton::OnCloseFirstTutorialClicked() {
    if (FirstTutorialGO) FirstTutorialGO->SetActive(false);
    DialogManager::BackButtonDisabled = false;
    Restore();
    if (m_firstTutorialAction) {
        // The action is moved out and the field cleared before the call, so the action can set a
        // new one without it being wiped afterwards. A moved-from function has no certain state,
        // hence the explicit nullptr.
        auto action = std::move(m_firstTutorialAction);
        m_firstTutorialAction = nullptr;
        action();
    }
}

// A claimable chest comes first, then a pending first tutorial, whose tap counts as closing it,
// and last the plain dialog. The second case depends on a stored action, not on whether the note
// is visible.
void StarChestMapButton::OnButtonClicked() {
    DialogManager* dialogs = DialogManager::Instance();
    if (dialogs) dialogs->PlayButtonClickSfx();
    StarChestHelper* helper = Helper();
    if (helper && helper->IsStarChestClaimable()) {
        if (dialogs) dialogs->ShowStarChestClaimPage(m_tutorialAction);
    } else if (m_firstTutorialAction) {
        OnCloseFirstTutorialClicked();
    } else if (dialogs) {
        dialogs->ShowStarChestDialog(
            [] {
                if (MapManager* map = MapManager::GetCurrentMapManager()) map->OpenNextPreLevelDialog();
            },
            nullptr);
    }
    // Runs after each of the branches, so a tap ends either tutorial whatever it opened.
    if (TutorialGO) TutorialGO->SetActive(false);
    if (FirstTutorialGO) FirstTutorialGO->SetActive(false);
    DialogManager::BackButtonDisabled = false;
    MapTutorial::CompleteStarChestStartTutorial();
    Restore();
}

}  // namespace tamrik
