#pragma once

#include <string>
#include <vector>

namespace Corvella::Tillora {

// What the application hands the purchase manager: the store products it registers, in this order.
struct PurchaseOptions {
    std::vector<std::string> ConsumableProducts;
    std::vector<std::string> SubscriptionProducts;
};

} // namespace Corvella::Tillora
