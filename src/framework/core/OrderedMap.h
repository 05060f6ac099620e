#pragma once

// OrderedMap<K, V, Hash, Eq>: a hash map that iterates in insertion order.
//
// - Iteration visits the entries in the order their keys were first inserted; erasing an entry keeps the
//   order of the others, and a key inserted again after its erasure goes to the end.
// - Assigning a new value to an existing key (operator[], InsertOrAssign) keeps the key's place.
// - Lookups, insertion and erasure are O(1) on average: the entries live in a doubly linked list (which
//   gives the order and stable iterators/references), and a hash index maps each key to its list node.
// - Hash and Eq are pluggable and may carry state (for example a culture-aware, case-insensitive key
//   comparer); they must agree: keys that Eq calls equal must have equal hashes. When two keys are equal under
//   Eq, the map keeps the key as it was first inserted.
// - Iterators and references stay valid until their own entry is erased or the map is cleared/destroyed.
//
// Not thread-safe: one writer, or readers only, at a time.

#include "framework/core/Exceptions.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace Corvella {

namespace OrderedMapDetail {

// Text of a key for error messages: strings as they are, numbers in decimal, streamable types through <<.
template <typename K> std::string KeyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_arithmetic_v<K>) {
        return std::to_string(key);
    } else if constexpr (requires(std::ostream & os) { os << key; }) {
        std::ostringstream stream;
        stream << key;
        return stream.str();
    } else {
        return std::string("?");
    }
}

} // namespace OrderedMapDetail

template <typename K, typename V, typename Hash = std::hash<K>, typename Eq = std::equal_to<K>> class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = std::size_t;
    using hasher = Hash;
    using key_equal = Eq;

private:
    using List = std::list<value_type>;

public:
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;
    using reverse_iterator = typename List::reverse_iterator;
    using const_reverse_iterator = typename List::const_reverse_iterator;

    OrderedMap() : index_(0, KeyRefHash{Hash{}}, KeyRefEq{Eq{}}) {}
    explicit OrderedMap(Hash hash, Eq eq = Eq{}) : index_(0, KeyRefHash{std::move(hash)}, KeyRefEq{std::move(eq)}) {}
    OrderedMap(std::initializer_list<value_type> items, Hash hash = Hash{}, Eq eq = Eq{})
        : OrderedMap(std::move(hash), std::move(eq)) {
        for (const auto& item : items) {
            insert(item);
        }
    }

    OrderedMap(const OrderedMap& other) : index_(0, other.index_.hash_function(), other.index_.key_eq()) {
        CopyFrom(other);
    }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            OrderedMap copy(other);
            swap(copy);
        }
        return *this;
    }
    // Moving keeps the list nodes (std::list moves without reallocating them), so the index stays valid.
    OrderedMap(OrderedMap&& other) noexcept(
        std::is_nothrow_move_constructible_v<Hash>&& std::is_nothrow_move_constructible_v<Eq>)
        : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
        other.entries_.clear();
        other.index_.clear();
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept(
        std::is_nothrow_move_constructible_v<Hash>&& std::is_nothrow_move_constructible_v<Eq>) {
        if (this != &other) {
            OrderedMap moved(std::move(other));
            swap(moved);
        }
        return *this;
    }
    ~OrderedMap() = default;

    void swap(OrderedMap& other) noexcept {
        entries_.swap(other.entries_);
        index_.swap(other.index_);
    }

    // --- capacity ---
    size_type size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    // The property form used by the game code.
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(entries_.size()); }
    void reserve(size_type count) { index_.reserve(count); }

    // --- iteration, in insertion order ---
    iterator begin() noexcept { return entries_.begin(); }
    iterator end() noexcept { return entries_.end(); }
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }
    const_iterator cbegin() const noexcept { return entries_.cbegin(); }
    const_iterator cend() const noexcept { return entries_.cend(); }
    reverse_iterator rbegin() noexcept { return entries_.rbegin(); }
    reverse_iterator rend() noexcept { return entries_.rend(); }
    const_reverse_iterator rbegin() const noexcept { return entries_.rbegin(); }
    const_reverse_iterator rend() const noexcept { return entries_.rend(); }

    // --- lookup ---
    iterator find(const K& key) {
        auto found = index_.find(std::cref(key));
        return found == index_.end() ? entries_.end() : found->second;
    }
    const_iterator find(const K& key) const {
        auto found = index_.find(std::cref(key));
        return found == index_.end() ? entries_.cend() : const_iterator(found->second);
    }
    bool contains(const K& key) const { return index_.find(std::cref(key)) != index_.end(); }
    bool ContainsKey(const K& key) const { return contains(key); }
    size_type count(const K& key) const { return contains(key) ? 1 : 0; }

    // The value of an existing key; KeyNotFoundException naming the key otherwise.
    V& at(const K& key) {
        auto found = index_.find(std::cref(key));
        if (found == index_.end()) {
            throw KeyNotFoundException::ForKey(OrderedMapDetail::KeyText(key));
        }
        return found->second->second;
    }
    const V& at(const K& key) const { return const_cast<OrderedMap&>(*this).at(key); }

    // True and a copy of the value when the key is present; false and `value` unchanged otherwise.
    bool TryGetValue(const K& key, V& value) const {
        auto found = index_.find(std::cref(key));
        if (found == index_.end()) {
            return false;
        }
        value = found->second->second;
        return true;
    }

    // The value of the key, a value-initialised one appended at the end when the key is new.
    V& operator[](const K& key) { return try_emplace(key).first->second; }
    V& operator[](K&& key) { return try_emplace(std::move(key)).first->second; }

    // --- insertion: none of these overwrite an existing value ---
    std::pair<iterator, bool> insert(const value_type& item) { return try_emplace(item.first, item.second); }
    std::pair<iterator, bool> insert(value_type&& item) { return try_emplace(item.first, std::move(item.second)); }

    // Constructs the entry from (key, value arguments) when the key is new.
    template <typename KeyArg, typename... Args> std::pair<iterator, bool> emplace(KeyArg&& key, Args&&... args) {
        return try_emplace(K(std::forward<KeyArg>(key)), std::forward<Args>(args)...);
    }

    template <typename... Args> std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        if (auto found = index_.find(std::cref(key)); found != index_.end()) {
            return {found->second, false};
        }
        return {Append(key, std::forward<Args>(args)...), true};
    }
    template <typename... Args> std::pair<iterator, bool> try_emplace(K&& key, Args&&... args) {
        if (auto found = index_.find(std::cref(key)); found != index_.end()) {
            return {found->second, false};
        }
        return {Append(std::move(key), std::forward<Args>(args)...), true};
    }

    // Adds the entry when the key is new and says whether it did.
    template <typename VArg> bool TryAdd(const K& key, VArg&& value) {
        return try_emplace(key, std::forward<VArg>(value)).second;
    }

    // Adds the entry; a key already present fails with
    // ArgumentException "An item with the same key has already been added. Key: <key>".
    template <typename VArg> void Add(const K& key, VArg&& value) {
        if (contains(key)) {
            throw ArgumentException("An item with the same key has already been added. Key: " +
                                    OrderedMapDetail::KeyText(key));
        }
        Append(key, std::forward<VArg>(value));
    }

    // Sets the value of the key: an existing key keeps its place, a new key goes to the end.
    // Returns the entry and whether it was inserted.
    template <typename VArg> std::pair<iterator, bool> InsertOrAssign(const K& key, VArg&& value) {
        if (auto found = index_.find(std::cref(key)); found != index_.end()) {
            found->second->second = std::forward<VArg>(value);
            return {found->second, false};
        }
        return {Append(key, std::forward<VArg>(value)), true};
    }
    template <typename VArg> std::pair<iterator, bool> insert_or_assign(const K& key, VArg&& value) {
        return InsertOrAssign(key, std::forward<VArg>(value));
    }

    // --- erasure: the others keep their order ---
    size_type erase(const K& key) {
        auto found = index_.find(std::cref(key));
        if (found == index_.end()) {
            return 0;
        }
        auto node = found->second;
        index_.erase(found);
        entries_.erase(node);
        return 1;
    }
    bool Remove(const K& key) { return erase(key) == 1; }
    // Erases the entry at `position` and returns the iterator after it.
    iterator erase(const_iterator position) {
        index_.erase(std::cref(position->first));
        return entries_.erase(position);
    }
    iterator erase(iterator position) { return erase(const_iterator(position)); }

    void clear() noexcept {
        index_.clear();
        entries_.clear();
    }

    Hash hash_function() const { return index_.hash_function().hash; }
    Eq key_eq() const { return index_.key_eq().eq; }

    // Equal when both hold the same keys with equal values in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) requires std::equality_comparable<V> {
        if (a.size() != b.size()) {
            return false;
        }
        const Eq eq = a.key_eq();
        auto left = a.begin();
        for (auto right = b.begin(); right != b.end(); ++left, ++right) {
            if (!eq(left->first, right->first) || !(left->second == right->second)) {
                return false;
            }
        }
        return true;
    }

private:
    struct KeyRefHash {
        Hash hash;
        std::size_t operator()(std::reference_wrapper<const K> key) const { return hash(key.get()); }
    };
    struct KeyRefEq {
        Eq eq;
        bool operator()(std::reference_wrapper<const K> a, std::reference_wrapper<const K> b) const {
            return eq(a.get(), b.get());
        }
    };
    using Index = std::unordered_map<std::reference_wrapper<const K>, iterator, KeyRefHash, KeyRefEq>;

    template <typename KeyArg, typename... Args> iterator Append(KeyArg&& key, Args&&... args) {
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<KeyArg>(key)),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        auto node = std::prev(entries_.end());
        try {
            index_.emplace(std::cref(node->first), node);
        } catch (...) {
            entries_.pop_back();
            throw;
        }
        return node;
    }

    void CopyFrom(const OrderedMap& other) {
        index_.reserve(other.size());
        for (const auto& item : other.entries_) {
            Append(item.first, item.second);
        }
    }

    List entries_;
    Index index_;
};

} // namespace Corvella
