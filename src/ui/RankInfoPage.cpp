/*
 * Builds a full-screen page of six stacked rank bands in code and runs it from fade-in to removal.
 * Show creates the canvas and hands over to ArrangePopup, which starts the fade, switches the
 * dialogs' back button off, scrolls to a rank above 1 and lays the page out; Update then follows
 * the orientation and the back key. Leaving goes through OnCloseClicked, whose routine waits out
 * the fade, destroys the object and then runs onClosed. m_closing lets the closing start once, and
 * m_holdsBackKey pairs the back button's disabling with a single enabling.
 */
#include "ui/RankInfoPage.h"

#include <algorithm>

#include "app/OrientationManager.h"
#include "core/Format.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/DialogManager.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
// The page lies above every dialog of the scene.
constexpr int kSortingOrder = DialogManager::kDialogSortingOrder + 400;
// Six bands have five gaps between their centres, plus an offset at each end: 630 * 2 + 800 * 5 =
// 5260.
constexpr float kContentHeight = RankInfoPage::firstRowOffset * 2 + RankInfoPage::rowSpacing * 5;

// Indexed by rank - 1, so the order runs from rank 1 up to rank 6.
const Color kBandColors[RankInfoPage::kRankCount] = {
    Color::FromBytes(150, 98, 60),  Color::FromBytes(150, 160, 172), Color::FromBytes(214, 170, 40),
    Color::FromBytes(70, 170, 160), Color::FromBytes(90, 130, 220),  Color::FromBytes(170, 80, 200),
};
}  // namespace

RankInfoPage* RankInfoPage::Create() {
    engine::ui::Canvas* canvas = UiFactory::CreateCanvas("RankInfoPage");
    canvas->setSortingOrder(kSortingOrder);
    auto* group = canvas->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    Transform* root = canvas->transform();
    auto* page = canvas->gameObject()->AddComponent<RankInfoPage>();
    page->Canvas = canvas;
    page->CanvasGroup = group;
    page->CanvasScaler = canvas->gameObject()->GetComponent<engine::ui::CanvasScaler>();
    page->Background =
        UiFactory::CreateImage("Background", root, "", {0, 0}, {720, 1280}, Color::FromBytes(34, 22, 60, 255))
            ->rectTransform();

    engine::ui::ScrollRect* scroll = UiFactory::CreateScrollView("ScrollRect", root, {0, 0}, {720, 1280});
    RectOf(scroll->gameObject())->Stretch();
    scroll->setMovementType(MovementType::Clamped);
    // The scroll view's own picture is made clear so that Background, created before it, shows
    // through.
    if (auto* bg = scroll->gameObject()->GetComponent<Image>()) bg->setColor(Color::clear());
    page->ScrollRect = scroll;
    RectTransform* content = scroll->content();
    content->setSizeDelta({0, kContentHeight});
    page->ContentRect = content;
    // One band per rank, the highest at the top: rank r lies firstRowOffset + rowSpacing * (6 - r)
    // below the content's top.
    for (int rank = 1; rank <= kRankCount; ++rank) {
        // Rank 6 gives 630 and rank 1 gives 4630. ScrollTarget repeats this sum with row = rank -
        // 1, so the two must change together.
        const float fromTop = firstRowOffset + rowSpacing * float(kRankCount - rank);
        RectTransform* band = UiFactory::CreateRect("Rank" + std::to_string(rank), content->transform(),
                                                    {0, -fromTop}, {640, 640});
        band->Set({0.5f, 1}, {0.5f, 1}, {0, -fromTop}, {640, 640});
        UiFactory::CreateImage("Panel", band->transform(), "UI/PanelInset", {0, 0}, {640, 640});
        UiFactory::CreateImage("Badge", band->transform(), "", {0, 90}, {300, 300}, kBandColors[rank - 1]);
        UiFactory::CreateText("Number", band->transform(), std::to_string(rank), 140, {0, 90}, {300, 300})
            ->setFontStyle(FontStyle::Bold);
        UiFactory::CreateText("Name", band->transform(), Format(WLocalization::Get("RankNumber"), rank), 52, {0, -170}, {600, 90}, TextAnchor::MiddleCenter, UiFactory::DarkText());
    }

    RectTransform* bottom = UiFactory::CreateRect("BottomArea", root, {0, -4}, {720, 180});
    bottom->Set({0.5f, 0}, {0.5f, 0}, {0, -4}, {720, 180});
    // With the pivot on the bottom edge, y is the strip's lower edge, and the taller strip
    // ArrangePopup may set grows upwards.
    bottom->setPivot({0.5f, 0});
    UiFactory::CreateImage("Strip", bottom->transform(), "", {0, 0}, {720, 180}, Color::FromBytes(20, 12, 36, 230));
    Button* close = UiFactory::CreateButton("CloseButton", bottom->transform(), WLocalization::Get("Close"), {0, 0},
                                            {300, 100}, "UI/ButtonRed");
    close->onClick.Add([page] { page->OnCloseClicked(); });
    page->BottomArea = bottom;
    return page;
}

RankInfoPage* RankInfoPage::Show(DialogManager* manager, int rankToAnimate) {
    RankInfoPage* page = Create();
    if (!page) return nullptr;
    // Without a manager or its camera the page gets a null camera: the canvas keeps the render
    // mode it was created with, and ArrangeForOrientation does nothing.
    page->ArrangePopup(rankToAnimate, manager, manager && manager->UiCamera ? manager->UiCamera.get() : nullptr);
    return page;
}

// Measures from the content's top to the band's centre, then keeps half a screen free at both
// ends. With a canvas 1280 high and content of 5260, row 2 gives 3030, row 5 is raised from 630 to
// 640, and row 0 is lowered from 4630 to 4620.
float RankInfoPage::ScrollTarget(int row, float canvasHeight, float contentHeight) {
    const float half = canvasHeight / 2;
    float y = firstRowOffset + rowSpacing * float(5 - row);
    if (y < half) y = half;
    else if (y > contentHeight - half) y = contentHeight - half;
    return y;
}

// The ratio is folded to short side over long side, so the result doesn't depend on which way the
// screen is held. A 1080 x 1920 screen has 0.5625: portrait gives 720 x 1280, landscape 956.25 x
// 1700. A height of zero counts as a square.
Vector2 RankInfoPage::BackgroundSize(float screenWidth, float screenHeight, bool portrait) {
    float ratio = screenHeight > 0 ? screenWidth / screenHeight : 1.0f;
    if (ratio > 1) ratio = 1 / ratio;
    if (portrait) return {720, 720 / ratio};
    return {1700 * ratio, 1700};
}

bool RankInfoPage::acceptsInput() const { return CanvasGroup && CanvasGroup->interactable() && !m_closing; }

// Call once on a fresh page: it takes the back button, which the closing or OnDestroy gives back.
void RankInfoPage::ArrangePopup(int rankToAnimate, DialogManager* manager, Camera* camera) {
    if (CanvasGroup) {
        // Starts invisible and without input, so no click reaches the close button before the fade
        // has ended.
        CanvasGroup->setAlpha(0);
        CanvasGroup->setInteractable(false);
    }
    m_rank = rankToAnimate;
    m_manager = manager;
    m_camera = camera;
    if (Canvas && camera) {
        Canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
        Canvas->setWorldCamera(camera);
    }
    Ref<RankInfoPage> self = this;
    if (CanvasGroup) {
        Ref<engine::ui::CanvasGroup> group = CanvasGroup;
        Tweens::To([group] { return group ? group->alpha() : 1.0f; },
                   [group](float a) {
                       if (group) group->setAlpha(a);
                   },
                   1.0f, kFadeSeconds)
            ->SetEase(TweenEase::OutSine)
            ->OnComplete([self] {
                // A page closed during its fade-in must not get its input back or announce
                // FadeInComplete while it is leaving.
                if (!self || self->m_closing) return;
                // For a rank above 1 input stays off here; acceptsInput then also refuses the back
                // key until other code makes the group interactable.
                if (self->CanvasGroup) self->CanvasGroup->setInteractable(self->m_rank == 0 || self->m_rank == 1);
                self->FadeInComplete.Invoke();
            });
    }
    const bool portrait = OrientationManager::IsPortrait(camera);
    // The portrait size is set whatever the orientation, so the background has a size even when a
    // null camera makes ArrangeForOrientation return early.
    if (Background) Background->setSizeDelta(BackgroundSize(float(Screen::width()), float(Screen::height()), true));
    if (BottomArea && OrientationManager::IsIphoneX())
        BottomArea->setSizeDelta({BottomArea->sizeDelta().x, 220});
    DialogManager::HardDisableBackButton();
    m_holdsBackKey = true;
    if (rankToAnimate > 1) {
        // Dragging is locked so that the content stays at the rank it is placed on below.
        if (ScrollRect) ScrollRect->setVertical(false);
        if (ContentRect) {
            const float canvasHeight = Canvas ? RectOf(Canvas->gameObject())->rect().height : 1280.0f;
            const float target = ScrollTarget(rankToAnimate - 1, canvasHeight, ContentRect->rect().height);
            // The target is the content point at the middle of the screen.
            ContentRect->setAnchoredPosition({0, target - canvasHeight / 2});
        }
        // Puts the strip wholly under the screen: its top lies at -250 + 180 = -70, or at -30 with
        // the height of 220.
        if (BottomArea) BottomArea->setAnchoredPosition({0, -250});
    }
    // Lay out for the orientation the page opens in.
    m_isPortrait = !portrait;
    ArrangeForOrientation();
}

// Runs every frame from Update, and returns before any layout work unless the orientation has
// changed.
void RankInfoPage::ArrangeForOrientation() {
    if (!m_camera) return;
    const bool portrait = OrientationManager::IsPortrait(m_camera);
    if (portrait == m_isPortrait) return;
    const Vector2 size = BackgroundSize(float(Screen::width()), float(Screen::height()), portrait);
    LogManager::Debug(LogTags::DIALOG, "Rank page laid out at ratio {0}", size.x / std::max(1.0f, size.y));
    m_isPortrait = portrait;
    if (CanvasScaler) CanvasScaler->setReferenceResolution(portrait ? Vector2{720, 1280} : Vector2{1700, 720});
    if (Background) {
        Background->setSizeDelta(size);
        // The landscape size still has its long side as height, so the quarter turn lays the 1700
        // along the screen's width.
        Background->transform()->setLocalEulerAngles(portrait ? Vector3{0, 0, 0} : Vector3{0, 0, 90});
    }
}

void RankInfoPage::SlideBottomAreaIn() {
    if (!BottomArea) return;
    Ref<RectTransform> bottom = BottomArea;
    // Starts from wherever the strip is and ends at -4, the height Create gave it.
    Tweens::To([bottom] { return bottom ? bottom->anchoredPosition() : Vector2{0, -4}; },
               [bottom](Vector2 p) {
                   if (bottom) bottom->setAnchoredPosition(p);
               },
               Vector2{0, -4}, 0.25f)
        ->SetEase(TweenEase::OutQuad);
}

void RankInfoPage::Update() {
    ArrangeForOrientation();
    // Escape is read only once input is on and no closing has begun, the same conditions that
    // acceptsInput reports to callers.
    if (acceptsInput() && Input::GetKeyDown(KeyCode::Escape)) OnCloseClicked();
}

void RankInfoPage::OnCloseClicked() {
    if (m_closing) return;
    // Set before FadeOutStart is invoked, so a listener that calls back into this method returns
    // at once.
    m_closing = true;
    if (CanvasGroup) CanvasGroup->setInteractable(false);
    FadeOutStart.Invoke();
    if (CanvasGroup) {
        Ref<engine::ui::CanvasGroup> group = CanvasGroup;
        Tweens::To([group] { return group ? group->alpha() : 0.0f; },
                   [group](float a) {
                       if (group) group->setAlpha(a);
                   },
                   0.0f, kFadeSeconds);
    }
    StartRoutine(CloseRoutine());
}

Routine RankInfoPage::CloseRoutine() {
    // Waits as long as the fade-out lasts, so the object isn't removed while still visible.
    co_yield WaitSeconds(kFadeSeconds);
    // The callback is moved into the coroutine first, because the page that holds it is destroyed
    // on the next line.
    std::function<void()> done = std::move(onClosed);
    Object::Destroy(gameObject());
    if (m_holdsBackKey) {
        // Cleared before the release so that OnDestroy doesn't enable the button a second time.
        // The release also comes before the callback, which can then open something that uses the
        // back button.
        m_holdsBackKey = false;
        DialogManager::HardEnableBackButton();
    }
    if (done) done();
}

// Covers a page destroyed without going through CloseRoutine, for example with its scene;
// otherwise the back button would stay disabled.
void RankInfoPage::OnDestroy() {
    if (m_holdsBackKey) {
        m_holdsBackKey = false;
        DialogManager::HardEnableBackButton();
    }
}

}  // namespace tamrik
