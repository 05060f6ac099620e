/*
 * Plays whole levels through their plugins without a level screen: words are played, the app hooks
 * are called by hand in the order a screen would call them, and the saves, analytics events and
 * reward transactions left behind are compared. A level is quit, rebuilt from its last save and
 * finished, so state has to survive in the saved plugin texts and in the services that both games
 * share. The hooks accept a null board, and a fake one stands in where items are shown. The last
 * test pins down how the hooks reach the plugins and what happens when some of them throw.
 */
#include "PluginTestSupport.h"

#include "puzzle/plugins/BeetleRewardComponent.h"
#include "puzzle/plugins/BubbleGiftComponent.h"
#include "puzzle/plugins/CollectionItemComponent.h"
#include "puzzle/plugins/InGameRewardComponent.h"
#include "puzzle/plugins/SeasonalQuestCollectableComponent.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/WordPuzzleCollectionsPlugin.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;
using WordPuzzle::WordPuzzleGame;
using WordPuzzle::Serialization::WordPuzzleGameDto;
using WordPuzzle::Serialization::WordPuzzleGameSerializationExtensions;

// "turn <turnId>: <id>=<state> ..." for the plugins of a saved game.
std::string SavedPlugins(const std::string& save) {
    // Gives text such as: turn 1: Save={"c":0}. A plugin without a state prints as null, and one
    // without an id as a question mark, so a gap shows up in the comparison. The save must have a
    // plugin section, as it is read without a test.
    const auto dto = Json::DefaultSettings::FromJson<WordPuzzleGameDto>(save);
    std::string text = "turn " + std::to_string(dto.turnId) + ":";
    for (const auto& plugin : *dto.plugins->plugins) {
        text += " " + plugin.id.value_or("?") + "=" + plugin.state.value_or("null");
    }
    return text;
}

// A level played headless through its plugins: saved after every board change, quit, restored from the save,
// finished, and the save deleted at the end.
TEST(HeadlessLevel, PlaySaveQuitRestoreAndFinish) {
    // The services outlive both games below. The clock, the saves, the analytics and the
    // tournament are shared between the level that is quit and the one that is restored.
    auto services = std::make_shared<PluginServices>();
    auto tournament = std::make_shared<FakeTournament>();
    services->tournaments->tournament = tournament;
    services->tournaments->campaign = std::make_shared<FakeCampaign>();
    // This 2 comes back below as "rti":2 after "cat", and as a committed score of 4 once "top" is
    // found as well. The extra word "act" adds nothing.
    services->tournaments->campaign->data["spw"] = 2;

    auto game = NewGame(*services, NewLevelPlugins(*services));
    // The order matters, because hooks run in plugin order: Save stands last, so on a quit it
    // writes after the other plugins have reacted.
    EXPECT_EQ(PluginIds(*game), (std::vector<std::string>{"WordGameAnalytics", "Config", "Letters", "BonusWords",
                                                          "Beetle", "InGameRewards", "Collections", "SeasonalQuest",
                                                          "BubbleGift", "Tournaments", "Save"}));
    game->Start(0);
    TilloraPuzzlePluginHooks::OnBoardSetup(*game, nullptr);
    // Time goes by only when the clock is advanced. These 4 seconds are the "ssp":4 of the first
    // save, and the second advanced below makes it 5.
    services->clock->Advance(4s);
    game->PlayWord("cat");
    game->PlayWord("zzz");
    services->clock->Advance(1s);
    game->PlayWord("act");
    TilloraPuzzlePluginHooks::OnLevelQuit(*game, nullptr, game->Funnel());

    // No item feature runs here: the item plugins keep nothing but the empty purse.
    const std::string common = R"( Config={"lt":0,"cid":7,"diff":2,"shs":1,"cns":10,"cnsc":50})"
                               R"( Letters={"ltrs":["c","a","t","o","p"]} BonusWords=null)"
                               R"( Beetle=null InGameRewards={"items":[],"rewards":{"skus":null}} Collections=null)"
                               R"( SeasonalQuest=null BubbleGift=null)";
    // Three entries for "cat", "act" and the quit. The wrong word "zzz" leaves no save: the second
    // entry already has "ssp":5, which is the time after the last advance. The size is asserted
    // first because the entries are then read by index.
    ASSERT_EQ(services->saves->history.size(), 3u);
    EXPECT_EQ(SavedPlugins(services->saves->history[0]), R"(turn 1: WordGameAnalytics={"cgm":2,"ssp":4})" + common +
                                                             R"( Tournaments={"rti":2,"tti":0} Save={"c":0})");
    EXPECT_EQ(SavedPlugins(services->saves->history[1]), R"(turn 2: WordGameAnalytics={"cgm":2,"ssp":5})" + common +
                                                             R"( Tournaments={"rti":2,"tti":0} Save={"c":0})");
    // The quit save comes after the tournaments plugin rolled its transaction back, and still carries the
    // trophies that the transaction held.
    EXPECT_EQ(SavedPlugins(services->saves->history[2]), R"(turn 2: WordGameAnalytics={"cgm":2,"ssp":5})" + common +
                                                             R"( Tournaments={"rti":2,"tti":0} Save={"c":0})");
    EXPECT_EQ(services->analytics->EventTexts().back(),
              "level_paused(game_funnel_id=game-1, pause_num=1, total_time=5)");

    // The level is restored from the quit save.
    auto& serializer = *services->Serializer();
    // The trigger serializer is needed next to the plugin serializer because the move history is
    // restored too, and each move has its trigger. Passing the same clock keeps time running on
    // from the quit.
    auto restored = WordPuzzleGameSerializationExtensions::CreateGame(
        Json::DefaultSettings::FromJson<WordPuzzleGameDto>(services->saves->history[2]), serializer,
        *TilloraTriggerSerializer::Instance(), std::make_shared<SeededRandom>(3), services->clock);

    // The restored game has to match the one that was quit, which is still alive here and serves
    // as the expected value.
    EXPECT_EQ(PluginIds(*restored), PluginIds(*game));
    EXPECT_EQ(restored->Grid().ToString(), game->Grid().ToString());
    EXPECT_EQ(restored->TurnId(), game->TurnId());
    EXPECT_EQ(restored->TurnsLeft(), game->TurnsLeft());
    EXPECT_EQ(restored->History().size(), game->History().size());
    EXPECT_EQ(restored->ActivePlayer()->Streak(), game->ActivePlayer()->Streak());
    EXPECT_EQ(restored->ActivePlayer()->Score(), game->ActivePlayer()->Score());
    EXPECT_EQ(restored->ActivePlayer()->ExtraWords().Count(), 1);
    // The saves above hold "c":0, the restored game reports 1, and its own save below writes
    // "c":1: the number goes up with a restore, not with a save.
    EXPECT_EQ(WordPuzzleGameSaveExtensions::GetSaveGeneration(*restored), 1);
    // The restored tournaments plugin put the unsaved trophies into a new transaction.
    ASSERT_EQ(tournament->transactions.opened.size(), 2u);
    EXPECT_EQ(tournament->transactions.GetTransactionItems("WordGame"), 2);

    // Drops the events of the first part, so that the indexes used below start at the resume.
    services->analytics->Clear();
    TilloraPuzzlePluginHooks::OnBoardSetup(*restored, nullptr);
    services->clock->Advance(6s);
    restored->PlayWord("top");
    // "cat" was found before the quit, so "top" is the last open word. Completion must hold before
    // the hook for a finished level is called.
    ASSERT_TRUE(restored->IsCompleted());
    TilloraPuzzlePluginHooks::OnLevelComplete(*restored, nullptr, restored->Funnel());

    // The time runs on across the restore: 5 seconds before the quit and 6 after it give "ssp":11.
    EXPECT_EQ(SavedPlugins(services->saves->history[3]),
              R"(turn 3: WordGameAnalytics={"cgm":2,"ssp":11})" + common + R"( Tournaments=null Save={"c":1})");
    // The deletion is noted in the history as an entry of its own, after the last save.
    EXPECT_EQ(services->saves->history.back(), "deleted");
    EXPECT_TRUE(services->saves->saves.empty());
    // The trophies of the word found before the quit reach the tournament with those of the last word.
    EXPECT_EQ(tournament->CommittedScore(), 4);
    const auto events = services->analytics->EventNames();
    EXPECT_EQ(events, (std::vector<std::string>{"level_resumed", "word_found", "level_ended_tournament",
                                                "level_ended_a", "level_ended_b"}));
    EXPECT_EQ(services->analytics->EventTexts()[0], "level_resumed(game_funnel_id=game-1, pause_num=1, total_time=5)");
    // Index 3 is "level_ended_a" in the list of names just checked.
    const auto endedA = services->analytics->EventTexts()[3];
    EXPECT_NE(endedA.find("pause_num=1, total_time=11)"), std::string::npos) << endedA;
}

// "<kind>@(x,y)" for every item on the board, in grid order; a cell with two items or an item without its
// marker fails the test.
std::vector<std::string> ItemLayout(WordPuzzleGame& game) {
    std::vector<std::string> layout;
    for (const auto& cell : game.Grid()) {
        std::vector<std::string> kinds;
        if (cell.ContainsComponent<InGameRewardComponent>()) {
            kinds.emplace_back("reward");
        }
        if (cell.ContainsComponent<CollectionItemComponent>()) {
            kinds.emplace_back("collection");
        }
        if (cell.ContainsComponent<BubbleGiftComponent>()) {
            kinds.emplace_back("gift");
        }
        if (cell.ContainsComponent<SeasonalQuestCollectableComponent>()) {
            kinds.emplace_back("quest");
        }
        if (cell.ContainsComponent<BeetleRewardComponent>()) {
            kinds.emplace_back("beetle");
        }
        // The check doesn't stop the walk. A cell with two items is reported, and the first kind
        // found still goes into the layout.
        EXPECT_LE(kinds.size(), 1u) << CellText(cell.X(), cell.Y());
        if (!kinds.empty()) {
            // Each item has two components, its own kind and the general marker. Code that looks
            // for free cells relies on the marker, so an item without it could get a second item
            // on top.
            EXPECT_TRUE(cell.ContainsComponent<HasItemComponent>()) << CellText(cell.X(), cell.Y());
            layout.push_back(kinds[0] + "@" + CellText(cell.X(), cell.Y()));
        }
    }
    return layout;
}

// Matches the start of each entry, so "gift" counts "gift@(1,2)". That works because none of the
// five kinds begins with the name of another.
std::int32_t CountOf(const std::vector<std::string>& layout, const std::string& kind) {
    return static_cast<std::int32_t>(
        std::count_if(layout.begin(), layout.end(), [&](const std::string& item) { return item.rfind(kind, 0) == 0; }));
}

// What the level screen does after a played word: every newly revealed cell shows its letter, then the items
// shuffle.
void AfterWord(WordPuzzleGame& game, FakeBoard& board) {
    // Reads the latest move, so a word must have been played just before. Collecting comes ahead
    // of the shuffle: an item on a revealed cell is taken before the remaining items move.
    for (auto* cell : game.History().back()->Result().CellsRevealed()) {
        TilloraPuzzlePluginHooks::OnCanCollect(game, board.View(cell->Index()), &board);
    }
    TilloraPuzzlePluginHooks::OnShuffleItems(game, &board);
}

// A main level with every item feature running: the items never share a cell, the level saves and restores
// them, and the won level pays the purse and keeps the collection.
TEST(HeadlessLevel, EveryItemFeatureOnOneBoard) {
    auto services = std::make_shared<PluginServices>();
    RunEveryItemFeature(*services);
    auto game = WordPuzzleGame::Create(LevelOf(GardenRecord()), NewLevelPlugins(*services), "game-1",
                                       std::make_shared<SeededRandom>(3), services->clock);
    game->Start(0);
    // The board is made from the started game and handed to each hook, so that the item plugins
    // have cells to draw on.
    FakeBoard board(*game);
    TilloraPuzzlePluginHooks::OnBoardSetup(*game, &board);

    auto layout = ItemLayout(*game);
    EXPECT_EQ(CountOf(layout, "reward"), 2);
    EXPECT_EQ(CountOf(layout, "collection"), 2);
    EXPECT_EQ(CountOf(layout, "gift"), 1);
    EXPECT_EQ(CountOf(layout, "quest"), 1);
    EXPECT_GT(CountOf(layout, "beetle"), 0);
    // Counts the beetles that were used, which is not the number of beetle rewards lying on the
    // board.
    EXPECT_EQ(WordPuzzleGameBeetleExtensions::GetBeetlesUsedCount(*game), 2);

    game->PlayWord("garden");
    AfterWord(*game, board);
    // A wrong word goes through the same steps, so the items get a shuffle even though no cell was
    // revealed by it.
    game->PlayWord("zzz");
    AfterWord(*game, board);
    // Taken again after the words and before the quit, since collecting and shuffling have changed
    // the first layout. This is the state that the save must bring back.
    layout = ItemLayout(*game);
    TilloraPuzzlePluginHooks::OnLevelQuit(*game, &board, game->Funnel());
    // A quit gives up the open collection transaction. The collected items live on in the save and
    // are committed by the restored level at the end.
    EXPECT_EQ(services->collectionEvents->transactions.at(0).second->status, "rolled back");

    // The restored level has the same items where they were (the butterfly lands at its board set-up).
    auto restored = RestoreGame(*services, services->saves->saves.at(LevelType::Main));
    FakeBoard restoredBoard(*restored);
    TilloraPuzzlePluginHooks::OnBoardSetup(*restored, &restoredBoard);
    // Compared only after the board set-up, so the set-up must neither draw new items nor move the
    // old ones.
    EXPECT_EQ(ItemLayout(*restored), layout);
    EXPECT_EQ(WordPuzzleGameBeetleExtensions::GetBeetlesUsedCount(*restored), 2);

    // With "garden" found before the quit, these words complete the level.
    for (const char* word : {"grape", "nest", "ant", "eat", "owl"}) {
        restored->PlayWord(word);
        AfterWord(*restored, restoredBoard);
        // The result is dropped on purpose: the call is made for the checks inside it, one item
        // per cell and a marker on each.
        ItemLayout(*restored);
    }
    ASSERT_TRUE(restored->IsCompleted());
    // The purse is paid only if the player's level matches the level's config id, which is 7.
    // Without this line no award would be made.
    services->player->SetLevel(7);
    TilloraPuzzlePluginHooks::OnLevelComplete(*restored, &restoredBoard, restored->Funnel());

    ASSERT_EQ(services->inGameRewards->awards.size(), 1u);
    EXPECT_EQ(services->inGameRewards->awards[0].rfind("level 7 {", 0), 0u) << services->inGameRewards->awards[0];
    EXPECT_EQ(services->collectionEvents->transactions.back().second->status, "committed");
    // The items of both sittings are in the plugin's list, so the committed transaction has to
    // equal it in full.
    EXPECT_EQ(services->collectionEvents->transactions.back().second->items,
              PluginOf<WordPuzzleCollectionsPlugin>(*restored)->CollectedItems());
    EXPECT_TRUE(services->saves->saves.empty());
}

// Notes each hook; fails in the one named.
class HookRecorder final : public TilloraPuzzlePlugin {
public:
    // The log is held by reference and shared by several recorders, so it must outlive the game
    // that owns them. Sharing it is what makes the order between plugins visible.
    HookRecorder(std::string id, std::vector<std::string>& log, std::string failIn = {})
        : TilloraPuzzlePlugin(std::move(id)), log_(log), failIn_(std::move(failIn)) {}
    void OnBoardSetup(WordPuzzleGame&, IWordBoardGrid*) override { Note("BoardSetup"); }
    void OnCanCollect(WordPuzzleGame&, IWordBoardCell*, IWordBoardGrid*) override { Note("CanCollect"); }
    void OnShuffleItems(WordPuzzleGame&, IWordBoardGrid*) override { Note("ShuffleItems"); }
    void OnLevelQuit(WordPuzzleGame&, IWordBoardGrid*, const FunnelPtr&) override { Note("LevelQuit"); }
    void OnLevelComplete(WordPuzzleGame&, IWordBoardGrid*, const FunnelPtr&) override { Note("LevelComplete"); }

private:
    // Writes the entry before throwing, so a hook that fails still shows up as called.
    void Note(const std::string& hook) {
        log_.push_back(Id() + ":" + hook);
        if (hook == failIn_) {
            throw InvalidOperationException(Id() + " failed");
        }
    }
    std::vector<std::string>& log_;
    std::string failIn_;
};

TEST(TilloraPuzzlePluginHooks, ReachEveryAppPluginInOrderAndGatherFailures) {
    std::vector<std::string> log;
    // Derives from the engine's plugin base and not from TilloraPuzzlePlugin, so it has no app
    // hooks. It stands between A and B to show that the walk steps over it and goes on.
    struct EnginePlugin final : WordPuzzle::WordPuzzlePlugin {
        EnginePlugin() : WordPuzzlePlugin("Engine") {}
    };
    auto game = NewGame(*std::make_shared<PluginServices>(),
                        {std::make_shared<HookRecorder>("A", log, "LevelQuit"), std::make_shared<EnginePlugin>(),
                         std::make_shared<HookRecorder>("B", log, "LevelQuit")});

    TilloraPuzzlePluginHooks::OnBoardSetup(*game, nullptr);
    TilloraPuzzlePluginHooks::OnCanCollect(*game, nullptr, nullptr);
    TilloraPuzzlePluginHooks::OnShuffleItems(*game, nullptr);
    try {
        // Both recorders throw here. Two inner exceptions prove that the failure of A didn't keep
        // B from being called.
        TilloraPuzzlePluginHooks::OnLevelQuit(*game, nullptr, game->Funnel());
        FAIL() << "no error";
    } catch (const AggregateException& error) {
        EXPECT_EQ(error.InnerExceptions().size(), 2u);
    }
    // A failed quit leaves the plugins usable: the next hook still reaches both.
    TilloraPuzzlePluginHooks::OnLevelComplete(*game, nullptr, game->Funnel());

    EXPECT_EQ(log, (std::vector<std::string>{"A:BoardSetup", "B:BoardSetup", "A:CanCollect", "B:CanCollect",
                                             "A:ShuffleItems", "B:ShuffleItems", "A:LevelQuit", "B:LevelQuit",
                                             "A:LevelComplete", "B:LevelComplete"}));

    // The level screen's quit: every plugin is called, the failures are logged and go no further.
    log.clear();
    auto services = std::make_shared<PluginServices>();
    // This overload takes a logger and swallows the failures, where the one without a logger
    // throws them.
    EXPECT_NO_THROW(TilloraPuzzlePluginHooks::OnLevelQuit(*game, nullptr, game->Funnel(), *services->logger));
    EXPECT_EQ(log, (std::vector<std::string>{"A:LevelQuit", "B:LevelQuit"}));
    const auto entries = services->logs->Entries();
    // Two plugins failed but one entry is written, since the failures are gathered before they are
    // logged.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, Logging::LogLevel::Error);
    EXPECT_EQ(entries[0].Message, "Error occurred during execution of OnLevelQuit of plugins.");
    EXPECT_NE(entries[0].Exception, nullptr);
}

} // namespace
} // namespace Corvella::Tillora::Testing
