#pragma once

// One entry of a SKU catalog: id (never 0), name, optional alternative name, flags and an optional filter.
// Entries are shared by everybody who looks them up; only the filter changes after the catalog is built.

#include "player/skus/ISkuFilter.h"
#include "player/skus/SkuFlags.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class SkuCatalogItem {
public:
    SkuCatalogItem(std::uint16_t id, std::string name, std::optional<std::string> altName, SkuFlags flags)
        : id_(id), name_(std::move(name)), altName_(std::move(altName)), flags_(flags) {}

    std::uint16_t Id() const noexcept { return id_; }
    const std::string& Name() const noexcept { return name_; }
    const std::optional<std::string>& AltName() const noexcept { return altName_; }
    SkuFlags Flags() const noexcept { return flags_; }

    const std::shared_ptr<ISkuFilter>& Filter() const noexcept { return filter_; }
    void SetFilter(std::shared_ptr<ISkuFilter> filter) { filter_ = std::move(filter); }

    bool IsCountable() const noexcept { return HasFlag(flags_, SkuFlags::Countable); }
    bool IsTimer() const noexcept { return HasFlag(flags_, SkuFlags::Timer); }
    bool IsUnique() const noexcept { return HasFlag(flags_, SkuFlags::Unique); }
    bool IsBooster() const noexcept { return HasFlag(flags_, SkuFlags::Booster); }
    bool IsPreGameBooster() const noexcept { return HasFlag(flags_, SkuFlags::PreGameBooster); }
    // False for BundleOnly SKUs.
    bool IsSerializable() const noexcept { return !HasFlag(flags_, SkuFlags::BundleOnly); }

    // Entries are equal when their ids are; a missing entry is never equal.
    bool Equals(const SkuCatalogItem* other) const noexcept { return other != nullptr && other->id_ == id_; }
    friend bool operator==(const SkuCatalogItem& a, const SkuCatalogItem& b) noexcept { return a.id_ == b.id_; }
    std::size_t GetHashCode() const noexcept { return id_; }
    // By id; every entry comes after a missing one.
    int CompareTo(const SkuCatalogItem* other) const noexcept {
        if (other == nullptr) {
            return 1;
        }
        return id_ < other->id_ ? -1 : (id_ > other->id_ ? 1 : 0);
    }

    // "SkuCatalogItem(Id=<id>, Name=<name>)", with ", AltName=<alternative name>" before the ")" when set.
    std::string ToString() const;

private:
    std::uint16_t id_;
    std::string name_;
    std::optional<std::string> altName_;
    SkuFlags flags_;
    std::shared_ptr<ISkuFilter> filter_;
};

} // namespace Corvella::Tillora
