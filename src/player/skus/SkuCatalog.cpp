/*
 * Collects entries in a builder, turns them into a catalog, and answers lookups by id or by
 * position. The builder hands over shared pointers, so both refer to the same entry objects and a
 * filter set through the catalog shows up for everyone holding the entry. Within a catalog, items_
 * and sorted_ hold the same entries, filled together in Create. The shared default sits in one
 * slot behind one mutex and can be set only once.
 */
#include "player/skus/SkuCatalog.h"

#include "player/skus/SkuBundle.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <mutex>

namespace Corvella::Tillora {

namespace {

// A function-local static is created on first use, so the mutex and the slot are ready even for a
// call made while other globals are still being initialized.
std::mutex& DefaultMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<SkuCatalog>& DefaultSlot() {
    static std::shared_ptr<SkuCatalog> slot;
    return slot;
}

constexpr std::size_t BuilderInitialCapacity = 128;

} // namespace

std::string SkuCatalogItem::ToString() const {
    std::string text = "SkuCatalogItem(Id=" + std::to_string(id_) + ", Name=" + name_;
    if (altName_) {
        text += ", AltName=" + *altName_;
    }
    text += ')';
    return text;
}

std::shared_ptr<SkuCatalog> SkuCatalog::Default() {
    // The returned pointer is copied before the lock is released, so no reader touches the slot
    // while Create writes it.
    std::lock_guard lock(DefaultMutex());
    return DefaultSlot();
}

std::shared_ptr<SkuCatalog> SkuCatalog::Create(const OrderedMap<std::uint16_t, ItemPtr>& items, bool makeDefault) {
    std::shared_ptr<SkuCatalog> catalog(new SkuCatalog());
    catalog->items_.reserve(items.size());
    catalog->sorted_.reserve(items.size());
    for (const auto& [id, item] : items) {
        catalog->items_.emplace(id, item);
        catalog->sorted_.push_back(item);
    }
    // Puts registration order into id order: ids 30, 10, 20 become 10, 20, 30. Entries are
    // dereferenced here, so none may be null.
    std::sort(catalog->sorted_.begin(), catalog->sorted_.end(),
              [](const ItemPtr& a, const ItemPtr& b) { return a->Id() < b->Id(); });
    if (makeDefault) {
        std::lock_guard lock(DefaultMutex());
        // Test and assignment share one lock; with separate locks, two concurrent builds could
        // both find the slot empty and the later one would replace the first.
        if (DefaultSlot()) {
            throw InvalidOperationException("Shared instance reference has already been set.");
        }
        DefaultSlot() = catalog;
    }
    return catalog;
}

const SkuCatalog::ItemPtr& SkuCatalog::GetItemByIndex(std::int32_t index) const {
    if (index < 0 || index >= Count()) {
        throw ArgumentOutOfRangeException("index");
    }
    return sorted_[static_cast<std::size_t>(index)];
}

bool SkuCatalog::TryGetItem(std::uint16_t sku, ItemPtr& skuInfo) const {
    const auto found = items_.find(sku);
    if (found == items_.end()) {
        // Clears the output on a miss, so a caller reusing the variable does not keep the entry of
        // an earlier lookup.
        skuInfo = nullptr;
        return false;
    }
    skuInfo = found->second;
    return true;
}

// The pointer is not owning: it stays valid only while the catalog or another shared pointer keeps
// the entry alive.
const SkuCatalogItem* SkuCatalog::FindItem(std::uint16_t sku) const {
    const auto found = items_.find(sku);
    return found == items_.end() ? nullptr : found->second.get();
}

void SkuCatalog::SetFilter(std::uint16_t sku, std::shared_ptr<ISkuFilter> filter) {
    const auto found = items_.find(sku);
    if (found != items_.end()) {
        found->second->SetFilter(std::move(filter));
    }
}

void SkuCatalog::ApplyTransform(std::uint16_t sku, SkuBundle& bundle) const {
    const auto found = items_.find(sku);
    if (found == items_.end()) {
        return;
    }
    // Held by value: the filter may replace itself while it runs.
    const std::shared_ptr<ISkuFilter> filter = found->second->Filter() ? found->second->Filter() : filter_;
    if (filter) {
        filter->Apply(bundle);
    }
}

SkuCatalogBuilder::SkuCatalogBuilder() {
    items_.reserve(BuilderInitialCapacity);
}

SkuCatalogBuilder& SkuCatalogBuilder::Add(std::uint16_t skuId, std::string skuName, SkuFlags skuFlags) {
    // The nullopt argument selects the four-parameter overload, which holds all the checks.
    return Add(skuId, std::move(skuName), std::nullopt, skuFlags);
}

SkuCatalogBuilder& SkuCatalogBuilder::Add(std::uint16_t skuId, std::string skuName,
                                          std::optional<std::string> skuAltName, SkuFlags skuFlags) {
    if (skuId == 0) {
        throw ArgumentException("A SKU id must not be 0.", "skuId");
    }
    if (skuName.empty()) {
        throw ArgumentException("A SKU name must not be empty.", "skuName");
    }
    ThrowIfReadOnly();
    items_.Add(skuId, std::make_shared<SkuCatalogItem>(skuId, std::move(skuName), std::move(skuAltName), skuFlags));
    return *this;
}

SkuCatalogBuilder& SkuCatalogBuilder::MakeDefault() {
    makeDefault_ = true;
    return *this;
}

std::shared_ptr<SkuCatalog> SkuCatalogBuilder::Build() {
    ThrowIfReadOnly();
    // Set before Create runs, so a Build that fails because a shared catalog exists still leaves
    // the builder closed; neither Add nor another Build works afterwards.
    readOnly_ = true;
    return SkuCatalog::Create(items_, makeDefault_);
}

void SkuCatalogBuilder::ThrowIfReadOnly() const {
    if (readOnly_) {
        throw InvalidOperationException("Cannot modify a read-only SkuCatalogBuilder.");
    }
}

} // namespace Corvella::Tillora
