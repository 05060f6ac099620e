/*
 * Stores a bundle's entries either in two parallel inline arrays or in one overflow array, with
 * hasOverflow_ telling which of the two is current. Search gives a position or an encoded
 * insertion point, and Insert opens a gap at a position once EnsureCapacity has settled the
 * storage. Ascending id order is the caller's duty: nothing here checks it, yet Search depends on
 * it.
 */
#include "player/skus/SkuBundleData.h"

#include <algorithm>

namespace Corvella::Tillora {

std::int32_t SkuBundleData::Search(std::uint16_t sku) const noexcept {
    std::int32_t low = 0;
    std::int32_t high = count_ - 1;
    while (low <= high) {
        const std::int32_t middle = low + (high - low) / 2;
        const std::uint16_t id = IdAt(middle);
        if (id == sku) {
            return middle;
        }
        if (id < sku) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    // With ids 10, 20, 30 and sku 25 the loop ends at low = 2 and gives -3; ~(-3) is 2 again. Even
    // insertion point 0 becomes -1, so a miss is always negative.
    return ~low;
}

void SkuBundleData::EnsureCapacity(std::int32_t n) {
    if (hasOverflow_) {
        if (static_cast<std::int32_t>(overflow_.size()) < n) {
            overflow_.resize(static_cast<std::size_t>(n));
        }
        return;
    }
    if (n > FixedCapacity) {
        overflow_.assign(static_cast<std::size_t>(n), SkuItem());
        for (std::int32_t i = 0; i < count_; ++i) {
            overflow_[static_cast<std::size_t>(i)] =
                SkuItem(ids_[static_cast<std::size_t>(i)], amounts_[static_cast<std::size_t>(i)]);
        }
        // Set only after the entries are copied, so a failed allocation above leaves the inline
        // arrays in charge.
        hasOverflow_ = true;
    }
}

void SkuBundleData::Insert(std::int32_t index, std::uint16_t sku, std::int64_t amount) {
    // Must run before hasOverflow_ is read, because the 17th entry switches the storage. The index
    // must lie in 0 to count_.
    EnsureCapacity(count_ + 1);
    const auto at = static_cast<std::size_t>(index);
    const auto end = static_cast<std::size_t>(count_);
    if (hasOverflow_) {
        // Source and target overlap, so the move runs from the last entry down; a forward move
        // would overwrite entries not yet shifted.
        std::move_backward(overflow_.begin() + at, overflow_.begin() + end, overflow_.begin() + end + 1);
        overflow_[at] = SkuItem(sku, amount);
    } else {
        std::move_backward(ids_.begin() + at, ids_.begin() + end, ids_.begin() + end + 1);
        std::move_backward(amounts_.begin() + at, amounts_.begin() + end, amounts_.begin() + end + 1);
        ids_[at] = sku;
        amounts_[at] = amount;
    }
    ++count_;
}

void SkuBundleData::RemoveRange(std::int32_t index, std::int32_t count) noexcept {
    if (count <= 0) {
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    const auto from = static_cast<std::size_t>(index + count);
    const auto end = static_cast<std::size_t>(count_);
    if (hasOverflow_) {
        // The tail closes the gap: with 5 entries, index 1 and count 2, entries 3 and 4 move to 1
        // and 2. Places past the new count_ keep old values, which count_ hides.
        std::move(overflow_.begin() + from, overflow_.begin() + end, overflow_.begin() + at);
    } else {
        std::move(ids_.begin() + from, ids_.begin() + end, ids_.begin() + at);
        std::move(amounts_.begin() + from, amounts_.begin() + end, amounts_.begin() + at);
    }
    count_ -= count;
}

void SkuBundleData::Reset() noexcept {
    count_ = 0;
    hasOverflow_ = false;
    overflow_ = {};
}

SkuBundleData SkuBundleData::Copy() const {
    SkuBundleData copy;
    // copy.count_ is still 0, so this only chooses the storage. An overflow source with 3 entries
    // left yields an inline copy.
    copy.EnsureCapacity(count_);
    for (std::int32_t i = 0; i < count_; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (copy.hasOverflow_) {
            copy.overflow_[at] = At(i);
        } else {
            copy.ids_[at] = IdAt(i);
            copy.amounts_[at] = AmountAt(i);
        }
    }
    copy.count_ = count_;
    return copy;
}

} // namespace Corvella::Tillora
