/*
 * Tests the beetle move, which opens the first cells of randomly drawn words, and the choice of
 * the word a beetle crawls along. Small boards are built from JSON records with a seeded random
 * source, so a draw can be repeated. PlayBeetle works either on a game or through an input
 * controller, and the recording controller shows which cells and trigger it hands over before the
 * game reveals them. The count of used beetles is read back from the game, also after it was saved
 * and restored. A game must be started before moves take effect, while the word choice works on a
 * board that was never started.
 */
#include "PluginTestSupport.h"

#include "puzzle/plugins/HasItemComponent.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"

#include "puzzle/engine/WordPuzzleInputTrigger.h"
#include "puzzle/engine/WordPuzzleTilloraTriggers.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <span>
#include <utility>

namespace Corvella::Tillora::Testing {
namespace {

using WordPuzzle::IWordPuzzleInputController;
using WordPuzzle::TriggerPtr;
using WordPuzzle::WordPuzzleCell;
using WordPuzzle::WordPuzzleGame;
using WordPuzzle::WordPuzzleMoveResult;
using WordPuzzle::WordPuzzleMoveResultStatus;
using WordPuzzle::Serialization::WordPuzzleGameDto;
using WordPuzzle::Serialization::WordPuzzleGameSerializationExtensions;
using Cell = std::pair<std::int32_t, std::int32_t>;

// Parses the record, builds the level with English rules and creates the game with a seeded random
// source: equal records and seeds give equal draws. The game is returned unstarted, so callers
// that make moves call Start first.
std::shared_ptr<WordPuzzleGame> MakeGame(const std::string& record, std::uint64_t seed) {
    return WordPuzzleGame::Create(
        WordPuzzle::Serialization::CrossWordLevelDataExtensions::BuildLevel(
            Json::FieldBased::FromJson<WordPuzzle::Serialization::WordPuzzleChunkLevelDto>(record),
            Globalization::Culture::Get("en")),
        {}, "g", std::make_shared<SeededRandom>(seed));
}

// Three words that touch nothing: "cat" on row 0, "dog" on row 2, "pig" on row 4, each starting in column 0.
std::shared_ptr<WordPuzzleGame> Islands(std::uint64_t seed = 5) {
    // Records give row and column, while Cell holds x and y, so "dog" at row 2, column 0 starts at
    // Cell (0, 2). No two words share a cell, so opening one never affects another.
    return MakeGame(R"({"id":"i","letters":"catdogpi","rows":5,"cols":3,"mov":9,"ws":[)"
                    R"({"w":"cat","v":false,"row":0,"col":0},{"w":"dog","v":false,"row":2,"col":0},)"
                    R"({"w":"pig","v":false,"row":4,"col":0}]})",
                    seed);
}

// c a t . .
// o . a . .
// w i p e .
// "cat" and "cow" both start at (0, 0); "tap" starts where "cat" ends; "wipe" starts where "cow" ends, and its
// p, in the middle of "wipe", ends "tap". Four words, three distinct first cells.
std::shared_ptr<WordPuzzleGame> Crossings(std::uint64_t seed = 5) {
    // "v" marks the vertical words. As cells, "tap" starts at (2, 0), "wipe" at (0, 2), and the
    // two cross at (2, 2).
    return MakeGame(R"({"id":"x","letters":"catowipe","rows":3,"cols":5,"mov":9,"ws":[)"
                    R"({"w":"cat","v":false,"row":0,"col":0},{"w":"cow","v":true,"row":0,"col":0},)"
                    R"({"w":"tap","v":true,"row":0,"col":2},{"w":"wipe","v":false,"row":2,"col":0}]})",
                    seed);
}

// Takes x before y, the reverse of the records' row and column. An item on any cell of a word, not
// just the first, keeps beetles off that word.
void PutItem(WordPuzzleGame& game, std::int32_t x, std::int32_t y) {
    game.Grid().GetCellAt(x, y)->AddComponent(std::make_shared<HasItemComponent>());
}

// Keeps the order and any duplicates, for tests that care in which order cells were taken.
std::vector<Cell> Positions(std::span<WordPuzzleCell* const> cells) {
    std::vector<Cell> positions;
    for (const auto* cell : cells) {
        positions.emplace_back(cell->X(), cell->Y());
    }
    return positions;
}

// Drops order and duplicates. Tests that must notice a cell opened twice compare the sizes as
// well.
std::set<Cell> PositionSet(std::span<WordPuzzleCell* const> cells) {
    const auto positions = Positions(cells);
    return {positions.begin(), positions.end()};
}

// Hands every reveal on to the game and keeps what it was given.
class RecordingController final : public IWordPuzzleInputController {
public:
    // Holds only a reference, so the game has to outlive the controller.
    explicit RecordingController(WordPuzzleGame& game) : game_(game) {}
    WordPuzzleGame& Game() override { return game_; }
    WordPuzzleMoveResult RevealCells(const std::vector<WordPuzzleCell*>& cells, TriggerPtr trigger) override {
        // Must come before the hand-over: the trigger is moved away there, and recording it
        // afterwards would store an empty pointer. The cell pointers belong to the game's grid.
        calls.emplace_back(cells, trigger);
        return game_.RevealCells(cells, std::move(trigger));
    }
    std::vector<std::pair<std::vector<WordPuzzleCell*>, TriggerPtr>> calls;

private:
    WordPuzzleGame& game_;
};

TEST(BeetleMove, RejectsAWordCountBelowOneBeforeDrawing) {
    for (const std::int32_t count : {0, -1, -100}) {
        auto game = Islands();
        game->Start(0);
        RecordingController controller(*game);
        // Caught by hand instead of with EXPECT_THROW, in order to read the parameter name. FAIL
        // covers the case where nothing is thrown.
        try {
            WordPuzzleGameBeetleExtensions::PlayBeetle(controller, count);
            FAIL() << count;
        } catch (const ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "maxWordCount");
        }
        // Neither a reveal nor a history entry: the count is checked before the controller is
        // asked for anything.
        EXPECT_TRUE(controller.calls.empty());
        EXPECT_TRUE(game->History().empty());
    }
    auto game = Islands();
    game->Start(0);
    // The count is valid here, so the missing trigger alone causes the refusal.
    EXPECT_THROW(WordPuzzleGameBeetleExtensions::PlayBeetle(*game, 1, nullptr), ArgumentNullException);
    EXPECT_TRUE(game->History().empty());
}

// The eligible words' first cells, for boards where every eligible word has its own first cell.
struct EligibleCase {
    const char* name;
    // Runs on a started game, just before the beetle move.
    std::function<void(WordPuzzleGame&)> prepare;
    std::int32_t maxWordCount;
    // Can be exact despite the random draw, because no case sets a limit below its number of
    // eligible words: all of them get opened, whatever the order.
    std::set<Cell> expected;
};

TEST(BeetleMove, OpensTheFirstCellOfEveryEligibleWordUpToTheLimit) {
    // Reveals a cell with a trigger that is not a beetle's, so that cell must not appear in the
    // count of used beetles.
    const auto hammer = std::make_shared<WordPuzzle::WordPuzzlePlayHammerTrigger>();
    const std::vector<EligibleCase> cases{
        {"all three", [](WordPuzzleGame&) {}, 3, {{0, 0}, {0, 2}, {0, 4}}},
        {"more asked than there are", [](WordPuzzleGame&) {}, 10, {{0, 0}, {0, 2}, {0, 4}}},
        {"an item on a last cell", [](WordPuzzleGame& g) { PutItem(g, 2, 4); }, 3, {{0, 0}, {0, 2}}},
        {"a revealed last cell",
         [&](WordPuzzleGame& g) { g.RevealCells({g.Grid().GetCellAt(2, 2)}, hammer); },
         3,
         {{0, 0}, {0, 4}}},
        {"a found word", [](WordPuzzleGame& g) { g.PlayWord("cat"); }, 3, {{0, 2}, {0, 4}}},
    };
    for (const auto& c : cases) {
        for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
            auto game = Islands(seed);
            game->Start(0);
            c.prepare(*game);
            // Taken after prepare, which may itself add a move. The beetle move has to add exactly
            // one more entry, however many cells it opens.
            const auto before = game->History().size();

            const auto result = WordPuzzleGameBeetleExtensions::PlayBeetle(*game, c.maxWordCount);

            EXPECT_EQ(result.Status(), WordPuzzleMoveResultStatus::CellsRevealed) << c.name;
            EXPECT_EQ(PositionSet(result.CellsRevealed()), c.expected) << c.name << " seed " << seed;
            // The set comparison above would hide a cell revealed twice; the plain size does not.
            EXPECT_EQ(result.CellsRevealed().size(), c.expected.size()) << c.name;
            ASSERT_EQ(game->History().size(), before + 1) << c.name;
            EXPECT_EQ(game->History().back()->Input().Trigger(), WordPuzzleGameBeetleExtensions::Trigger());
            EXPECT_EQ(WordPuzzleGameBeetleExtensions::GetBeetlesUsedCount(*game),
                      static_cast<std::int32_t>(c.expected.size()));
        }
    }
}

TEST(BeetleMove, ChoosesTheWordsAtRandomFromTheGamesSource) {
    // Collects the word starts drawn over 40 seeds. With a limit of one, each game opens a single
    // cell, and all three starts must turn up in the end.
    std::set<Cell> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        auto first = Islands(seed);
        // A twin with the same seed: both must draw the same word, which shows that the choice
        // depends on the game's own random source and nothing else.
        auto second = Islands(seed);
        first->Start(0);
        second->Start(0);
        const auto a = WordPuzzleGameBeetleExtensions::PlayBeetle(*first, 1);
        const auto b = WordPuzzleGameBeetleExtensions::PlayBeetle(*second, 1);
        ASSERT_EQ(a.CellsRevealed().size(), 1u);
        EXPECT_EQ(Positions(a.CellsRevealed()), Positions(b.CellsRevealed())) << "seed " << seed;
        seen.insert(Positions(a.CellsRevealed()).front());
    }
    // Every word gets its turn: the walk does not simply take the board's first word.
    EXPECT_EQ(seen, (std::set<Cell>{{0, 0}, {0, 2}, {0, 4}}));
}

TEST(BeetleMove, WordsSharingAFirstCellOpenItOnceAndTheWalkGoesOn) {
    struct Case {
        std::int32_t maxWordCount;
        // The smaller of the limit and 3. With a limit of 2 the walk may draw "cat" and then
        // "cow": the second adds no cell and uses up none of the limit, so the walk goes on to
        // "tap" or "wipe" and still delivers two.
        std::size_t cells;
    };
    // Four eligible words, but "cat" and "cow" share (0, 0): three distinct first cells at most.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 3}, Case{9, 3}}) {
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            auto game = Crossings(seed);
            game->Start(0);
            RecordingController controller(*game);

            const auto result = WordPuzzleGameBeetleExtensions::PlayBeetle(controller, c.maxWordCount);

            // An assertion, since front() on an empty list is undefined. It also shows that all
            // cells go over in one reveal, not one call per word.
            ASSERT_EQ(controller.calls.size(), 1u);
            const auto& passed = controller.calls.front().first;
            EXPECT_EQ(passed.size(), c.cells) << "max " << c.maxWordCount << " seed " << seed;
            EXPECT_EQ(PositionSet(passed).size(), passed.size()) << "a cell was passed twice";
            for (const auto& position : Positions(passed)) {
                // The starts of "cat" and "cow", of "tap", and of "wipe".
                EXPECT_TRUE(position == Cell(0, 0) || position == Cell(2, 0) || position == Cell(0, 2));
            }
            // The cells are revealed in the order they were taken.
            EXPECT_EQ(Positions(result.CellsRevealed()), Positions(passed));
        }
    }
}

TEST(BeetleMove, WithoutEligibleWordsTheControllerGetsAnEmptyList) {
    auto game = Islands();
    game->Start(0);
    // Items in the middle of "cat" and "dog" rule those two out, and playing "pig" removes the
    // last word.
    PutItem(*game, 1, 0);
    PutItem(*game, 1, 2);
    game->PlayWord("pig");
    RecordingController controller(*game);
    const auto before = game->History().size();

    const auto result = WordPuzzleGameBeetleExtensions::PlayBeetle(controller, 3);

    // The controller is called even with nothing to open, so the refusal comes from the game and
    // not from the beetle code.
    ASSERT_EQ(controller.calls.size(), 1u);
    EXPECT_TRUE(controller.calls.front().first.empty());
    EXPECT_EQ(controller.calls.front().second, WordPuzzleGameBeetleExtensions::Trigger());
    // The game refuses an empty reveal and records nothing.
    EXPECT_EQ(result.Status(), WordPuzzleMoveResultStatus::InvalidInput);
    EXPECT_EQ(game->History().size(), before);
    EXPECT_EQ(WordPuzzleGameBeetleExtensions::GetBeetlesUsedCount(*game), 0);
}

TEST(BeetleMove, PassesTheGivenTriggerAndTheControllersAnswer) {
    auto game = Islands();
    game->Start(0);
    // A separate instance, compared by pointer below, so the default trigger would not pass. Its
    // cells still count as beetle cells, so the count does not depend on the one shared instance.
    const auto own = std::make_shared<const WordPuzzleGameBeetleTrigger>();
    const auto result = WordPuzzleGameBeetleExtensions::PlayBeetle(*game, 2, own);
    EXPECT_EQ(result.CellsRevealed().size(), 2u);
    EXPECT_EQ(game->History().back()->Input().Trigger(), own);
    EXPECT_EQ(WordPuzzleGameBeetleExtensions::GetBeetlesUsedCount(*game), 2);

    // A game that has not started answers through the controller; nothing is recorded.
    auto idle = Islands();
    // The count is valid, so the argument check passes and the answer comes from the state of the
    // game.
    EXPECT_EQ(WordPuzzleGameBeetleExtensions::PlayBeetle(*idle, 2).Status(), WordPuzzleMoveResultStatus::InvalidState);
    EXPECT_TRUE(idle->History().empty());
    EXPECT_TRUE(idle->Grid().GetCellAt(0, 0)->IsUnrevealed());
}

TEST(BeetleMove, BeetleCellsStillCountAfterASaveAndRestore) {
    auto services = std::make_shared<PluginServices>();
    auto game = Islands();
    game->Start(0);
    WordPuzzleGameBeetleExtensions::PlayBeetle(*game, 2);
    // Adds a move of another kind, so the saved history holds more than beetle moves.
    game->PlayWord("cat");
    const auto used = WordPuzzleGameBeetleExtensions::GetBeetlesUsedCount(*game);
    ASSERT_GE(used, 2);

    // Goes through JSON text and back, not just through the data object. The count survives only
    // if the trigger serializer restores the beetle trigger in a form the count recognises.
    const auto text = Json::DefaultSettings::ToJson(WordPuzzleGameSerializationExtensions::GetSerializableState(
        *game, *services->Serializer(), *TilloraTriggerSerializer::Instance()));
    auto restored = WordPuzzleGameSerializationExtensions::CreateGame(
        Json::DefaultSettings::FromJson<WordPuzzleGameDto>(text), *services->Serializer(),
        *TilloraTriggerSerializer::Instance());

    EXPECT_EQ(WordPuzzleGameBeetleExtensions::GetBeetlesUsedCount(*restored), used);
    // A beetle move of the restored game counts on top of the saved ones.
    const auto more = WordPuzzleGameBeetleExtensions::PlayBeetle(*restored, 3);
    // Adds what the move really opened, because that depends on the earlier draw. If the two
    // beetles took "dog" and "pig", playing "cat" used up the last word and nothing opens; if
    // "cat" was among them, one word is left.
    EXPECT_EQ(WordPuzzleGameBeetleExtensions::GetBeetlesUsedCount(*restored),
              used + static_cast<std::int32_t>(more.CellsRevealed().size()));
}

// Which word the beetle crawls along, on the crossings board.
struct WordCase {
    const char* name;
    Cell cell;
    // Positions that receive an item before the word is asked for.
    std::vector<Cell> items;
    const char* expected;
};

// A cell that starts exactly one word gets that word, and items don't matter. If it starts both or
// neither, the horizontal word wins unless it carries an item: at (0, 0) an item on (2, 0) turns
// "cat" into "cow". At the crossing (2, 2) an item lies on both words, and the vertical "tap" is
// still chosen. A cell in a single word gets that word.
TEST(BeetleWord, PicksTheWordTheCellStartsOrTheHorizontalOneWithoutItems) {
    const std::vector<WordCase> cases{
        {"only a horizontal word", {1, 0}, {}, "cat"},
        {"only a vertical word", {2, 1}, {}, "tap"},
        {"starts the vertical word only", {2, 0}, {}, "tap"},
        {"starts the vertical word only, item on the horizontal", {2, 0}, {{1, 0}}, "tap"},
        {"starts the horizontal word only", {0, 2}, {}, "wipe"},
        {"starts the horizontal word only, item on the horizontal", {0, 2}, {{3, 2}}, "wipe"},
        {"starts both", {0, 0}, {}, "cat"},
        {"starts both, item on the vertical", {0, 0}, {{0, 1}}, "cat"},
        {"starts both, item on the horizontal", {0, 0}, {{2, 0}}, "cow"},
        {"starts neither", {2, 2}, {}, "wipe"},
        {"starts neither, item on the horizontal", {2, 2}, {{1, 2}}, "tap"},
        {"starts neither, item on the crossing itself", {2, 2}, {{2, 2}}, "tap"},
    };
    for (const auto& c : cases) {
        auto game = Crossings();
        for (const auto& [x, y] : c.items) {
            PutItem(*game, x, y);
        }
        // The game is never started: the choice needs only the board and its items.
        const auto& cell = *game->Grid().GetCellAt(c.cell.first, c.cell.second);
        EXPECT_EQ(WordPuzzleGameBeetleExtensions::GetBeetleWord(cell).WordStr(), c.expected) << c.name;
    }
}

TEST(BeetleWord, ACellWithoutWordsIsABrokenBoard) {
    auto game = Crossings();
    // All three lie inside the grid of five columns and three rows but belong to no word: one
    // enclosed between "cow" and "tap", two at the right edge.
    for (const auto& cell : {Cell{1, 1}, Cell{4, 0}, Cell{4, 2}}) {
        try {
            WordPuzzleGameBeetleExtensions::GetBeetleWord(*game->Grid().GetCellAt(cell.first, cell.second));
            FAIL() << cell.first << "," << cell.second;
        } catch (const InvalidOperationException& error) {
            // The exact text is checked, so rewording the message means changing this line too.
            EXPECT_EQ(error.Message(), "Invalid model. The cell doesn't have a word");
        }
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
