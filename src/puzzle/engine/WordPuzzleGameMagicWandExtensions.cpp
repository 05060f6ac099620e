/*
 * Finds a piece of text in the board words and reveals the hidden cells beneath it. The search
 * folds case on both sides, maps each match position straight to the cells of the word and gathers
 * the hidden ones once each. PlayMagicWand runs that search after its own checks and turns its
 * exceptions and its empty result into move answers, so only a non-empty list reaches the
 * controller.
 */
#include "puzzle/engine/WordPuzzleGameMagicWandExtensions.h"

#include "puzzle/engine/WordPuzzleBoosterMove.h"

#include "framework/globalization/Culture.h"
#include "framework/globalization/Unicode.h"

#include <unordered_set>

namespace Corvella::WordPuzzle::Extensions::Boosters {

namespace {

// Letter-by-letter comparison with the invariant upper case, as an ordinal comparison that ignores case.
std::u32string Folded(std::u32string letters) {
    const auto& invariant = Globalization::Culture::Invariant();
    // Each letter is replaced by exactly one letter, so the length is kept and a position in the
    // folded text is still a valid cell position.
    for (auto& letter : letters) {
        letter = invariant->ToUpper(letter);
    }
    return letters;
}

} // namespace

const std::shared_ptr<const WordPuzzlePlayMagicWandTrigger>& WordPuzzleGameMagicWandExtensions::Trigger() {
    static const auto trigger = std::make_shared<const WordPuzzlePlayMagicWandTrigger>();
    return trigger;
}

std::vector<WordPuzzleCell*>
WordPuzzleGameMagicWandExtensions::GetUnrevealedCellsWithSubstring(IWordPuzzleInputController& controller,
                                                                   std::string_view substring) {
    if (substring.empty()) {
        throw ArgumentException("The value cannot be null or empty.", "substring");
    }
    // Board words hold letters of the basic plane only, so positions in letters are the positions in 16-bit
    // units, and they index the word's cells directly. A malformed text can occur in no word.
    std::u32string pattern;
    if (!Globalization::Unicode::TryToCodePoints(substring, pattern)) {
        throw ArgumentException("The passed substring is not exist in level.");
    }
    pattern = Folded(std::move(pattern));
    // Kept apart from cells because a match whose letters are all shown adds no cell, yet must not
    // count as missing text.
    bool found = false;
    std::vector<WordPuzzleCell*> cells;
    // A cell can be met twice, through overlapping matches or where two words cross; the set lets
    // only the first meeting add it.
    std::unordered_set<const WordPuzzleCell*> added;
    for (const auto& word : controller.Game().Words()) {
        const std::u32string letters = Folded(word.Letters());
        const auto& wordCells = word.Cells();
        // Stepping by one letter rather than by the pattern length keeps overlapping matches:
        // "ANA" in "BANANA" is found at 1 and at 3, giving cells 1 to 5 with cell 3 listed once.
        for (auto start = letters.find(pattern); start != std::u32string::npos;
             start = letters.find(pattern, start + 1)) {
            found = true;
            // The second bound keeps the index valid should the word have fewer cells than
            // letters.
            for (std::size_t i = start; i < start + pattern.size() && i < wordCells.size(); ++i) {
                WordPuzzleCell* cell = wordCells[i];
                if (cell->IsUnrevealed() && added.insert(cell).second) {
                    cells.push_back(cell);
                }
            }
        }
    }
    if (!found) {
        throw ArgumentException("The passed substring is not exist in level.");
    }
    return cells;
}

WordPuzzleMoveResult
WordPuzzleGameMagicWandExtensions::PlayMagicWand(IWordPuzzleInputController& controller, std::string_view substring,
                                                 std::shared_ptr<const WordPuzzlePlayMagicWandTrigger> trigger) {
    WordPuzzleBoosterMove::RequireTrigger(trigger);
    if (auto refused = WordPuzzleBoosterMove::RefuseWithoutActivePlayer(controller)) {
        return *refused;
    }
    std::vector<WordPuzzleCell*> cells;
    // Empty, malformed and unmatched text all arrive as an ArgumentException, so the three cases
    // share one InvalidInput answer.
    try {
        cells = GetUnrevealedCellsWithSubstring(controller, substring);
    } catch (const ArgumentException&) {
        return WordPuzzleBoosterMove::Answer(controller, WordPuzzleMoveResultStatus::InvalidInput);
    }
    if (cells.empty()) {
        return WordPuzzleBoosterMove::Answer(controller, WordPuzzleMoveResultStatus::None);
    }
    return controller.RevealCells(cells, std::move(trigger));
}

} // namespace Corvella::WordPuzzle::Extensions::Boosters
