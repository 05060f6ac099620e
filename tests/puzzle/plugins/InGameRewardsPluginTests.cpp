/*
 * Follows in-game reward items through a level: they are drawn at the board set-up, placed on free
 * cells, collected when a cell shows its letter, moved or lost at a shuffle, and paid out when the
 * level is won. The fixture builds a game with the rewards plugin alone and calls the hooks
 * directly, while fakes for the services and the board record what was asked for and shown. Tests
 * keep shared pointers to the configured items, so they see the plugin's changes to jumps, caps
 * and capacity on the same objects. Further tests cover the campaign for weekly bonus letters, and
 * saves, including one that doesn't fit the board.
 */
#include "PluginTestSupport.h"

#include "puzzle/plugins/InGameRewardComponent.h"
#include "puzzle/plugins/LiveOpsMessages.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/WordPuzzleGameInGameRewardsExtensions.h"
#include "puzzle/plugins/WordPuzzleInGameRewardsPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Corvella::Tillora::Testing {
namespace {

using WordPuzzle::WordPuzzleCell;
using WordPuzzle::WordPuzzleGame;
using Rewards = WordPuzzleGameInGameRewardsExtensions;
using RewardsPlugin = WordPuzzleInGameRewardsPlugin;

// "cat" across row 0 and "top" down from its t, crossing; "dog" on row 4 touches nothing.
std::string MixedRecord() {
    return R"({"id":"mix","letters":"catopdg","rows":5,"cols":3,"mov":20,"ws":[)"
           R"({"w":"cat","v":false,"row":0,"col":0},{"w":"top","v":true,"row":0,"col":2},)"
           R"({"w":"dog","v":false,"row":4,"col":0}]})";
}

// A bundle is a flat list of sku number and amount in turn. In the saves below five coins read as
// [1,5] and one hammer as [6,1].
SkuBundleDto Bundle(SkuId sku, std::int64_t amount) {
    return SkuBundleDto{std::vector<std::int64_t>{static_cast<std::int64_t>(sku), amount}};
}

// A configured jumping coin item of capacity 5 in jump group 1.
InGameRewardItemDto JumpingCoins() {
    return InGameRewardItemDto{.uj = true, .sc = 0, .jgrid = 1, .c = 5, .imp = 1, .rw = Bundle(SkuId::Coins, 5)};
}

// A configured sticky hammer item collected up to three times per level.
InGameRewardItemDto StickyHammer() {
    return InGameRewardItemDto{.uj = false, .sc = 3, .c = 4, .imp = 1, .rw = Bundle(SkuId::Hammer, 1)};
}

// The item is shared with the plugin, so a test can read back what the plugin did to it. The
// campaign id 31 is the one that the save test expects.
std::shared_ptr<InGameRewardItem> ItemOf(const InGameRewardItemDto& dto, std::int32_t campaignId = 31) {
    return std::make_shared<InGameRewardItem>(dto, campaignId);
}

class InGameRewardsPluginTest : public ::testing::Test {
protected:
    // The feature is switched on for each test. A test that replaces the services has to switch it
    // on again.
    InGameRewardsPluginTest() { services->inGameRewards->enabled = true; }

    // Start comes first, then the board is built from the game, and only then the set-up hook
    // runs, which is where the items are drawn and placed. On return the board already holds the
    // "show" calls of that set-up, so a test that cares about later calls empties it with Take.
    std::shared_ptr<WordPuzzleGame> StartLevel(const std::string& record, std::uint64_t seed = 3,
                                               LevelType levelType = LevelType::Main) {
        auto game = ItemGame(*services, record, {TilloraPluginFactory::CreateInGameRewards(*services, std::nullopt)},
                             seed, levelType);
        game->Start(0);
        board = std::make_unique<FakeBoard>(*game);
        TilloraPuzzlePluginHooks::OnBoardSetup(*game, board.get());
        return game;
    }

    // The cell shows its letter.
    void Collect(WordPuzzleGame& game, WordPuzzleCell& cell) {
        TilloraPuzzlePluginHooks::OnCanCollect(game, board->View(cell.Index()), board.get());
    }

    // Finds an item's cells by the item itself, so two items on the same board are told apart.
    static std::vector<WordPuzzleCell*> CellsOf(WordPuzzleGame& game, const std::shared_ptr<InGameRewardItem>& item) {
        return Rewards::GetCellsWithItem(game, *item);
    }

    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
    std::unique_ptr<FakeBoard> board;
};

TEST_F(InGameRewardsPluginTest, ANewLevelDrawsTheFeaturesItemsAndPutsEachOnAFreeCell) {
    const auto coins = ItemOf(JumpingCoins());
    const auto hammer = ItemOf(StickyHammer());
    // Lowers the cap from 3 to 2 ahead of the level. The 3 expected below then proves that a new
    // level fills it up again.
    hammer->DecreaseStickyCapacity();
    services->inGameRewards->items = {coins, hammer};
    // The key is the jump group and the number of words in the level: group 1, three words. Two
    // changes plus one give the three jumps expected below.
    services->inGameRewards->maxMoves[{1, 3}] = 2;

    auto game = StartLevel(IslandsRecord());

    // The level has island words, and says so.
    EXPECT_EQ(services->inGameRewards->askedWithIslands, std::vector<bool>{true});
    // A jumping item gets its group's changes for three words plus one; a sticky one its full cap again.
    EXPECT_EQ(coins->JumpsLeft(), 3);
    EXPECT_EQ(hammer->StickyCap(), 3);
    // Each appearance uses up one level of capacity, and the feature stores that once.
    EXPECT_EQ(coins->Capacity(), 4);
    EXPECT_EQ(hammer->Capacity(), 3);
    EXPECT_EQ(services->inGameRewards->stateSaves, 1);
    const auto coinCells = CellsOf(*game, coins);
    const auto hammerCells = CellsOf(*game, hammer);
    ASSERT_EQ(coinCells.size(), 1u);
    ASSERT_EQ(hammerCells.size(), 1u);
    EXPECT_NE(coinCells[0], hammerCells[0]);
    EXPECT_TRUE(coinCells[0]->ContainsComponent<HasItemComponent>());
    // The board is told about the items in the order in which the feature handed them out, not in
    // grid order.
    EXPECT_EQ(board->Take(), (std::vector<std::string>{
                                 "reward " + CellText(coinCells[0]->X(), coinCells[0]->Y()) + " show Coins=5",
                                 "reward " + CellText(hammerCells[0]->X(), hammerCells[0]->Y()) + " show Hammer=1"}));
    const auto logged = services->logs->Messages();
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Spawned jumping item on grid [Coins-5]."), logged.end());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Spawned sticky item on grid [Hammer-1]."), logged.end());
}

TEST_F(InGameRewardsPluginTest, WhileTheFeatureIsOffNoItemIsDrawn) {
    services->inGameRewards->enabled = false;
    services->inGameRewards->items = {ItemOf(JumpingCoins())};
    auto game = StartLevel(IslandsRecord());
    // The feature isn't even asked for items, which is stronger than getting an empty list from
    // it.
    EXPECT_TRUE(services->inGameRewards->askedWithIslands.empty());
    EXPECT_TRUE(Rewards::GetCellsWithInGameRewardsItems(*game).empty());
}

TEST_F(InGameRewardsPluginTest, EachKindOfItemFindsItsKindOfCells) {
    struct Case {
        const char* name;
        std::string record;
        InGameRewardItemDto dto;
        // The word whose cells the item covers; empty for single cells.
        std::set<std::string> words;
        std::size_t cells;
    };
    // Turns the sticky hammer into an item that covers a whole word, whose length must lie between
    // the minimum and the maximum, both included.
    const auto multiple = [](bool island, bool push, std::int32_t minimum, std::int32_t maximum) {
        auto dto = StickyHammer();
        dto.m = true;
        dto.ii = island;
        dto.ptiw = push;
        dto.wlmin = minimum;
        dto.wlmax = maximum;
        return dto;
    };
    // CatTopJson has two crossing words and no island. An item bound to an island gets no cell
    // there, while one that is just pushed towards an island settles for "cat" or "top".
    const std::vector<Case> cases{
        {"an island item takes the island word", MixedRecord(), multiple(true, false, 3, 3), {"dog"}, 3},
        {"an island item without an island word gets nothing", CatTopJson(), multiple(true, false, 3, 3), {}, 0},
        {"pushed to an island word, it falls back to any word",
         CatTopJson(),
         multiple(false, true, 3, 3),
         {"cat", "top"},
         3},
        {"a word of the item's length", MixedRecord(), multiple(false, false, 3, 3), {"cat", "top", "dog"}, 3},
        {"no word is that long", MixedRecord(), multiple(false, false, 4, 9), {}, 0},
        {"a single item takes one cell", MixedRecord(), StickyHammer(), {}, 1},
    };
    for (const auto& c : cases) {
        // Neither the plugin nor a started game is needed, since the search for cells works on the
        // board and the item alone.
        auto game = ItemGame(*services, c.record, {});
        const InGameRewardItem item(c.dto, 1);
        const auto cells = Rewards::GetTargetCellsForItem(*game, item);
        EXPECT_EQ(cells.size(), c.cells) << c.name;
        if (!c.words.empty() && !cells.empty()) {
            // Finds the word that the cells form. The t of "top" also belongs to "cat", so the
            // first cell alone doesn't settle it: the second cell, the "o", isn't in "cat", and
            // the vertical word is taken. For "cat" the first two cells share the horizontal word.
            // Reading the second cell is fine because cases that name words expect three cells or
            // none.
            auto* word =
                cells[0]->HorizontalWord() != nullptr && cells[1]->HorizontalWord() == cells[0]->HorizontalWord()
                    ? cells[0]->HorizontalWord()
                    : cells[0]->VerticalWord();
            ASSERT_NE(word, nullptr) << c.name;
            EXPECT_TRUE(c.words.contains(word->WordStr())) << c.name << ": " << word->WordStr();
            // The cells must be the complete word in its own order, not just three cells that
            // belong to it.
            EXPECT_EQ(word->Cells(), cells) << c.name;
        }
    }

    // An item of several cells takes them in different words, never on a crossing.
    InGameRewardItem::CustomValues values;
    // The record has exactly three words, so three cells in different words means one from each:
    // "cat", "top" and "dog".
    values.ItemsCount = 3;
    values.Reward = std::make_shared<const SkuBundle>(SkusExtensions::WithAmount(SkuId::Coins, 1));
    auto game = ItemGame(*services, MixedRecord(), {});
    const auto cells = Rewards::GetTargetCellsForItem(*game, InGameRewardItem(values));
    ASSERT_EQ(cells.size(), 3u);
    std::set<const WordPuzzle::WordPuzzleGameWord*> words;
    for (const auto* cell : cells) {
        EXPECT_FALSE(cell->HorizontalWord() != nullptr && cell->VerticalWord() != nullptr);
        // With crossings ruled out by the check above, a cell has one word, either across or down.
        words.insert(cell->HorizontalWord() != nullptr ? cell->HorizontalWord() : cell->VerticalWord());
    }
    EXPECT_EQ(words.size(), 3u);
}

TEST_F(InGameRewardsPluginTest, ACollectedItemGoesIntoThePurseAndIsReported) {
    // The log has to listen before the item is collected, or the message would be missed.
    MessageLog<InGameRewardItemCollectedMessage> collected(services->messenger);
    const auto coins = ItemOf(JumpingCoins());
    services->inGameRewards->items = {coins};
    auto game = StartLevel(IslandsRecord());
    auto* cell = CellsOf(*game, coins).at(0);
    // Throws away the calls of the set-up, so the check below sees those of the collection alone.
    board->Take();

    Collect(*game, *cell);

    auto& plugin = *PluginOf<RewardsPlugin>(*game);
    EXPECT_EQ(plugin.CachedRewards().ToString(), "{Coins=5}");
    // Both the item and the general marker must go. A marker left behind would keep the cell
    // occupied for later items.
    EXPECT_FALSE(cell->ContainsComponent<InGameRewardComponent>());
    EXPECT_FALSE(cell->ContainsComponent<HasItemComponent>());
    EXPECT_EQ(board->Take(), std::vector<std::string>{"reward " + CellText(cell->X(), cell->Y()) + " collect Coins=5"});
    ASSERT_EQ(collected.messages.size(), 1u);
    EXPECT_EQ(collected.messages[0].Item(), coins);
    const auto& funnel = *collected.messages[0].GetFunnel();
    EXPECT_EQ(funnel.Source(), "WordPuzzleInGameRewardsPlugin");
    EXPECT_EQ(funnel.Trigger(), "ingame_reward_item_collected");
    EXPECT_EQ(funnel.Type(), "InGameReward");
    // Another cell hands over nothing.
    Collect(*game, *game->Grid().GetCellAt(2, 4));
    EXPECT_EQ(collected.messages.size(), 1u);
}

TEST_F(InGameRewardsPluginTest, AWeeklyBonusLetterFliesToItsTargetAndAnUncachedItemLeavesThePurseAlone) {
    InGameRewardItem::CustomValues letter;
    letter.CampaignId = 1000000;
    letter.Capacity = 2;
    // Without caching, the reward is kept out of the purse. The message and the board animation
    // don't depend on the purse.
    letter.CacheRewards = false;
    letter.Reward = std::make_shared<const SkuBundle>(SkusExtensions::WithAmount(SkuId::WeeklyBonusLetter, 1));
    const auto item = std::make_shared<InGameRewardItem>(letter);
    services->inGameRewards->items = {item};
    auto game = StartLevel(IslandsRecord());
    auto* cell = CellsOf(*game, item).at(0);
    board->Take();

    Collect(*game, *cell);

    EXPECT_TRUE(PluginOf<RewardsPlugin>(*game)->CachedRewards().IsEmpty());
    EXPECT_EQ(board->Take(), std::vector<std::string>{"reward " + CellText(cell->X(), cell->Y()) +
                                                      " collect WeeklyBonusLetter=1 letter"});
}

TEST_F(InGameRewardsPluginTest, AStickyItemComesBackWhileItsCapLasts) {
    const auto hammer = ItemOf(StickyHammer());
    services->inGameRewards->items = {hammer};
    auto game = StartLevel(IslandsRecord());

    std::vector<std::size_t> onBoard;
    for (int collection = 0; collection < 3; ++collection) {
        // The cells are looked up anew in each round, because the item may come back on another
        // cell.
        Collect(*game, *CellsOf(*game, hammer).at(0));
        onBoard.push_back(CellsOf(*game, hammer).size());
    }
    // Cap 3: shown again after the first and the second collection, not after the third.
    EXPECT_EQ(onBoard, (std::vector<std::size_t>{1, 1, 0}));
    EXPECT_EQ(hammer->StickyCap(), 0);
    // Each of the three collections adds one hammer, so the purse sums up equal rewards instead of
    // replacing them.
    EXPECT_EQ(PluginOf<RewardsPlugin>(*game)->CachedRewards().ToString(), "{Hammer=3}");
}

TEST_F(InGameRewardsPluginTest, AStickyWordItemComesBackOnlyAfterItsLastCell) {
    auto dto = StickyHammer();
    dto.m = true;
    dto.wlmin = 3;
    dto.wlmax = 3;
    const auto hammer = ItemOf(dto);
    services->inGameRewards->items = {hammer};
    auto game = StartLevel(IslandsRecord());
    const auto word = CellsOf(*game, hammer);
    ASSERT_EQ(word.size(), 3u);

    // Two of three cells are collected and the item is still on the third. The cap stays at 3,
    // since a word item counts as collected once, with its last cell.
    Collect(*game, *word[0]);
    Collect(*game, *word[1]);
    EXPECT_EQ(CellsOf(*game, hammer), std::vector<WordPuzzleCell*>{word[2]});
    EXPECT_EQ(hammer->StickyCap(), 3);

    Collect(*game, *word[2]);
    // The item returns as a whole word again and not on a single cell, and the cap has dropped by
    // one.
    const auto again = CellsOf(*game, hammer);
    EXPECT_EQ(again.size(), 3u);
    EXPECT_EQ(hammer->StickyCap(), 2);
}

TEST_F(InGameRewardsPluginTest, AJumpingItemHopsAfterEachWordUntilItsJumpsRunOut) {
    // No spawn rule for this word count: the item has a single jump.
    const auto coins = ItemOf(JumpingCoins());
    services->inGameRewards->items = {coins};
    auto game = StartLevel(IslandsRecord());
    // No changes are configured for this group and word count, so zero plus one leaves one jump.
    ASSERT_EQ(coins->JumpsLeft(), 1);
    auto* before = CellsOf(*game, coins).at(0);
    board->Take();

    // The hop itself uses up the last jump. The item still stays on its new cell with 0 jumps
    // until the next shuffle takes it away.
    TilloraPuzzlePluginHooks::OnShuffleItems(*game, board.get());

    const auto after = CellsOf(*game, coins);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after[0], before);
    EXPECT_FALSE(before->ContainsComponent<HasItemComponent>());
    EXPECT_EQ(coins->JumpsLeft(), 0);
    const auto at = CellText(after[0]->X(), after[0]->Y());
    // The old cell is hidden before the new one is shown, and the jump count follows last, on the
    // new cell.
    EXPECT_EQ(board->Take(), (std::vector<std::string>{"reward " + CellText(before->X(), before->Y()) + " hide",
                                                       "reward " + at + " show Coins=5", "reward " + at + " jumps 0"}));

    // Without jumps left the item is lost with its lose animation.
    TilloraPuzzlePluginHooks::OnShuffleItems(*game, board.get());
    EXPECT_TRUE(CellsOf(*game, coins).empty());
    EXPECT_FALSE(after[0]->ContainsComponent<HasItemComponent>());
    EXPECT_EQ(board->Take(), std::vector<std::string>{"reward " + at + " lose"});
}

TEST_F(InGameRewardsPluginTest, AJumpingItemWithoutRoomStaysAndShowsItsJumps) {
    const auto coins = ItemOf(JumpingCoins());
    services->inGameRewards->items = {coins};
    // Four changes plus one give five jumps at the start of the level.
    services->inGameRewards->maxMoves[{1, 3}] = 4;
    auto game = StartLevel(IslandsRecord());
    auto* cell = CellsOf(*game, coins).at(0);
    // Every other cell is taken.
    for (auto& other : game->Grid()) {
        // Cells without a letter are skipped, and the item's own cell is left as it is. The
        // general marker is enough to make a cell count as taken.
        if (!other.IsEmpty() && &other != cell) {
            other.AddComponent(std::make_shared<HasItemComponent>());
        }
    }
    board->Take();

    TilloraPuzzlePluginHooks::OnShuffleItems(*game, board.get());

    EXPECT_EQ(CellsOf(*game, coins), std::vector<WordPuzzleCell*>{cell});
    // The shuffle uses up a jump even though the item can't move: five become four.
    EXPECT_EQ(coins->JumpsLeft(), 4);
    EXPECT_EQ(board->Take(), std::vector<std::string>{"reward " + CellText(cell->X(), cell->Y()) + " jumps 4"});
}

TEST_F(InGameRewardsPluginTest, ThePurseIsPaidOnlyForTheLevelJustWon) {
    struct Case {
        const char* name;
        LevelType levelType;
        std::int32_t playerLevel;
        std::int32_t sagaLevel;
        bool paid;
    };
    // The level's config id is 7.
    const std::vector<Case> cases{
        {"a won main level", LevelType::Main, 7, 0, true},
        {"a failed main level", LevelType::Main, 6, 7, false},
        {"a won saga level", LevelType::Saga, 3, 7, true},
        {"a failed saga level", LevelType::Saga, 7, 6, false},
    };
    for (const auto& c : cases) {
        // New services for each case keep awards and progress of the case before out of the
        // result. They come with the feature off, hence the next line.
        services = std::make_shared<PluginServices>();
        services->inGameRewards->enabled = true;
        const auto coins = ItemOf(JumpingCoins());
        // The hammer is never collected. It's there to show that items still lying on the board
        // aren't paid and, for a failed level, are removed.
        services->inGameRewards->items = {coins, ItemOf(StickyHammer())};
        auto game = StartLevel(IslandsRecord(), 3, c.levelType);
        Collect(*game, *CellsOf(*game, coins).at(0));
        services->player->SetLevel(c.playerLevel);
        services->saga->level = c.sagaLevel;

        TilloraPuzzlePluginHooks::OnLevelComplete(*game, board.get(), game->Funnel());

        auto& plugin = *PluginOf<RewardsPlugin>(*game);
        if (c.paid) {
            EXPECT_EQ(services->inGameRewards->awards,
                      std::vector<std::string>{"level 7 {Coins=5} source game trigger - type InGameReward"})
                << c.name;
            // The purse is emptied once it has been paid, so a second call would have nothing left
            // to award.
            EXPECT_TRUE(plugin.CachedRewards().IsEmpty()) << c.name;
        } else {
            EXPECT_TRUE(services->inGameRewards->awards.empty()) << c.name;
            // A failed level keeps the purse as it is but clears its items and their markers from
            // the board.
            EXPECT_EQ(plugin.CachedRewards().ToString(), "{Coins=5}") << c.name;
            EXPECT_TRUE(Rewards::GetCellsWithInGameRewardsItems(*game).empty()) << c.name;
            EXPECT_TRUE(CellsWith<HasItemComponent>(*game).empty()) << c.name;
        }
    }
}

TEST_F(InGameRewardsPluginTest, TheWeeklyBonusTurnsTodaysLetterQuotaIntoACustomCampaign) {
    struct Case {
        const char* name;
        std::int32_t day;
        std::int32_t available;
        bool completed;
        // None: no campaign is asked for.
        std::optional<std::pair<std::int32_t, std::int32_t>> capacityAndPeriod;
        // Empty: the five days below.
        std::vector<std::int32_t> percentages{};
    };
    // Ten letters over five days (20, 40, 60, 80, 100 percent), twenty levels on average, one to five levels
    // per letter.
    const std::vector<Case> cases{
        {"the first day", 0, 0, false, std::pair{2, 5}},
        {"some letters found already", 2, 2, false, std::pair{4, 5}},
        {"before the start counts as the first day", -3, 1, false, std::pair{1, 5}},
        {"the last day asks for up to a hundred", 4, 7, false, std::pair{100, 5}},
        {"beyond the last day is the last day", 9, 9, false, std::pair{100, 5}},
        {"more letters than the day's share offers none", 1, 6, false, std::nullopt},
        {"one letter beyond the day's share offers none", 1, 5, false, std::nullopt},
        {"today's quota is met", 1, 4, false, std::nullopt},
        {"every letter is there", 0, 0, true, std::nullopt},
        // Half of ten letters by the second day with three in: two more, one every ten levels, capped at five.
        {"three days, the second with three letters", 1, 3, false, std::pair{2, 5}, {20, 50, 100}},
        {"three days, the third asks for up to a hundred", 2, 3, false, std::pair{100, 2}, {20, 50, 100}},
        {"three days, any later day is the third", 6, 3, false, std::pair{100, 2}, {20, 50, 100}},
    };
    for (const auto& c : cases) {
        services = std::make_shared<PluginServices>();
        services->inGameRewards->enabled = true;
        auto& weekly = *services->weeklyBonus;
        weekly.enabled = true;
        weekly.day = c.day;
        weekly.available = c.available;
        weekly.completed = c.completed;
        // Cases without percentages of their own keep the five days that the fake starts with.
        if (!c.percentages.empty()) {
            weekly.percentages = c.percentages;
        }

        // The game isn't needed afterwards. Setting up the board is what makes the plugin ask for
        // the campaign.
        StartLevel(IslandsRecord());

        const auto& asked = services->inGameRewards->customCampaigns;
        // No share left, or all letters found, must mean no request at all, not a request with a
        // capacity of zero.
        if (!c.capacityAndPeriod) {
            EXPECT_TRUE(asked.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(asked.size(), 1u) << c.name;
        const auto& campaign = asked[0];
        EXPECT_EQ(campaign.CampaignId, 1000000) << c.name;
        EXPECT_EQ(campaign.Capacity, c.capacityAndPeriod->first) << c.name;
        EXPECT_EQ(campaign.ImpressionsPeriod, c.capacityAndPeriod->second) << c.name;
        EXPECT_EQ(campaign.JumpsRulesGroupId, 2) << c.name;
        EXPECT_FALSE(campaign.UseJump) << c.name;
        EXPECT_EQ(campaign.StickyCap, 0) << c.name;
        EXPECT_TRUE(campaign.IconUrl.empty()) << c.name;
        EXPECT_EQ(campaign.ItemsCount, 1) << c.name;
        EXPECT_TRUE(campaign.CacheRewards) << c.name;
        EXPECT_EQ(campaign.Reward->ToString(), "{WeeklyBonusLetter=?}") << c.name;
    }
}

TEST_F(InGameRewardsPluginTest, TheWeeklyBonusSharesRoundHalvesToEven) {
    // 5 percent of 50 letters is 2.5 (rounds to 2), of 70 letters 3.5 (rounds to 4).
    for (const auto& [letters, expected] : std::vector<std::pair<std::int32_t, std::int32_t>>{{50, 2}, {70, 4}}) {
        services = std::make_shared<PluginServices>();
        services->inGameRewards->enabled = true;
        services->weeklyBonus->enabled = true;
        services->weeklyBonus->percentages = {5, 100};
        services->weeklyBonus->letters = letters;
        StartLevel(IslandsRecord());
        ASSERT_EQ(services->inGameRewards->customCampaigns.size(), 1u);
        EXPECT_EQ(services->inGameRewards->customCampaigns[0].Capacity, expected) << letters;
    }
}

TEST_F(InGameRewardsPluginTest, AWeeklyBonusWithoutDaysFailsTheBoardSetUpAndPlacesNoItem) {
    services->weeklyBonus->enabled = true;
    services->weeklyBonus->percentages.clear();
    services->inGameRewards->items = {ItemOf(JumpingCoins())};
    // Built without StartLevel, which runs the set-up itself: the exception would escape from
    // there before it could be checked.
    auto game =
        ItemGame(*services, IslandsRecord(), {TilloraPluginFactory::CreateInGameRewards(*services, std::nullopt)});
    game->Start(0);

    // The plugin's error arrives wrapped, because the hooks gather the failures of the plugins
    // into one exception.
    EXPECT_THROW(TilloraPuzzlePluginHooks::OnBoardSetup(*game, nullptr), AggregateException);
    // An item was ready to be drawn, but the failure comes before any is placed, so the board
    // isn't left half filled.
    EXPECT_TRUE(Rewards::GetCellsWithInGameRewardsItems(*game).empty());
}

TEST_F(InGameRewardsPluginTest, ItemsAndPurseAreSavedAndComeBackInTheRestoredLevel) {
    const auto coins = ItemOf(JumpingCoins());
    const auto hammer = ItemOf(StickyHammer());
    services->inGameRewards->items = {coins, hammer};
    services->inGameRewards->maxMoves[{1, 3}] = 2;
    auto game = StartLevel(IslandsRecord());
    // The sticky hammer goes into the purse and comes back on the board with its cap down from 3
    // to 2, so the save has to hold both the reward and the item.
    Collect(*game, *CellsOf(*game, hammer).at(0));
    const auto coinCell = CellsOf(*game, coins).at(0);
    const auto hammerCell = CellsOf(*game, hammer).at(0);
    const auto position = [](const WordPuzzleCell* cell) {
        return R"({"x":)" + std::to_string(cell->X()) + R"(,"y":)" + std::to_string(cell->Y()) + "}";
    };
    // Expected items as they stand in the save. Capacity is already lowered by the appearance in
    // this level, 5 to 4 and 4 to 3, and the hammer has its cap of 2.
    std::vector<std::string> items{
        R"({"item":{"uj":true,"sc":0,"jgrid":1,"ch":false,"fial":0,"c":4,"imp":1,"rw":{"skus":[1,5]},"m":false,)"
        R"("ptiw":false,"ii":false,"wlmin":0,"wlmax":0},"campaignId":31,"cells":[)" +
            position(coinCell) + "]}",
        R"({"item":{"uj":false,"sc":2,"jgrid":0,"ch":false,"fial":0,"c":3,"imp":1,"rw":{"skus":[6,1]},"m":false,)"
        R"("ptiw":false,"ii":false,"wlmin":0,"wlmax":0},"campaignId":31,"cells":[)" +
            position(hammerCell) + "]}"};
    // Items in the grid order of their cells.
    if (hammerCell->Index() < coinCell->Index()) {
        // The placement is random, so the expected order is worked out from the cells and not
        // fixed.
        std::swap(items[0], items[1]);
    }
    EXPECT_EQ(SavedState(*services, *game, "InGameRewards"),
              R"({"items":[)" + items[0] + "," + items[1] + R"(],"rewards":{"skus":[6,1]}})");

    auto restored = SaveAndRestore(*services, *game);
    auto& plugin = *PluginOf<RewardsPlugin>(*restored);
    EXPECT_EQ(plugin.CachedRewards().ToString(), "{Hammer=1}");
    const auto restoredItems = Rewards::GetInGameRewardItems(*restored);
    ASSERT_EQ(restoredItems.size(), 2u);
    EXPECT_EQ(CellsWith<InGameRewardComponent>(*restored), CellsWith<InGameRewardComponent>(*game));
    for (const auto& item : restoredItems) {
        // The saved form has no jumps left: a restored jumping item gets its group's jumps again.
        EXPECT_EQ(item->JumpsLeft(), item->UseJump() ? 3 : 0);
        EXPECT_EQ(item->StickyCap(), item->UseJump() ? 0 : 2);
        EXPECT_EQ(item->CampaignId(), 31);
    }

    // The restored board shows the saved items and draws no new ones.
    FakeBoard restoredBoard(*restored);
    TilloraPuzzlePluginHooks::OnBoardSetup(*restored, &restoredBoard);
    // The one request dates from the first game. A second would mean that the restored level drew
    // items on top of the saved ones.
    EXPECT_EQ(services->inGameRewards->askedWithIslands.size(), 1u);
    EXPECT_EQ(restoredBoard.Take().size(), 2u);
}

TEST_F(InGameRewardsPluginTest, ASaveThatDoesNotFitTheBoardLeavesThoseCellsOut) {
    // One item with three cells, one of which fits the board, and a purse with a negative amount.
    auto plugin = services->Serializer()->Deserialize(
        "InGameRewards", R"({"items":[{"item":{"uj":false,"sc":1,"c":1,"rw":{"skus":[1,5]}},"campaignId":2,)"
                         R"("cells":[{"x":-1,"y":0},{"x":1,"y":1},{"x":1,"y":2}]}],"rewards":{"skus":[1,-7]}})");
    auto game = ItemGame(*services, IslandsRecord(), {plugin});

    // (-1, 0) is off the board and (1, 1) has no letter.
    EXPECT_EQ(CellsWith<InGameRewardComponent>(*game), std::vector<std::string>{"(1,2)"});
    EXPECT_EQ(LoggedAtLeast(*services->logs, Logging::LogLevel::Warning).size(), 2u);
    // An amount the purse refuses is left out.
    EXPECT_TRUE(PluginOf<RewardsPlugin>(*game)->CachedRewards().IsEmpty());
}

} // namespace
} // namespace Corvella::Tillora::Testing
