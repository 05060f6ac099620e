/*
 * Exercises the plugin that puts a seasonal quest item on a word puzzle board, moves or loses it
 * on shuffles, collects it when its word is found, and saves and restores it. Levels run over fake
 * services, and the tests drive them by playing words and calling the plugin hooks directly.
 * Results are read from the cells' components, the ids cached in the fake quest, the saved state,
 * the log and the entries recorded by the fake board. An item is placed or restored while the game
 * is being created, so the services have to be configured before a level is made.
 */
#include "PluginTestSupport.h"

#include "puzzle/plugins/SeasonalQuestCollectableComponent.h"
#include "puzzle/plugins/SeasonalQuestRunAnimationComponent.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/WordPuzzleSeasonalQuestPlugin.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using WordPuzzle::WordPuzzleCell;
using WordPuzzle::WordPuzzleGame;
using QuestPlugin = WordPuzzleSeasonalQuestPlugin;

class SeasonalQuestPluginTest : public ::testing::Test {
protected:
    // This reaches only the services object made with the fixture, so a test that swaps in a new
    // one has to set the flag again.
    SeasonalQuestPluginTest() { services->seasonalQuest->enabled = true; }

    // A level of the islands board over the random source (a seeded one by default).
    std::shared_ptr<WordPuzzleGame> MakeLevel(std::optional<std::string> state = std::nullopt,
                                              std::shared_ptr<IRandom> random = nullptr) {
        // Without a state the plugin is new and rolls for its item; with one it comes from the
        // serializer and follows the save instead.
        std::vector<WordPuzzle::PluginPtr> plugins{
            ConfigPlugin(*services), state ? services->Serializer()->Deserialize("SeasonalQuest", state)
                                           : TilloraPluginFactory::CreateSeasonalQuest(*services, std::nullopt)};
        return WordPuzzleGame::Create(LevelOf(IslandsRecord()), std::move(plugins), "game-1",
                                      random ? random : std::make_shared<SeededRandom>(3), services->clock);
    }

    // Goes one step past MakeLevel: the game is started, a fake board is built for it and the
    // set-up hook draws the item. That drawing stays in the board's record, so tests call Take()
    // first when they want to see only later entries. A second call replaces the board, which then
    // belongs to the newer game.
    std::shared_ptr<WordPuzzleGame> StartLevel(std::optional<std::string> state = std::nullopt) {
        auto game = MakeLevel(std::move(state));
        game->Start(0);
        board = std::make_unique<FakeBoard>(*game);
        TilloraPuzzlePluginHooks::OnBoardSetup(*game, board.get());
        return game;
    }

    // Null means that no cell holds a collectable now. After a find or a loss the old cell can't
    // be looked up here any more, so tests keep its pointer from before.
    static WordPuzzleCell* ItemCell(WordPuzzleGame& game) {
        WordPuzzleCell* cell = nullptr;
        std::shared_ptr<SeasonalQuestCollectableComponent> item;
        return WordPuzzleGameSeasonalQuestExtensions::TryGetSeasonalQuestCell(game, cell, item) ? cell : nullptr;
    }

    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
    // Null until StartLevel runs; tests that only use MakeLevel must not touch it.
    std::unique_ptr<FakeBoard> board;
};

TEST_F(SeasonalQuestPluginTest, TheItemAppearsWhenTheRollIsAtMostItsWeight) {
    struct Case {
        float weight;
        std::int32_t roll;
        bool placed;
    };
    // The roll is a whole number from 0 to 100, both inclusive.
    const std::vector<Case> cases{{100.0f, 100, true}, {0.0f, 0, true},     {0.0f, 1, false},
                                  {99.5f, 99, true},   {99.5f, 100, false}, {37.0f, 37, true}};
    // The roll is compared with the unrounded-up weight: 99.5 accepts 99 but refuses 100. A weight
    // of 0 still places the item when the roll is 0.
    for (const auto& c : cases) {
        services->seasonalQuest->requiredItem = SeasonalQuestRequiredItemDto{4, 12, c.weight};
        auto game = MakeLevel(std::nullopt, std::make_shared<ScriptedRandom>(
                                                std::vector<std::pair<std::int32_t, std::int32_t>>{{c.roll, 101}}));
        EXPECT_EQ(ItemCell(*game) != nullptr, c.placed) << c.weight << " against " << c.roll;
    }
}

TEST_F(SeasonalQuestPluginTest, NoItemUnlessBothFeaturesRunAnActiveUnpausedQuestWithAnItem) {
    struct Case {
        const char* name;
        std::function<void(FakeSeasonalQuest&, FakeCollectables&)> setUp;
    };
    // Each case breaks a single condition. The untouched set-up with the same seed does place an
    // item, as the StartLevel tests show, so a null cell comes from the case itself.
    const std::vector<Case> cases{
        {"the quest feature is off", [](FakeSeasonalQuest& quest, FakeCollectables&) { quest.enabled = false; }},
        {"the collectables are off", [](FakeSeasonalQuest&, FakeCollectables& items) { items.enabled = false; }},
        {"the quest is paused", [](FakeSeasonalQuest& quest, FakeCollectables&) { quest.paused = true; }},
        {"no quest runs", [](FakeSeasonalQuest& quest, FakeCollectables&) { quest.hasQuest = false; }},
        {"the quest is done",
         [](FakeSeasonalQuest& quest, FakeCollectables&) { quest.state = CurrentSeasonalQuestState::Done; }},
        {"it names no item", [](FakeSeasonalQuest& quest, FakeCollectables&) { quest.requiredItem.reset(); }},
        {"its item is unknown", [](FakeSeasonalQuest&, FakeCollectables& items) { items.items.clear(); }},
    };
    for (const auto& c : cases) {
        // New services keep one case's change from hiding the effect of the next.
        services = std::make_shared<PluginServices>();
        services->seasonalQuest->enabled = true;
        c.setUp(*services->seasonalQuest, *services->collectables);
        EXPECT_EQ(ItemCell(*MakeLevel()), nullptr) << c.name;
    }
}

TEST_F(SeasonalQuestPluginTest, ANewGameDropsTheCollectablesOfTheLastLevelAndShowsItsItem) {
    // The same id twice shows that the whole list is dropped, not just one entry per id.
    services->seasonalQuest->cached = {12, 12};
    auto game = StartLevel();

    EXPECT_TRUE(services->seasonalQuest->cached.empty());
    auto* cell = ItemCell(*game);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->ContainsComponent<HasItemComponent>());
    EXPECT_EQ(board->Take(), std::vector<std::string>{"cell " + CellText(cell->X(), cell->Y()) + " quest item 12"});
}

TEST_F(SeasonalQuestPluginTest, AFullBoardHasNoRoomForTheItem) {
    auto game = WordPuzzleGame::Create(LevelOf(IslandsRecord()), {}, "g", std::make_shared<SeededRandom>(3));
    // The plugin only sees the board when it is created; take every cell before.
    auto plugin = TilloraPluginFactory::CreateSeasonalQuest(*services, std::nullopt);
    // HasItemComponent marks a cell as taken, whoever added it, so filling the non-empty cells
    // leaves the plugin nothing to choose from.
    for (auto& cell : game->Grid()) {
        if (!cell.IsEmpty()) {
            cell.AddComponent(std::make_shared<HasItemComponent>());
        }
    }
    // Called by hand because the game was created without plugins; this is the step that looks for
    // a free cell.
    plugin->OnGameCreated(*game);

    EXPECT_EQ(ItemCell(*game), nullptr);
    EXPECT_EQ(LoggedAtLeast(*services->logs, Logging::LogLevel::Warning),
              std::vector<std::string>{"No room for a seasonal quest collectable."});
}

// Collecting takes two steps. Playing the word swaps the collectable component for a run-animation
// one and caches the id, while the cell stays taken. OnCanCollect for that cell's view then frees
// the cell, plays the collect effect and turns IsCollected true.
TEST_F(SeasonalQuestPluginTest, FindingTheItemsWordCollectsItOnceItsCellShowsTheLetter) {
    auto game = StartLevel();
    auto* cell = ItemCell(*game);
    ASSERT_NE(cell, nullptr);
    auto& plugin = *PluginOf<QuestPlugin>(*game);
    board->Take();

    game->PlayWord(cell->HorizontalWord()->WordStr());

    EXPECT_EQ(ItemCell(*game), nullptr);
    std::shared_ptr<SeasonalQuestRunAnimationComponent> run;
    ASSERT_TRUE(cell->TryGetComponent(run));
    EXPECT_EQ(run->Id(), 12);
    EXPECT_TRUE(cell->ContainsComponent<HasItemComponent>());
    EXPECT_FALSE(plugin.IsCollected());
    EXPECT_EQ(services->seasonalQuest->cached, std::vector<std::int32_t>{12}) << "found is cached for the quest";
    // Found but not yet shown: a save already counts it as collected.
    EXPECT_EQ(SavedState(*services, *game, "SeasonalQuest"), R"({"ip":null,"id":12,"ic":true,"sc":0})");

    TilloraPuzzlePluginHooks::OnCanCollect(*game, board->View(cell->Index()), board.get());

    EXPECT_TRUE(plugin.IsCollected());
    EXPECT_EQ(plugin.CollectedId(), 12);
    EXPECT_FALSE(cell->ContainsComponent<HasItemComponent>());
    EXPECT_EQ(board->Take(), std::vector<std::string>{"cell " + CellText(cell->X(), cell->Y()) + " quest collect"});
    EXPECT_EQ(SavedState(*services, *game, "SeasonalQuest"), R"({"ip":null,"id":12,"ic":true,"sc":0})");
}

TEST_F(SeasonalQuestPluginTest, TheItemMovesAsOftenAsItsRuleAllowsAndIsLostAtTheNextShuffle) {
    // Group 0 lets the item of a three-word level move twice.
    services->collectables->rules = {{0, {ItemSpawnRule{1, 5, 9}, ItemSpawnRule{2, 3, 2}}},
                                     {1, {ItemSpawnRule{3, 3, 7}}}};
    auto game = StartLevel();
    std::vector<std::int32_t> path{ItemCell(*game)->Index()};
    board->Take();

    for (int shuffle = 0; shuffle < 2; ++shuffle) {
        auto* from = ItemCell(*game);
        TilloraPuzzlePluginHooks::OnShuffleItems(*game, board.get());
        auto* to = ItemCell(*game);
        ASSERT_NE(to, nullptr);
        EXPECT_NE(to, from);
        EXPECT_FALSE(from->ContainsComponent<HasItemComponent>());
        // The order counts: the new cell is drawn before the old one is cleared. A plain clear
        // means a move, while a loss adds "lose".
        EXPECT_EQ(board->Take(), (std::vector<std::string>{"cell " + CellText(to->X(), to->Y()) + " quest item 12",
                                                           "cell " + CellText(from->X(), from->Y()) + " quest clear"}));
        path.push_back(to->Index());
    }
    // Kept because the item can't be found through ItemCell after the next shuffle.
    auto* last = ItemCell(*game);
    EXPECT_EQ(SavedState(*services, *game, "SeasonalQuest"), R"({"ip":{"x":)" + std::to_string(last->X()) + R"(,"y":)" +
                                                                 std::to_string(last->Y()) +
                                                                 R"(},"id":12,"ic":false,"sc":2})");

    // The third shuffle loses it: the lose effect on the view, and the item leaves the board.
    TilloraPuzzlePluginHooks::OnShuffleItems(*game, board.get());
    EXPECT_EQ(board->Take(), std::vector<std::string>{"cell " + CellText(last->X(), last->Y()) + " quest clear lose"});
    EXPECT_EQ(ItemCell(*game), nullptr);
    EXPECT_FALSE(last->ContainsComponent<HasItemComponent>());
    // Finding its word no longer collects anything.
    game->PlayWord(last->HorizontalWord()->WordStr());
    TilloraPuzzlePluginHooks::OnCanCollect(*game, board->View(last->Index()), board.get());
    EXPECT_FALSE(PluginOf<QuestPlugin>(*game)->IsCollected());

    // The save names the lost item without a cell: the restored level shows nothing and draws nothing new.
    const auto saved = SavedState(*services, *game, "SeasonalQuest");
    // The count stays at 2, since the shuffle that loses the item is not counted as a move.
    EXPECT_EQ(saved, R"({"ip":null,"id":12,"ic":false,"sc":2})");
    auto restored = StartLevel(saved);
    EXPECT_EQ(ItemCell(*restored), nullptr);
    EXPECT_EQ(SavedState(*services, *restored, "SeasonalQuest"), saved);
}

TEST_F(SeasonalQuestPluginTest, WithoutARuleForTheLevelTheFirstShuffleLosesTheItem) {
    struct Case {
        const char* name;
        IInGameCollectableItemsFeature::SpawnRules rules;
        bool lost;
    };
    // An empty rule set and a set without a match differ. With no rules the shuffle leaves the
    // item and the board alone; with rules but none for group 0 and three words, the item has no
    // moves and goes at once, just as with a rule of 0 moves.
    const std::vector<Case> cases{
        {"no rules at all: nothing happens", {}, false},
        {"no rule for three words", {{0, {ItemSpawnRule{1, 4, 3}}}}, true},
        {"rules of other groups only", {{2, {ItemSpawnRule{1, 3, 3}}}}, true},
        {"a rule of no moves", {{0, {ItemSpawnRule{1, 3, 0}}}}, true},
    };
    for (const auto& c : cases) {
        services = std::make_shared<PluginServices>();
        services->seasonalQuest->enabled = true;
        services->collectables->rules = c.rules;
        auto game = StartLevel();
        // Taken before the shuffle, as the expected entry needs the cell's position after the item
        // is gone.
        auto* cell = ItemCell(*game);
        board->Take();
        TilloraPuzzlePluginHooks::OnShuffleItems(*game, board.get());
        EXPECT_EQ(ItemCell(*game) == nullptr, c.lost) << c.name;
        EXPECT_EQ(board->Take(),
                  c.lost ? std::vector<std::string>{"cell " + CellText(cell->X(), cell->Y()) + " quest clear lose"}
                         : std::vector<std::string>{})
            << c.name;
    }
}

TEST_F(SeasonalQuestPluginTest, AnItemWhoseViewIsNotShownDoesNotMove) {
    // Two moves are allowed, so the hidden view alone keeps the item in place. It is not lost
    // either.
    services->collectables->rules = {{0, {ItemSpawnRule{1, 3, 2}}}};
    auto game = StartLevel();
    auto* cell = ItemCell(*game);
    board->View(cell->Index())->collectableShown_ = false;

    TilloraPuzzlePluginHooks::OnShuffleItems(*game, board.get());

    EXPECT_EQ(ItemCell(*game), cell);
}

TEST_F(SeasonalQuestPluginTest, ARestoredLevelPutsBackWhatItsSaveSays) {
    struct Case {
        const char* name;
        std::string state;
        // The item's cell on the board, or none.
        std::optional<std::string> cell;
        // Compared only when the item is on the board.
        std::int32_t shuffles;
        std::vector<std::int32_t> cached;
        bool collected;
        std::vector<std::string> warnings;
    };
    // A differing id keeps the saved cell: 9 at (0,4) becomes 12 at (0,4), with a warning. An
    // unusable cell such as (3,0) is skipped, and the item is not placed elsewhere.
    const std::vector<Case> cases{
        {"an item on the board", R"({"ip":{"x":1,"y":2},"id":12,"ic":false,"sc":1})", "(1,2)", 1, {}, false, {}},
        {"a collected item goes back to the quest",
         R"({"ip":null,"id":12,"ic":true,"sc":0})",
         std::nullopt,
         0,
         {12},
         true,
         {}},
        {"another item id is replaced",
         R"({"ip":{"x":0,"y":4},"id":9,"ic":false,"sc":0})",
         "(0,4)",
         0,
         {},
         false,
         {"Saved item id 9 != 12. Replacing with a new one."}},
        {"a cell off the board",
         R"({"ip":{"x":3,"y":0},"id":12,"ic":false,"sc":0})",
         std::nullopt,
         0,
         {},
         false,
         {"The saved cell (x = 3, y = 0) cannot hold an item. Skipping."}},
    };
    for (const auto& c : cases) {
        services = std::make_shared<PluginServices>();
        services->seasonalQuest->enabled = true;
        // The level is never started, so everything checked below was restored during creation.
        auto game = MakeLevel(c.state);
        auto* cell = ItemCell(*game);
        EXPECT_EQ(cell ? std::optional<std::string>(CellText(cell->X(), cell->Y())) : std::nullopt, c.cell) << c.name;
        if (cell != nullptr) {
            std::shared_ptr<SeasonalQuestCollectableComponent> item;
            cell->TryGetComponent(item);
            EXPECT_EQ(item->ShufflesCount(), c.shuffles) << c.name;
            EXPECT_EQ(item->CollectableItem()->id, 12) << c.name;
        }
        EXPECT_EQ(services->seasonalQuest->cached, c.cached) << c.name;
        EXPECT_EQ(PluginOf<QuestPlugin>(*game)->IsCollected(), c.collected) << c.name;
        // The whole list is compared, so an unexpected warning fails the case too.
        EXPECT_EQ(LoggedAtLeast(*services->logs, Logging::LogLevel::Warning), c.warnings) << c.name;
    }
}

TEST_F(SeasonalQuestPluginTest, ARestoredLevelWithoutTheQuestLosesTheProgress) {
    // The save below is the one that restores as collected while the quest runs; paused, the
    // plugin drops it and logs a warning.
    services->seasonalQuest->paused = true;
    auto game = MakeLevel(std::string(R"({"ip":null,"id":12,"ic":true,"sc":0})"));
    EXPECT_FALSE(PluginOf<QuestPlugin>(*game)->IsCollected());
    EXPECT_EQ(LoggedAtLeast(*services->logs, Logging::LogLevel::Warning),
              std::vector<std::string>{"Player lost their progress."});
}

} // namespace
} // namespace Corvella::Tillora::Testing
