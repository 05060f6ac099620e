/*
 * Checks the query helpers that read a word puzzle game: which cells can still take an item, which
 * words are open, what the move history says and what the config plugin holds. Each test builds a
 * small game, brings it into a known state through played words, revealed cells or added item
 * components, and then asks. The answers come from the game's own board, history and plugins, so
 * the order of those steps decides what a query sees. Two board shapes are compared: words that
 * cross and words that stand alone.
 */
#include "PluginTestSupport.h"

#include "puzzle/plugins/HasItemComponent.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"

#include "puzzle/engine/WordPuzzleInputTrigger.h"
#include "puzzle/engine/WordPuzzleTilloraTriggers.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using WordPuzzle::WordPuzzleGame;

// Three separate words with no crossing: "cat" on row 0, "dog" on row 2, "pig" on row 4.
std::shared_ptr<WordPuzzleGame> ThreeIslands(std::uint64_t seed = 5) {
    // The record names a row before a column, while GetCellAt takes the column first: "dog" at row
    // 2, col 0 starts at GetCellAt(0, 2).
    const auto record = Json::FieldBased::FromJson<WordPuzzle::Serialization::WordPuzzleChunkLevelDto>(
        R"({"id":"i","letters":"catdogpi","rows":5,"cols":3,"mov":9,"ws":[)"
        R"({"w":"cat","v":false,"row":0,"col":0},{"w":"dog","v":false,"row":2,"col":0},)"
        R"({"w":"pig","v":false,"row":4,"col":0}]})");
    // The plugin list is empty, so a query that has to look up a plugin throws on this game. The
    // seed makes the random picks repeatable.
    return WordPuzzleGame::Create(
        WordPuzzle::Serialization::CrossWordLevelDataExtensions::BuildLevel(record, Globalization::Culture::Get("en")),
        {}, "g", std::make_shared<SeededRandom>(seed));
}

TEST(GameQueries, GetEmptyWordCellsInDifferentWords_PicksOneFreeCellPerWord) {
    // The pick is random, so several seeds guard against a result that holds by luck.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        auto game = ThreeIslands(seed);
        game->Start(0);
        // An item on every cell of "cat" but one, which is revealed: "cat" offers nothing.
        auto* cat = game->Grid().GetCellAt(0, 0);
        game->RevealCells({cat}, std::make_shared<WordPuzzle::WordPuzzlePlayHammerTrigger>());
        game->Grid().GetCellAt(1, 0)->AddComponent(std::make_shared<HasItemComponent>());
        game->Grid().GetCellAt(2, 0)->AddComponent(std::make_shared<HasItemComponent>());

        // Five is an upper limit. With "cat" used up, "dog" and "pig" give one cell each, hence
        // two.
        const auto cells = WordPuzzleGameExtensions::GetEmptyWordCellsInDifferentWords(*game, 5);

        ASSERT_EQ(cells.size(), 2u) << seed;
        EXPECT_NE(cells[0]->HorizontalWord(), cells[1]->HorizontalWord());
        for (const auto* cell : cells) {
            // Row 0 is "cat", so a cell there would mean that a revealed or occupied cell was
            // picked.
            EXPECT_TRUE(cell->IsUnrevealed());
            EXPECT_NE(cell->Y(), 0);
        }
    }
}

TEST(GameQueries, GetEmptyWordCellsInDifferentWords_NeverTakesACrossingCell) {
    auto services = std::make_shared<PluginServices>();
    auto game = NewGame(*services, {});
    game->Start(0);
    // cat/top: the t at (2, 0) is the only crossing; at most one cell per word.
    for (int i = 0; i < 20; ++i) {
        // Repeated because one random draw could miss the crossing by chance.
        for (const auto* cell : WordPuzzleGameExtensions::GetEmptyWordCellsInDifferentWords(*game, 2)) {
            EXPECT_FALSE(WordPuzzleGameCellExtensions::IsCross(*cell));
        }
    }
}

TEST(GameQueries, WordAndCellQueries) {
    auto services = std::make_shared<PluginServices>();
    auto crossing = NewGame(*services, {});
    auto islands = ThreeIslands();
    auto& cat = *crossing->Words().Words().Find("cat");
    // Neither game has been started: these queries need the built board and its words, not a
    // running turn.
    auto& dog = *islands->Words().Words().Find("dog");

    EXPECT_FALSE(WordPuzzleGameWordExtensions::IsIsland(cat));
    EXPECT_TRUE(WordPuzzleGameWordExtensions::IsIsland(dog));
    EXPECT_FALSE(WordPuzzleGameExtensions::HasOnlyHorizontalWords(*crossing));
    EXPECT_TRUE(WordPuzzleGameExtensions::HasOnlyHorizontalWords(*islands));

    EXPECT_TRUE(WordPuzzleGameWordExtensions::ContainsOnlyUnrevealedCellsWithoutItems(dog));
    // This is the "o" of "dog". One item is enough to take the word off the item-free list, while
    // it still counts as wholly unrevealed.
    islands->Grid().GetCellAt(1, 2)->AddComponent(std::make_shared<HasItemComponent>());
    EXPECT_FALSE(WordPuzzleGameWordExtensions::ContainsOnlyUnrevealedCellsWithoutItems(dog));
    EXPECT_TRUE(WordPuzzleGameWordExtensions::ContainsOnlyUnrevealedCells(dog));
    EXPECT_TRUE(WordPuzzleGameExtensions::HasAnyCellWithItem(*islands));
    ASSERT_EQ(WordPuzzleGameExtensions::GetCellsWithItems(*islands).size(), 1u);
    // The free words come in the order of the record, with "dog" dropped from between the other
    // two.
    const auto free = WordPuzzleGameExtensions::GetUnrevealedWordsWithoutItems(*islands);
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(free[0]->WordStr(), "cat");
    EXPECT_EQ(free[1]->WordStr(), "pig");
}

TEST(GameQueries, HistoryQueries) {
    auto game = ThreeIslands();
    game->Start(0);
    WordPuzzle::WordPuzzleGameWord* last = nullptr;

    game->PlayWord("zzz");
    game->PlayWord("qqq");
    // Two moves are in the history, but neither named a word of the level, so there is no last
    // played word to hand out.
    EXPECT_FALSE(WordPuzzleGameExtensions::TryGetLastPlayedWord(*game, last));
    EXPECT_EQ(WordPuzzleGameExtensions::GetCountOfWrongWords(*game), 2);

    game->PlayWord("dog");
    // A booster that completes "pig" names no played word; the played one still wins.
    std::vector<WordPuzzle::WordPuzzleCell*> pig{game->Grid().GetCellAt(0, 4), game->Grid().GetCellAt(1, 4),
                                                 game->Grid().GetCellAt(2, 4)};
    // Revealing all three cells completes the word without PlayWord, so the history gains a move
    // that has a trigger but no word typed.
    game->RevealCells(pig, std::make_shared<WordPuzzleGameBeetleTrigger>());
    ASSERT_TRUE(WordPuzzleGameExtensions::TryGetLastPlayedWord(*game, last));
    EXPECT_EQ(last->WordStr(), "dog");
    EXPECT_EQ(WordPuzzleGameExtensions::GetRemainingWordsAsString(*game), "cat");
    // Beetles are counted by revealed cell, moves by history entry: the single reveal of "pig"
    // gives 3 here and 1 in the next check.
    EXPECT_EQ(WordPuzzleGameBeetleExtensions::GetBeetlesUsedCount(*game), 3);
    EXPECT_EQ(WordPuzzleGameExtensions::GetCountOfMovesWith<WordPuzzleGameBeetleTrigger>(*game), 1);
    // PlayWord ran three times, yet the count is 4, so it can't be read as the number of played
    // words.
    EXPECT_EQ(WordPuzzleGameExtensions::GetCountOfMovesWith<WordPuzzle::WordPuzzleInputTrigger>(*game), 4);
}

TEST(GameQueries, PluginQueriesNameTheMissingPlugin) {
    auto game = ThreeIslands();
    try {
        WordPuzzleGameConfigExtensions::GetConfigId(*game);
        FAIL() << "no error";
    } catch (const InvalidOperationException& error) {
        // The start and the end of the message are compared apart, which leaves open how the type
        // name is qualified in between.
        EXPECT_TRUE(error.Message().starts_with("Unable to find plugin of the type ")) << error.Message();
        EXPECT_TRUE(error.Message().ends_with("WordPuzzleLevelConfigPlugin")) << error.Message();
    }
    EXPECT_THROW(WordPuzzleGameLetterWheelExtensions::GetLevelLetters(*game), InvalidOperationException);
}

TEST(GameQueries, ConfigQueriesReadTheConfigPlugin) {
    auto services = std::make_shared<PluginServices>();
    // The balance of 20 differs from the 40 level coins expected below, so a query that returned
    // the player's balance would fail.
    SetBalance(*services->player, SkuId::Coins, 20);
    auto game = NewGame(*services, NewLevelPlugins(*services, false));

    EXPECT_EQ(WordPuzzleGameConfigExtensions::GetLevelType(*game), LevelType::Main);
    EXPECT_EQ(WordPuzzleGameConfigExtensions::GetConfigId(*game), 7);
    EXPECT_EQ(WordPuzzleGameConfigExtensions::GetConfigDifficulty(*game), 2);
    EXPECT_EQ(WordPuzzleGameConfigExtensions::GetConfigShovels(*game), 1);
    EXPECT_EQ(WordPuzzleGameConfigExtensions::GetConfigLevelCoins(*game), 40);
    EXPECT_EQ(WordPuzzleGameLetterWheelExtensions::GetLevelLetters(*game).size(), 5u);
}

} // namespace
} // namespace Corvella::Tillora::Testing
