/*
 * Answers questions about a running word game from its plugins, grid, words and move history, and
 * plays the beetle move. Apart from one shared beetle trigger nothing is kept between calls: each
 * query walks the live model again, so a result describes the board at the moment of the call. The
 * item test on a cell is the base of the word and board queries, and these feed the beetle move,
 * which filters the words, shuffles them, reduces them to first cells and hands those to the
 * controller in one reveal. Returned cells and words point into the game and must not outlive it.
 */
#include "puzzle/plugins/WordPuzzleGameQueries.h"

#include "puzzle/engine/WordPuzzleBoosterMove.h"
#include "puzzle/engine/WordPuzzleGameWordExtensions.h"
#include "puzzle/engine/WordPuzzleTilloraTriggers.h"
#include "puzzle/plugins/BeetleRewardComponent.h"
#include "puzzle/plugins/HasItemComponent.h"
#include "puzzle/plugins/WordPuzzleLetterWheelPlugin.h"
#include "puzzle/plugins/WordPuzzleLevelConfigPlugin.h"

#include "framework/common/CollectionUtility.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <unordered_set>

namespace Corvella::Tillora {

using Corvella::WordPuzzle::WordPuzzleMoveResultStatus;
namespace Engine = Corvella::WordPuzzle::Extensions;

namespace {

// Dereferences the lookup without a test: GetPlugin is relied on to fail by itself when the game
// has no such plugin.
const WordPuzzleLevelConfigPlugin& Config(const WordPuzzleGame& game) {
    return *Engine::WordPuzzleGameExtensions::GetPlugin<WordPuzzleLevelConfigPlugin>(game);
}

} // namespace

LevelType WordPuzzleGameConfigExtensions::GetLevelType(const WordPuzzleGame& game) {
    return Config(game).GetLevelType();
}
std::int32_t WordPuzzleGameConfigExtensions::GetConfigId(const WordPuzzleGame& game) {
    return Config(game).ConfigId();
}
std::int32_t WordPuzzleGameConfigExtensions::GetConfigDifficulty(const WordPuzzleGame& game) {
    return Config(game).Difficulty();
}
std::int32_t WordPuzzleGameConfigExtensions::GetConfigShovels(const WordPuzzleGame& game) {
    return Config(game).Shovels();
}
std::int32_t WordPuzzleGameConfigExtensions::GetConfigLevelCoins(const WordPuzzleGame& game) {
    return Config(game).CalcLevelCoins();
}

const std::vector<std::string>& WordPuzzleGameLetterWheelExtensions::GetLevelLetters(const WordPuzzleGame& game) {
    // The plugin list keeps the plugin alive for the game's life.
    return Engine::WordPuzzleGameExtensions::GetPlugin<WordPuzzleLetterWheelPlugin>(game)->Letters();
}

bool WordPuzzleGameCellExtensions::HasItem(const WordPuzzleCell& cell) {
    return cell.ContainsComponent<HasItemComponent>();
}

bool WordPuzzleGameCellExtensions::IsCross(const WordPuzzleCell& cell) {
    return cell.HorizontalWord() != nullptr && cell.VerticalWord() != nullptr;
}

bool WordPuzzleGameWordExtensions::IsIsland(const WordPuzzleGameWord& word) {
    // The full qualification matters. Inside this struct the short name means the struct itself,
    // so the call would recurse without end instead of reaching the engine's check.
    return Corvella::WordPuzzle::WordPuzzleGameWordExtensions::IsIsland(word);
}

bool WordPuzzleGameWordExtensions::ContainsOnlyUnrevealedCells(const WordPuzzleGameWord& word) {
    return Corvella::WordPuzzle::WordPuzzleGameWordExtensions::ContainsOnlyUnrevealedCells(word);
}

bool WordPuzzleGameWordExtensions::ContainsOnlyUnrevealedCellsWithoutItems(const WordPuzzleGameWord& word) {
    // The word-level check also rejects found words, so it has to pass before the item loop can
    // decide anything.
    if (!ContainsOnlyUnrevealedCells(word)) {
        return false;
    }
    for (const auto* cell : word.Cells()) {
        if (WordPuzzleGameCellExtensions::HasItem(*cell)) {
            return false;
        }
    }
    return true;
}

bool WordPuzzleGameExtensions::HasOnlyHorizontalWords(const WordPuzzleGame& game) {
    for (const auto& word : game.Words()) {
        if (word.IsVertical()) {
            return false;
        }
    }
    return true;
}

std::vector<WordPuzzleGameWord*> WordPuzzleGameExtensions::GetUnrevealedWordsWithoutItems(const WordPuzzleGame& game) {
    std::vector<WordPuzzleGameWord*> words;
    for (auto& word : game.Words()) {
        if (WordPuzzleGameWordExtensions::ContainsOnlyUnrevealedCellsWithoutItems(word)) {
            // The pointers refer to the words inside the game's own collection, not to copies.
            words.push_back(&word);
        }
    }
    return words;
}

std::vector<WordPuzzleCell*> WordPuzzleGameExtensions::GetCellsWithItems(WordPuzzleGame& game) {
    std::vector<WordPuzzleCell*> cells;
    for (auto& cell : game.Grid()) {
        if (WordPuzzleGameCellExtensions::HasItem(cell)) {
            cells.push_back(&cell);
        }
    }
    return cells;
}

bool WordPuzzleGameExtensions::HasAnyCellWithItem(const WordPuzzleGame& game) {
    for (const auto& cell : game.Grid()) {
        if (WordPuzzleGameCellExtensions::HasItem(cell)) {
            return true;
        }
    }
    return false;
}

std::string WordPuzzleGameExtensions::GetRemainingWordsAsString(const WordPuzzleGame& game) {
    std::string text;
    for (const auto* word : game.Words().GetUnrevealedWords()) {
        // The separator goes in front of each text except the first, so CAT and DOG give "CAT,
        // DOG", and a board with nothing left gives an empty string.
        if (!text.empty()) {
            text += ", ";
        }
        text += word->WordStr();
    }
    return text;
}

bool WordPuzzleGameExtensions::TryGetLastPlayedWord(const WordPuzzleGame& game, WordPuzzleGameWord*& word) {
    const auto& history = game.History();
    // This pass covers the whole history before the second begins. A move that names a word
    // therefore wins over a newer move that only lists completed words.
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if ((*it)->Result().Word() != nullptr) {
            word = (*it)->Result().Word();
            return true;
        }
    }
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (!(*it)->Result().WordsRevealed().empty()) {
            word = (*it)->Result().WordsRevealed().back();
            return true;
        }
    }
    // The output is cleared on failure, so a caller never reads back the pointer it passed in.
    word = nullptr;
    return false;
}

std::int32_t WordPuzzleGameExtensions::GetCountOfWrongWords(const WordPuzzleGame& game) {
    std::int32_t count = 0;
    for (const auto& move : game.History()) {
        // Counts moves, not distinct words: two moves with this status add 2 even if they spell
        // the same word.
        if (move->Result().Status() == WordPuzzleMoveResultStatus::WrongWord) {
            ++count;
        }
    }
    return count;
}

std::int32_t WordPuzzleGameExtensions::GetCountOfExtraWords(const WordPuzzleGame& game) {
    const auto* player = game.ActivePlayer();
    return player != nullptr ? player->ExtraWords().Count() : 0;
}

std::vector<WordPuzzleCell*> WordPuzzleGameExtensions::GetEmptyWordCellsInDifferentWords(WordPuzzleGame& game,
                                                                                         std::int32_t cellsCount) {
    std::vector<WordPuzzleCell*> picked;
    std::unordered_set<const WordPuzzleCell*> pickedCells;
    std::unordered_set<const WordPuzzleGameWord*> usedWords;
    // Gives a clear answer only for a cell that is no crossing, since with both words set it would
    // name the horizontal one. The filter below rejects crossings before calling it. Null means
    // the cell lies in no word.
    const auto onlyWord = [](const WordPuzzleCell& cell) {
        return cell.HorizontalWord() != nullptr ? cell.HorizontalWord() : cell.VerticalWord();
    };
    // A count of zero or less runs no round and returns an empty list.
    for (std::int32_t i = 0; i < cellsCount; ++i) {
        WordPuzzleCell* cell = nullptr;
        // The grid itself doesn't change between rounds, so the two sets have to carry the
        // exclusions. With free cells in two words and a count of 3, the first two rounds take one
        // cell from each word and the third finds nothing.
        const bool found = game.Grid().TryGetRandomCell(
            [&](const WordPuzzleCell& candidate) {
                if (!candidate.IsUnrevealed() || WordPuzzleGameCellExtensions::HasItem(candidate) ||
                    WordPuzzleGameCellExtensions::IsCross(candidate) || pickedCells.contains(&candidate)) {
                    return false;
                }
                const auto* word = onlyWord(candidate);
                return word != nullptr && !usedWords.contains(word);
            },
            cell);
        if (!found) {
            // The sets only grow, so a round without a candidate means later rounds would fail
            // too.
            break;
        }
        picked.push_back(cell);
        pickedCells.insert(cell);
        usedWords.insert(onlyWord(*cell));
    }
    return picked;
}

std::int32_t WordPuzzleGameBeetleExtensions::GetBeetlesUsedCount(const WordPuzzleGame& game) {
    std::int32_t count = 0;
    for (const auto& move : game.History()) {
        // A move without a trigger gives a null pointer, which the cast passes on as null, so it
        // is skipped like a move with another trigger.
        if (dynamic_cast<const WordPuzzleGameBeetleTrigger*>(move->Input().Trigger().get()) != nullptr) {
            // Adds opened cells, not moves: one beetle move that opened three cells counts 3.
            count += static_cast<std::int32_t>(move->Result().CellsRevealed().size());
        }
    }
    return count;
}

std::vector<WordPuzzleCell*> WordPuzzleGameBeetleExtensions::GetCellsWithBeetleReward(WordPuzzleGame& game) {
    std::vector<WordPuzzleCell*> cells;
    for (auto& cell : game.Grid()) {
        if (cell.ContainsComponent<BeetleRewardComponent>()) {
            cells.push_back(&cell);
        }
    }
    return cells;
}

const std::shared_ptr<const WordPuzzleGameBeetleTrigger>& WordPuzzleGameBeetleExtensions::Trigger() {
    // Created on the first call and kept until the program ends, which is why a reference can be
    // returned. All games share this one object.
    static const auto trigger = std::make_shared<const WordPuzzleGameBeetleTrigger>();
    return trigger;
}

WordPuzzleMoveResult WordPuzzleGameBeetleExtensions::PlayBeetle(IWordPuzzleInputController& controller,
                                                                std::int32_t maxWordCount) {
    return PlayBeetle(controller, maxWordCount, Trigger());
}

WordPuzzleMoveResult
WordPuzzleGameBeetleExtensions::PlayBeetle(IWordPuzzleInputController& controller, std::int32_t maxWordCount,
                                           std::shared_ptr<const WordPuzzleGameBeetleTrigger> trigger) {
    if (maxWordCount < 1) {
        throw ArgumentOutOfRangeException("maxWordCount", "Must be greater than 0.");
    }
    Corvella::WordPuzzle::Extensions::Boosters::WordPuzzleBoosterMove::RequireTrigger(trigger);

    WordPuzzleGame& game = controller.Game();
    auto words = WordPuzzleGameExtensions::GetUnrevealedWordsWithoutItems(game);
    CollectionUtility::Shuffle(words, *game.Random());

    // The check above makes the value at least 1, so the conversion to an unsigned type can't
    // wrap. The limit may stay out of reach: with 5 allowed and 3 candidates, two of which share a
    // first cell, it is 3 but only 2 cells are collected, and the loop ends by running out of
    // words.
    const auto limit = std::min(static_cast<std::size_t>(maxWordCount), words.size());
    std::vector<WordPuzzleCell*> cells;
    std::unordered_set<const WordPuzzleCell*> taken;
    for (const auto* word : words) {
        if (cells.size() >= limit) {
            break;
        }
        // front() on an empty list is undefined behaviour, so a word without cells is passed over
        // and uses up none of the limit.
        if (word->Cells().empty()) {
            continue;
        }
        // Two words may start in one cell; that cell opens once and counts as one chosen word.
        WordPuzzleCell* first = word->Cells().front();
        if (taken.insert(first).second) {
            cells.push_back(first);
        }
    }
    return controller.RevealCells(cells, std::move(trigger));
}

WordPuzzleGameWord& WordPuzzleGameBeetleExtensions::GetBeetleWord(const WordPuzzleCell& cell) {
    WordPuzzleGameWord* horizontal = cell.HorizontalWord();
    WordPuzzleGameWord* vertical = cell.VerticalWord();
    if (horizontal == nullptr && vertical == nullptr) {
        throw InvalidOperationException("Invalid model. The cell doesn't have a word");
    }
    if (vertical == nullptr) {
        return *horizontal;
    }
    if (horizontal == nullptr) {
        return *vertical;
    }
    // Compares addresses, so the cell must be the game's own object; a copy would start neither
    // word.
    const auto starts = [&cell](const WordPuzzleGameWord& word) {
        return !word.Cells().empty() && word.Cells().front() == &cell;
    };
    const bool startsHorizontal = starts(*horizontal);
    const bool startsVertical = starts(*vertical);
    if (startsVertical && !startsHorizontal) {
        return *vertical;
    }
    if (startsHorizontal && !startsVertical) {
        return *horizontal;
    }
    // Reached when the cell starts both words or neither, so position can't decide and the items
    // do.
    const auto& horizontalCells = horizontal->Cells();
    const bool horizontalHoldsItem = std::any_of(horizontalCells.begin(), horizontalCells.end(), [](const auto* c) {
        return WordPuzzleGameCellExtensions::HasItem(*c);
    });
    // Only the horizontal word is examined. When both words hold items the vertical one is still
    // chosen.
    return horizontalHoldsItem ? *vertical : *horizontal;
}

} // namespace Corvella::Tillora
