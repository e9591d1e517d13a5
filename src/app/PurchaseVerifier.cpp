/*
 * Checks a sandbox order from the cheapest test to the receipt's contents; the first failure fills
 * why and ends the check, and success leaves why untouched.
 */
#include "app/PurchaseVerifier.h"

#include <nlohmann/json.hpp>

namespace tamrik {

bool SandboxPurchaseVerifier::Verify(const std::string& productId, const std::string& orderId,
                                     const std::string& receipt, std::string& why) const {
    if (!m_productIds.count(productId)) {
        why = "the product is not one the store sells";
        return false;
    }
    if (orderId.empty()) {
        why = "the order has no id";
        return false;
    }
    // With exceptions turned off, malformed text yields a discarded value instead of throwing.
    const nlohmann::json j = nlohmann::json::parse(receipt, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "the receipt is not readable";
        return false;
    }
    // A missing or non-string field reads as empty, which cannot match the orderId already known
    // to be non-empty.
    const auto text = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (text("orderId") != orderId || text("productId") != productId) {
        why = "the receipt belongs to another order";
        return false;
    }
    return true;
}

}  // namespace tamrik
