#pragma once

// A read-only, time-dependent source of SKU items bound to a catalog: each catalog entry has a storage item
// that says how many items it holds at a given time and hands them over. Bundles accept a storage as input
// (SkuBundle::AddRange). Times are the clock's UTC time at the moment of each call.
//
// Enumeration fills one reused list, so only one enumeration of a storage runs at a time.

#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuItem.h"

#include "framework/core/Clock.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

class ISkuStorageItem {
public:
    virtual ~ISkuStorageItem() = default;
    // How many items this storage item holds at `ts`.
    virtual std::int32_t GetCount(UtcTime ts) const = 0;
    // Appends the items held at `ts`.
    virtual void CopyTo(std::vector<SkuItem>& items, UtcTime ts) const = 0;
};

class SkuStorage {
public:
    using Entry = std::pair<SkuCatalog::ItemPtr, std::shared_ptr<ISkuStorageItem>>;

    // ArgumentNullException for a missing catalog or clock.
    SkuStorage(std::shared_ptr<SkuCatalog> catalog, std::shared_ptr<IClock> clock, std::vector<Entry> items);

    const std::shared_ptr<SkuCatalog>& Catalog() const noexcept { return catalog_; }
    // The items held now, summed over the storage items.
    std::int32_t Count() const;
    // The items held now, in storage order. The list is reused: it stays valid until the next call.
    const std::vector<SkuItem>& Items() const;

private:
    std::shared_ptr<SkuCatalog> catalog_;
    std::shared_ptr<IClock> clock_;
    std::vector<Entry> items_;
    mutable std::vector<SkuItem> list_;
    mutable bool listCreated_ = false;
};

} // namespace Corvella::Tillora
