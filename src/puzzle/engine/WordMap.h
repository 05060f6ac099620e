#pragma once

#include "puzzle/engine/WordComparer.h"

#include "framework/core/Exceptions.h"
#include "framework/globalization/Unicode.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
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
        // Made in place by the map (a constructor, not an aggregate, so that every compiler of the build can
        // emplace it).
        Entry(std::string text, std::shared_ptr<TWord> word, std::string comparisonKey, std::string plainForm,
              std::size_t keyHashValue, std::size_t plainHashValue)
            : first(std::move(text)), second(std::move(word)), key(std::move(comparisonKey)),
              plain(std::move(plainForm)), keyHash(keyHashValue), plainHash(plainHashValue) {}
        // Another map's entry (texts, key and hashes) for another word: the texts are copied once, straight in.
        template <class TOtherEntry>
        Entry(const TOtherEntry& from, std::shared_ptr<TWord> word)
            : first(from.first), second(std::move(word)), key(from.key), plain(from.plain), keyHash(from.keyHash),
              plainHash(from.plainHash) {}

        std::string first;
        std::shared_ptr<TWord> second;
        // The comparison key of first.
        std::string key;
        // The plain form of first, when it has one (see below).
        std::string plain;
        // The hashes of key and plain, kept so that another map can take the entry over without hashing.
        std::size_t keyHash = 0;
        std::size_t plainHash = 0;
    };
    using const_iterator = typename std::vector<Entry>::const_iterator;

    explicit WordMap(std::shared_ptr<const WordComparer> comparer, std::size_t capacity = 0)
        : comparer_(Require(std::move(comparer))),
          plainForms_(comparer_->StringComparer().IgnoreCase() && comparer_->Culture()->FoldsAsciiLettersByCaseOnly()) {
        entries_.reserve(capacity);
        index_.Reserve(capacity);
        if (plainForms_) {
            exact_.Reserve(capacity);
        }
    }

    const std::shared_ptr<const WordComparer>& Comparer() const { return comparer_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // False (and nothing stored) when the text is there already. Ill-formed UTF-8 fails with FormatException.
    bool TryAdd(std::string_view text, std::shared_ptr<TWord> word) { return TryAdd(text, std::move(word), nullptr); }

    // The same, with the text's comparison key under this map's comparer when the caller holds it already
    // (an entry of another map with the same comparer), so that the text is not folded again.
    bool TryAdd(std::string_view text, std::shared_ptr<TWord> word, const std::string* knownKey) {
        PlainForm plain;
        if (TryPlainForm(text, plain) && FindExact(plain.View()) != nullptr) {
            return false;
        }
        const std::string& key = knownKey != nullptr ? *knownKey : Fold(*comparer_, text);
        if (FindKey(key) != nullptr) {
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
        if (FindKey(entry.key) != nullptr) {
            throw ArgumentException("An item with the same key has already been added. Key: " + entry.first);
        }
        Insert(entry.key, entry.first, std::move(word));
    }

    // Adds an entry of another map under its text unless this map holds the text already (false then). When both
    // compare alike the entry's key, plain form and hashes are taken over as they are: nothing is folded or hashed.
    template <class TOther>
    bool TryAdd(const WordMap<TOther>& source, const typename WordMap<TOther>::Entry& entry,
                std::shared_ptr<TWord> word) {
        if (!ComparesAlike(*source.Comparer()) || plainForms_ != source.plainForms_) {
            return TryAdd(entry.first, std::move(word), nullptr);
        }
        if (index_.Find(entry.keyHash, entry.key, entries_, KeyOf) != nullptr) {
            return false;
        }
        CheckRoom();
        entries_.emplace_back(entry, std::move(word));
        IndexLast(!entry.plain.empty());
        return true;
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
            if (const Entry* entry = FindExact(plain.View())) {
                return entry;
            }
            if (withoutPlainForm_ == 0) {
                return nullptr;
            }
        } else if (!Globalization::Unicode::IsValidUtf8(text)) {
            return nullptr;
        }
        return FindKey(Fold(*comparer_, text));
    }

    // The word stored under a comparison key made by this map's comparer (see Fold), or nullptr.
    TWord* FindFolded(std::string_view key) const {
        const Entry* entry = FindKey(key);
        return entry == nullptr ? nullptr : entry->second.get();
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
    // Positions of entries by a text of theirs: an open-addressing table (a slot holds position + 1, 0 when
    // empty), probed linearly and never more than half full. A lookup hashes the text once and compares it with
    // the entries' own texts, so the table holds no text and an insert into reserved room allocates nothing.
    class Index {
    public:
        void Reserve(std::size_t count) {
            if (count == 0) {
                return;
            }
            std::size_t size = 8;
            while (size < 2 * count + 2) {
                size *= 2;
            }
            if (size > slots_.size()) {
                Rehash(size);
            }
        }
        static std::size_t Hash(std::string_view text) noexcept { return std::hash<std::string_view>{}(text); }
        template <class TextOf>
        const Entry* Find(std::string_view text, const std::vector<Entry>& entries, const TextOf& textOf) const {
            return Find(Hash(text), text, entries, textOf);
        }
        template <class TextOf>
        const Entry* Find(std::size_t hash, std::string_view text, const std::vector<Entry>& entries,
                          const TextOf& textOf) const {
            if (slots_.empty()) {
                return nullptr;
            }
            const std::size_t mask = slots_.size() - 1;
            for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
                const std::uint32_t at = slots_[slot];
                if (at == 0) {
                    return nullptr;
                }
                const Entry& entry = entries[at - 1];
                if (textOf(entry) == text) {
                    return &entry;
                }
            }
        }
        // The text (of that hash) must not be there yet.
        void Insert(std::size_t hash, std::size_t position) {
            if (2 * (count_ + 1) + 2 > slots_.size()) {
                Reserve(2 * (count_ + 1));
            }
            Place(hash, position);
            ++count_;
        }

    private:
        void Place(std::size_t hash, std::size_t position) {
            const std::size_t mask = slots_.size() - 1;
            std::size_t slot = hash & mask;
            while (slots_[slot] != 0) {
                slot = (slot + 1) & mask;
            }
            slots_[slot] = static_cast<std::uint32_t>(position + 1);
            hashes_[slot] = hash;
        }
        void Rehash(std::size_t size) {
            std::vector<std::uint32_t> oldSlots(size, 0);
            std::vector<std::size_t> oldHashes(size, 0);
            oldSlots.swap(slots_);
            oldHashes.swap(hashes_);
            for (std::size_t i = 0; i < oldSlots.size(); ++i) {
                if (oldSlots[i] != 0) {
                    Place(oldHashes[i], oldSlots[i] - 1);
                }
            }
        }

        std::vector<std::uint32_t> slots_;
        // The hash of each occupied slot's text, for growing without the texts.
        std::vector<std::size_t> hashes_;
        std::size_t count_ = 0;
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

    static std::string_view KeyOf(const Entry& entry) { return entry.key; }
    static std::string_view PlainOf(const Entry& entry) { return entry.plain; }
    const Entry* FindExact(std::string_view plain) const { return exact_.Find(plain, entries_, PlainOf); }
    const Entry* FindKey(std::string_view key) const { return index_.Find(key, entries_, KeyOf); }

    void Insert(std::string key, std::string_view text, std::shared_ptr<TWord> word) {
        PlainForm plain;
        const bool hasPlain = TryPlainForm(text, plain);
        const std::size_t keyHash = Index::Hash(key);
        const std::size_t plainHash = hasPlain ? Index::Hash(plain.View()) : 0;
        CheckRoom();
        entries_.emplace_back(std::string(text), std::move(word), std::move(key),
                              hasPlain ? std::string(plain.View()) : std::string(), keyHash, plainHash);
        IndexLast(hasPlain);
    }

    void CheckRoom() const {
        if (entries_.size() >= std::numeric_limits<std::uint32_t>::max() - 1) {
            throw InvalidOperationException("The word map is full.");
        }
    }
    // Indexes the entry just added (made in place, its hashes those of its key and plain form).
    void IndexLast(bool hasPlain) {
        const std::size_t position = entries_.size() - 1;
        const Entry& added = entries_.back();
        if (hasPlain) {
            exact_.Insert(added.plainHash, position);
        } else {
            ++withoutPlainForm_;
        }
        index_.Insert(added.keyHash, position);
    }

    template <class TOther> friend class WordMap;

    static std::shared_ptr<const WordComparer> Require(std::shared_ptr<const WordComparer> comparer) {
        if (!comparer) {
            throw ArgumentNullException("comparer");
        }
        return comparer;
    }

    std::shared_ptr<const WordComparer> comparer_;
    bool plainForms_ = false;
    std::vector<Entry> entries_;
    // Entries by comparison key; by plain form, and how many entries have none.
    Index index_;
    Index exact_;
    std::size_t withoutPlainForm_ = 0;
};

} // namespace Corvella::WordPuzzle
