/*
 * Builds the coin store's small records, hashes and prints transactions, and looks up a resource's
 * localized name. Nothing here keeps state between calls.
 */
#include "app/CoinStoreRecords.h"

#include <functional>
#include <iterator>
#include <utility>

#include "core/WLocalization.h"

namespace tamrik {

SaleScreenBundleItem::SaleScreenBundleItem(int32_t orderNo, std::string id, int32_t value, std::string hash,
                                           bool bestDeal, bool mostPopular, int32_t oldValue, int32_t discount,
                                           int32_t realId)
    : OrderNo(orderNo), Id(std::move(id)), Value(value), Hash(std::move(hash)), BestDeal(bestDeal),
      MostPopular(mostPopular), OldValue(oldValue), Discount(discount), RealId(realId) {}

// Uses the id alone, as operator== does, so equal transactions get equal hashes even when their
// user or error code differs.
size_t TransactionInfo::Hash() const {
    return transactionId.empty() ? size_t(1) : std::hash<std::string>{}(transactionId);
}

std::string TransactionInfo::ToString() const {
    return "[TransactionInfo: userId=" + userId + ", productId=" + productId + ", transactionId=" + transactionId +
           ", errorCode=" + errorCode + "]";
}

// The parameters come currency first, unlike the fields; all three are strings, so swapped
// arguments would still compile.
BillingProduct::BillingProduct(std::string currency, std::string identifier, std::string price)
    : Identifier(std::move(identifier)), Price(std::move(price)), Currency(std::move(currency)) {}

std::string InGameResourceItem::GetRewardItemName(int type) {
    // Indexed by the InGameResources value, so both must keep the same order: 3 looks up "gold",
    // while -1 and 6 return an empty string.
    static const char* const kKeys[] = {"superstorm", "thunderbolt", "shockwave", "gold", "potions", "infinity_lives"};
    if (type < 0 || type >= int(std::size(kKeys))) return {};
    return WLocalization::Get(kKeys[type]);
}

}  // namespace tamrik
