#pragma once

// The container of every reward, price and balance: SKU items bound to a catalog, kept sorted by id, with the
// amounts of one SKU merged into one entry, except for Unique SKUs, which keep one entry per distinct value
// (a run, in the order the values were added). A bundle may be read-only; every change then fails.
//
// Rules (id s, amount a):
// - Add: id 0 or amount 0 changes nothing; a non-unique SKU refuses amounts below -2. A new id is inserted.
//   A unique SKU adds a value it does not hold yet. Otherwise the amounts merge: -1 on either side gives -1
//   (infinite), else the sum, and a sum beyond the signed 64-bit range fails with OverflowException (the
//   entry keeps its amount).
// - Remove(item): for a unique SKU the entry with exactly that value goes. Otherwise the amounts compare as
//   unsigned 64-bit values (-1 above everything, -2 right below it): a larger entry is reduced (-1 stays -1),
//   an equal one removed, a smaller one left alone.
// - SetSkuAmount: 0 removes every entry of the id; a non-unique SKU refuses amounts below -2; otherwise the
//   id's whole run becomes the one entry (s, a).
// - Contains(item): amount 0 never; a unique SKU needs exactly the value; otherwise an entry whose amount,
//   compared as unsigned 64-bit, is at least a (so -1 holds everything).
// Refusals answer false; contract violations (read-only, two catalogs, overflow) are errors.
//
// The first 16 entries live inside the bundle itself (SkuBundleData); lookups are bisection searches. Main
// thread only: nothing is locked, and enumerators do not notice changes made while they run.

#include "player/skus/SkuBundleData.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuItem.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <mutex>
#include <ranges>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace Corvella::Tillora {

class SkuStorage;
class SkuBundle;

// Any other sequence of items (bundles have their own overloads).
template <typename R>
concept SkuItemRange = std::ranges::input_range<R> && !std::derived_from<std::remove_cvref_t<R>, SkuBundle> &&
                       std::convertible_to<std::ranges::range_reference_t<R>, SkuItem>;

class SkuBundle {
public:
    // Enumerates by index, reading the bundle's current count at every step.
    class Enumerator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = SkuItem;
        using difference_type = std::ptrdiff_t;

        Enumerator() = default;
        explicit Enumerator(const SkuBundle* bundle) : bundle_(bundle) {}

        SkuItem operator*() const { return bundle_->data_.At(index_); }
        Enumerator& operator++() {
            ++index_;
            return *this;
        }
        Enumerator operator++(int) {
            Enumerator copy = *this;
            ++index_;
            return copy;
        }
        friend bool operator==(const Enumerator& it, std::default_sentinel_t) {
            return it.bundle_ == nullptr || it.index_ >= it.bundle_->Count();
        }

    private:
        const SkuBundle* bundle_ = nullptr;
        std::int32_t index_ = 0;
    };

    // A small view whose enumeration is the bundle's.
    class Enumerable {
    public:
        explicit Enumerable(const SkuBundle& bundle) : bundle_(&bundle) {}
        Enumerator begin() const { return Enumerator(bundle_); }
        std::default_sentinel_t end() const { return {}; }

    private:
        const SkuBundle* bundle_;
    };

    // Every constructor binds the bundle to SkuCatalog::Default() of that moment and fills it through the add
    // rule; with readOnly the bundle is filled first and then refuses changes.
    explicit SkuBundle(bool readOnly = false);
    explicit SkuBundle(SkuItem sku, bool readOnly = false);
    explicit SkuBundle(std::span<const SkuItem> skus, bool readOnly = false);
    SkuBundle(std::initializer_list<SkuItem> skus, bool readOnly = false)
        : SkuBundle(std::span<const SkuItem>(skus.begin(), skus.size()), readOnly) {}
    // A copy of the other bundle's catalog and entries with the given read-only flag.
    SkuBundle(const SkuBundle& bundle, bool readOnly);
    // An exact copy, read-only flag included.
    SkuBundle(const SkuBundle& other);
    SkuBundle& operator=(const SkuBundle&) = delete;
    ~SkuBundle();

    // The shared read-only empty bundle, bound to the shared catalog of its first use.
    static const std::shared_ptr<SkuBundle>& Empty();
    static bool IsNullOrEmpty(const SkuBundle* bundle) noexcept { return bundle == nullptr || bundle->IsEmpty(); }
    static bool IsNullOrEmpty(const std::shared_ptr<SkuBundle>& bundle) noexcept { return IsNullOrEmpty(bundle.get()); }

    const std::shared_ptr<SkuCatalog>& Catalog() const noexcept { return catalog_; }
    bool IsEmpty() const noexcept { return data_.Count() == 0; }
    std::int32_t Count() const noexcept { return data_.Count(); }
    bool IsReadOnly() const noexcept { return readOnly_; }
    bool IsSynchronized() const noexcept { return false; }
    // An object for callers that lock on the collection, made on first request (one object for all callers).
    std::mutex& SyncRoot() const;

    // --- changes: each fails on a read-only bundle with NotSupportedException "The bundle is read-only" ---
    bool Add(SkuItem sku);
    // Every entry of the other bundle through the add rule, by index (reading its count anew after each
    // step, so adding a bundle to itself doubles its countable amounts). A bundle of another catalog fails
    // with InvalidOperationException "Catalogs of the two bundles do not match".
    bool Add(const SkuBundle& bundle);
    // As Add(bundle), but this very bundle changes nothing.
    bool AddRange(const SkuBundle& skus);
    // The storage's current items; a storage of another catalog fails as Add(bundle) does.
    bool AddRange(const SkuStorage& skus);
    bool AddRange(std::span<const SkuItem> skus);
    bool AddRange(std::initializer_list<SkuItem> skus) {
        return AddRange(std::span<const SkuItem>(skus.begin(), skus.size()));
    }
    template <SkuItemRange R> bool AddRange(R&& skus) {
        ThrowIfReadOnly();
        bool changed = false;
        for (auto&& item : skus) {
            changed |= AddCore(static_cast<SkuItem>(item));
        }
        return changed;
    }
    // Removes every entry of the id.
    bool Remove(std::uint16_t sku);
    // The subtract rule.
    bool Remove(SkuItem sku);
    bool SetSkuAmount(std::uint16_t sku, std::int64_t amount);
    // Count 0; the storage stays as it is.
    void Clear();
    void EnsureCapacity(std::int32_t capacity);

    // --- reading ---
    bool Contains(std::uint16_t sku) const noexcept { return data_.Search(sku) >= 0; }
    bool Contains(SkuItem sku) const noexcept;
    // The entry the search lands on (for a unique SKU, one entry of its run); not found: false and (sku, 0).
    bool TryGetSkuItem(std::uint16_t sku, SkuItem& item) const noexcept;
    std::int64_t GetSkuAmount(std::uint16_t sku) const noexcept;
    // InvalidOperationException for an empty bundle.
    SkuItem First() const;
    SkuItem FirstOrDefault() const noexcept { return IsEmpty() ? SkuItem() : data_.At(0); }
    // ArgumentOutOfRangeException "index" outside 0 to Count()-1.
    SkuItem ElementAt(std::int32_t index) const;
    SkuItem ElementAtOrDefault(std::int32_t index) const noexcept {
        return index < 0 || index >= Count() ? SkuItem() : data_.At(index);
    }
    SkuItem operator[](std::int32_t index) const { return ElementAt(index); }
    std::vector<SkuItem> ToArray() const;
    // Writes the entries into the array from the index on; ArgumentException when they do not fit.
    void CopyTo(std::span<SkuItem> array, std::int32_t index) const;

    Enumerator begin() const { return Enumerator(this); }
    std::default_sentinel_t end() const { return {}; }
    Enumerator GetEnumerator() const { return Enumerator(this); }
    Enumerable AsEnumerable() const { return Enumerable(*this); }

    // A new writable bundle on this catalog holding this bundle filtered.
    SkuBundle Filtered() const;
    // Copies this bundle's entries into the result (unless it is this bundle), then, for every entry of this
    // bundle, lets the catalog rewrite the result with that SKU's filter (or the catalog-wide one).
    void Filter(SkuBundle& result) const;
    SkuBundle Clone(bool readOnly) const { return SkuBundle(*this, readOnly); }

    // The same catalog object and the same id and amount at every position.
    bool Equals(const SkuBundle* other) const noexcept;
    friend bool operator==(const SkuBundle& a, const SkuBundle& b) noexcept { return a.Equals(&b); }
    // 0 for an empty bundle; otherwise the entries' item hashes combined in order.
    std::size_t GetHashCode() const noexcept;
    // "{Coins=100, LivesUnlimited=30m}": catalog names, "?" for -2, the infinity symbol for -1 and "m" after
    // timer amounts; an id without a catalog entry reads "SKU_<id>=<amount>" with plain numbers.
    std::string ToString() const;

private:
    friend class SkuBundlePooledObjectPolicy;
    friend struct SkuBundleExtensions;

    // Empty and writable, bound to the given catalog.
    explicit SkuBundle(std::shared_ptr<SkuCatalog> catalog);
    // Drops the overflow storage and empties the bundle, without the read-only check.
    void Reset() noexcept { data_.Reset(); }

    void ThrowIfReadOnly() const;
    void ThrowIfOtherCatalog(const std::shared_ptr<SkuCatalog>& other) const;
    bool IsUnique(std::uint16_t sku) const noexcept;
    // The run of entries of the id around a found position: [first, last].
    std::int32_t RunStart(std::int32_t position) const noexcept;
    std::int32_t RunEnd(std::int32_t position) const noexcept;
    // The position of the entry of the id's run holding exactly the amount, or -1.
    std::int32_t FindExact(std::int32_t position, std::int64_t amount) const noexcept;
    bool AddCore(SkuItem sku);

    std::shared_ptr<SkuCatalog> catalog_;
    bool readOnly_;
    SkuBundleData data_;
    mutable std::atomic<std::mutex*> syncRoot_{nullptr};
};

} // namespace Corvella::Tillora

template <> struct std::hash<Corvella::Tillora::SkuBundle> {
    std::size_t operator()(const Corvella::Tillora::SkuBundle& bundle) const noexcept { return bundle.GetHashCode(); }
};
