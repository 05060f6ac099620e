/*
 * Checks how level data becomes plugin state, and two small calculations: the coins that a level
 * gives and the order of the tiles on the letter wheel. No game is created; the tests call the
 * conversions and calculations directly.
 */
#include "PluginTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

TEST(ConfigPlugin, ToConfigPluginState_CrossesShovelsAndCoins) {
    const auto state = WordPuzzleLevelConfigPluginExtensions::ToConfigPluginState(Rules(12), LevelType::Saga);

    // State is filled by position. Its last two values are the coins, 10, and the target balance,
    // 50, which CalcLevelCoins works with below.
    EXPECT_EQ(state, (WordPuzzleLevelConfigPlugin::State{LevelType::Saga, 12, 2, 1, 10, 50}));
}

// A balance below the target adds the gap to the level's own coins; otherwise the coins are given
// alone. A target of zero or less turns the top-up off.
TEST(ConfigPlugin, CalcLevelCoins_TopsTheBalanceUpToTheTarget) {
    struct Case {
        std::int32_t coins;
        std::int32_t target;
        std::int64_t balance;
        std::int32_t expected;
    };
    const Case cases[] = {
        {10, 100, 30, 80},  // 10 + 100 - 30
        {10, 100, 100, 10}, // balance at the target
        {10, 100, 250, 10}, // above it
        {10, 0, 0, 10},     // no top-up
        {10, -5, 0, 10},    // a negative target is no top-up
        {0, 100, 0, 100},
    };
    for (const auto& c : cases) {
        const auto player = MakeTestPlayer(std::make_shared<ManualClock>());
        SetBalance(*player, SkuId::Coins, c.balance);
        // This shared_ptr points at the inventory but shares ownership of the player, so the
        // player that contains the inventory lives as long as the plugin holds the pointer.
        const WordPuzzleLevelConfigPlugin plugin(std::shared_ptr<IPlayerInventory>(player, &player->Inventory()),
                                                 {LevelType::Main, 1, 1, 0, c.coins, c.target});
        EXPECT_EQ(plugin.CalcLevelCoins(), c.expected) << c.coins << "/" << c.target << "/" << c.balance;
    }
}

TEST(ConfigPlugin, Constructor_RefusesAMissingInventory) {
    EXPECT_THROW(WordPuzzleLevelConfigPlugin(nullptr, {}), ArgumentNullException);
}

// Indexes count from zero. For "ABCD" with {1, 2} and "BC", the letters at 1 and 2 are taken out,
// "BC" goes in front as one tile, and A and D follow. Without connected letters the indexes are
// ignored.
TEST(LetterWheelPlugin, BuildLetters_PutsConnectedLettersFirstAndCountsCodePoints) {
    using Tiles = std::vector<std::string>;
    struct Case {
        std::optional<std::string> letters;
        std::vector<std::int32_t> indexes;
        std::optional<std::string> connected;
        Tiles expected;
    };
    const Case cases[] = {
        {"ABCD", {}, std::nullopt, {"A", "B", "C", "D"}},
        {"ABCD", {1, 2}, "", {"A", "B", "C", "D"}},
        {"ABCD", {1, 2}, "BC", {"BC", "A", "D"}},
        // A letter outside the basic plane (four UTF-8 bytes, a surrogate pair in 16-bit units) is one tile
        // and one index.
        {"A\U0001D49CBC", {2, 3}, "BC", {"BC", "A", "\U0001D49C"}},
        {"", {}, "XY", {"XY"}},
        {std::nullopt, {}, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WordPuzzleLetterWheelPluginExtensions::BuildLetters(c.letters, c.indexes, c.connected), c.expected)
            << c.letters.value_or("(none)");
    }
}

// The pair 0 and 1 has no effect until pletters is set. Then c and a leave the wheel as single
// tiles and "ca" comes first.
TEST(LetterWheelPlugin, ToLetterWheelPluginState_ReadsThePairOnlyWithConnectedLetters) {
    auto record = CatTopRecord();
    record.pair_1 = 0;
    record.pair_2 = 1;
    EXPECT_EQ(WordPuzzleLetterWheelPluginExtensions::ToLetterWheelPluginState(record).ltrs,
              (std::vector<std::string>{"c", "a", "t", "o", "p"}));

    record.pletters = "ca";
    EXPECT_EQ(WordPuzzleLetterWheelPluginExtensions::ToLetterWheelPluginState(record).ltrs,
              (std::vector<std::string>{"ca", "t", "o", "p"}));
}

} // namespace
} // namespace Corvella::Tillora::Testing
