#pragma once

#include "puzzle/engine/WordMap.h"

#include "framework/core/Random.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::WordPuzzle {

// A read-only view over a word map owned elsewhere (a level or a game). Enumeration gives the words in map
// order.
template <class TWord> class ReadOnlyWordCollection {
public:
    using Map = WordMap<TWord>;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TWord;
        using difference_type = std::ptrdiff_t;
        using pointer = TWord*;
        using reference = TWord&;

        Iterator() = default;
        explicit Iterator(typename Map::const_iterator it) : it_(it) {}
        TWord& operator*() const { return *it_->second; }
        TWord* operator->() const { return it_->second.get(); }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        Iterator operator++(int) {
            auto copy = *this;
            ++it_;
            return copy;
        }
        bool operator==(const Iterator& other) const = default;

    private:
        typename Map::const_iterator it_{};
    };

    explicit ReadOnlyWordCollection(const Map& words) : words_(&words) {}

    const Map& Words() const { return *words_; }
    std::int32_t Count() const { return static_cast<std::int32_t>(words_->size()); }
    bool IsReadOnly() const { return true; }

    // An empty text finds nothing; otherwise the map's lookup with its own comparer.
    bool TryGetValue(std::string_view text, TWord*& word) const {
        word = text.empty() ? nullptr : words_->Find(text);
        return word != nullptr;
    }

    // Whether the map holds this very word object.
    bool Contains(const TWord* word) const {
        if (word == nullptr) {
            return false;
        }
        for (const auto& entry : *words_) {
            if (entry.second.get() == word) {
                return true;
            }
        }
        return false;
    }

    // Copies the words in map order into the array, starting at index.
    void CopyTo(std::vector<TWord*>& array, std::size_t index) const {
        if (index > array.size() || array.size() - index < words_->size()) {
            throw ArgumentException("Destination array is not long enough to copy all the items in the collection.",
                                    "array");
        }
        for (const auto& entry : *words_) {
            array[index++] = entry.second.get();
        }
    }

    std::vector<TWord*> ToVector() const {
        std::vector<TWord*> result;
        result.reserve(words_->size());
        for (const auto& entry : *words_) {
            result.push_back(entry.second.get());
        }
        return result;
    }

    Iterator begin() const { return Iterator(words_->begin()); }
    Iterator end() const { return Iterator(words_->end()); }

    // The texts the words are stored under, joined with ", ".
    std::string ToString() const {
        std::string text;
        for (const auto& entry : *words_) {
            if (!text.empty()) {
                text += ", ";
            }
            text += entry.first;
        }
        return text;
    }

private:
    const Map* words_;
};

// A word collection of a running game: adds the random pick among the words that pass a test, drawn from the
// game's random source.
template <class TWord> class WordCollectionBase : public ReadOnlyWordCollection<TWord> {
public:
    WordCollectionBase(const typename ReadOnlyWordCollection<TWord>::Map& words, std::shared_ptr<IRandom> random)
        : ReadOnlyWordCollection<TWord>(words), random_(std::move(random)) {}

    const std::shared_ptr<IRandom>& Random() const { return random_; }

    // Collects the accepted words in map order; with none, false without a draw; otherwise one draw below their
    // count picks the word.
    bool TryGetRandomWord(const std::function<bool(const TWord&)>& predicate, TWord*& word) const {
        std::vector<TWord*> candidates;
        for (const auto& entry : this->Words()) {
            if (predicate(*entry.second)) {
                candidates.push_back(entry.second.get());
            }
        }
        if (candidates.empty()) {
            word = nullptr;
            return false;
        }
        word = candidates[static_cast<std::size_t>(random_->Next(static_cast<std::int32_t>(candidates.size())))];
        return true;
    }

private:
    std::shared_ptr<IRandom> random_;
};

} // namespace Corvella::WordPuzzle
