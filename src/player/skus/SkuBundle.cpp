/*
 * Keeps a sorted list of SKU entries and applies the add, subtract and set rules to it. Public
 * changes first check the read-only flag, then locate the id by a search whose negative result
 * encodes the insertion point. The adding methods and the filling constructors share AddCore,
 * while the run helpers widen a found position to the neighbouring entries of the same id. The
 * catalog decides which ids are unique, supplies names for the text form and runs the filters, so
 * two bundles can be combined only when they share one catalog object.
 */
#include "player/skus/SkuBundle.h"

#include "player/skus/SkuStorage.h"

#include "framework/common/StringBuilderPool.h"
#include "framework/core/Exceptions.h"

#include <functional>

namespace Corvella::Tillora {

namespace {

// On overflow the builtin still stores a wrapped value, so the sum may be used only when this
// answers true.
bool CheckedAdd(std::int64_t a, std::int64_t b, std::int64_t& sum) noexcept {
    return !__builtin_add_overflow(a, b, &sum);
}

bool CheckedSubtract(std::int64_t a, std::int64_t b, std::int64_t& difference) noexcept {
    return !__builtin_sub_overflow(a, b, &difference);
}

} // namespace

SkuBundle::SkuBundle(bool readOnly) : catalog_(SkuCatalog::Default()), readOnly_(readOnly) {}

// AddCore asks the catalog about uniqueness, so catalog_ has to be set before filling. It also
// skips the read-only check, which is what lets a read-only bundle be filled here.
SkuBundle::SkuBundle(SkuItem sku, bool readOnly) : catalog_(SkuCatalog::Default()), readOnly_(readOnly) {
    AddCore(sku);
}

SkuBundle::SkuBundle(std::span<const SkuItem> skus, bool readOnly)
    : catalog_(SkuCatalog::Default()), readOnly_(readOnly) {
    data_.EnsureCapacity(static_cast<std::int32_t>(skus.size()));
    for (const SkuItem& item : skus) {
        AddCore(item);
    }
}

// Takes the source's catalog rather than the current default, and copies the entries without
// running the add rule again. syncRoot_ starts null, so the copy gets a mutex of its own.
SkuBundle::SkuBundle(const SkuBundle& bundle, bool readOnly)
    : catalog_(bundle.catalog_), readOnly_(readOnly), data_(bundle.data_.Copy()) {}

SkuBundle::SkuBundle(const SkuBundle& other) : SkuBundle(other, other.readOnly_) {}

SkuBundle::SkuBundle(std::shared_ptr<SkuCatalog> catalog) : catalog_(std::move(catalog)), readOnly_(false) {}

SkuBundle::~SkuBundle() {
    delete syncRoot_.load();
}

const std::shared_ptr<SkuBundle>& SkuBundle::Empty() {
    static const std::shared_ptr<SkuBundle> empty = std::make_shared<SkuBundle>(true);
    return empty;
}

std::mutex& SkuBundle::SyncRoot() const {
    std::mutex* root = syncRoot_.load(std::memory_order_acquire);
    if (root == nullptr) {
        auto* created = new std::mutex();
        // Several threads may get here at once, but one exchange wins. On failure the exchange
        // loads the winner's mutex into root, so the loser deletes its own and returns the shared
        // one.
        if (syncRoot_.compare_exchange_strong(root, created, std::memory_order_acq_rel)) {
            root = created;
        } else {
            delete created;
        }
    }
    return *root;
}

void SkuBundle::ThrowIfReadOnly() const {
    if (readOnly_) {
        throw NotSupportedException("The bundle is read-only");
    }
}

void SkuBundle::ThrowIfOtherCatalog(const std::shared_ptr<SkuCatalog>& other) const {
    // Compares the catalog objects, not their contents. A null catalog on the other side passes.
    if (other && other != catalog_) {
        throw InvalidOperationException("Catalogs of the two bundles do not match");
    }
}

// An id the catalog does not know, or a bundle without a catalog, counts as not unique, so its
// amounts merge.
bool SkuBundle::IsUnique(std::uint16_t sku) const noexcept {
    if (!catalog_) {
        return false;
    }
    const SkuCatalogItem* item = catalog_->FindItem(sku);
    return item != nullptr && item->IsUnique();
}

std::int32_t SkuBundle::RunStart(std::int32_t position) const noexcept {
    const std::uint16_t sku = data_.IdAt(position);
    while (position > 0 && data_.IdAt(position - 1) == sku) {
        --position;
    }
    return position;
}

std::int32_t SkuBundle::RunEnd(std::int32_t position) const noexcept {
    const std::uint16_t sku = data_.IdAt(position);
    while (position + 1 < data_.Count() && data_.IdAt(position + 1) == sku) {
        ++position;
    }
    return position;
}

// The search may land anywhere in a run, so this walks back from the position and then forward.
// With amounts 10, 20, 30 and a start on 20, looking for 30 tries 20, 10, then 30.
std::int32_t SkuBundle::FindExact(std::int32_t position, std::int64_t amount) const noexcept {
    const std::uint16_t sku = data_.IdAt(position);
    for (std::int32_t i = position; i >= 0 && data_.IdAt(i) == sku; --i) {
        if (data_.AmountAt(i) == amount) {
            return i;
        }
    }
    for (std::int32_t i = position + 1; i < data_.Count() && data_.IdAt(i) == sku; ++i) {
        if (data_.AmountAt(i) == amount) {
            return i;
        }
    }
    return -1;
}

bool SkuBundle::AddCore(SkuItem sku) {
    const std::uint16_t id = sku.Sku;
    const std::int64_t amount = sku.Amount;
    if (id == 0 || amount == 0) {
        return false;
    }
    // Uniqueness is settled before the lower limit is tested, because a unique SKU may hold values
    // below -2.
    const bool unique = IsUnique(id);
    if (!unique && amount < SkuItem::MinAmount) {
        return false;
    }
    const std::int32_t position = data_.Search(id);
    if (position < 0) {
        // The complement recovers the insertion point that keeps the ids sorted: with ids 3 and 7,
        // a search for 5 gives ~1, that is -2, and the entry goes in at index 1.
        data_.Insert(~position, id, amount);
        return true;
    }
    if (unique) {
        if (FindExact(position, amount) >= 0) {
            return false;
        }
        data_.Insert(RunEnd(position) + 1, id, amount);
        return true;
    }
    const std::int64_t existing = data_.AmountAt(position);
    // Must come before the sum, or -1 plus 5 would turn an infinite entry into 4. The answer is
    // true even if the entry was infinite already.
    if (amount == SkuItem::InfiniteAmount || existing == SkuItem::InfiniteAmount) {
        data_.SetAmountAt(position, SkuItem::InfiniteAmount);
        return true;
    }
    std::int64_t sum = 0;
    if (!CheckedAdd(existing, amount, sum)) {
        throw OverflowException();
    }
    data_.SetAmountAt(position, sum);
    return true;
}

bool SkuBundle::Add(SkuItem sku) {
    ThrowIfReadOnly();
    return AddCore(sku);
}

bool SkuBundle::Add(const SkuBundle& bundle) {
    ThrowIfReadOnly();
    ThrowIfOtherCatalog(bundle.catalog_);
    bool changed = false;
    // An exception from AddCore leaves the entries added before it in place; nothing is rolled
    // back.
    for (std::int32_t i = 0; i < bundle.Count(); ++i) {
        changed |= AddCore(bundle.data_.At(i));
    }
    return changed;
}

bool SkuBundle::AddRange(const SkuBundle& skus) {
    ThrowIfReadOnly();
    if (&skus == this) {
        return false;
    }
    ThrowIfOtherCatalog(skus.catalog_);
    data_.EnsureCapacity(skus.Count());
    bool changed = false;
    for (std::int32_t i = 0; i < skus.Count(); ++i) {
        changed |= AddCore(skus.data_.At(i));
    }
    return changed;
}

bool SkuBundle::AddRange(const SkuStorage& skus) {
    ThrowIfReadOnly();
    ThrowIfOtherCatalog(skus.Catalog());
    data_.EnsureCapacity(skus.Count());
    bool changed = false;
    for (const SkuItem& item : skus.Items()) {
        changed |= AddCore(item);
    }
    return changed;
}

bool SkuBundle::AddRange(std::span<const SkuItem> skus) {
    ThrowIfReadOnly();
    data_.EnsureCapacity(static_cast<std::int32_t>(skus.size()));
    bool changed = false;
    for (const SkuItem& item : skus) {
        changed |= AddCore(item);
    }
    return changed;
}

bool SkuBundle::Remove(std::uint16_t sku) {
    ThrowIfReadOnly();
    const std::int32_t position = data_.Search(sku);
    if (position < 0) {
        return false;
    }
    const std::int32_t first = RunStart(position);
    // The search can hit the middle of a run, so both ends are needed: a run at 2 to 4 removes 4 -
    // 2 + 1 = 3 entries.
    data_.RemoveRange(first, RunEnd(position) - first + 1);
    return true;
}

bool SkuBundle::Remove(SkuItem sku) {
    ThrowIfReadOnly();
    const std::int64_t amount = sku.Amount;
    if (amount == 0) {
        return false;
    }
    const std::int32_t position = data_.Search(sku.Sku);
    if (IsUnique(sku.Sku)) {
        if (position < 0) {
            return false;
        }
        const std::int32_t exact = FindExact(position, amount);
        if (exact < 0) {
            return false;
        }
        data_.RemoveAt(exact);
        return true;
    }
    if (amount < SkuItem::MinAmount || position < 0) {
        return false;
    }
    const std::int64_t existing = data_.AmountAt(position);
    // As unsigned values -1 is the largest, so an infinite entry covers a finite amount, while
    // removing -1 from 5 is refused. Removing -1 from -1 counts as equal and drops the entry.
    const auto existingUnsigned = static_cast<std::uint64_t>(existing);
    const auto amountUnsigned = static_cast<std::uint64_t>(amount);
    if (existingUnsigned > amountUnsigned) {
        // An infinite entry is not reduced, yet the removal still answers true. A finite one is:
        // 10 less 4 leaves 6.
        if (existing != SkuItem::InfiniteAmount) {
            std::int64_t difference = 0;
            if (!CheckedSubtract(existing, amount, difference)) {
                throw OverflowException();
            }
            data_.SetAmountAt(position, difference);
        }
        return true;
    }
    if (existingUnsigned == amountUnsigned) {
        data_.RemoveAt(position);
        return true;
    }
    return false;
}

bool SkuBundle::SetSkuAmount(std::uint16_t sku, std::int64_t amount) {
    ThrowIfReadOnly();
    if (sku == 0) {
        return false;
    }
    const std::int32_t position = data_.Search(sku);
    if (amount == 0) {
        if (position < 0) {
            return false;
        }
        const std::int32_t first = RunStart(position);
        data_.RemoveRange(first, RunEnd(position) - first + 1);
        return true;
    }
    if (amount < SkuItem::MinAmount && !IsUnique(sku)) {
        return false;
    }
    if (position < 0) {
        data_.Insert(~position, sku, amount);
        return true;
    }
    const std::int32_t first = RunStart(position);
    const std::int32_t last = RunEnd(position);
    if (first == last && data_.AmountAt(first) == amount) {
        return false;
    }
    // Cuts the run down to its first entry, which then takes the new amount. For a run at 2 to 4
    // this removes the two entries from index 3 on.
    data_.RemoveRange(first + 1, last - first);
    data_.SetAmountAt(first, amount);
    return true;
}

void SkuBundle::Clear() {
    ThrowIfReadOnly();
    data_.Clear();
}

void SkuBundle::EnsureCapacity(std::int32_t capacity) {
    ThrowIfReadOnly();
    data_.EnsureCapacity(capacity);
}

bool SkuBundle::Contains(SkuItem sku) const noexcept {
    if (sku.Amount == 0) {
        return false;
    }
    const std::int32_t position = data_.Search(sku.Sku);
    if (position < 0) {
        return false;
    }
    if (IsUnique(sku.Sku)) {
        return FindExact(position, sku.Amount) >= 0;
    }
    // The same unsigned order as in Remove: -1 holds 1000, but 1000 does not hold -1.
    return static_cast<std::uint64_t>(data_.AmountAt(position)) >= static_cast<std::uint64_t>(sku.Amount);
}

bool SkuBundle::TryGetSkuItem(std::uint16_t sku, SkuItem& item) const noexcept {
    const std::int32_t position = data_.Search(sku);
    if (position < 0) {
        item = SkuItem(sku, 0);
        return false;
    }
    item = data_.At(position);
    return true;
}

// For a unique SKU this is the value of the one entry the search lands on, not a total. The result
// can also be -1 or -2, so callers must not treat it as a plain count.
std::int64_t SkuBundle::GetSkuAmount(std::uint16_t sku) const noexcept {
    const std::int32_t position = data_.Search(sku);
    return position < 0 ? 0 : data_.AmountAt(position);
}

SkuItem SkuBundle::First() const {
    if (IsEmpty()) {
        throw InvalidOperationException("Sequence contains no elements");
    }
    return data_.At(0);
}

SkuItem SkuBundle::ElementAt(std::int32_t index) const {
    if (index < 0 || index >= Count()) {
        throw ArgumentOutOfRangeException("index");
    }
    return data_.At(index);
}

std::vector<SkuItem> SkuBundle::ToArray() const {
    std::vector<SkuItem> items;
    items.reserve(static_cast<std::size_t>(Count()));
    for (std::int32_t i = 0; i < Count(); ++i) {
        items.push_back(data_.At(i));
    }
    return items;
}

void SkuBundle::CopyTo(std::span<SkuItem> array, std::int32_t index) const {
    if (index < 0) {
        throw ArgumentOutOfRangeException("index");
    }
    // Both numbers are widened before adding, so the sum cannot wrap in 32 bits. The test precedes
    // the first write, so a failure leaves the array untouched.
    if (array.size() < static_cast<std::size_t>(index) + static_cast<std::size_t>(Count())) {
        throw ArgumentException("Destination array was not long enough.", "array");
    }
    for (std::int32_t i = 0; i < Count(); ++i) {
        array[static_cast<std::size_t>(index + i)] = data_.At(i);
    }
}

SkuBundle SkuBundle::Filtered() const {
    // Binding the result to this catalog instead of the default one lets the Add inside Filter
    // pass its catalog check.
    SkuBundle result(catalog_);
    Filter(result);
    return result;
}

void SkuBundle::Filter(SkuBundle& result) const {
    if (&result != this) {
        result.EnsureCapacity(Count());
        result.Add(*this);
    }
    if (catalog_) {
        // Walks this bundle's entries, so SKUs that a filter puts into a separate result are not
        // filtered in turn. A unique SKU with three entries has its transform applied three times.
        for (std::int32_t i = 0; i < Count(); ++i) {
            catalog_->ApplyTransform(data_.IdAt(i), result);
        }
    }
}

// Position matters within a unique run: the same values added in another order compare as unequal.
bool SkuBundle::Equals(const SkuBundle* other) const noexcept {
    if (other == nullptr || other->catalog_ != catalog_ || other->Count() != Count()) {
        return false;
    }
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (data_.IdAt(i) != other->data_.IdAt(i) || data_.AmountAt(i) != other->data_.AmountAt(i)) {
            return false;
        }
    }
    return true;
}

std::size_t SkuBundle::GetHashCode() const noexcept {
    std::size_t hash = 0;
    for (std::int32_t i = 0; i < Count(); ++i) {
        // Order counts, in line with Equals: item hashes 2 and 3 give 2 * 31 + 3 = 65, reversed
        // 95. The catalog is left out, so equal entries on different catalogs share a hash.
        hash = hash * 31 + data_.At(i).GetHashCode();
    }
    return hash;
}

std::string SkuBundle::ToString() const {
    auto scope = StringBuilderPool::GetScoped();
    std::string& text = scope.Value();
    text += '{';
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        const std::uint16_t id = data_.IdAt(i);
        const std::int64_t amount = data_.AmountAt(i);
        const SkuCatalogItem* entry = catalog_ ? catalog_->FindItem(id) : nullptr;
        if (entry == nullptr) {
            text += "SKU_" + std::to_string(id) + "=" + std::to_string(amount);
            continue;
        }
        text += entry->Name();
        text += '=';
        if (amount == SkuItem::UndefinedAmount) {
            text += '?';
        } else if (amount == SkuItem::InfiniteAmount) {
            text += SkuInfinitySymbol;
        } else {
            text += std::to_string(amount);
            if (entry->IsTimer()) {
                text += 'm';
            }
        }
    }
    text += '}';
    // Since text is a reference to the pooled string, this returns a copy, and the buffer stays
    // with the scope.
    return text;
}

} // namespace Corvella::Tillora
