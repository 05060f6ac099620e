/*
 * Keeps the loaded products twice, in a list in the order added and in a map by id, and turns
 * product types into text.
 */
#include "store/pages/ProductCollection.h"

namespace Corvella::Store {

std::string ToString(ProductType type) {
    switch (type) {
    case ProductType::Consumable:
        return "Consumable";
    case ProductType::NonConsumable:
        return "NonConsumable";
    case ProductType::Subscription:
        return "Subscription";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

bool ProductCollection::Add(std::shared_ptr<const Product> product) {
    if (!product || !product->Definition()) {
        return false;
    }
    // The map rejects a duplicate before the list changes, so both hold the same products. It
    // stores a copy of the pointer, which leaves product valid for the move below.
    if (!byId_.try_emplace(product->Definition()->id, product).second) {
        return false;
    }
    all_.push_back(std::move(product));
    return true;
}

std::shared_ptr<const Product> ProductCollection::WithID(std::string_view id) const {
    const auto found = byId_.find(std::string(id));
    return found == byId_.end() ? nullptr : found->second;
}

} // namespace Corvella::Store
