#pragma once

// The store's view of a purchased subscription, read from a product's receipt by the billing service.

#include "store/pages/Product.h"

#include "framework/core/Clock.h"

#include <chrono>
#include <optional>

namespace Corvella::Store {

struct SubscriptionInfo {
    bool isSubscribed = false;
    bool isAutoRenewing = false;
    std::chrono::seconds remainingTime{0};
    UtcTime expireDate{};
};

class ISubscriptionManager {
public:
    virtual ~ISubscriptionManager() = default;
    // The subscription information of a product that has a receipt; none when the store cannot tell.
    virtual std::optional<SubscriptionInfo> GetSubscriptionInfo(const Product& product) const = 0;
};

} // namespace Corvella::Store
