// The level plugin "Collections" over the real collection events, headless: a new level carries the event's items,
// the word that reveals a cell takes its item into the level's transaction, a won level commits it to the event and
// a quit level loses it, and a level restored in a later process opens its transaction again with its saved count.

#include "challenges/collections/CollectionsTestSupport.h"

#include "puzzle/plugins/PluginTestSupport.h"

#include "puzzle/engine/WordPuzzleInputTrigger.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/WordPuzzleCollectionsPlugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// One process of the game: the features and the level's services over them.
struct CollectionsLevelProcess {
    CollectionsLevelProcess() {
        world.Start();
        services->registry.Add<ITilloraCollectionEventsFeature>(world.events);
    }
    std::shared_ptr<WordPuzzle::WordPuzzleGame> NewLevel() {
        auto game =
            ItemGame(*services, IslandsRecord(), {TilloraPluginFactory::CreateCollections(*services, std::nullopt)});
        game->Start(0);
        Board(*game);
        return game;
    }
    void Board(WordPuzzle::WordPuzzleGame& game) {
        board = std::make_unique<FakeBoard>(game);
        TilloraPuzzlePluginHooks::OnBoardSetup(game, board.get());
    }
    void Find(WordPuzzle::WordPuzzleGame& game, WordPuzzle::WordPuzzleCell& cell) {
        game.RevealCells({&cell}, std::make_shared<WordPuzzle::WordPuzzlePlayHammerTrigger>());
        TilloraPuzzlePluginHooks::OnCanCollect(game, board->View(cell.Index()), board.get());
    }

    CollectionsWorld world;
    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
    std::unique_ptr<FakeBoard> board;
};

TEST(CollectionsLevelPlugin, AWonLevelKeepsTheItemsFoundAndAQuitLevelLosesThem) {
    struct Case {
        const char* name;
        bool won;
        std::int32_t collected;
    };
    for (const Case& c : {Case{"won", true, 1}, Case{"quit", false, 0}}) {
        CollectionsLevelProcess process;
        const auto event = process.world.Event();
        ASSERT_NE(event, nullptr);
        auto game = process.NewLevel();
        const auto cells = WordPuzzleGameCollectionsExtensions::GetCellsWithCollectionItems(*game);
        ASSERT_EQ(cells.size(), 2u) << c.name;
        process.Find(*game, *cells[0]);
        EXPECT_EQ(event->TemporaryItems(), 1) << c.name;
        EXPECT_EQ(event->CollectedItems(), 0) << c.name;
        process.world.TakeHeard();
        if (c.won) {
            TilloraPuzzlePluginHooks::OnLevelComplete(*game, process.board.get(), game->Funnel());
        } else {
            TilloraPuzzlePluginHooks::OnLevelQuit(*game, process.board.get(), game->Funnel());
        }
        EXPECT_EQ(event->CollectedItems(), c.collected) << c.name;
        EXPECT_EQ(event->TemporaryItems(), 0) << c.name;
        EXPECT_THAT(process.world.TakeHeard(), Contains(HasSubstr(c.won ? "ItemsAdded=1, TemporaryItemsAdded=-1"
                                                                        : "ItemsAdded=0, TemporaryItemsAdded=-1")))
            << c.name;
    }
}

TEST(CollectionsLevelPlugin, ALevelRestoredInALaterProcessReopensItsTransactionWithItsCount) {
    std::string saved;
    {
        CollectionsLevelProcess first;
        auto game = first.NewLevel();
        const auto cells = WordPuzzleGameCollectionsExtensions::GetCellsWithCollectionItems(*game);
        ASSERT_EQ(cells.size(), 2u);
        first.Find(*game, *cells[0]);
        saved = SaveText(*first.services, *game);
    }
    CollectionsLevelProcess later;
    const auto event = later.world.Event();
    ASSERT_NE(event, nullptr);
    auto game = RestoreGame(*later.services, saved);
    later.Board(*game);
    EXPECT_EQ(event->TemporaryItems(), 1);
    EXPECT_EQ(WordPuzzleGameCollectionsExtensions::GetCellsWithCollectionItems(*game).size(), 1u);
    TilloraPuzzlePluginHooks::OnLevelComplete(*game, later.board.get(), game->Funnel());
    EXPECT_EQ(event->CollectedItems(), 1);
}

} // namespace
} // namespace Corvella::Tillora::Testing
