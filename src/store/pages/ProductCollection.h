#pragma once

// The products the store has loaded, by id, with the subscription manager that reads their receipts (none
// when the store has no subscriptions).

#include "store/pages/ISubscriptionManager.h"
#include "store/pages/Product.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvella::Store {

class ProductCollection {
public:
    ProductCollection() = default;
    explicit ProductCollection(std::shared_ptr<const ISubscriptionManager> subscriptions)
        : subscriptions_(std::move(subscriptions)) {}

    // Adds a product under its definition's id; a product without a definition, or a second one with the same
    // id, is not added (false).
    bool Add(std::shared_ptr<const Product> product);
    // The product with that id, or null.
    std::shared_ptr<const Product> WithID(std::string_view id) const;
    const std::vector<std::shared_ptr<const Product>>& All() const noexcept { return all_; }
    const ISubscriptionManager* SubscriptionManager() const noexcept { return subscriptions_.get(); }

private:
    std::shared_ptr<const ISubscriptionManager> subscriptions_;
    std::vector<std::shared_ptr<const Product>> all_;
    std::unordered_map<std::string, std::shared_ptr<const Product>> byId_;
};

} // namespace Corvella::Store
