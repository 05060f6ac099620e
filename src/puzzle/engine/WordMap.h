#pragma once

#include "puzzle/engine/WordComparer.h"

#include "framework/core/Exceptions.h"
#include "framework/globalization/Unicode.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvella::WordPuzzle {

// An insertion-ordered map from a word's text to the word, keyed with the level's word comparer. Entries
// are pairs of the text (as first added) and the word.
//
// Each text is folded once, when it is added, into the comparer's comparison key; lookups fold the text they
// are given once and then hash and compare plain bytes. A lookup allocates nothing: its key goes into a
// buffer of the calling thread, which also remembers the last text it folded, so that the maps of one move
// (the game's words, its extra words, the player's) fold the played word only once between them.
template <class TWord> class WordMap {
public:
    struct Entry {
        std::string first;
        std::shared_ptr<TWord> second;
        // The comparison key of first.
        std::string key;
    };
    using const_iterator = typename std::vector<Entry>::const_iterator;

    explicit WordMap(std::shared_ptr<const WordComparer> comparer, std::size_t capacity = 0)
        : comparer_(Require(std::move(comparer))) {
        entries_.reserve(capacity);
        index_.reserve(capacity);
    }

    const std::shared_ptr<const WordComparer>& Comparer() const { return comparer_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // False (and nothing stored) when the text is there already. Ill-formed UTF-8 fails with FormatException.
    bool TryAdd(std::string_view text, std::shared_ptr<TWord> word) {
        const std::string& key = Fold(*comparer_, text);
        if (index_.find(std::string_view(key)) != index_.end()) {
            return false;
        }
        Insert(std::string(key), text, std::move(word));
        return true;
    }

    // Fails with an ArgumentException when the text is there already.
    void Add(std::string_view text, std::shared_ptr<TWord> word) {
        if (!TryAdd(text, std::move(word))) {
            throw ArgumentException("An item with the same key has already been added. Key: " + std::string(text));
        }
    }

    // Adds an entry of another map under its text, reusing that map's key when both compare alike.
    template <class TOther>
    void Add(const WordMap<TOther>& source, const typename WordMap<TOther>::Entry& entry, std::shared_ptr<TWord> word) {
        if (!ComparesAlike(*source.Comparer())) {
            Add(entry.first, std::move(word));
            return;
        }
        if (index_.find(std::string_view(entry.key)) != index_.end()) {
            throw ArgumentException("An item with the same key has already been added. Key: " + entry.first);
        }
        Insert(entry.key, entry.first, std::move(word));
    }

    // Texts that are not well-formed UTF-8 (from damaged files) are never found.
    bool Contains(std::string_view text) const { return Find(text) != nullptr; }

    // The word stored under the text, or nullptr.
    TWord* Find(std::string_view text) const {
        if (!Globalization::Unicode::IsValidUtf8(text)) {
            return nullptr;
        }
        return FindFolded(Fold(*comparer_, text));
    }

    // The word stored under a comparison key made by this map's comparer (see Fold), or nullptr.
    TWord* FindFolded(std::string_view key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second].second.get();
    }

    // The comparison key of a well-formed text under the comparer, in a buffer of the calling thread that
    // stays valid until its next fold.
    static const std::string& Fold(const WordComparer& comparer, std::string_view text) {
        thread_local FoldMemo memo;
        const auto& culture = *comparer.Culture();
        if (memo.valid && memo.text == text && memo.ignoreCase == comparer.StringComparer().IgnoreCase() &&
            memo.culture == culture.Name()) {
            return memo.key;
        }
        memo.valid = false;
        memo.key.clear();
        culture.AppendComparisonKey(text, comparer.StringComparer().IgnoreCase(), memo.key);
        memo.text.assign(text);
        memo.culture.assign(culture.Name());
        memo.ignoreCase = comparer.StringComparer().IgnoreCase();
        memo.valid = true;
        return memo.key;
    }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    // The keys hash as plain bytes; lookups by string_view build no string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    struct FoldMemo {
        bool valid = false;
        bool ignoreCase = false;
        std::string culture;
        std::string text;
        std::string key;
    };

    bool ComparesAlike(const WordComparer& other) const {
        return &other == comparer_.get() ||
               (other.StringComparer().IgnoreCase() == comparer_->StringComparer().IgnoreCase() &&
                other.Culture()->Name() == comparer_->Culture()->Name());
    }

    void Insert(std::string key, std::string_view text, std::shared_ptr<TWord> word) {
        index_.emplace(key, entries_.size());
        entries_.push_back(Entry{std::string(text), std::move(word), std::move(key)});
    }

    static std::shared_ptr<const WordComparer> Require(std::shared_ptr<const WordComparer> comparer) {
        if (!comparer) {
            throw ArgumentNullException("comparer");
        }
        return comparer;
    }

    std::shared_ptr<const WordComparer> comparer_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

} // namespace Corvella::WordPuzzle
