/*
 * Answers how many SKU items the storage entries hold at this moment and collects them into one
 * list that is refilled on each call.
 */
#include "player/skus/SkuStorage.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

SkuStorage::SkuStorage(std::shared_ptr<SkuCatalog> catalog, std::shared_ptr<IClock> clock, std::vector<Entry> items)
    : catalog_(std::move(catalog)), clock_(std::move(clock)), items_(std::move(items)) {
    if (!catalog_) {
        throw ArgumentNullException("catalog");
    }
    if (!clock_) {
        throw ArgumentNullException("clock");
    }
    for (const auto& [entry, item] : items_) {
        if (!entry || !item) {
            throw ArgumentNullException("items");
        }
    }
}

std::int32_t SkuStorage::Count() const {
    // The clock is read once per pass, so all entries are asked about the same instant.
    const UtcTime now = clock_->UtcNow();
    std::int32_t count = 0;
    for (const auto& [entry, item] : items_) {
        count += item->GetCount(now);
    }
    return count;
}

const std::vector<SkuItem>& SkuStorage::Items() const {
    if (!listCreated_) {
        // Two items per entry is a starting capacity, not a limit. Later calls clear the list
        // instead, which replaces what an earlier caller's reference shows.
        list_.reserve(items_.size() * 2);
        listCreated_ = true;
    } else {
        list_.clear();
    }
    const UtcTime now = clock_->UtcNow();
    for (const auto& [entry, item] : items_) {
        item->CopyTo(list_, now);
    }
    return list_;
}

} // namespace Corvella::Tillora
