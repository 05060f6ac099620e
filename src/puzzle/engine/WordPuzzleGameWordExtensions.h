#pragma once

#include "puzzle/engine/WordPuzzleGameWord.h"

namespace Corvella::WordPuzzle {

// Board-word queries used by boosters and plugins.
struct WordPuzzleGameWordExtensions {
    // No cell of the word belongs to another word.
    static bool IsIsland(const WordPuzzleGameWord& word) {
        for (const auto* cell : word.Cells()) {
            for (const auto* other : {cell->HorizontalWord(), cell->VerticalWord()}) {
                if (other != nullptr && other != &word) {
                    return false;
                }
            }
        }
        return true;
    }

    // False for a found word; otherwise every cell of the word has a letter and is hidden.
    static bool ContainsOnlyUnrevealedCells(const WordPuzzleGameWord& word) {
        if (word.IsRevealed()) {
            return false;
        }
        for (const auto* cell : word.Cells()) {
            if (!cell->IsUnrevealed()) {
                return false;
            }
        }
        return true;
    }
};

} // namespace Corvella::WordPuzzle
