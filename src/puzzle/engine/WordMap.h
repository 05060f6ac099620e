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
//
// Where the comparer's culture compares texts of the ASCII letters A-Z and a-z by their lower-case letters
// alone (Culture::FoldsAsciiLettersByCaseOnly), such a text also has a plain form, its ASCII lower-case
// letters, and the map indexes its entries by plain form too. A lookup of such a text tries the plain form
// first; it folds the text only when that misses and the map holds entries without a plain form (which could
// still compare equal to it, as a text in full-width letters does). Equal plain forms are exactly equal keys,
// so both indexes always agree.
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
        : comparer_(Require(std::move(comparer))),
          plainForms_(comparer_->StringComparer().IgnoreCase() && comparer_->Culture()->FoldsAsciiLettersByCaseOnly()) {
        entries_.reserve(capacity);
        index_.reserve(capacity);
        exact_.reserve(capacity);
    }

    const std::shared_ptr<const WordComparer>& Comparer() const { return comparer_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // False (and nothing stored) when the text is there already. Ill-formed UTF-8 fails with FormatException.
    bool TryAdd(std::string_view text, std::shared_ptr<TWord> word) {
        return TryAdd(text, std::move(word), nullptr);
    }

    // The same, with the text's comparison key under this map's comparer when the caller holds it already
    // (an entry of another map with the same comparer), so that the text is not folded again.
    bool TryAdd(std::string_view text, std::shared_ptr<TWord> word, const std::string* knownKey) {
        PlainForm plain;
        if (TryPlainForm(text, plain) && exact_.find(plain.View()) != exact_.end()) {
            return false;
        }
        const std::string& key = knownKey != nullptr ? *knownKey : Fold(*comparer_, text);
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
        const Entry* entry = FindEntry(text);
        return entry == nullptr ? nullptr : entry->second.get();
    }

    // The entry stored under the text, or nullptr.
    const Entry* FindEntry(std::string_view text) const {
        PlainForm plain;
        if (TryPlainForm(text, plain)) {
            const auto it = exact_.find(plain.View());
            if (it != exact_.end()) {
                return &entries_[it->second];
            }
            if (withoutPlainForm_ == 0) {
                return nullptr;
            }
        } else if (!Globalization::Unicode::IsValidUtf8(text)) {
            return nullptr;
        }
        const auto it = index_.find(std::string_view(Fold(*comparer_, text)));
        return it == index_.end() ? nullptr : &entries_[it->second];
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
    // The plain form of a short text, in place.
    struct PlainForm {
        static constexpr std::size_t Capacity = 48;
        char letters[Capacity];
        std::size_t length = 0;
        std::string_view View() const { return {letters, length}; }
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

    // Whether the text has a plain form under this map's comparer (then in `plain`): it is made only of ASCII
    // letters (at most PlainForm::Capacity of them) and the culture compares those by their lower case alone.
    bool TryPlainForm(std::string_view text, PlainForm& plain) const {
        if (!plainForms_ || text.size() > PlainForm::Capacity) {
            return false;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c >= 'a' && c <= 'z') {
                plain.letters[i] = c;
            } else if (c >= 'A' && c <= 'Z') {
                plain.letters[i] = static_cast<char>(c - 'A' + 'a');
            } else {
                return false;
            }
        }
        plain.length = text.size();
        return true;
    }

    void Insert(std::string key, std::string_view text, std::shared_ptr<TWord> word) {
        PlainForm plain;
        if (TryPlainForm(text, plain)) {
            exact_.emplace(std::string(plain.View()), entries_.size());
        } else {
            ++withoutPlainForm_;
        }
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
    bool plainForms_ = false;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
    // Entries by plain form, and how many entries have none.
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> exact_;
    std::size_t withoutPlainForm_ = 0;
};

} // namespace Corvella::WordPuzzle
