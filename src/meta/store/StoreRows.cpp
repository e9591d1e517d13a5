/*
 * Builds the store's bundle and plain rows and the coin panel in the page's header, and animates
 * them. Each row's Create makes its objects inactive, Init fills them from an item, and Show and
 * Hide slide the inner plate while the page places the row itself. A tap on a row goes to the
 * page's BuyClicked with the point the coins shall fly from. After a granted purchase the page
 * starts the panel's flight: the amount is split over the coins, each landing adds its share to
 * the shown number, and the last coin calls back so that the page can close.
 */
#include "meta/store/StoreRows.h"

#include "backend/SalesData.h"
#include "core/Statistics.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/InventoryHelper.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "meta/store/StorePageScript.h"
#include "ui/SharedImageLibrary.h"
#include "ui/TextLooks.h"

namespace tamrik {

using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;
using engine::ui::UiFactory;

namespace {

constexpr float kRowWidth = 680;

engine::Tween::Ptr SlideX(RectTransform* rt, float x, float duration, const engine::TweenCurve& easing) {
    engine::Ref<RectTransform> ref = rt;
    auto t = engine::Tweens::To(
        [ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
        [ref](float v) {
            // Only x is driven; y is read back at every step, so the height that Show gave the
            // plate is kept. If the rect is destroyed during the slide, the Ref is null and
            // nothing is written.
            if (ref) ref->setAnchoredPosition({v, ref->anchoredPosition().y});
        },
        x, duration);
    t->SetTarget(rt);
    // An empty curve leaves the tween with its default ease.
    if (easing) t->SetEase(easing);
    return t;
}

// Plain decimal with "," between thousands, as the balance shows.
std::string Grouped(int value) {
    // Widened before the sign is turned, because the lowest int has no positive counterpart in
    // int.
    const std::string digits = std::to_string(value < 0 ? -int64_t(value) : int64_t(value));
    std::string out;
    if (value < 0) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left to write are a multiple of three. For 1234567
        // that is at i = 1 with six left and at i = 4 with three left, giving "1,234,567". The
        // test i > 0 keeps "123" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

// ---- rows ----

void StoreRowBase::InitCommon(const StoreItemData& item, StorePageScript* page) {
    m_page = page;
    // The row keeps its own copy of the item, which the later tap sends to the page.
    m_item = item;
    m_shownInLess = item.ShowInLess();
    if (PriceText) PriceText->setText(item.GetPriceText());
    if (CoinRewardText) CoinRewardText->setText(std::to_string(item.CoinAmount()));
}

void StoreRowBase::Show(int index, float duration, float delayStep, const engine::TweenCurve& easing) {
    m_visible = true;
    if (!ImageRectTransform) return;
    // An earlier slide still running on the plate would pull against the new one, so it is killed
    // first. The plate is also put off to the right before the row is activated, otherwise it
    // could be seen at its old place for a moment.
    engine::Tweens::Kill(ImageRectTransform.get());
    ImageRectTransform->setAnchoredPosition({1280, SlideY()});
    gameObject()->SetActive(true);
    // The index sets the stagger: with the page's step of 0.06 the first row starts at once and
    // the third, index 2, after 0.12 seconds.
    SlideX(ImageRectTransform.get(), 0, duration, easing)->SetDelay(float(index) * delayStep);
}

// The index and the delay step are ignored, so all rows leave together and are out after one
// duration, which is what the page's Closing waits for. The row's object stays active.
void StoreRowBase::Hide(int, float duration, float, const engine::TweenCurve& easing) {
    m_visible = false;
    if (!ImageRectTransform) return;
    engine::Tweens::Kill(ImageRectTransform.get());
    SlideX(ImageRectTransform.get(), -1280, duration, easing);
}

void StoreRowBase::OnBuyButtonClicked() {
    // Before Init has run there is neither a page nor an item, and a tap does nothing.
    if (!m_page || !m_item) return;
    // World position of the button that was tapped, so the coins start under the finger. A row
    // without a start object uses its own position.
    const Vector3 start = CollectStart ? CollectStart->transform()->position() : transform()->position();
    m_page->BuyClicked(start, *m_item);
}

StoreBundleItem* StoreBundleItem::Create(engine::Transform* parent) {
    RectTransform* root = UiFactory::CreateRect("StoreBundleItem", parent, {0, 0}, {kRowWidth, kHeight});
    // Stays inactive until Show. The page's layout skips inactive rows, so a row outside the short
    // view takes no space there.
    root->gameObject()->SetActive(false);
    auto* row = root->gameObject()->AddComponent<StoreBundleItem>();
    // The plate is 14 units lower than its row, which leaves a gap between neighbours though the
    // page stacks rows without spacing.
    engine::ui::Image* panel = UiFactory::CreateImage("Image", root->transform(), "UI/Panel", {0, 0}, {kRowWidth, kHeight - 14});
    row->ImageRectTransform = engine::ui::RectOf(panel->gameObject());
    engine::Transform* p = panel->transform();
    row->BundleTitleText = UiFactory::CreateText("BundleTitleText", p, "", 38, {-80, 104}, {400, 50},
                                                 engine::TextAnchor::MiddleCenter, UiFactory::DarkText());
    row->BundleTitleText->setFontStyle(engine::FontStyle::Bold);
    row->BundleTitleText->setResizeTextForBestFit(true);
    row->BundleTitleText->setResizeTextMinSize(24);
    // A bundle's coins as a pile, beside the plain rows' single coin.
    row->BundleImage = UiFactory::CreateImage("BundleImage", p, "", {-250, 30}, {130, 130});
    row->BundleImage->setSprite(SharedImageLibrary::ItemPicture(InventoryItemType::Coins));
    row->BundleImage->setPreserveAspect(true);
    row->CoinRewardText = UiFactory::CreateText("CoinRewardText", p, "", 44, {-250, -60}, {200, 56},
                                                engine::TextAnchor::MiddleCenter, UiFactory::DarkText());
    row->CoinRewardText->setFontStyle(engine::FontStyle::Bold);
    for (int i = 0; i < kBoosterCells; ++i) {
        // Two rows of a picture over its count, each row clear of the title above it and of
        // the row below it.
        const float x = -90 + float(i % 3) * 110, y = 42 - float(i / 3) * 104;
        BoosterRewardUI cell;
        cell.BoosterImage = UiFactory::CreateImage("Booster" + std::to_string(i), p, "", {x, y}, {72, 72});
        cell.BoosterImage->setPreserveAspect(true);
        cell.BoosterAmountText = UiFactory::CreateText("BoosterAmountText" + std::to_string(i), p, "", 26, {x, y - 53},
                                                       {110, 32}, engine::TextAnchor::MiddleCenter,
                                                       UiFactory::DarkText());
        row->BoosterRewardUiList.push_back(cell);
    }
    engine::ui::Button* buy = UiFactory::CreateButton("BuyButton", p, "", {240, -60}, {180, 90});
    row->PriceText = UiFactory::CreateText("PriceText", buy->transform(), "", 34, {0, 0}, {170, 60});
    row->CollectStart = buy->gameObject();
    buy->onClick.Add([row] { row->OnBuyButtonClicked(); });
    // The badge at the row's top right corner; its word ("Sale", "Most popular", "Best value")
    // keeps to one line on the ribbon, smaller where a translation is long.
    engine::ui::Image* badge = UiFactory::CreateImage("SaleBadge", p, "UI/ButtonRed", {228, 104}, {220, 62});
    row->SaleBadge = badge->gameObject();
    row->SaleBadgeText = UiFactory::CreateText("SaleBadgeText", badge->transform(), "", 26, {0, 3}, {190, 40});
    row->SaleBadgeText->setFontStyle(engine::FontStyle::Bold);
    row->SaleBadgeText->setHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
    row->SaleBadgeText->setResizeTextForBestFit(true);
    row->SaleBadgeText->setResizeTextMinSize(16);
    // Hidden by default; Init turns it on for an item with a discount type.
    badge->gameObject()->SetActive(false);
    return row;
}

void StoreBundleItem::Init(const StoreItemData& item, StorePageScript* page) {
    InitCommon(item, page);
    // Badge.
    const char* badgeKey = nullptr;
    switch (item.DiscountType()) {
        case StoreItemDiscountType::Sale: badgeKey = "Badge_Sale"; break;
        case StoreItemDiscountType::MostPopular: badgeKey = "Badge_MostPopular"; break;
        case StoreItemDiscountType::BestValue: badgeKey = "Badge_Best"; break;
        case StoreItemDiscountType::None: break;
    }
    if (badgeKey && SaleBadge) {
        if (SaleBadgeText) SaleBadgeText->setText(WLocalization::Get(badgeKey));
        SaleBadge->SetActive(true);
    }
    // Title.
    if (BundleTitleText && item.StepId() >= 1 && item.StepId() <= 6)
        BundleTitleText->setText(WLocalization::Get("Bundle_" + std::to_string(item.StepId())));
    // Boosters in the first five cells; the sixth is for unlimited lives only.
    // Each item's own picture, all drawn to fill the same frame, so they show at one size.
    auto fill = [&](BoosterRewardUI& cell, InventoryItemType type, const std::string& text) {
        if (cell.BoosterImage) {
            cell.BoosterImage->setSprite(SharedImageLibrary::ItemPicture(type));
            cell.BoosterImage->gameObject()->SetActive(true);
        }
        if (cell.BoosterAmountText) {
            cell.BoosterAmountText->setText(text);
            cell.BoosterAmountText->gameObject()->SetActive(true);
        }
    };
    auto hide = [](BoosterRewardUI& cell) {
        if (cell.BoosterImage) cell.BoosterImage->gameObject()->SetActive(false);
        if (cell.BoosterAmountText) cell.BoosterAmountText->gameObject()->SetActive(false);
    };
    const auto& items = item.InventoryItems();
    // Cells beyond the item list are hidden rather than left as empty frames. If there are six
    // items this loop also writes the last cell, but the block below then takes that cell over, so
    // no more than five boosters are seen. With two items and unlimited lives, cells 0, 1 and 5
    // are filled.
    for (size_t i = 0; i < BoosterRewardUiList.size(); ++i) {
        if (i < items.size()) fill(BoosterRewardUiList[i], items[i].RewardType(), "x" + std::to_string(items[i].Amount()));
        else hide(BoosterRewardUiList[i]);
    }
    if (BoosterRewardUiList.size() >= size_t(kBoosterCells)) {
        BoosterRewardUI& last = BoosterRewardUiList[kBoosterCells - 1];
        const auto& lives = item.UnlimitedLivesItem();
        if (lives && lives->Amount() > 0) {
            std::string text = WLocalization::Get("HourShort");
            const size_t at = text.find("{0}");
            // The 3 is the length of "{0}". A text such as "{0}h" with an amount of 2 becomes
            // "2h"; a translation without the placeholder is shown as it is.
            if (at != std::string::npos) text.replace(at, 3, std::to_string(lives->Amount()));
            fill(last, InventoryItemType::UnlimitedLife, text);
        } else {
            hide(last);
        }
    }
}

StoreMiniItem* StoreMiniItem::Create(engine::Transform* parent) {
    RectTransform* root = UiFactory::CreateRect("StoreMiniItem", parent, {0, 0}, {kRowWidth, kHeight});
    root->gameObject()->SetActive(false);
    auto* row = root->gameObject()->AddComponent<StoreMiniItem>();
    engine::ui::Image* panel = UiFactory::CreateImage("Image", root->transform(), "UI/Panel", {0, 0}, {kRowWidth, kPanelHeight});
    row->ImageRectTransform = engine::ui::RectOf(panel->gameObject());
    // The plate slides in at y 23 (see SlideY); its pivot stands that far above its centre, so
    // that there it is centred in its row, clear of the view's top edge and of the row above.
    row->ImageRectTransform->setPivot({0.5f, 0.5f + kSlideY / kPanelHeight});
    engine::Transform* p = panel->transform();
    UiFactory::CreateImage("CoinImage", p, "UI/Coin", {-260, 0}, {80, 80});
    row->CoinRewardText = UiFactory::CreateText("CoinRewardText", p, "", 44, {-60, 0}, {260, 60},
                                                engine::TextAnchor::MiddleCenter, UiFactory::DarkText());
    row->CoinRewardText->setFontStyle(engine::FontStyle::Bold);
    engine::ui::Button* buy = UiFactory::CreateButton("BuyButton", p, "", {220, 0}, {190, 80});
    row->PriceText = UiFactory::CreateText("PriceText", buy->transform(), "", 34, {0, 0}, {180, 60});
    row->BuyButton = buy;
    // Stands on the same spot as the buy button, and Init leaves just one of the two active. Both
    // lead to OnBuyButtonClicked, because the page itself tells the free pack from a paid one.
    engine::ui::Button* watch = UiFactory::CreateButton("WatchButton", p, WLocalization::Get("Watch"), {220, 0}, {190, 80});
    row->WatchButton = watch;
    row->CollectStart = buy->gameObject();
    buy->onClick.Add([row] { row->OnBuyButtonClicked(); });
    watch->onClick.Add([row] { row->OnBuyButtonClicked(); });
    return row;
}

void StoreMiniItem::Init(const StoreItemData& item, StorePageScript* page) {
    InitCommon(item, page);
    SalesData::EnsureBuilt();
    // The package name decides which button is shown, by the same comparison the page uses in
    // BuyClicked; the two must agree, or a row could offer "Watch" and start a paid order.
    const bool free = item.PackageId() == SalesData::FreeCoinPackage.PackageName;
    if (WatchButton) WatchButton->gameObject()->SetActive(free);
    if (BuyButton) BuyButton->gameObject()->SetActive(!free);
    // Create set the start to the buy button, which is hidden in the free row, so the flight is
    // moved to the button the player really taps.
    if (free && WatchButton) CollectStart = WatchButton->gameObject();
}

// ---- coin panel ----

StoreCoinPanel* StoreCoinPanel::Create(engine::Transform* parent, Vector2 position) {
    engine::ui::Image* bar = UiFactory::CreateImage("StoreCoinPanel", parent, "UI/Panel", position, {250, 76});
    auto* panel = bar->gameObject()->AddComponent<StoreCoinPanel>();
    engine::ui::Image* coin = UiFactory::CreateImage("Coin", bar->transform(), "UI/Coin", {-95, 0}, {64, 64});
    panel->CoinCollectPosition = coin->gameObject();
    panel->BalanceText = UiFactory::CreateText("BalanceText", bar->transform(), "", 36, {25, 0}, {180, 60},
                                               engine::TextAnchor::MiddleCenter, UiFactory::DarkText());
    panel->BalanceText->setFontStyle(engine::FontStyle::Bold);
    return panel;
}

// Reads the stored balance anew each time the panel is enabled. While the component is being added
// the text may not exist yet, and ShowBalance then does nothing.
void StoreCoinPanel::OnEnable() { ShowBalance(); }

void StoreCoinPanel::ShowBalance() {
    if (BalanceText) BalanceText->setText(Grouped(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins)));
}

std::vector<int> StoreCoinPanel::SplitAmount(int amount, int coinCount) {
    std::vector<int> out;
    // Keeps the division and remainder below from dividing by zero; the caller gets an empty list.
    if (coinCount <= 0) return out;
    // The remainder is dealt out one by one to the first coins, so for an amount of zero or more
    // the shares add up to it exactly. 25 over 10 coins gives five shares of 3 and five of 2; 5
    // over 10 gives five of 1 and five of 0.
    for (int b = 0; b < coinCount; ++b) out.push_back(amount / coinCount + (b < amount % coinCount ? 1 : 0));
    return out;
}

void StoreCoinPanel::StartCoinCollectAnimation(int balance, int amount, int coinCount, Vector3 start,
                                               std::function<void()> onComplete) {
    // Expects a balance that already includes the amount. The text steps back to the old number,
    // and the landing coins bring it up again.
    if (BalanceText) BalanceText->setText(Grouped(balance - amount));
    // The floating amount: fades and grows in, rises, and fades out.
    engine::ui::Text* floating = UiFactory::CreateText("FloatingAmount", transform()->parent(), "<b>+</b>" + std::to_string(amount),
                                                       48, {0, 0}, {300, 70});
    floating->setColor(engine::Color(1, 1, 1, 0));
    TextLooks::Outlined(floating, {120, 70, 0, 255}, 2);
    engine::Transform* ft = floating->transform();
    ft->setPosition({start.x, start.y - 0.5f * kUnit, start.z});
    ft->setLocalScale({0, 0, 0});
    engine::Ref<engine::ui::Text> fref = floating;
    auto alpha = [fref](float a) {
        return engine::Tweens::ToAlpha([fref] { return fref ? fref->color() : engine::Color(); },
                                       [fref](engine::Color c) {
                                           if (fref) fref->setColor(c);
                                       },
                                       a, 0.5f);
    };
    auto seq = engine::Tweens::NewSequence();
    // The parts overlap on one timeline: fading and growing in take 0 to 0.5 seconds, the rise
    // runs from 0 to 2, and the fade out from 1.5 to 2. The text is thus fully clear when the rise
    // ends and OnComplete destroys it.
    seq->Insert(0, alpha(1));
    seq->Insert(0, engine::Tweens::Scale(ft, 1.0f, 0.5f)->SetEase(engine::TweenEase::OutSine));
    seq->Insert(0, engine::Tweens::MoveY(ft, start.y + 0.5f * kUnit, 2.0f)->SetEase(engine::TweenEase::InQuad));
    seq->Insert(1.5f, alpha(0));
    seq->SetTarget(ft);
    seq->OnComplete([fref] {
        if (fref) engine::Object::Destroy(fref->gameObject());
    });
    AudioManager::Play(AudioTag::LeagueClaimSuccess, PlayMode::Frame);
    // With no coins there is no last one to call onComplete, so a caller that depends on the
    // callback must ask for at least one coin; the page asks for ten.
    if (coinCount <= 0) return;
    const std::vector<int> values = SplitAmount(amount, coinCount);
    for (int b = 0; b < coinCount; ++b)
        FlyCoin(start, 0.75f, 0.4f, b, values[size_t(b)], b == coinCount - 1, onComplete);
}

void StoreCoinPanel::FlyCoin(Vector3 start, float spreadX, float spreadY, int index, int value, bool last,
                             const std::function<void()>& onComplete) {
    engine::ui::Image* coin = UiFactory::CreateImage("FlyingCoin", transform()->parent(), "UI/Coin", {0, 0}, {56, 56});
    engine::Transform* ct = coin->transform();
    // Scatters the coins around the start point. A draw of 0.75 becomes 0.5, and with a spread of
    // 0.75 the coin starts 0.375 units to the right of it.
    const float dx = (Statistics::NextFloat() * 2 - 1) * spreadX * kUnit;
    const float dy = (Statistics::NextFloat() * 2 - 1) * spreadY * kUnit;
    ct->setPosition({start.x + dx, start.y + dy, start.z});
    ct->setLocalScale({0, 0, 0});
    ++m_inFlight;
    engine::Ref<StoreCoinPanel> self = this;
    engine::Ref<engine::GameObject> coinRef = coin->gameObject();
    const Vector3 target = CoinCollectPosition ? CoinCollectPosition->transform()->position() : transform()->position();
    auto seq = engine::Tweens::NewSequence();
    // Each coin waits 0.1 seconds longer than the one before, then grows for 0.3, rests for 0.1
    // and flies for 1.3. The first lands at 1.7 seconds and the tenth, index 9, at 2.6.
    seq->AppendInterval(float(index) * 0.1f);
    seq->Append(engine::Tweens::Scale(ct, 1.0f, 0.3f)->SetEase(engine::TweenEase::OutSine));
    seq->AppendInterval(0.1f);
    seq->Append(engine::Tweens::Move(ct, target, 1.3f)->SetEase(engine::TweenEase::InBack, 1.2f));
    seq->AppendCallback([self, coinRef, value] {
        AudioManager::Play(AudioTag::LeagueGoldCollect, PlayMode::Frame);
        if (coinRef) engine::Object::Destroy(coinRef.get());
        // The coin is removed even when the panel has gone; the counter, the bounce and the text
        // need the panel and are skipped then.
        if (!self) return;
        --self->m_inFlight;
        // A new bounce waits until the running one has ended, because CreatePanelBounce takes the
        // panel's present height as its resting place. Started halfway up, it would leave the
        // panel a little higher each time.
        if (!self->m_bounce || !self->m_bounce->IsActive()) self->CreatePanelBounce();
        self->AddToBalanceText(value);
    });
    if (last) {
        // Half a second to read the final balance before the page closes: with ten coins
        // onComplete comes at about 3.1 seconds.
        seq->AppendInterval(0.5f);
        seq->AppendCallback([onComplete] {
            if (onComplete) onComplete();
        });
    }
    seq->SetTarget(this);
}

void StoreCoinPanel::AddToBalanceText(int value) {
    if (!BalanceText) return;
    // Counts on from the shown text rather than from the inventory, which has held the full amount
    // since the purchase and would make the number jump at the first coin.
    std::string text = BalanceText->text();
    // std::stoi stops at the first character that is no digit, so "1,230" would be read as 1 if
    // the commas stayed in.
    std::erase(text, ',');
    int current = 0;
    try {
        current = text.empty() ? 0 : std::stoi(text);
    } catch (const std::exception&) {
        // Text that is no number, or one too large for int, counts as zero instead of breaking the
        // flight.
        current = 0;
    }
    BalanceText->setText(std::to_string(current + value));
}

void StoreCoinPanel::CreatePanelBounce() {
    RectTransform* rt = engine::ui::RectOf(gameObject());
    // The resting height is taken once, before the panel moves, and the second step returns to
    // exactly this value: 3 units up in 0.04 seconds and back in 0.06.
    const Vector2 base = rt->anchoredPosition();
    engine::Ref<RectTransform> ref = rt;
    auto y = [ref](float to, float d) {
        return engine::Tweens::To([ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
                                  [ref](float v) {
                                      if (ref) ref->setAnchoredPosition({ref->anchoredPosition().x, v});
                                  },
                                  to, d);
    };
    m_bounce = engine::Tweens::NewSequence();
    m_bounce->Append(y(base.y + 3, 0.04f)->SetEase(engine::TweenEase::OutSine));
    m_bounce->Append(y(base.y, 0.06f));
    m_bounce->SetTarget(rt);
}

}  // namespace tamrik
