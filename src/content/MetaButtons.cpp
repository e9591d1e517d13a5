#include "content/MetaButtons.h"

#include <algorithm>
#include <vector>

#include "app/MapUiOrientation.h"
#include "content/map/MapCanvasArt.h"
#include "core/TimeHelper.h"
#include "core/TimeSpan.h"
#include "core/WLocalization.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/DailyBonusDialog.h"
#include "ui/DailyBonusHelper.h"
#include "ui/DialogManager.h"
#include "ui/MapCanvasManager.h"
#include "ui/MapPanels.h"
#include "ui/OfferDialogs.h"
#include "ui/SocialHelper.h"
#include "ui/WeeklyVipHelper.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
// Shows the buttons whose feature is on offer, checking once a second. A button whose feature
// has ended does not vanish at once, which would move the buttons below it up under a finger
// on its way to one of them: once no reward is flying into the panels and no press is held,
// it shrinks away over a moment and the column closes up behind it.
class MetaButtonsRow : public Component {
public:
    static constexpr float kCloseSeconds = 0.35f;

    Ref<GameObject> dailyBonus, vip, offer;
    // The special package's label, which counts down the package's time left, and the weekly
    // VIP's, which counts down the VIP week (its title when none runs).
    Ref<Text> offerTime, vipTime;
    void Start() override {
        Refresh();
        InvokeRepeating("refresh", [this] { Refresh(); }, 1.0f, 1.0f);
    }
    void Refresh() {
        Show(dailyBonus, DailyBonusHelper::Instance().IsDailyBonusAvailable());
        Show(vip, WeeklyVipHelper::IsMapIconActive());
        if (vipTime) {
            const int64_t left = WeeklyVipHelper::Duration();
            vipTime->setText(left > 0 ? TimeHelper::GetPrettyTime(TimeSpan(left * 10000000LL), false)
                                      : WLocalization::Get("WeeklyVipTitle"));
        }
        const auto running = SpecialPackageOffers::Get().Current();
        Show(offer, running && running->secondsLeft > 0);
        if (running && running->secondsLeft > 0 && offerTime)
            offerTime->setText(TimeHelper::GetPrettyTime(TimeSpan(running->secondsLeft * 10000000LL), false));
    }
    // Before the first frame a button is shown or hidden at once (nothing moves under a
    // finger yet); later a hide is the close-up.
    void Show(const Ref<GameObject>& go, bool on) {
        if (!go) return;
        Closing* closing = Find(go);
        if (on) {
            if (closing) {
                Restore(*closing);
                std::erase_if(m_closing, [&go](const Closing& c) { return c.button == go; });
            }
            if (!go->activeSelf()) go->SetActive(true);
            return;
        }
        if (!go->activeSelf() || closing) return;
        if (!m_started) {
            go->SetActive(false);
            return;
        }
        auto* rect = go->GetComponent<RectTransform>();
        if (!rect) {
            go->SetActive(false);
            return;
        }
        if (auto* button = go->GetComponent<Button>()) button->setInteractable(false);
        m_closing.push_back({go, rect->sizeDelta(), go->transform()->localScale(), 0.0f});
    }
    void Update() override {
        m_started = true;
        if (m_closing.empty() || !MayCloseUp()) return;
        for (Closing& c : m_closing) {
            if (!c.button) continue;
            auto* rect = c.button->GetComponent<RectTransform>();
            // The side panel's scaler would read the shrinking height as a new button size.
            if (auto* scaler = c.button->GetComponent<MapButtonScaler>()) scaler->setEnabled(false);
            c.elapsed += engine::Time::deltaTime();
            const float t = std::min(1.0f, c.elapsed / kCloseSeconds);
            const float left = 1.0f - t * t * (3.0f - 2.0f * t);
            rect->setSizeDelta({c.size.x, c.size.y * left});
            c.button->transform()->setLocalScale({c.scale.x * left, c.scale.y * left, c.scale.z});
        }
        for (Closing& c : m_closing)
            if (c.button && c.elapsed >= kCloseSeconds) {
                Restore(c);
                c.button->SetActive(false);
            }
        std::erase_if(m_closing, [](const Closing& c) { return !c.button || c.elapsed >= kCloseSeconds; });
    }

private:
    struct Closing {
        Ref<GameObject> button;
        Vector2 size;
        Vector3 scale;
        float elapsed;
    };
    // Not while a claimed reward is on its way into the panels, nor under a held press.
    static bool MayCloseUp() {
        if (DailyBonusDialog::ClaimFlightsInAir() > 0) return false;
        return !engine::Input::GetMouseButton(0) && engine::Input::touchCount() == 0;
    }
    Closing* Find(const Ref<GameObject>& go) {
        for (Closing& c : m_closing)
            if (c.button == go) return &c;
        return nullptr;
    }
    // The button's own size and scale again, and its press.
    static void Restore(Closing& c) {
        if (!c.button) return;
        if (auto* rect = c.button->GetComponent<RectTransform>()) rect->setSizeDelta(c.size);
        c.button->transform()->setLocalScale(c.scale);
        if (auto* button = c.button->GetComponent<Button>()) button->setInteractable(true);
        if (auto* scaler = c.button->GetComponent<MapButtonScaler>()) scaler->setEnabled(true);
        c.elapsed = kCloseSeconds;
    }
    std::vector<Closing> m_closing;
    bool m_started = false;
};

DialogManager* Dialogs() { return DialogManager::Instance(); }

Transform* SafeArea(Transform* canvasRoot) {
    if (Transform* t = canvasRoot->Find("SafeArea")) return t;
    return canvasRoot;
}
}  // namespace

Transform* MetaButtons::SidePanel(Transform* canvasRoot, Side side) {
    Transform* root = SafeArea(canvasRoot);
    const char* name = side == Side::Left ? "LeftPanel" : "RightPanel";
    if (Transform* t = root->Find(name)) return t;
    RectTransform* rt = UiFactory::CreateRect(name, root, {0, 0}, {kPanelWidth, 100});
    // A column from under the top bar down to above the bottom edge (on a landscape screen,
    // see SideColumnFit).
    rt->setPivot({0.5f, 1.0f});
    const float x = side == Side::Left ? 0.0f : 1.0f;
    rt->Set({x, 0}, {x, 1}, {side == Side::Left ? kPanelWidth * 0.5f + 6 : -kPanelWidth * 0.5f - 6, 0}, {kPanelWidth, 0});
    rt->setOffsetMax({rt->offsetMax().x, -140.3f});
    rt->setOffsetMin({rt->offsetMin().x, 200});
    auto* group = rt->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->setSpacing(12);
    group->setChildAlignment(side == Side::Left ? TextAnchor::UpperLeft : TextAnchor::UpperRight);
    group->setChildControlWidth(false);
    group->setChildControlHeight(false);
    group->setChildForceExpandWidth(false);
    group->setChildForceExpandHeight(false);
    auto* fit = rt->gameObject()->AddComponent<SideColumnFit>();
    fit->LandscapeBottom = 16;
    // The left column's top on a landscape screen follows how many buttons it shows (the map's
    // orientation layout sets it); the right one runs up beside the top bar.
    if (side == Side::Right) fit->LandscapeTop = -17;
    return rt->transform();
}

void SideColumnFit::Awake() {
    if (auto* rect = GetComponent<RectTransform>()) {
        m_uprightBottom = rect->offsetMin().y;
        m_uprightTop = rect->offsetMax().y;
    }
}

// The column's width against the top bar's pills, on the canvas.
bool SideColumnFit::RunsUnderTheTopBar() const {
    Transform* parent = transform()->parent();
    Transform* bar = parent ? parent->Find("TopPanel") : nullptr;
    auto* rect = GetComponent<RectTransform>();
    if (!bar || !rect) return false;
    Vector3 mine[4];
    rect->GetWorldCorners(mine);
    for (int i = 0; i < bar->childCount(); ++i) {
        Transform* pill = bar->GetChild(i);
        auto* pillRect = pill->gameObject()->GetComponent<RectTransform>();
        auto* image = pill->gameObject()->GetComponent<Image>();
        // The bar's pills (its own backdrop counts only where it is drawn).
        if (!pill->gameObject()->activeSelf() || !pillRect || !image || !image->enabled() || image->color().a <= 0) continue;
        Vector3 corners[4];
        pillRect->GetWorldCorners(corners);
        if (corners[0].x < mine[2].x && mine[0].x < corners[2].x) return true;
    }
    return false;
}

void SideColumnFit::LateUpdate() {
    auto* rect = GetComponent<RectTransform>();
    auto* group = GetComponent<VerticalLayoutGroup>();
    if (!rect || !group) return;
    const bool landscape = engine::Screen::width() > engine::Screen::height();
    if (LandscapeBottom >= 0) {
        const float bottom = landscape ? LandscapeBottom : m_uprightBottom;
        if (rect->offsetMin().y != bottom) rect->setOffsetMin({rect->offsetMin().x, bottom});
    }
    if (LandscapeTop <= 0) {
        const float top = landscape && !RunsUnderTheTopBar() ? LandscapeTop : m_uprightTop;
        if (rect->offsetMax().y != top) rect->setOffsetMax({rect->offsetMax().x, top});
    } else if (landscape && rect->offsetMax().y > m_uprightTop && RunsUnderTheTopBar()) {
        rect->setOffsetMax({rect->offsetMax().x, m_uprightTop});
    }
    // A column too tall for its rectangle is laid out from its top down (its alignment
    // counts only while the buttons fit), so it shrinks about its top (the pivot it is made with).
    const float needed = group->PreferredSize().y;
    const float room = rect->rect().height;
    const float scale = needed > room && room > 0 ? room / needed : 1.0f;
    if (transform()->localScale().x != scale) transform()->setLocalScale({scale, scale, 1.0f});
}

Button* MetaButtons::AddSideButton(Transform* panel, const std::string& name, const std::string& label,
                                   const std::string& icon, const std::string& base, std::function<void()> onClick) {
    MapCanvasArt::Register();
    RectTransform* holder = UiFactory::CreateRect(name, panel, {0, 0}, {kPanelWidth, kButtonHeight});
    Image* disc = UiFactory::CreateImage("Disc", holder->transform(), base, {0, 14}, {104, 104});
    auto* button = holder->gameObject()->AddComponent<Button>();
    button->setTargetGraphic(disc);
    Image* glyph = UiFactory::CreateImage("Icon", disc->transform(), icon, {0, 2}, {70, 70});
    glyph->setRaycastTarget(false);
    Image* strip = UiFactory::CreateImage("LabelBack", holder->transform(), MapCanvasArt::kLabelBack, {0, -46}, {126, 34});
    strip->setRaycastTarget(false);
    Text* text = UiFactory::CreateText("Text", holder->transform(), label, 20, {0, -46}, {124, 32});
    text->setFontStyle(FontStyle::Bold);
    if (!WLocalization::font_main().empty()) text->setFont(WLocalization::font_main());
    text->setRaycastTarget(false);
    // A long name is written smaller, so it stays inside its strip (and on the screen).
    text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    while (text->fontSize() > 14 && text->preferredWidth() > kLabelWidth) text->setFontSize(text->fontSize() - 1);
    if (onClick) button->onClick.Add(std::move(onClick));
    // A left-panel button counts its height into the panel's while it shows, so the panel
    // gathers its buttons at the bottom in landscape when they no longer fit.
    if (panel->name() == "LeftPanel")
        if (auto* orientation = panel->gameObject()->GetComponentInParent<MapUiOrientation>()) {
            auto* scaler = holder->gameObject()->AddComponent<MapButtonScaler>();
            scaler->PreferredHeight = kButtonHeight;
            scaler->MapUiOrientation = orientation;
            holder->gameObject()->AddComponent<LeftPanelButtonAlignment>()->Scaler = scaler;
        }
    return button;
}

void MetaButtons::AddTo(Transform* canvasRoot) {
    MapCanvasArt::Register();
    Transform* left = SidePanel(canvasRoot, Side::Left);
    Transform* right = SidePanel(canvasRoot, Side::Right);
    auto* refresh = left->gameObject()->AddComponent<MetaButtonsRow>();
    AddSideButton(left, "SettingsButton", WLocalization::Get("Settings"), MapCanvasArt::kIconSettings,
                  MapCanvasArt::kSideButton, [] {
                      if (auto* d = Dialogs()) d->ShowSettingsDialog();
                  });
    // The inbox: its badge counts the entries, and lives of a reward fly into it.
    Button* inbox = AddSideButton(left, "InboxButton", WLocalization::Get("Inbox"), MapCanvasArt::kIconInbox,
                                  MapCanvasArt::kSideButton, nullptr);
    auto* inboxScript = inbox->gameObject()->AddComponent<InboxButtonScript>();
    Image* badge = UiFactory::CreateImage("Badge", inbox->transform(), MapCanvasArt::kBadge, {36, 50}, {44, 44});
    badge->setRaycastTarget(false);
    Text* count = UiFactory::CreateText("Count", badge->transform(), "", 24, {0, 0}, {44, 44});
    count->setFontStyle(FontStyle::Bold);
    count->setRaycastTarget(false);
    inboxScript->IndicatorImage = badge->gameObject();
    inboxScript->theText = count;
    inboxScript->LifeCollectPosition = inbox->transform()->Find("Disc")->gameObject();
    // The inbox tab squeezes the button as each life lands.
    auto* tab = inbox->gameObject()->AddComponent<InboxTab>();
    tab->InboxButton = inboxScript->LifeCollectPosition;
    tab->InboxCountText = count;
    Ref<InboxButtonScript> inboxRef = inboxScript;
    inbox->onClick.Add([inboxRef] {
        if (inboxRef) inboxRef->OnButtonClicked();
    });
    refresh->dailyBonus = AddSideButton(left, "DailyBonusButton", WLocalization::Get("DailyBonusTitle"),
                                        MapCanvasArt::kIconGift, MapCanvasArt::kSideButtonPink, [] {
                                            if (auto* d = Dialogs()) d->ShowDailyBounsDialog();
                                        })->gameObject();
    refresh->vip = AddSideButton(right, "WeeklyVipButton", WLocalization::Get("WeeklyVipTitle"), MapCanvasArt::kIconVip,
                                 MapCanvasArt::kSideButtonGold, [] {
                                     if (auto* d = Dialogs()) d->ShowWeeklyVipDialog(nullptr, "MapButton");
                                 })->gameObject();
    if (Transform* label = refresh->vip->transform()->Find("Text")) refresh->vipTime = label->gameObject()->GetComponent<Text>();
    refresh->offer = AddSideButton(right, "SpecialPackageButton", WLocalization::Get("SpecialPackage_1"),
                                   MapCanvasArt::kIconOffer, MapCanvasArt::kSideButtonPink, [] {
                                       if (auto* d = Dialogs()) d->ShowSpecailPackageDialog();
                                   })->gameObject();
    if (Transform* label = refresh->offer->transform()->Find("Text")) refresh->offerTime = label->gameObject()->GetComponent<Text>();
    // Hidden until their feature is on offer, so the column does not flash them at start.
    refresh->Refresh();
}

}  // namespace tamrik
