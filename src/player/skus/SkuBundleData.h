#pragma once

// The entries of one bundle: the first 16 live inline (ids and amounts side by side, no allocation); once a
// 17th arrives, all entries move to an overflow array and stay there, however few remain, until Reset.
// Entries are (id, amount) pairs; the bundle keeps them sorted by id.

#include "player/skus/SkuItem.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Corvella::Tillora {

class SkuBundleData {
public:
    static constexpr std::int32_t FixedCapacity = 16;

    std::int32_t Count() const noexcept { return count_; }
    bool HasOverflow() const noexcept { return hasOverflow_; }

    std::uint16_t IdAt(std::int32_t index) const noexcept {
        return hasOverflow_ ? overflow_[static_cast<std::size_t>(index)].Sku : ids_[static_cast<std::size_t>(index)];
    }
    std::int64_t AmountAt(std::int32_t index) const noexcept {
        return hasOverflow_ ? overflow_[static_cast<std::size_t>(index)].Amount
                            : amounts_[static_cast<std::size_t>(index)];
    }
    // The entry as an item without flags.
    SkuItem At(std::int32_t index) const noexcept { return SkuItem(IdAt(index), AmountAt(index)); }
    void SetAmountAt(std::int32_t index, std::int64_t amount) noexcept {
        if (hasOverflow_) {
            overflow_[static_cast<std::size_t>(index)].Amount = amount;
        } else {
            amounts_[static_cast<std::size_t>(index)] = amount;
        }
    }

    // The position of an entry with the id (any one of a run), or the bitwise complement of the insertion
    // point when there is none.
    std::int32_t Search(std::uint16_t sku) const noexcept;

    // Makes room for n entries: a shorter overflow array grows to n places; without one, more than 16 entries
    // create an overflow array of n places holding the inline entries.
    void EnsureCapacity(std::int32_t n);
    void Insert(std::int32_t index, std::uint16_t sku, std::int64_t amount);
    void RemoveAt(std::int32_t index) { RemoveRange(index, 1); }
    void RemoveRange(std::int32_t index, std::int32_t count) noexcept;
    // Count 0; the overflow array stays.
    void Clear() noexcept { count_ = 0; }
    // Count 0 and the overflow array dropped.
    void Reset() noexcept;

    // Storage of the same entries in the same order: up to 16 inline, more in an array of exactly their
    // number.
    SkuBundleData Copy() const;

private:
    std::array<std::uint16_t, FixedCapacity> ids_{};
    std::array<std::int64_t, FixedCapacity> amounts_{};
    // Once it exists it holds every entry; its size is the number of places.
    std::vector<SkuItem> overflow_;
    bool hasOverflow_ = false;
    std::int32_t count_ = 0;
};

} // namespace Corvella::Tillora
