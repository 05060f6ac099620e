/*
 * Turns a level record into a level: it checks the record's limits, feeds the words to a
 * WordPuzzleLevelBuilder and compares the built level with the record. The upper limits are tested
 * before the builder is given the numbers. A refused board word stops the build, while the result
 * of adding an extra word is not looked at.
 */
#include "puzzle/serialization/CrossWordLevelDataExtensions.h"

#include "puzzle/engine/WordPuzzleLevelBuilder.h"
#include "puzzle/engine/WordPuzzleLevelBuilderExtensions.h"

#include "framework/core/Exceptions.h"

namespace Corvella::WordPuzzle::Serialization {

std::shared_ptr<const WordPuzzleLevel> CrossWordLevelDataExtensions::BuildLevel(
    const WordPuzzleChunkLevelDto& record, CulturePtr culture,
    const std::unordered_map<std::string, std::vector<std::int32_t>>* revealedLetters) {
    if (!record.id) {
        throw ArgumentException("Id is null");
    }
    // Only the upper bound is tested here: 64 passes and 65 is refused. Sizes that are too small
    // are left to the builder.
    if (record.cols > MaxGridSide) {
        throw ArgumentOutOfRangeException("cols", "The level asks for " + std::to_string(record.cols) +
                                                      " columns; at most " + std::to_string(MaxGridSide) +
                                                      " are allowed.");
    }
    if (record.rows > MaxGridSide) {
        throw ArgumentOutOfRangeException("rows", "The level asks for " + std::to_string(record.rows) +
                                                      " rows; at most " + std::to_string(MaxGridSide) +
                                                      " are allowed.");
    }
    if (record.mov > MaxMoves) {
        throw ArgumentOutOfRangeException("mov", "The level asks for " + std::to_string(record.mov) +
                                                     " moves; at most " + std::to_string(MaxMoves) + " are allowed.");
    }
    WordPuzzleLevelBuilder builder(*record.id, record.cols, record.rows, record.mov, std::move(culture));
    if (!record.ws) {
        throw ArgumentException("Words are null");
    }
    const auto& words = *record.ws;
    // Both sides are widened before the multiplication, and the limits above keep the product at
    // 64 * 64 = 4096 or less. A 3 x 2 board takes at most 6 words.
    const auto cells = static_cast<std::size_t>(record.cols) * static_cast<std::size_t>(record.rows);
    if (words.size() > cells) {
        throw ArgumentException("The level lists " + std::to_string(words.size()) + " words for a board of " +
                                    std::to_string(cells) + " cells.",
                                "ws");
    }

    for (const auto& wordRecord : words) {
        const WordPuzzleAxis axis = wordRecord.v ? WordPuzzleAxis::Vertical : WordPuzzleAxis::Horizontal;
        // A word without text is not added but still counts in words.size(), which the check after
        // Build compares with the level.
        if (!wordRecord.w) {
            continue;
        }
        // The record's own list wins, even an empty one; the map is asked only when rls is absent.
        // This is a copy, so moving it into the builder call leaves the record and the map
        // unchanged.
        std::optional<std::vector<std::int32_t>> shown = wordRecord.rls;
        if (!shown && revealedLetters != nullptr) {
            if (const auto it = revealedLetters->find(*wordRecord.w); it != revealedLetters->end()) {
                shown = it->second;
            }
        }
        const auto result = WordPuzzleLevelBuilderExtensions::AddWordFromOldLevelFormat(
            builder, *wordRecord.w, std::nullopt, std::nullopt, wordRecord.col, wordRecord.row, axis, std::move(shown),
            0);
        if (result != WordValidationResult::Ok) {
            throw Exception("[WordGame] AddWord failed for " + *wordRecord.w + " at (" +
                            std::to_string(wordRecord.col) + "," + std::to_string(wordRecord.row) + ") axis " +
                            ToString(axis) + ": " + ToString(result));
        }
    }
    if (record.dws) {
        for (const auto& extraWord : *record.dws) {
            builder.AddExtraWord(extraWord, std::nullopt, 0);
        }
    }
    auto level = builder.Build();
    // Catches words lost on the way: a record of 5 words that builds to 4 is refused rather than
    // returned short.
    if (level->Words().Words().size() != words.size()) {
        throw ArgumentException("Wrong words count");
    }
    return level;
}

} // namespace Corvella::WordPuzzle::Serialization
