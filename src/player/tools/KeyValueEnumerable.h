#pragma once

// The pairs of a segmented value list: "{key,value}" one after the other, characters outside braces ignored,
// so "{3,10}{7,20}", "{3,10},{7,20}" and "{3,10} {7,20}" hold the same pairs. The key runs from "{" to the
// first "," after it; the value from that comma to the next "}" and may itself hold commas. White space inside
// a pair belongs to the key or value. A pair left open at the end of the text is dropped.
//
//     for (const auto& [key, value] : KeyValueEnumerable(text)) { ... }
//
// Keys and values are views into the text, which must outlive them.

#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>

namespace Corvella::Tillora {

using KeyValueTextPair = std::pair<std::string_view, std::string_view>;

class KeyValueEnumerator {
public:
    KeyValueEnumerator(std::string_view str, std::size_t start, std::size_t end) noexcept
        : str_(str), start_(start), end_(end), index_(start) {}

    // Moves to the next complete pair; false at the end.
    bool MoveNext() noexcept;
    const KeyValueTextPair& Current() const noexcept { return current_; }
    void Reset() noexcept {
        index_ = start_;
        current_ = {};
    }
    void Dispose() noexcept {}

private:
    std::string_view str_;
    std::size_t start_;
    std::size_t end_;
    std::size_t index_;
    KeyValueTextPair current_;
};

class KeyValueEnumerable {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = KeyValueTextPair;
        using difference_type = std::ptrdiff_t;

        Iterator() noexcept : enumerator_({}, 0, 0) {}
        explicit Iterator(KeyValueEnumerator enumerator) noexcept : enumerator_(enumerator) { Advance(); }

        const KeyValueTextPair& operator*() const noexcept { return enumerator_.Current(); }
        const KeyValueTextPair* operator->() const noexcept { return &enumerator_.Current(); }
        Iterator& operator++() noexcept {
            Advance();
            return *this;
        }
        void operator++(int) noexcept { Advance(); }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) noexcept { return it.done_; }

    private:
        void Advance() noexcept { done_ = !enumerator_.MoveNext(); }

        KeyValueEnumerator enumerator_;
        bool done_ = true;
    };

    explicit KeyValueEnumerable(std::string_view text) noexcept : KeyValueEnumerable(text, 0, text.size()) {}
    // The part of the text from `start`, `length` characters long (clipped to the text).
    KeyValueEnumerable(std::string_view text, std::size_t start, std::size_t length) noexcept;

    KeyValueEnumerator GetEnumerator() const noexcept { return KeyValueEnumerator(text_, start_, start_ + length_); }
    Iterator begin() const noexcept { return Iterator(GetEnumerator()); }
    std::default_sentinel_t end() const noexcept { return {}; }

private:
    std::string_view text_;
    std::size_t start_;
    std::size_t length_;
};

} // namespace Corvella::Tillora
