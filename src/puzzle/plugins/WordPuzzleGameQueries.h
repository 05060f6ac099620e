#pragma once

// The game's read-only queries over a running game, its cells and its words.

#include "puzzle/engine/IWordPuzzleInputController.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGamePluginsExtensions.h"
#include "puzzle/engine/WordPuzzleMoveResult.h"
#include "puzzle/engine/WordPuzzleTilloraTriggers.h"
#include "puzzle/plugins/LevelType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

using Corvella::WordPuzzle::IWordPuzzleInputController;
using Corvella::WordPuzzle::WordPuzzleCell;
using Corvella::WordPuzzle::WordPuzzleGame;
using Corvella::WordPuzzle::WordPuzzleGameWord;
using Corvella::WordPuzzle::WordPuzzleMoveResult;

// Through the "Config" plugin; a game without one fails with "Unable to find plugin of the type ...".
struct WordPuzzleGameConfigExtensions {
    static LevelType GetLevelType(const WordPuzzleGame& game);
    static std::int32_t GetConfigId(const WordPuzzleGame& game);
    static std::int32_t GetConfigDifficulty(const WordPuzzleGame& game);
    static std::int32_t GetConfigShovels(const WordPuzzleGame& game);
    static std::int32_t GetConfigLevelCoins(const WordPuzzleGame& game);
};

// Through the "Letters" plugin.
struct WordPuzzleGameLetterWheelExtensions {
    static const std::vector<std::string>& GetLevelLetters(const WordPuzzleGame& game);
};

struct WordPuzzleGameCellExtensions {
    // The cell carries a HasItemComponent.
    static bool HasItem(const WordPuzzleCell& cell);
    // The cell has both a horizontal and a vertical word.
    static bool IsCross(const WordPuzzleCell& cell);
};

struct WordPuzzleGameWordExtensions {
    // No cell of the word belongs to another word.
    static bool IsIsland(const WordPuzzleGameWord& word);
    // False for a found word; else every cell is unrevealed.
    static bool ContainsOnlyUnrevealedCells(const WordPuzzleGameWord& word);
    // False for a found word; else every cell is unrevealed and holds no item.
    static bool ContainsOnlyUnrevealedCellsWithoutItems(const WordPuzzleGameWord& word);
};

struct WordPuzzleGameExtensions {
    // No board word is vertical (true without words).
    static bool HasOnlyHorizontalWords(const WordPuzzleGame& game);
    // Board words, in board order, not found and with no cell revealed or holding an item.
    static std::vector<WordPuzzleGameWord*> GetUnrevealedWordsWithoutItems(const WordPuzzleGame& game);
    // Cells in grid order that hold an item.
    static std::vector<WordPuzzleCell*> GetCellsWithItems(WordPuzzleGame& game);
    static bool HasAnyCellWithItem(const WordPuzzleGame& game);
    // The texts of the board words not found yet, in board order, joined with ", ".
    static std::string GetRemainingWordsAsString(const WordPuzzleGame& game);
    // Newest move first: the found word of the first move that names one; else the last completed word of the
    // first move that lists any; else false.
    static bool TryGetLastPlayedWord(const WordPuzzleGame& game, WordPuzzleGameWord*& word);
    static std::int32_t GetCountOfWrongWords(const WordPuzzleGame& game);
    // Extra words the active player has found; 0 without an active player.
    static std::int32_t GetCountOfExtraWords(const WordPuzzleGame& game);
    // Moves whose trigger is a T (or derived from it).
    template <class T> static std::int32_t GetCountOfMovesWith(const WordPuzzleGame& game) {
        std::int32_t count = 0;
        for (const auto& move : game.History()) {
            if (dynamic_cast<const T*>(move->Input().Trigger().get()) != nullptr) {
                ++count;
            }
        }
        return count;
    }
    // Up to cellsCount cells, each drawn with the grid's random source among the unrevealed cells without an
    // item that are not crossing cells, were not picked, and whose word has no picked cell yet. Pick order.
    static std::vector<WordPuzzleCell*> GetEmptyWordCellsInDifferentWords(WordPuzzleGame& game,
                                                                          std::int32_t cellsCount);
};

struct WordPuzzleGameBeetleExtensions {
    // Cells revealed by beetle moves, over the whole history.
    static std::int32_t GetBeetlesUsedCount(const WordPuzzleGame& game);
    // The cells holding a beetle reward, in grid order.
    static std::vector<WordPuzzleCell*> GetCellsWithBeetleReward(WordPuzzleGame& game);

    // The shared trigger of the beetle move without one.
    static const std::shared_ptr<const WordPuzzleGameBeetleTrigger>& Trigger();

    // The beetle move with the shared trigger.
    static WordPuzzleMoveResult PlayBeetle(IWordPuzzleInputController& controller, std::int32_t maxWordCount);
    // Opens the first letter of up to maxWordCount different words: the unrevealed words without items are
    // shuffled with the game's random source and walked in that order, and a word is chosen when its first cell
    // is not taken yet (two words may start in one cell), until min(maxWordCount, candidates) words are chosen.
    // The taken cells, in taking order, go to the controller in one reveal (an empty list too: the controller
    // decides that answer). maxWordCount below 1 fails with an ArgumentOutOfRangeException ("maxWordCount"), a
    // missing trigger with an ArgumentNullException ("trigger"), before anything is drawn.
    static WordPuzzleMoveResult PlayBeetle(IWordPuzzleInputController& controller, std::int32_t maxWordCount,
                                           std::shared_ptr<const WordPuzzleGameBeetleTrigger> trigger);

    // The word a beetle crawls along from this cell: its only word; else the word it starts when it starts just
    // one; else (it starts both or neither) the vertical word when a cell of the horizontal word holds an item,
    // otherwise the horizontal word. A cell without words is a broken board: InvalidOperationException
    // "Invalid model. The cell doesn't have a word".
    static WordPuzzleGameWord& GetBeetleWord(const WordPuzzleCell& cell);
};

} // namespace Corvella::Tillora
