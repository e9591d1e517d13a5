/*
 * Fills the store's bundle and coin rows from sales data and passes touches on to the handler
 * given with that data. A SetContent call stores the id and the handler and updates the texts and
 * sprites; StoreEntryTouch::OnClick later hands the id to the handler. Each row type supplies its
 * collider through TouchCollider, which the shared enable, disable and tag calls work on.
 * BundleEntry also spreads its boosters over BundleBoosterItem cells, which can be filled and
 * hidden repeatedly.
 */
#include "meta/store/BundleEntries.h"

#include "core/IntExtensions.h"
#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "ui/SharedImageLibrary.h"

namespace tamrik {

using namespace engine;

std::string StoreEntryCoinsText(int coins) {
    const std::string grouped = IntExtensions::FormatInt(coins);
    std::string text;
    // Relies on commas between the thousands: "1,250,000" becomes three groups with two small
    // blanks. Other characters pass unchanged. The label has to read size tags for this to show
    // properly.
    for (char c : grouped) {
        if (c == ',') text += "<size=-2> </size>";
        else text += c;
    }
    return text;
}

// ---- StoreEntryTouch -----------------------------------------------------------------------

void StoreEntryTouch::OnClick() {
    // A row not filled yet has no handler, and an empty id is not passed on; the touch does
    // nothing in either case.
    if (m_onClick && !BundleId.empty()) m_onClick(BundleId);
}
void StoreEntryTouch::EnableColliders() {
    // A row without a collider is skipped, here and in the two methods below.
    if (Collider2D* collider = TouchCollider()) collider->setEnabled(true);
}
void StoreEntryTouch::DisableColliders() {
    if (Collider2D* collider = TouchCollider()) collider->setEnabled(false);
}
void StoreEntryTouch::ChangeColliderTag(const std::string& tag) {
    // The tag goes to the collider's object, which need not be the entry's own.
    if (Collider2D* collider = TouchCollider()) collider->gameObject()->setTag(tag);
}

// ---- BundleBoosterItem ---------------------------------------------------------------------

std::optional<BundleBoosterItem::IconLayout> BundleBoosterItem::LayoutOf(InventoryItemType type) {
    // The position and scale are local to the icon's parent. A type without a case here gets no
    // layout, and SetContent then leaves the icon where it was.
    switch (type) {
        case InventoryItemType::UnlimitedLife: return IconLayout{{-0.543f, 0.01f, 0}, {0.68f, 0.68f, 0}};
        case InventoryItemType::StartBomb: return IconLayout{{-0.543f, 0.01f, 0}, {0.58f, 0.58f, 0}};
        case InventoryItemType::StartRocket: return IconLayout{{-0.503f, 0.01f, 0}, {0.58f, 0.58f, 0}};
        case InventoryItemType::ZorbelBall:
        case InventoryItemType::ZorbelFire:
        case InventoryItemType::ZorbelTwister: return IconLayout{{-0.516f, 0.01f, 0}, {0.28f, 0.28f, 0}};
        default: return std::nullopt;
    }
}

// Only one of the two numbers is used: the hours for unlimited lives, the count for the rest. Two
// hours show as "2" with the localized hours text smaller behind it, a count of 3 as a small "x"
// before "3".
void BundleBoosterItem::SetContent(InventoryItemType type, int count, int hours) {
    const bool lives = type == InventoryItemType::UnlimitedLife;
    if (CurrentSpriteRenderer) {
        if (const auto layout = LayoutOf(type)) {
            CurrentSpriteRenderer->transform()->setLocalPosition(layout->position);
            CurrentSpriteRenderer->transform()->setLocalScale(layout->scale);
        }
        CurrentSpriteRenderer->setSprite(SharedImageLibrary::ItemPicture(type));
        // Undoes an earlier Hide; the text and the background are enabled again below for the same
        // reason.
        CurrentSpriteRenderer->setEnabled(true);
    }
    if (ExtraImage) ExtraImage->SetActive(lives);
    if (CountText) {
        CountText->setText(lives ? std::to_string(hours) + "<size=-0.6>" + WLocalization::Get("hoursStr") + "</size>"
                                 : "<size=-0.6>x</size>" + std::to_string(count));
        CountText->setEnabled(true);
    }
    if (BackgroundSpriteRenderer) BackgroundSpriteRenderer->setEnabled(true);
}

void BundleBoosterItem::Hide() {
    // Disables the components, not their objects, so SetContent can bring the cell back by
    // enabling them. The casts give the three pointers one type, which the braced list needs.
    for (Component* c : {static_cast<Component*>(CountText.get()), static_cast<Component*>(CurrentSpriteRenderer.get()),
                         static_cast<Component*>(BackgroundSpriteRenderer.get())})
        if (c) c->setEnabled(false);
}

// ---- BundleEntry ---------------------------------------------------------------------------

std::optional<BundleEntry::PictureLayout> BundleEntry::PictureOf(int order) {
    // The first element belongs to order 1; order 6 reads the last one, at x 1.38 and scale 0.9.
    static const PictureLayout kLayouts[] = {
        {{1.8f, -0.15f, 0}, {1, 1, 1}}, {{1.8f, -0.15f, 0}, {1, 1, 1}}, {{1.7f, -0.15f, 0}, {1, 1, 1}},
        {{1.5f, -0.15f, 0}, {1, 1, 1}}, {{1.4f, -0.15f, 0}, {1, 1, 1}}, {{1.38f, -0.15f, 0}, {0.9f, 0.9f, 0}},
    };
    // The upper limit has to match the table's length; a larger one would read past its end.
    if (order < 1 || order > 6) return std::nullopt;
    return kLayouts[order - 1];
}

void BundleEntry::SetContent(const BundlePackage& bundle, const std::string& priceText, StoreEntryClick onClick) {
    BundleId = bundle.BundleId;
    CoinAmount = bundle.Coins;
    Order = bundle.Order;
    m_onClick = std::move(onClick);
    // The order picks both the title and the picture: order 3 looks up "Bundle_3" here and
    // "BundleImage_03" below.
    if (TitleText) TitleText->setText(WLocalization::Get("Bundle_" + std::to_string(Order)));
    if (CoinsText) CoinsText->setText(StoreEntryCoinsText(bundle.Coins));
    if (PriceText) PriceText->setText(priceText);
    if (CoinsSpriteRenderer) {
        // The bundle's own coin picture, else the plain coins.
        SpritePtr picture = Sprites::TryLoad("Shop/Bundles/BundleImage_0" + std::to_string(Order));
        CoinsSpriteRenderer->setSprite(picture ? picture : SharedImageLibrary::ItemPicture(InventoryItemType::Coins));
        // Applied by order even when the plain coins stand in for the picture. An order outside 1
        // to 6 leaves the place and scale as they were.
        if (const auto layout = PictureOf(Order)) {
            CoinsSpriteRenderer->transform()->setLocalPosition(layout->position);
            CoinsSpriteRenderer->transform()->setLocalScale(layout->scale);
        }
    }
    if (bundle.CurrentBadge != BundlePackage::Badge::None) {
        if (Badge) Badge->SetActive(true);
        struct BadgeLook {
            const char* key;
            int fontSize;
        };
        // Any badge other than Best and MostPopular ends up with the sale text, so a further badge
        // value needs a branch of its own here.
        const BadgeLook look = bundle.CurrentBadge == BundlePackage::Badge::Best          ? BadgeLook{"Badge_Best", 40}
                               : bundle.CurrentBadge == BundlePackage::Badge::MostPopular ? BadgeLook{"Badge_MostPopular", 30}
                                                                                           : BadgeLook{"Badge_Sale", 50};
        if (BadgeText) {
            BadgeText->setText(WLocalization::Get(look.key));
            BadgeText->setFontSize(look.fontSize);
        }
    }
    const auto& boosters =
        bundle.UnlimitedLivesDuration > 0 ? BundlePackage::BoostersWithUnlimitedLife : BundlePackage::Boosters;
    // Cells and boosters are matched by index: with six cells and four boosters, cells 0 to 3 are
    // filled and 4 and 5 hidden. Boosters beyond the last cell are not shown.
    for (size_t i = 0; i < BoosterItems.size() && i < size_t(kBoosterCells); ++i) {
        BundleBoosterItem* cell = BoosterItems[i].get();
        if (!cell) continue;
        if (i < boosters.size()) cell->SetContent(boosters[i], bundle.BoosterCount, bundle.UnlimitedLivesDuration);
        else cell->Hide();
    }
}

Collider2D* BundleEntry::TouchCollider() const { return ButtonCollider.get(); }

// ---- CoinsEntry ----------------------------------------------------------------------------

void CoinsEntry::SetContent(const std::string& packId, int coins, const std::string& priceText, int order,
                            StoreEntryClick onClick) {
    m_onClick = std::move(onClick);
    // The pack id goes into the inherited BundleId, so the same OnClick serves both row types. The
    // order is only stored here; unlike in a bundle, it selects no text or picture.
    BundleId = packId;
    Order = order;
    if (PriceText) PriceText->setText(priceText);
    if (CoinsText) CoinsText->setText(StoreEntryCoinsText(coins));
}

Collider2D* CoinsEntry::TouchCollider() const { return Collider.get(); }

}  // namespace tamrik
