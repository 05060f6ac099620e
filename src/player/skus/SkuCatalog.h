#pragma once

// The table of known SKUs, built once by SkuCatalogBuilder and then read-only (only entry filters change
// later). Enumeration runs in ascending id order. One catalog per process can be the shared default; every
// bundle binds to the shared catalog of the moment it is made, so the application builds it first thing.
//
//     auto catalog = SkuCatalogBuilder().Add(1, "Coins", SkuFlags::Countable).MakeDefault().Build();

#include "player/skus/SkuCatalogItem.h"

#include "framework/core/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora {

class SkuBundle;

class SkuCatalog {
public:
    using ItemPtr = std::shared_ptr<SkuCatalogItem>;
    using const_iterator = std::vector<ItemPtr>::const_iterator;

    // The shared catalog, or null before one was built with "make default". Safe from any thread.
    static std::shared_ptr<SkuCatalog> Default();

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(sorted_.size()); }
    const_iterator begin() const noexcept { return sorted_.begin(); }
    const_iterator end() const noexcept { return sorted_.end(); }
    // The entry at the index in ascending id order; ArgumentOutOfRangeException "index" outside the range.
    const ItemPtr& GetItemByIndex(std::int32_t index) const;

    bool TryGetItem(std::uint16_t sku, ItemPtr& skuInfo) const;
    // The entry of the id, or null.
    const SkuCatalogItem* FindItem(std::uint16_t sku) const;

    // Sets the entry's filter; an id without an entry is ignored.
    void SetFilter(std::uint16_t sku, std::shared_ptr<ISkuFilter> filter);
    // Runs the filter of the id's entry, or else the catalog-wide filter, on the bundle. Nothing happens for
    // an id without an entry or when there is no filter.
    void ApplyTransform(std::uint16_t sku, SkuBundle& bundle) const;

    // The catalog-wide filter, used for entries that have none of their own.
    const std::shared_ptr<ISkuFilter>& Filter() const noexcept { return filter_; }
    void SetFilter(std::shared_ptr<ISkuFilter> filter) { filter_ = std::move(filter); }

private:
    friend class SkuCatalogBuilder;
    // With makeDefault, fails with InvalidOperationException "Shared instance reference has already been
    // set." when a shared catalog exists (which then stays).
    static std::shared_ptr<SkuCatalog> Create(const OrderedMap<std::uint16_t, ItemPtr>& items, bool makeDefault);
    SkuCatalog() = default;

    std::unordered_map<std::uint16_t, ItemPtr> items_;
    std::vector<ItemPtr> sorted_;
    std::shared_ptr<ISkuFilter> filter_;
};

// Collects catalog entries (in registration order) and builds the catalog once.
class SkuCatalogBuilder {
public:
    using const_iterator = OrderedMap<std::uint16_t, SkuCatalog::ItemPtr>::const_iterator;

    SkuCatalogBuilder();

    // Registers an entry. Fails, in this order: ArgumentException "skuId" for id 0, "skuName" for an empty
    // name, InvalidOperationException "Cannot modify a read-only SkuCatalogBuilder." once built, and the
    // map's ArgumentException for an id already registered (the first entry stays).
    SkuCatalogBuilder& Add(std::uint16_t skuId, std::string skuName, SkuFlags skuFlags);
    SkuCatalogBuilder& Add(std::uint16_t skuId, std::string skuName, std::optional<std::string> skuAltName,
                           SkuFlags skuFlags);
    // The catalog that Build makes becomes the shared default.
    SkuCatalogBuilder& MakeDefault();
    // Makes the builder read-only and returns a new catalog over its entries. A second call fails like Add.
    std::shared_ptr<SkuCatalog> Build();

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(items_.size()); }
    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }

private:
    void ThrowIfReadOnly() const;

    OrderedMap<std::uint16_t, SkuCatalog::ItemPtr> items_;
    bool makeDefault_ = false;
    bool readOnly_ = false;
};

} // namespace Corvella::Tillora
