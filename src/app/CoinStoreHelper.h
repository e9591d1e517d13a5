// The coin store's list of items: the coin packs and bundles of the sales tables, each with its
// store product id. It picks the rows of the store's short view around the most expensive
// bundle the player has bought (kept in "KeyHighestBoughtPackage"), and grants a bought
// bundle's boosters and unlimited lives when the event hub reports its purchase.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/EventHelpers.h"
#include "data/InventoryHelper.h"

namespace tamrik {

enum class StoreItemType : int { Standart = 0, Bundle = 1 };
enum class StoreItemDiscountType : int { None = 0, Sale = 1, MostPopular = 2, BestValue = 3 };

class StoreItemData {
public:
    StoreItemData(StoreItemType itemType, int32_t stepId, StoreItemDiscountType discountType, std::string packageId,
                  int32_t coinAmount, std::vector<InventoryItem> inventoryItems,
                  std::optional<InventoryItem> unlimitedLivesItem);

    StoreItemType ItemType() const { return m_itemType; }
    StoreItemDiscountType DiscountType() const { return m_discountType; }
    const std::vector<InventoryItem>& InventoryItems() const { return m_inventoryItems; }
    const std::optional<InventoryItem>& UnlimitedLivesItem() const { return m_unlimitedLivesItem; }
    int32_t StepId() const { return m_stepId; }
    bool ShowInLess() const { return m_showInLess; }
    void SetShowInLess(bool value) { m_showInLess = value; }
    const std::string& PackageId() const { return m_packageId; }
    int32_t CoinAmount() const { return m_coinAmount; }
    bool IsStarterBundle() const { return m_itemType == StoreItemType::Bundle && m_stepId == 1; }
    bool IsPriceReady() const { return true; }

    // Grants the boosters, then the unlimited lives; the coins are the store page's to add.
    void Claim() const;
    // The platform store's price, else the built-in default price, else "Free".
    std::string GetPriceText() const;
    std::string ToString() const;

private:
    StoreItemType m_itemType;
    int32_t m_stepId;
    StoreItemDiscountType m_discountType;
    std::string m_packageId;
    int32_t m_coinAmount;
    std::vector<InventoryItem> m_inventoryItems;
    std::optional<InventoryItem> m_unlimitedLivesItem;
    bool m_showInLess = false;
};

class CoinStoreHelper : public ICoinStoreHelper {
public:
    static constexpr const char* kHighestBoughtKey = "KeyHighestBoughtPackage";

    ~CoinStoreHelper() override;

    void Initialize() override;
    void Reset();
    std::vector<StoreItemData> GetPackages() const;
    // The rows whose coins with the balance reach `requiredAmount`, and every bundle when
    // `isBooster` is set; empty before Initialize.
    std::vector<StoreItemData> GetStoreItems(int32_t requiredAmount, bool isBooster) const;
    static std::string GetMinBundleId(const std::vector<StoreItemData>& items);
    // The unlimited lives of the bundle with the most coins not above `coins`.
    std::optional<InventoryItem> GetUnlimitedLivesForCoin(int32_t coins) const;
    void PurchaseCompleted(const std::string& productId);
    // Grants a bought coin pack or bundle of the sales tables without the store page (an order
    // paid in an earlier run): its coins, and a bundle's boosters and unlimited lives. False for
    // a product the tables do not sell.
    static bool GrantPurchasedProduct(const std::string& productId);

    // The list, sorted for the store; null before Initialize.
    const std::vector<StoreItemData>* StoreItems() const { return m_items ? &*m_items : nullptr; }
    bool BoughtBundleOrder() const { return m_boughtBundleOrder; }

private:
    void RaiseHighestBought(const StoreItemData& row);
    int32_t HighestBoughtOrder();
    const StoreItemData* FindRow(int32_t step, StoreItemType kind) const;
    const StoreItemData* NeighbourBundle(const StoreItemData& row) const;
    void MarkShownItems();

    std::optional<std::vector<StoreItemData>> m_items;
    bool m_boughtBundleOrder = false;
    int32_t m_highestBoughtOrder = 0;
    int32_t m_coinPackCount = 6;
    int32_t m_bundleCount = 6;
    int32_t m_minimumCoins = 0;
    uint64_t m_purchaseToken = 0;
    std::shared_ptr<CoinStoreHelper*> m_self;
};

}  // namespace tamrik
