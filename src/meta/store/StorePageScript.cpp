/*
 * Builds the coin store page in code, fills it with rows of offers and carries a purchase from the
 * tap to the coin flight. Open asks the helper for items, Create makes the canvas, and
 * ArrangePopup adds the rows and starts the slides. A row's tap comes back through BuyClicked; a
 * finished advert or a paid order then goes on to OnPurchaseFinished. While a result is awaited
 * m_busy turns away buy and close taps, and m_closing lets the page close just once. Closing
 * destroys the page before it calls the opener's actions, so those lists are copied out of the
 * page beforehand.
 */
#include "meta/store/StorePageScript.h"

#include <atomic>

#include "app/PurchaseDialogTriggerType.h"
#include "app/HelperLocator.h"
#include "app/NotificationCenter.h"
#include "app/OrientationManager.h"
#include "app/PindleAdPosition.h"
#include "app/PindleGame.h"
#include "backend/NetworkHelper.h"
#include "backend/SalesData.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/DatabaseManager.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/PlayerInfoManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/AlertViewManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"

namespace tamrik {

using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;
using engine::ui::UiFactory;

namespace {

engine::Tween::Ptr MoveAnchored(RectTransform* rt, Vector2 to, float duration) {
    engine::Ref<RectTransform> ref = rt;
    // The tween holds a Ref, not the raw pointer: once the rect is destroyed the getter answers
    // {0, 0} and the setter does nothing, so a slide that outlasts the page writes to no dead
    // object.
    auto t = engine::Tweens::To([ref] { return ref ? ref->anchoredPosition() : Vector2{0, 0}; },
                                [ref](Vector2 v) {
                                    if (ref) ref->setAnchoredPosition(v);
                                },
                                to, duration);
    t->SetTarget(rt);
    return t;
}

// Above the stacked dialogs: the store is a page of its own.
constexpr int kPageSortingOrder = DialogPanel::kSortingOrder + 200;

}  // namespace

void StorePageScript::AddTo(ActionList& list, Action a) {
    if (!a) return;
    // Subscribers are a list swapped as a whole, so a raise never sees a half-made change.
    ActionList current = std::atomic_load(&list);
    ActionList next;
    // When another thread swaps the list between the load and the exchange, the exchange fails and
    // puts the newer list into current. The copy is then built again from that one, so neither
    // side's subscriber is lost. A null list counts as empty.
    do {
        auto copy = std::make_shared<std::vector<Action>>(current ? *current : std::vector<Action>{});
        copy->push_back(a);
        next = copy;
    } while (!std::atomic_compare_exchange_weak(&list, &current, next));
}

void StorePageScript::RunAll(const ActionList& list) {
    // The snapshot keeps this vector alive through the loop even if an action adds a subscriber
    // and so replaces the list. Such a newcomer is not run in this pass. A null list means nobody
    // has subscribed.
    const ActionList snapshot = std::atomic_load(&list);
    if (!snapshot) return;
    for (const Action& a : *snapshot)
        if (a) a();
}

// StorePageOpener hands this same question to the map's coin panel, so the red dot and the row in
// the page follow one rule.
bool StorePageScript::ShowsFreeCoinsRow() { return PlayerInfoManager::CanWatchFreeCoinsVideo(); }

StorePageScript* StorePageScript::Create() {
    engine::ui::Canvas* canvas = UiFactory::CreateCanvas("StorePage");
    canvas->setSortingOrder(kPageSortingOrder);
    engine::GameObject* root = canvas->gameObject();
    // SetInteractable looks this group up on the page's own object to switch input for the whole
    // page at once.
    root->AddComponent<engine::ui::CanvasGroup>();
    auto* page = root->AddComponent<StorePageScript>();
    page->StorePageCanvasScaler = root->GetComponent<engine::ui::CanvasScaler>();
    page->ItemEasingIn = engine::AnimationCurve({{0, 0, 0, 2.2f}, {1, 1, 0, 0}}).AsEase();
    page->ItemEasingOut = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 2.2f, 0}}).AsEase();
    engine::Transform* t = root->transform();
    // Backdrop over the scene.
    engine::ui::Image* back = UiFactory::CreateImage("Background", t, "", {0, 0}, {720, 1280}, engine::Color(0.16f, 0.1f, 0.22f, 1.0f));
    engine::ui::RectOf(back->gameObject())->Stretch();
    // The list from under the header down to the screen's bottom, on either screen: 40 units
    // under the header, 10 over the bottom edge.
    engine::ui::ScrollRect* scroll = UiFactory::CreateScrollView("ScrollRect", t, {0, -80}, {700, 1100});
    if (RectTransform* list = engine::ui::RectOf(scroll->gameObject())) {
        list->Set({0.5f, 0}, {0.5f, 1}, {0, 0}, {700, 0});
        list->setOffsetMin({list->offsetMin().x, 10});
        // The 170 is the header's 130 plus the 40 gap. On a canvas 1280 units tall the list is
        // 1280 - 10 - 170 = 1100 units high; anchored to both the top and bottom edges, it follows
        // the canvas height when the reference resolution changes.
        list->setOffsetMax({list->offsetMax().x, -170});
    }
    scroll->setHorizontal(false);
    page->ScrollRect = scroll;
    RectTransform* content = scroll->content();
    // Anchored across the top with its pivot on the top edge, the content grows downwards when its
    // height is set, and y 0 means scrolled to the top. LayoutRows and the show-more bar count
    // their negative y from this edge.
    content->setAnchorMin({0, 1});
    content->setAnchorMax({1, 1});
    content->setPivot({0.5f, 1});
    content->setAnchoredPosition({0, 0});
    page->ContentParent = content;
    // Show-more bar.
    engine::ui::Button* more = UiFactory::CreateButton("ShowMore", content->transform(), WLocalization::Get("ShowMore"),
                                                       {0, 0}, {420, 80});
    RectTransform* moreRt = engine::ui::RectOf(more->gameObject());
    moreRt->setAnchorMin({0.5f, 1});
    moreRt->setAnchorMax({0.5f, 1});
    // Placed by its foot: the bar's top stands the show-more gap below the last row.
    moreRt->setPivot({0.5f, 0});
    page->ShowMoreRectTransform = moreRt;
    more->onClick.Add([page] { page->OnShowMoreButtonClicked(); });
    // Header: background, title, balance panel and close button.
    RectTransform* top = UiFactory::CreateRect("TopArea", t, {0, 0}, {720, 130});
    top->setAnchorMin({0.5f, 1});
    top->setAnchorMax({0.5f, 1});
    top->setPivot({0.5f, 1});
    top->setAnchoredPosition({0, 0});
    page->TopArea = top;
    engine::ui::Image* topBack = UiFactory::CreateImage("TopBackground", top->transform(), "UI/Panel", {0, 0}, {720, 130});
    page->TopBackground = engine::ui::RectOf(topBack->gameObject());
    engine::ui::Text* title = UiFactory::CreateText("Title", top->transform(), WLocalization::Get("Shop"), 48, {50, 0},
                                                    {300, 70}, engine::TextAnchor::MiddleCenter, UiFactory::DarkText());
    title->setFontStyle(engine::FontStyle::Bold);
    page->StoreCoinPanelRef = StoreCoinPanel::Create(top->transform(), {-215, 0});
    // The panel gets its text only near the end of its own Create, so an OnEnable that runs while
    // the component is being added finds no text to fill. This call puts the first balance in.
    page->StoreCoinPanelRef->ShowBalance();
    engine::ui::Button* close = UiFactory::CreateButton("CloseButton", top->transform(), "X", {300, 0}, {90, 90}, "UI/ButtonRed");
    page->CloseButton = close;
    close->onClick.Add([page] { page->OnCloseButtonClicked(); });
    // Loading indicator.
    engine::ui::Text* loading = UiFactory::CreateText("Loading", t, "...", 72, {0, 0}, {300, 120});
    page->LoadingIndicator = loading->gameObject();
    loading->gameObject()->SetActive(false);
    return page;
}

bool StorePageScript::Open(DialogManager& dialogs, Action onPurchase, Action onCancel, const std::string& trigger,
                           int requiredAmount) {
    auto* helper = dynamic_cast<CoinStoreHelper*>(&HelperLocator::CoinStoreHelper());
    // The page needs CoinStoreHelper's own methods, which the cast reaches; a locator that holds
    // some other helper gives false here. The page is created after both checks, so a false return
    // leaves nothing in the scene and neither callback has been taken over.
    if (!helper) return false;
    helper->Initialize();
    const std::vector<StoreItemData> items = helper->GetStoreItems(requiredAmount, PurchaseDialogTriggerType::IsBooster(trigger));
    if (items.empty()) return false;
    StorePageScript* page = Create();
    page->ArrangePopup(&dialogs, dialogs.UiCamera.get(), items, trigger, std::move(onPurchase), std::move(onCancel));
    return true;
}

// Meant for one call on a fresh page: the rows and m_contentHeight are added to, not reset, so a
// second call would list the items twice. The rows must exist before ShowLessItems measures them.
// The show-more bar stays hidden until ShowLessItems has set its place, and the back button stays
// off until Closing turns it on again.
void StorePageScript::ArrangePopup(DialogManager* dialogs, engine::Camera* camera, const std::vector<StoreItemData>& items,
                                   const std::string& source, Action onBuy, Action onCancel) {
    m_dialogs = dialogs;
    m_camera = camera;
    m_source = source;
    AddOnBuyButtonClicked(std::move(onBuy));
    AddOnCancel(std::move(onCancel));
    if (ShowMoreRectTransform) ShowMoreRectTransform->gameObject()->SetActive(false);
    PlayTopAreaIntro();
    CreateStoreItems(items);
    ShowLessItems();
    DialogManager::BackButtonDisabled = true;
    ArrangeForOrientation();
}

void StorePageScript::PlayTopAreaIntro() {
    if (!TopArea) return;
    // The header hangs from its top edge and is 130 tall, so at y 200 its foot is 70 units above
    // the screen. It drops from there to y 0.
    TopArea->setAnchoredPosition({0, 200});
    MoveAnchored(TopArea.get(), {0, 0}, 0.26f);
}

void StorePageScript::CreateStoreItems(const std::vector<StoreItemData>& items) {
    if (!ContentParent) return;
    auto add = [&](const StoreItemData& item) {
        StoreRowBase* row = nullptr;
        if (item.ItemType() == StoreItemType::Bundle) row = StoreBundleItem::Create(ContentParent->transform());
        else row = StoreMiniItem::Create(ContentParent->transform());
        row->transform()->setLocalScale({1, 1, 1});
        // Init fills the row and gives it the page that its buy button reports to. Rows are
        // created inactive and remain so until Show is called, which is how ShowAllItems later
        // tells the hidden ones.
        row->Init(item, this);
        m_rows.push_back(row);
    };
    if (ShowsFreeCoinsRow()) {
        SalesData::EnsureBuilt();
        // The free pack is built as an ordinary item so that it shares the plain row's code.
        // BuyClicked and the row's Init know it by its package name alone. Marking it for the
        // short view keeps it in sight before "show more" is pressed.
        StoreItemData free(StoreItemType::Standart, 1, StoreItemDiscountType::None, SalesData::FreeCoinPackage.PackageName,
                           SalesData::FreeCoinPackage.CoinAmount, {}, std::nullopt);
        free.SetShowInLess(true);
        add(free);
    }
    for (const StoreItemData& item : items) add(item);
}

void StorePageScript::LayoutRows() {
    // Visible rows stack from the content's top in list order.
    float y = 0;
    for (IStoreItem* row : m_rows) {
        engine::GameObject* go = row->GetGameObject();
        // A hidden row takes no space, so this must run after the Show calls that activate rows.
        // With visible rows of 100, 120 and 100 units the tops stand at 0, -100 and -220. The
        // row's root is moved here while the slide moves the plate inside it, so the two do not
        // disturb each other.
        if (!go->activeSelf()) continue;
        RectTransform* rt = engine::ui::RectOf(go);
        rt->setAnchorMin({0.5f, 1});
        rt->setAnchorMax({0.5f, 1});
        rt->setPivot({0.5f, 1});
        rt->setAnchoredPosition({0, -y});
        y += row->MinHeight();
    }
}

void StorePageScript::ShowLessItems() {
    int index = 0;
    for (IStoreItem* row : m_rows) {
        if (!row->IsShownInLess()) continue;
        m_contentHeight += row->MinHeight();
        row->Show(index++, ItemMoveInDuration, ItemMoveInDelayStep, ItemEasingIn);
    }
    LayoutRows();
    // The bar's own height is part of h. With rows adding up to 300 and a bar of 80, h is 380 and
    // the bar's foot comes to rest at -380 - 40 = -420. Its top is then at -340, which is 40 below
    // the last row, and the content is made 420 high.
    if (ShowMoreRectTransform) m_contentHeight += ShowMoreRectTransform->rect().height;
    const float h = m_contentHeight;
    if (ShowMoreRectTransform) {
        ShowMoreRectTransform->setAnchoredPosition({1280, kShowMoreTopGap - h});
        ShowMoreRectTransform->gameObject()->SetActive(true);
        MoveAnchored(ShowMoreRectTransform.get(), {0, -h - kShowMoreTopGap}, ItemMoveInDuration)
            ->SetEase(ItemEasingIn)
            ->SetDelay(ItemMoveInDelayStep * float(index));
    }
    // The content reaches down to the bar's foot, so that a scroll shows the bar whole.
    if (ContentParent)
        ContentParent->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, ShowMoreRectTransform ? h + kShowMoreTopGap : h);
}

void StorePageScript::OnShowMoreButtonClicked() {
    // Once all rows are out, or the page is on its way out, a tap only makes the click sound.
    // ShowAllItems plays that sound itself.
    if (!m_showAllDone && !m_closing) ShowAllItems();
    else AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
}

void StorePageScript::ShowAllItems() {
    m_showAllDone = true;
    int index = 0;
    bool hiddenBefore = false;
    float height = 0;
    for (IStoreItem* row : m_rows) {
        // Read before Show, which activates the row. Rows above the first hidden one keep their
        // place and stay still; from there on all slide in, including those already visible,
        // because the revealed rows push them down. With A shown, B hidden and C shown, B gets
        // index 0 and C index 1.
        const bool hidden = !row->GetGameObject()->activeSelf();
        if (hidden) hiddenBefore = true;
        if (hiddenBefore) row->Show(index++, ItemMoveInDuration, ItemMoveInDelayStep, ItemEasingIn);
        height += row->MinHeight();
    }
    LayoutRows();
    // The height is counted afresh over all rows, without the bar, which is hidden below. The
    // bottom margin takes its place under the last row.
    m_contentHeight = height + kContentBottomMargin;
    if (ContentParent) {
        ContentParent->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, m_contentHeight);
        ContentParent->setAnchoredPosition({0, 0});
    }
    if (ShowMoreRectTransform) ShowMoreRectTransform->gameObject()->SetActive(false);
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
}

void StorePageScript::HideAllItems() {
    int index = 0;
    // The delay step is 0 because Closing waits just one ItemMoveOutDuration before it destroys
    // the page; a staggered exit would be cut off.
    for (IStoreItem* row : m_rows)
        if (row->IsVisible()) row->Hide(index++, ItemMoveOutDuration, 0, ItemEasingOut);
    if (ShowMoreRectTransform)
        MoveAnchored(ShowMoreRectTransform.get(), {-1280, -m_contentHeight}, ItemMoveOutDuration)->SetEase(ItemEasingOut);
}

void StorePageScript::ArrangeForOrientation() {
    if (!m_camera) return;
    const bool portrait = OrientationManager::IsPortrait(m_camera.get());
    // Update calls this each frame, so an unchanged orientation returns early. m_portrait starts
    // out true, and without m_orientationSet a page opened in portrait would never get its first
    // layout.
    if (m_orientationSet && portrait == m_portrait) return;
    m_orientationSet = true;
    m_portrait = portrait;
    if (StorePageCanvasScaler) StorePageCanvasScaler->setReferenceResolution(portrait ? Vector2{720, 1280} : Vector2{1280, 720});
    if (TopBackground) TopBackground->setSizeDelta(portrait ? Vector2{720, 130} : Vector2{663, 130});
}

void StorePageScript::Update() { ArrangeForOrientation(); }

void StorePageScript::OnDisable() { m_alive = false; }

void StorePageScript::SetBusy(bool value) {
    m_busy = value;
    if (LoadingIndicator) LoadingIndicator->SetActive(value);
}

void StorePageScript::SetInteractable(bool value) {
    m_interactable = value;
    if (auto* group = gameObject()->GetComponent<engine::ui::CanvasGroup>()) group->setInteractable(value);
}

void StorePageScript::BuyClicked(Vector3 collectStart, const StoreItemData& item) {
    engine::ui::EventSystem::setPixelDragThreshold(5);
    m_collectStart = collectStart;
    if (m_busy || m_closing) return;
    SetBusy(true);
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    if (ScrollRect) ScrollRect->StopMovement();
    if (engine::Camera* main = engine::Camera::main()) OrientationManager::DisableOrientationChange(main);
    if (!NetworkHelper::IsThereConnection()) {
        CloseAfterDelay([this] { ShowNoConnection(); }, 0);
        return;
    }
    // A copy, since the result arrives later through a callback and OnPurchaseFinished takes the
    // coin amount and package from here.
    m_selected = item;
    HelperLocator::GetNotificationCenter().TriggerBuyButtonClicked();
    SalesData::EnsureBuilt();
    // The advert or the store may answer after the page is gone. The callbacks therefore hold a
    // Ref and test it before they touch the page.
    engine::Ref<StorePageScript> self = this;
    PindleGame& bridge = PindleGame::instance();
    // The free pack is paid for with an advert: a rewarded video if one is loaded, otherwise an
    // interstitial. With neither loaded the page just becomes usable again. This route returns
    // before the shop event and the store order.
    if (item.PackageId() == SalesData::FreeCoinPackage.PackageName) {
        if (bridge.IsRewardedVideoLoaded()) {
            bridge.ShowRewardedVideo(PindleAdPosition::POSITION_FREE_COINS, [self](bool rewarded) {
                if (self) self->OnFreeCoinsVideoFinished(rewarded);
            });
        } else if (bridge.IsInterstitialLoaded()) {
            bridge.ShowInterstitial(PindleAdPosition::POSITION_FREE_COINS, [self](bool closed) {
                if (self) self->OnFreeCoinsInterstitialFinished(closed);
            });
        } else {
            SetBusy(false);
        }
        return;
    }
    bridge.Event("ClickShopItem", item.PackageId() + "_" + m_source + "_" +
                                      std::to_string(LevelHelper::Instance().GetLeaderboardLevel()));
    bridge.BuyItem(item.PackageId(), [self](bool success, const std::string& text) {
        if (self) {
            self->OnPurchaseFinished(success, text);
            return;
        }
        // The page went while the store was busy: the order is granted without it.
        if (success && !CoinStoreHelper::GrantPurchasedProduct(text))
            throw std::runtime_error("no grant for " + text);
    });
}

void StorePageScript::OnFreeCoinsVideoFinished(bool rewarded) {
    if (!rewarded) {
        SetBusy(false);
        return;
    }
    PindleGame::instance().Event("WatchVideoAds", "AddCoins");
    // The package name is passed as the result text, which is how OnPurchaseFinished recognises
    // the free pack.
    OnPurchaseFinished(true, m_selected ? m_selected->PackageId() : "");
}

void StorePageScript::OnFreeCoinsInterstitialFinished(bool closed) {
    if (!closed) {
        SetBusy(false);
        return;
    }
    OnPurchaseFinished(true, m_selected ? m_selected->PackageId() : "");
    PindleGame::instance().Event("WatchInterstitialAds", "AddCoins");
}

// The text has two meanings: on success it is the product id, on failure the message shown over
// the list. Busy is cleared first, so after a failed order the player can buy again or close the
// page.
void StorePageScript::OnPurchaseFinished(bool success, const std::string& text) {
    SetBusy(false);
    SalesData::EnsureBuilt();
    const bool freePack = text == SalesData::FreeCoinPackage.PackageName;
    if (freePack) {
        PlayerInfoManager::UpdateWatchDailyAwardVideoTime();
        PindleGame::instance().UMBonus(double(SalesData::FreeCoinPackage.CoinAmount), 1);
    }
    if (!success) {
        if (ScrollRect) AlertViewManager::ShowUIAlert(engine::ui::RectOf(ScrollRect->gameObject()), text);
        return;
    }
    if (!m_selected) return;
    const StoreItemData item = *m_selected;
    SetInteractable(false);
    InventoryHelper::Instance().AddItemAmount(InventoryItemType::Coins, item.CoinAmount(), true);
    OrientationManager::EnableOrientationChange();
    // The coins fly once the grant is stored; a grant that is rolled back (the order then stays
    // pending for the next start) shows no flight and leaves the page usable.
    engine::Ref<StorePageScript> self = this;
    // The buy subscribers are captured now as a shared list that is never changed in place, so one
    // added after this point is not called for this purchase.
    DbTransaction::WhenStored([self, amount = item.CoinAmount(), after = m_onBuy](bool stored) {
        if (!self) return;
        if (stored) self->PlayCoinCollect(amount, after);
        else self->SetInteractable(true);
    });
    // The coin store helper grants a bundle's boosters and unlimited lives on this notice.
    HelperLocator::GetNotificationCenter().TriggerPurchaseCompleted(text);
    // A free pack has no price, so the payment report below is for paid packs.
    if (freePack) return;
    auto price = SalesData::DefaultPrices.find(item.PackageId());
    if (price == SalesData::DefaultPrices.end()) return;
    std::string number = price->second;
    // The test for an empty currency matters: find of an empty string answers 0 each time and
    // erasing nothing changes nothing, so the loop would never end. With "$" as the currency,
    // "$4.99" becomes "4.99" and is reported as 499.
    if (!SalesData::currency.empty())
        for (size_t at; (at = number.find(SalesData::currency)) != std::string::npos;) number.erase(at, SalesData::currency.size());
    try {
        size_t used = 0;
        const double value = std::stod(number, &used);
        if (used == 0) return;
        PindleGame::instance().UMPay(value * 100, double(item.CoinAmount()));
    } catch (const std::exception&) {
        LogManager::Warning(LogTags::DIALOG, "The default price {0} is not a number; no payment report", price->second);
    }
}

void StorePageScript::PlayCoinCollect(int amount, ActionList after) {
    if (LoadingIndicator) LoadingIndicator->SetActive(false);
    engine::Ref<StorePageScript> self = this;
    auto done = [self, after] {
        if (self) self->CloseAfterDelay([after] { RunAll(after); }, 0);
    };
    // The coins were added before the flight, so this balance already includes them; the panel
    // subtracts the amount and counts up again. With 500 coins and a pack of 100 it reads 600 here
    // and the panel starts at 500. Without a panel the page closes at once.
    const int balance = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
    if (StoreCoinPanelRef) StoreCoinPanelRef->StartCoinCollectAnimation(balance, amount, 10, m_collectStart, done);
    else done();
}

void StorePageScript::OnCloseButtonClicked() {
    if (m_busy || m_closing) return;
    // Copied because the page is destroyed before the closure runs; the shared list outlives it.
    ActionList cancel = m_onCancel;
    CloseAfterDelay([cancel] { RunAll(cancel); }, 0);
}

void StorePageScript::CloseAfterDelay(std::function<void()> after, float delay) {
    // The first close wins: a later call is dropped together with its action.
    if (m_closing) return;
    m_closing = true;
    StartRoutine(Closing(std::move(after), delay));
}

// A coroutine's parameters live in its frame, so the action is taken by value; a reference could
// dangle after the first wait. The close subscribers run at the start, while the rows are still in
// view, and the action passed in runs last.
engine::Routine StorePageScript::Closing(std::function<void()> after, float delay) {
    if (delay > 0) co_yield engine::WaitSeconds(delay);
    RunAll(m_onClose);
    HideAllItems();
    co_yield engine::WaitSeconds(ItemMoveOutDuration);
    // The page goes first; the opener's actions run once it has.
    engine::Object::Destroy(gameObject());
    DialogManager::BackButtonDisabled = false;
    if (after) after();
}

void StorePageScript::ShowNoConnection() {
    OrientationManager::EnableOrientationChange();
    DialogManager* dialogs = m_dialogs ? m_dialogs.get() : DialogManager::Instance();
    ActionList cancel = m_onCancel;
    // The cancel subscribers are handed to the dialog as its callback. With no dialog manager to
    // be had they run right away, so that the opener still hears that nothing was bought.
    if (dialogs) dialogs->ShowNoConnectionDialog([cancel] { RunAll(cancel); });
    else RunAll(cancel);
}

}  // namespace tamrik
