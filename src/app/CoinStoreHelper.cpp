/*
 * Builds the coin shop's rows from the sales tables, decides which appear in the short view and
 * hands out what a purchase contains. Initialize listens for completed purchases, builds the rows
 * and lets MarkShownItems mark and sort them; other reads work on that list and give empty results
 * before it exists. The highest bundle bought is stored as a package id and steers the marking, so
 * a purchase that raises it marks the list again. GrantPurchasedProduct also works without an
 * initialised helper, from freshly built rows.
 */
#include "app/CoinStoreHelper.h"

#include <algorithm>

#include "app/HelperLocator.h"
#include "app/PindleGame.h"
#include "backend/SalesData.h"
#include "data/SimpleDbPropertyDao.h"

namespace tamrik {

StoreItemData::StoreItemData(StoreItemType itemType, int32_t stepId, StoreItemDiscountType discountType,
                             std::string packageId, int32_t coinAmount, std::vector<InventoryItem> inventoryItems,
                             std::optional<InventoryItem> unlimitedLivesItem)
    : m_itemType(itemType), m_stepId(stepId), m_discountType(discountType), m_packageId(std::move(packageId)),
      m_coinAmount(coinAmount), m_inventoryItems(std::move(inventoryItems)),
      m_unlimitedLivesItem(std::move(unlimitedLivesItem)) {}

// Gives the boosters and the unlimited lives but not the coins; GrantPurchasedProduct adds those
// itself before calling this.
void StoreItemData::Claim() const {
    for (const InventoryItem& item : m_inventoryItems) item.Claim();
    if (m_unlimitedLivesItem) m_unlimitedLivesItem->Claim();
}

// A price in OnlinePrices wins, then the default table; "Free" is what remains when neither knows
// the package.
std::string StoreItemData::GetPriceText() const {
    if (PindleGame* bridge = PindleGame::Instance()) {
        auto it = bridge->OnlinePrices.find(m_packageId);
        if (it != bridge->OnlinePrices.end()) return it->second;
    }
    SalesData::EnsureBuilt();
    auto it = SalesData::DefaultPrices.find(m_packageId);
    if (it != SalesData::DefaultPrices.end()) return it->second;
    return "Free";
}

std::string StoreItemData::ToString() const {
    std::string s = "******\n";
    s += "Type: " + std::to_string(int(m_itemType)) + "\n";
    s += "Id: " + m_packageId + "\n";
    s += "Coin: " + std::to_string(m_coinAmount) + "\n";
    s += std::string("Is Starter: ") + (IsStarterBundle() ? "True" : "False") + "\n";
    s += "DiscountType: " + std::to_string(int(m_discountType)) + "\n";
    s += std::string("ShowInMini: ") + (m_showInLess ? "True" : "False") + "\n";
    s += std::string("IsPriceReady: ") + (IsPriceReady() ? "True" : "False") + "\n";
    if (m_unlimitedLivesItem) s += "UnlimitedLives: " + std::to_string(m_unlimitedLivesItem->Amount()) + "\n";
    for (const InventoryItem& item : m_inventoryItems)
        s += "-> Item: " + InventoryItemTypeName(item.RewardType()) + " - amount: " + std::to_string(item.Amount()) + "\n";
    s += "******";
    return s;
}

// The hub may be gone first (at the end of the process), so the handler it holds checks a
// shared slot that the helper clears, instead of the helper reaching the hub from here.
CoinStoreHelper::~CoinStoreHelper() {
    if (m_self) *m_self = nullptr;
}

void CoinStoreHelper::Initialize() {
    if (m_items) return;
    // Drops any earlier handler and its slot first, so that one completed purchase is not handled
    // twice by this helper.
    Reset();
    m_self = std::make_shared<CoinStoreHelper*>(this);
    m_purchaseToken = HelperLocator::GetNotificationCenter().OnPurchaseCompleted.Add(
        [self = m_self](const std::string& productId) {
            if (*self) (*self)->PurchaseCompleted(productId);
        });
    // The rows have to be in place before MarkShownItems, which returns at once without them.
    // Until this line PurchaseCompleted ignores events for the same reason.
    m_items = GetPackages();
    MarkShownItems();
}

void CoinStoreHelper::Reset() {
    m_items.reset();
    m_boughtBundleOrder = false;
    if (m_purchaseToken != 0) {
        HelperLocator::GetNotificationCenter().OnPurchaseCompleted.Remove(m_purchaseToken);
        m_purchaseToken = 0;
    }
    // Clearing the slot also silences a copy of the handler that is still held elsewhere; dropping
    // only our own pointer would leave it calling this object.
    if (m_self) *m_self = nullptr;
    m_self.reset();
}

std::vector<StoreItemData> CoinStoreHelper::GetPackages() const {
    SalesData::EnsureBuilt();
    std::vector<StoreItemData> rows;
    // The configured count is capped by the table's size, so a count that is too large just means
    // the whole table.
    const size_t bundles = std::min<size_t>(size_t(m_bundleCount), SalesData::Bundles.size());
    for (size_t i = 0; i < bundles; ++i) {
        const BundlePackage& b = SalesData::Bundles[i];
        // Uses the bought order as it stands in the member; the stored id is looked up by
        // HighestBoughtOrder, not here.
        if ((i == 0 && m_highestBoughtOrder > 0) || b.Coins < m_minimumCoins) continue;
        std::vector<InventoryItem> items;
        for (InventoryItemType t : {InventoryItemType::StartRocket, InventoryItemType::StartBomb,
                                    InventoryItemType::ZorbelBall, InventoryItemType::ZorbelFire,
                                    InventoryItemType::ZorbelTwister})
            items.emplace_back(t, b.BoosterCount);
        StoreItemDiscountType discount = StoreItemDiscountType::None;
        switch (b.CurrentBadge) {
            case BundlePackage::Badge::Sale: discount = StoreItemDiscountType::Sale; break;
            case BundlePackage::Badge::MostPopular: discount = StoreItemDiscountType::MostPopular; break;
            case BundlePackage::Badge::Best: discount = StoreItemDiscountType::BestValue; break;
            default: break;
        }
        // A bundle's step is its Order and a coin pack's step is its No. The two kinds may share a
        // number, so FindRow asks for the kind as well. The lives duration travels as the item's
        // amount.
        rows.emplace_back(StoreItemType::Bundle, b.Order, discount, b.BundleId, b.Coins, std::move(items),
                          InventoryItem(InventoryItemType::UnlimitedLife, b.UnlimitedLivesDuration));
    }
    const size_t packs = std::min<size_t>(size_t(m_coinPackCount), SalesData::BundleCoins.size());
    for (size_t i = 0; i < packs; ++i) {
        const CoinData& c = SalesData::BundleCoins[i];
        if (c.CoinAmount < m_minimumCoins) continue;
        rows.emplace_back(StoreItemType::Standart, c.No, StoreItemDiscountType::None, c.PackageName, c.CoinAmount,
                          std::vector<InventoryItem>{}, std::nullopt);
    }
    return rows;
}

// Keeps the rows that would cover the price together with the current balance. With 300 coins and
// 900 required, a pack of 500 is left out and one of 1000 stays; a bundle of 500 stays only when
// isBooster is set. The result holds copies in the list's order.
std::vector<StoreItemData> CoinStoreHelper::GetStoreItems(int32_t requiredAmount, bool isBooster) const {
    std::vector<StoreItemData> out;
    if (!m_items) return out;
    const int32_t balance = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
    for (const StoreItemData& row : *m_items)
        if (row.CoinAmount() + balance >= requiredAmount || (isBooster && row.ItemType() == StoreItemType::Bundle))
            out.push_back(row);
    return out;
}

// Looks only at bundles marked for the short view, so MarkShownItems must have run on the rows.
// Among equal coin amounts the first wins, and no match gives an empty id.
std::string CoinStoreHelper::GetMinBundleId(const std::vector<StoreItemData>& items) {
    const StoreItemData* best = nullptr;
    for (const StoreItemData& row : items)
        if (row.ItemType() == StoreItemType::Bundle && row.ShowInLess() && (!best || row.CoinAmount() < best->CoinAmount()))
            best = &row;
    return best ? best->PackageId() : std::string();
}

// Takes the lives of the largest bundle that does not exceed the coins: with bundles of 1000 and
// 5000, 4000 coins give those of the 1000 bundle. On equal amounts the later row wins.
std::optional<InventoryItem> CoinStoreHelper::GetUnlimitedLivesForCoin(int32_t coins) const {
    const StoreItemData* best = nullptr;
    if (m_items)
        for (const StoreItemData& row : *m_items)
            if (row.ItemType() == StoreItemType::Bundle && row.CoinAmount() <= coins &&
                (!best || row.CoinAmount() >= best->CoinAmount()))
                best = &row;
    if (!best) return std::nullopt;
    return best->UnlimitedLivesItem();
}

// Translates the stored package id into its order and refreshes the member on the way. A missing
// or unknown id leaves the member at its previous value.
int32_t CoinStoreHelper::HighestBoughtOrder() {
    const std::optional<std::string> id = SimpleDbPropertyDao::Instance().FindValueByKey(kHighestBoughtKey);
    if (id && !id->empty()) {
        SalesData::EnsureBuilt();
        for (const BundlePackage& b : SalesData::Bundles)
            if (b.BundleId == *id) {
                m_highestBoughtOrder = b.Order;
                break;
            }
    }
    return m_highestBoughtOrder;
}

const StoreItemData* CoinStoreHelper::FindRow(int32_t step, StoreItemType kind) const {
    if (!m_items) return nullptr;
    for (const StoreItemData& row : *m_items)
        if (row.ItemType() == kind && row.StepId() == step) return &row;
    return nullptr;
}

// Prefers the next step up and falls back to the one below: with bundles at steps 1 to 5, step 3
// gives 4 and step 5 gives 4. Null means that neither exists.
const StoreItemData* CoinStoreHelper::NeighbourBundle(const StoreItemData& row) const {
    if (const StoreItemData* up = FindRow(row.StepId() + 1, StoreItemType::Bundle)) return up;
    return FindRow(row.StepId() - 1, StoreItemType::Bundle);
}

// Marks a pair of neighbouring steps for the short view. With bundles at steps 1 to 5 and step 3
// bought, steps 3 and 4 are shown; with the starter at step 1 bought, step 2 stands in for it and
// the pair is 2 and 3. With nothing bought, the pair begins at the starter.
void CoinStoreHelper::MarkShownItems() {
    if (!m_items) return;
    std::vector<StoreItemData>& rows = *m_items;
    const StoreItemData* bought = FindRow(HighestBoughtOrder(), StoreItemType::Bundle);
    int32_t boughtStep = 0;
    if (bought) {
        m_boughtBundleOrder = true;
        const bool starter = bought->IsStarterBundle();
        // The neighbour of a bought starter bundle stands in for it once the starter is gone.
        const StoreItemData* stand = starter ? NeighbourBundle(*bought) : bought;
        boughtStep = stand ? stand->StepId() : 0;
        // Erasing moves rows inside the vector, so bought and stand must not be used after this.
        // Only the step number, copied just before, is carried on.
        std::erase_if(rows, [](const StoreItemData& r) { return r.IsStarterBundle(); });
    } else {
        m_boughtBundleOrder = false;
        for (const StoreItemData& r : rows)
            if (r.IsStarterBundle()) {
                boughtStep = r.StepId();
                break;
            }
    }
    const StoreItemData* boughtRow = FindRow(boughtStep, StoreItemType::Bundle);
    const StoreItemData* next = boughtRow ? NeighbourBundle(*boughtRow) : nullptr;
    const int32_t nextStep = next ? next->StepId() : -1;
    if (!boughtRow) boughtStep = -1;
    // A missing side counts as -1 and would win the minimum, so it is replaced by the other side.
    // If both are missing, low is -1 as well.
    const int32_t low = std::min(boughtStep < 0 ? nextStep : boughtStep, nextStep < 0 ? boughtStep : nextStep);
    for (StoreItemData& r : rows) {
        const bool stepShown = r.StepId() == boughtStep || r.StepId() == nextStep;
        // Coin packs with the same step numbers are shown too, and pack 1 is added once the pair
        // starts at step 2 or higher, so that the smallest step stays on offer.
        if (r.ItemType() == StoreItemType::Bundle) r.SetShowInLess(stepShown);
        else r.SetShowInLess(stepShown || (low >= 2 && r.StepId() == 1));
    }
    // Bundles come before coin packs. After a bundle purchase they run from most coins to fewest,
    // otherwise from fewest to most; packs always rise. Equal amounts keep their order.
    const bool descending = m_boughtBundleOrder;
    std::stable_sort(rows.begin(), rows.end(), [descending](const StoreItemData& x, const StoreItemData& y) {
        if (x.ItemType() != y.ItemType()) return x.ItemType() == StoreItemType::Bundle;
        if (x.ItemType() == StoreItemType::Bundle && descending) return x.CoinAmount() > y.CoinAmount();
        return x.CoinAmount() < y.CoinAmount();
    });
}

// Returns true only when the product was found and its contents were given; an empty id, the free
// package or an unknown id adds nothing.
bool CoinStoreHelper::GrantPurchasedProduct(const std::string& productId) {
    if (productId.empty()) return false;
    SalesData::EnsureBuilt();
    if (productId == SalesData::FreeCoinPackage.PackageName) return false;  // watched, never bought
    // This helper is never initialised, so it has no purchase handler and no slot to clear when it
    // is destroyed.
    const CoinStoreHelper tables;  // every pack and bundle, the starter bundle included
    // The rows are a separate list that lives for the whole loop, so row stays valid while
    // RaiseHighestBought erases and sorts the live helper's list.
    for (const StoreItemData& row : tables.GetPackages()) {
        if (row.PackageId() != productId) continue;
        InventoryHelper::Instance().AddItemAmount(InventoryItemType::Coins, row.CoinAmount(), true);
        if (row.ItemType() != StoreItemType::Bundle) return true;
        row.Claim();
        // The cast gives null when another implementation is registered. In that case, or before
        // the live list is built, the property is updated directly below.
        auto* live = dynamic_cast<CoinStoreHelper*>(&HelperLocator::CoinStoreHelper());
        if (live && live->StoreItems()) {
            live->RaiseHighestBought(row);
        } else {
            int32_t highest = 0;
            const std::optional<std::string> id = SimpleDbPropertyDao::Instance().FindValueByKey(kHighestBoughtKey);
            for (const BundlePackage& b : SalesData::Bundles)
                if (id && b.BundleId == *id) highest = b.Order;
            // The stored bundle only moves up: with order 3 stored, buying order 2 changes nothing
            // and order 4 replaces it. No stored id counts as 0.
            if (row.StepId() > highest) StoreProperty(kHighestBoughtKey, productId);
        }
        return true;
    }
    return false;
}

void CoinStoreHelper::RaiseHighestBought(const StoreItemData& row) {
    const StoreItemData* current = FindRow(HighestBoughtOrder(), StoreItemType::Bundle);
    // An equal or higher step already in the list ends the call, so buying the same bundle again
    // neither writes the property nor sorts the list.
    if (current && current->StepId() >= row.StepId()) return;
    m_highestBoughtOrder = row.StepId();
    StoreProperty(kHighestBoughtKey, row.PackageId());
    // Runs after the member and the property are set, because MarkShownItems asks
    // HighestBoughtOrder, which reads the property again.
    MarkShownItems();
}

void CoinStoreHelper::PurchaseCompleted(const std::string& productId) {
    if (!m_items || productId.empty()) return;
    // The row is copied out of m_items, since RaiseHighestBought can end in erasing and sorting
    // that list, which would leave a pointer on a different row.
    std::optional<StoreItemData> row;
    for (const StoreItemData& r : *m_items)
        if (r.PackageId() == productId) {
            row = r;
            break;
        }
    // Coin packs stop here: they have no items to claim and do not affect the highest bundle
    // bought.
    if (!row || row->ItemType() != StoreItemType::Bundle) return;
    row->Claim();
    RaiseHighestBought(*row);
}

}  // namespace tamrik
