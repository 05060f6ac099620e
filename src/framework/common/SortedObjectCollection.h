#pragma once

// SortedObjectCollection<TKey, TValue>: objects that carry their own id. Lookup by id is a hash lookup;
// iteration always runs in the objects' own order (TValue's operator<, or the given comparison), computed
// lazily only when the contents changed since the last sort. Items are shared objects, held by
// std::shared_ptr. Not synchronized: even readers may rebuild the sorted view.

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ranges>
#include <span>
#include <unordered_map>
#include <vector>

namespace Corvella {

// An object that answers its own id.
template <typename T> class IObjectId {
public:
    virtual ~IObjectId() = default;
    virtual T Id() const = 0;
};

template <typename TKey, typename TValue, typename Compare = std::less<TValue>> class SortedObjectCollection {
public:
    using Item = std::shared_ptr<TValue>;
    using const_iterator = typename std::vector<Item>::const_iterator;

    SortedObjectCollection() = default;
    virtual ~SortedObjectCollection() = default;

    // The contents in no particular order (a live view of the lookup map).
    auto Values() const { return std::views::values(items_); }

    // Adds the item unless its id is present; true when added. A null item fails naming "item".
    bool TryAdd(Item item) {
        CheckItem(item.get());
        const TKey id = item->Id();
        const bool added = items_.try_emplace(id, std::move(item)).second;
        if (added) {
            changed_ = true;
        }
        return added;
    }

    // Adds the item; an id already present fails with an ArgumentException.
    void Add(Item item) {
        CheckItem(item.get());
        if (!TryAdd(std::move(item))) {
            throw ArgumentException("An item with the same key has already been added.");
        }
    }

    // Removes whatever object is stored under the item's id; answers whether something was removed.
    bool Remove(const Item& item) {
        CheckItem(item.get());
        const bool removed = items_.erase(item->Id()) > 0;
        if (removed) {
            changed_ = true;
        }
        return removed;
    }

    // True only when this very object is stored under its id.
    bool Contains(const Item& item) const {
        CheckItem(item.get());
        const auto it = items_.find(item->Id());
        return it != items_.end() && it->second == item;
    }
    bool Contains(const TKey& itemId) const { return items_.contains(itemId); }

    bool TryGetValue(const TKey& itemId, Item& item) const {
        const auto it = items_.find(itemId);
        if (it == items_.end()) {
            item = nullptr;
            return false;
        }
        item = it->second;
        return true;
    }

    // Always current, also before a re-sort.
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(items_.size()); }
    bool IsReadOnly() const noexcept { return false; }

    void Clear() {
        items_.clear();
        itemsArray_ = {};
        count_ = 0;
        changed_ = false;
    }

    // The contents in order.
    std::span<const Item> AsSpan() const {
        EnsureSorted();
        return std::span<const Item>(itemsArray_.data(), static_cast<std::size_t>(count_));
    }
    const_iterator begin() const { return AsSpanBegin(); }
    const_iterator end() const {
        EnsureSorted();
        return itemsArray_.cbegin() + count_;
    }

    // Copies the contents in order into `array` from `arrayIndex`; too small a target fails with an
    // ArgumentOutOfRangeException.
    void CopyTo(std::span<Item> array, std::int32_t arrayIndex) const {
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) > array.size()) {
            throw ArgumentOutOfRangeException("arrayIndex");
        }
        const auto sorted = AsSpan();
        if (array.size() - static_cast<std::size_t>(arrayIndex) < sorted.size()) {
            throw ArgumentOutOfRangeException("array", "Destination array was not long enough.");
        }
        std::copy(sorted.begin(), sorted.end(), array.begin() + arrayIndex);
    }

private:
    static void CheckItem(const TValue* item) {
        if (item == nullptr) {
            throw ArgumentNullException("item");
        }
    }

    const_iterator AsSpanBegin() const {
        EnsureSorted();
        return itemsArray_.cbegin();
    }

    void EnsureSorted() const {
        if (changed_) {
            ResizeSortArray();
        }
    }

    void ResizeSortArray() const {
        const std::size_t n = items_.size();
        if (itemsArray_.size() < n) {
            itemsArray_.resize(n);
        }
        std::size_t i = 0;
        for (const auto& entry : items_) {
            itemsArray_[i++] = entry.second;
        }
        // Slots past the count keep no objects alive.
        std::fill(itemsArray_.begin() + static_cast<std::ptrdiff_t>(n), itemsArray_.end(), nullptr);
        count_ = static_cast<std::int32_t>(n);
        changed_ = false;
        std::sort(itemsArray_.begin(), itemsArray_.begin() + static_cast<std::ptrdiff_t>(n),
                  [](const Item& a, const Item& b) { return Compare{}(*a, *b); });
    }

    std::unordered_map<TKey, Item> items_;
    mutable std::vector<Item> itemsArray_;
    mutable std::int32_t count_ = 0;
    mutable bool changed_ = false;
};

} // namespace Corvella
