#include "puzzle/engine/WordPuzzlePlayer.h"

#include "puzzle/engine/SaturatingArithmetic.h"
#include "puzzle/engine/WordPuzzleGame.h"

namespace Corvella::WordPuzzle {

WordPuzzlePlayer::WordPuzzlePlayer(WordPuzzleGame& game, std::int32_t index,
                                   std::shared_ptr<const WordComparer> comparer)
    // Room for every board word from the start: a level is won by finding them all, and the map then never
    // grows during a move.
    : game_(game), index_(index), words_(comparer, game.Words().Words().size()), extraWords_(comparer),
      wordsView_(words_), extraWordsView_(extraWords_) {}

WordPuzzlePlayer::~WordPuzzlePlayer() = default;

const std::string& WordPuzzlePlayer::Uid() const {
    static const std::string none;
    return uid_ ? *uid_ : none;
}

void WordPuzzlePlayer::SetUid(std::string uid) {
    uid_ = uid.empty() ? nullptr : std::make_shared<const std::string>(std::move(uid));
}

WordPuzzleCheats& WordPuzzlePlayer::Cheats() {
    if (!cheats_) {
        cheats_ = std::make_unique<WordPuzzleCheats>(game_, *this);
    }
    return *cheats_;
}

namespace {
// Scores and streaks of a restored game come from a saved file; they stop at the largest value instead of
// overflowing.
constexpr auto SaturatingAdd = SaturatingArithmetic::Add;

// The maps only point at the game's own word objects; the game owns them.
template <class T> std::shared_ptr<T> Borrow(T& word) {
    return std::shared_ptr<T>(std::shared_ptr<T>{}, &word);
}

// Adds the game's own word to a player's map, taking the game map's entry over (its key and hashes) so that
// the text is neither folded nor hashed again; a word the game's map does not hold is added by its text.
template <class TMap> const typename TMap::Entry* GameEntryOf(const TMap& gameWords, const WordPuzzleGameWord& word) {
    const std::size_t index = word.EntryIndex();
    return index < gameWords.size() ? &gameWords.begin()[static_cast<std::ptrdiff_t>(index)] : nullptr;
}
template <class TMap>
const typename TMap::Entry* GameEntryOf(const TMap& gameWords, const WordPuzzleGameExtraWord& word) {
    return gameWords.FindEntry(word.WordStr());
}

template <class TMap, class TWord> bool AddFound(TMap& found, const TMap& gameWords, TWord& word) {
    const auto* entry = GameEntryOf(gameWords, word);
    if (entry != nullptr && entry->second.get() == &word) {
        return found.TryAdd(gameWords, *entry, Borrow(word));
    }
    return found.TryAdd(word.WordStr(), Borrow(word));
}
} // namespace

bool WordPuzzlePlayer::TryRevealWord(WordPuzzleGameWord& word, bool revealCells) {
    if (!word.TryReveal(*this, revealCells)) {
        return false;
    }
    AddFound(words_, game_.Words().Words(), word);
    streak_ = SaturatingAdd(streak_, 1);
    score_ = SaturatingAdd(score_, word.Score());
    return true;
}

bool WordPuzzlePlayer::TryRevealExtraWord(WordPuzzleGameExtraWord& extraWord) {
    if (!AddFound(extraWords_, game_.ExtraWords().Words(), extraWord)) {
        return false;
    }
    score_ = SaturatingAdd(score_, extraWord.Score());
    return true;
}

WordPuzzleMoveResult WordPuzzlePlayer::RevealCells(const std::vector<WordPuzzleCell*>& cells, TriggerPtr trigger) {
    return game_.RevealCells(cells, *this, std::move(trigger));
}

std::string WordPuzzlePlayer::ToString() const {
    return "{Uid=" + (uid_ ? *uid_ : std::string("NULL")) + " (" + std::to_string(index_) + "), Name='" + name_ +
           "', Score=" + std::to_string(score_) + "}";
}

WordPuzzleCheats::WordPuzzleCheats(WordPuzzleGame& game, WordPuzzlePlayer& player)
    : game_(game), player_(player), trigger_(std::make_shared<const WordPuzzleCheatTrigger>()) {}

void WordPuzzleCheats::IncreaseMaxTurns(std::int32_t value) {
    // Kept inside the 32-bit range: a limit past the largest value means the same as the largest value.
    const std::int64_t raised = static_cast<std::int64_t>(game_.MaxTurns()) + value;
    game_.SetMaxTurns(
        static_cast<std::int32_t>(std::min<std::int64_t>(raised, std::numeric_limits<std::int32_t>::max())));
}

} // namespace Corvella::WordPuzzle
