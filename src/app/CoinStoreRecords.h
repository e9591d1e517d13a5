// Small records that belong with the coin store's list: a bundle as a sale screen lists it, a
// store transaction, a product as the platform store reports it, and an in-game resource with
// its amount.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tamrik {

struct SaleScreenBundleItem {
    int32_t OrderNo = 0;
    std::string Id;
    int32_t Value = 0;
    std::string Hash;
    bool BestDeal = false;
    bool MostPopular = false;
    int32_t OldValue = 0;
    int32_t Discount = 0;
    int32_t RealId = 0;

    SaleScreenBundleItem(int32_t orderNo, std::string id, int32_t value, std::string hash, bool bestDeal,
                         bool mostPopular, int32_t oldValue, int32_t discount, int32_t realId);
};

// One store transaction; two are the same transaction when their transaction ids are equal.
struct TransactionInfo {
    std::string userId;
    std::string productId;
    std::string transactionId;
    std::string errorCode;

    bool operator==(const TransactionInfo& other) const { return transactionId == other.transactionId; }
    // The transaction id's hash; 1 for a transaction without an id.
    size_t Hash() const;
    // "[TransactionInfo: userId=…, productId=…, transactionId=…, errorCode=…]"
    std::string ToString() const;
};

struct TransactionInfoHash {
    size_t operator()(const TransactionInfo& t) const { return t.Hash(); }
};

// A product as the platform store reports it.
struct BillingProduct {
    std::string Identifier;
    std::string Price;
    std::string Currency;

    BillingProduct(std::string currency, std::string identifier, std::string price);
};

enum class InGameResources : int { BOOSTER1 = 0, BOOSTER2 = 1, BOOSTER3 = 2, GOLD = 3, POTION = 4, INFINITY_LIVES = 5 };

struct InGameResourceItem {
    InGameResources resourceType = InGameResources::POTION;
    int32_t resourceAmount = 100;

    // The resource's name in the player's language; empty for a value that is no resource.
    static std::string GetRewardItemName(int type);
};

}  // namespace tamrik
