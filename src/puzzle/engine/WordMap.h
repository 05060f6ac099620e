#pragma once

#include "puzzle/engine/WordComparer.h"

#include "framework/core/Exceptions.h"
#include "framework/core/OrderedMap.h"
#include "framework/globalization/CultureStringComparer.h"
#include "framework/globalization/Unicode.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Corvella::WordPuzzle {

// An insertion-ordered map from a word's text to the word, keyed with the level's word comparer. Entries
// are pairs of the text (as first added) and the word.
template <class TWord> class WordMap {
    using Map = OrderedMap<std::string, std::shared_ptr<TWord>, Globalization::CultureStringHash,
                           Globalization::CultureStringEqual>;

public:
    using const_iterator = typename Map::const_iterator;

    explicit WordMap(std::shared_ptr<const WordComparer> comparer, std::size_t capacity = 0)
        : comparer_(Require(std::move(comparer))),
          map_(comparer_->StringComparer().Hash(), comparer_->StringComparer().Equal()) {
        map_.reserve(capacity);
    }

    const std::shared_ptr<const WordComparer>& Comparer() const { return comparer_; }
    std::size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }

    // False (and nothing stored) when the text is there already.
    bool TryAdd(std::string_view text, std::shared_ptr<TWord> word) {
        return map_.TryAdd(std::string(text), std::move(word));
    }

    // Fails with an ArgumentException when the text is there already.
    void Add(std::string_view text, std::shared_ptr<TWord> word) { map_.Add(std::string(text), std::move(word)); }

    // Texts that are not well-formed UTF-8 (from damaged files) are never found.
    bool Contains(std::string_view text) const { return Find(text) != nullptr; }

    // The word stored under the text, or nullptr.
    TWord* Find(std::string_view text) const {
        if (!Globalization::Unicode::IsValidUtf8(text)) {
            return nullptr;
        }
        const auto it = map_.find(std::string(text));
        return it == map_.end() ? nullptr : it->second.get();
    }

    const_iterator begin() const { return map_.begin(); }
    const_iterator end() const { return map_.end(); }

private:
    static std::shared_ptr<const WordComparer> Require(std::shared_ptr<const WordComparer> comparer) {
        if (!comparer) {
            throw ArgumentNullException("comparer");
        }
        return comparer;
    }

    std::shared_ptr<const WordComparer> comparer_;
    Map map_;
};

} // namespace Corvella::WordPuzzle
