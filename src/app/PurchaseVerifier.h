// The check a paid order passes before its items are granted: the store's word alone grants
// nothing. A build for a phone store puts a verifier in place that asks the back end to
// validate the receipt with the store; the desktop build checks the sandbox store's receipts.
#pragma once

#include <set>
#include <string>

namespace tamrik {

class IPurchaseVerifier {
public:
    virtual ~IPurchaseVerifier() = default;
    // True when the receipt proves the order paid for this product; `why` says what failed.
    virtual bool Verify(const std::string& productId, const std::string& orderId, const std::string& receipt,
                        std::string& why) const = 0;
};

// The desktop sandbox store's receipts: a JSON record of the order. The product must be one of
// the configured product ids, and the receipt must name this order and this product.
class SandboxPurchaseVerifier : public IPurchaseVerifier {
public:
    explicit SandboxPurchaseVerifier(std::set<std::string> productIds) : m_productIds(std::move(productIds)) {}
    bool Verify(const std::string& productId, const std::string& orderId, const std::string& receipt,
                std::string& why) const override;

private:
    std::set<std::string> m_productIds;
};

}  // namespace tamrik
