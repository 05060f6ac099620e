// The in-level rewards played in the game's executable, in the terminal, over a copy of the shipped files with
// every player in the rewards' segments (the shipped segments give them to every player; the copy adds them only
// where they are missing) and without the bubble gift's butterfly, so that a hidden cell drawn with an item ("*")
// is a reward item: a new player's first won level pays the end-level reward's 30 coins once, the third level
// carries a coin item whose 15 coins the won level pays with its own, and a saved level with its item taken and a
// bonus word found is quit, resumed with both, and won: the save's coins grow by the item once.

#include "FarmSession.h"
#include "GameProcess.h"
#include "InLevelRewardCoins.h"
#include "LevelRoad.h"
#include "LevelRushCoins.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

// resources/configuration/endLevelReward.json: 30 coins, three times.
constexpr std::int64_t EndLevelCoins = 30;
constexpr std::int64_t EndLevelPayments = 3;
// resources/configuration/inGameReward.json: a sticky item of 15 coins.
constexpr std::int64_t ItemCoins = 15;

// The end-level reward's payments left in a save (all of them before its first state).
std::int64_t EndLevelPaymentsLeft(const Json::JsonValue& save) {
    const Json::JsonValue state = SavedFeatureState(save, "EndLevelReward");
    return state.is_object() ? state.value("cap", EndLevelPayments) : EndLevelPayments;
}

// The coins the level rush paid between two saves, where it runs (by the built-in campaign).
std::int64_t RushCoinsPaid(const Json::JsonValue& before, const Json::JsonValue& after) {
    std::ifstream file(fs::path(TILLORA_RESOURCES_DIR) / "configuration" / "levelRush.json");
    return LevelRushCoinsPaid(before, after, std::string(std::istreambuf_iterator<char>(file), {}));
}

// The board's rows as text without the spaces between cells.
std::vector<std::string> RowsOf(const std::string& board) {
    std::vector<std::string> rows;
    std::string row;
    for (const char letter : board) {
        if (letter == '\n') {
            rows.push_back(row);
            row.clear();
        } else if (letter != ' ') {
            row += letter;
        }
    }
    if (!row.empty()) {
        rows.push_back(row);
    }
    return rows;
}

// The cell of the first hidden cell drawn with an item, as (row, column) of the board's lines; none without one.
std::optional<std::pair<std::size_t, std::size_t>> ItemCell(const std::vector<std::string>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (const std::size_t c = rows[r].find('*'); c != std::string::npos) {
            return std::make_pair(r, c);
        }
    }
    return std::nullopt;
}

// Of the words `left`, one that runs over the cell (r, c): as long as the row's or the column's run of cells through
// it, agreeing with the letters the run already shows. Empty when none does.
std::string WordOverCell(const std::vector<std::string>& rows, std::size_t r, std::size_t c,
                         const std::vector<std::string>& left) {
    const auto at = [&rows](std::size_t row, std::size_t column) {
        return row < rows.size() && column < rows[row].size() ? rows[row][column] : '.';
    };
    std::vector<std::string> runs;
    std::size_t from = c;
    while (from > 0 && at(r, from - 1) != '.') {
        --from;
    }
    std::string run;
    for (std::size_t x = from; at(r, x) != '.'; ++x) {
        run += at(r, x);
    }
    runs.push_back(run);
    from = r;
    while (from > 0 && at(from - 1, c) != '.') {
        --from;
    }
    run.clear();
    for (std::size_t y = from; at(y, c) != '.'; ++y) {
        run += at(y, c);
    }
    runs.push_back(run);
    for (const std::string& candidate : runs) {
        if (candidate.size() < 2) {
            continue;
        }
        for (const std::string& word : left) {
            bool fits = word.size() == candidate.size();
            for (std::size_t i = 0; fits && i < word.size(); ++i) {
                fits = candidate[i] == '_' || candidate[i] == '*' || candidate[i] == word[i];
            }
            if (fits) {
                return word;
            }
        }
    }
    return {};
}

class InLevelRewardsSessionTest : public FarmSession {
protected:
    InLevelRewardsSessionTest() : FarmSession("inlevel_rewards") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (TurnTheInLevelRewardsOn(file, text)) {
                // No butterfly on the boards: the bubble gift's segment out.
                LeaveSegmentsOut(text, {953});
            }
            // No collection event's items, which the boards mark as they mark a reward item.
            LeaveTheCollectionEventsOut(file, text);
        });
    }

    std::unique_ptr<GameProcess> LaunchTheCopy() { return Launch({"--shipped", shipped_.string()}); }

    // Plays the words of `left` over the item's cell until no cell shows an item, leaving at least one word for
    // the end; the words still to play, and the board after the last word typed.
    std::vector<std::string> TakeTheItem(GameProcess& game, std::string& board, std::vector<std::string> left) {
        while (left.size() > 1) {
            const std::vector<std::string> rows = RowsOf(board);
            const auto cell = ItemCell(rows);
            if (!cell) {
                break;
            }
            const std::string word = WordOverCell(rows, cell->first, cell->second, left);
            if (word.empty()) {
                ADD_FAILURE() << "no word left runs over the item's cell:\n" << board;
                break;
            }
            const auto hidden = HiddenCells(board);
            game.Type(word);
            board = BoardOf(game.WaitForScreen(word + " on the board", [hidden, &word](const std::string& s) {
                const std::string now = BoardOf(s);
                return BoardShows(now, word) && HiddenCells(now) < hidden;
            }));
            std::erase(left, word);
        }
        return left;
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(InLevelRewardsSessionTest, TheFirstThreeLevelsPayTheEndLevelRewardOnceAndTheThirdLevelsItemWithItsLevel) {
    std::string reward;
    {
        auto game = LaunchTheCopy();
        WaitForLobbyPlay(*game);
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, levels_->Words(1));
        reward = LeaveWonLevel(*game);
        game->WaitForText("Level 1 complete!");
        ASSERT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue first = ReadSave(SavePath());
    ASSERT_TRUE(first.is_object());
    const std::string group = first["player"].value("dif_group", std::string());
    ASSERT_FALSE(group.empty());
    // The won level's reward holds the end-level reward's coins with the level's own.
    const std::string coins = "+" + std::to_string(CoinsOf(levels_->Rules(1, group)) + EndLevelCoins) + " Coins";
    const auto lines = WonLevelRewardLines(reward);
    EXPECT_NE(std::find(lines.begin(), lines.end(), coins), lines.end()) << reward;
    EXPECT_EQ(SavedBalances(first).coins, CoinsOf(levels_->Rules(1, group)) + DailyBonusDayOneCoins + EndLevelCoins);
    const Json::JsonValue count = SavedFeatureState(first, "EndLevelReward");
    ASSERT_TRUE(count.is_object()) << first["player"]["features"].dump();
    EXPECT_EQ(count.value("cap", 0), EndLevelPayments - 1);
    EXPECT_EQ(count.value("lcl", -1), count.value("l", -2)) << "paid at the level of its first consultation";

    std::string third;
    {
        auto game = LaunchTheCopy();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        const std::string second = BoardOf(WaitForTheLevel(*game, 2));
        EXPECT_EQ(ItemCell(RowsOf(second)), std::nullopt) << "no item on the second level\n" << second;
        const auto words = levels_->Words(2);
        PlayAllButTheLast(*game, second, words);
        game->Type(words.back());
        LeaveWonLevel(*game);
        game->WaitForText("Level 2 complete!");

        PlayFromLobby(*game);
        third = BoardOf(WaitForTheLevel(*game, 3));
        EXPECT_NE(ItemCell(RowsOf(third)), std::nullopt) << "the third level carries the item\n" << third;
        std::string board = third;
        const auto left = TakeTheItem(*game, board, levels_->Words(3));
        ASSERT_FALSE(left.empty());
        EXPECT_EQ(ItemCell(RowsOf(board)), std::nullopt) << board;
        PlayAllButTheLast(*game, board, left);
        game->Type(left.back());
        LeaveWonLevel(*game);
        game->WaitForText("Level 3 complete!");
        ASSERT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue won = ReadSave(SavePath());
    ASSERT_TRUE(won.is_object());
    EXPECT_EQ(EndLevelPaymentsLeft(won), EndLevelPayments - 1) << "nothing at the second and third levels";
    EXPECT_EQ(SavedBalances(won).coins, SavedBalances(first).coins + CoinsOf(levels_->Rules(2, group)) +
                                            CoinsOf(levels_->Rules(3, group)) + ItemCoins + RushCoinsPaid(first, won));
}

TEST_F(InLevelRewardsSessionTest, ASavedLevelQuitWithItsItemTakenIsResumedAndWonPayingTheItemOnce) {
    PlayTheFirstLevelFromTheLobbyAndQuit(*LaunchTheCopy(), levels_->Words(1));
    // A player with five levels won: the sixth, saved as it is played, is the item's next level (3, 6, 9, ...).
    constexpr std::int32_t Level = 6;
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    save["player"]["vars"]["level"] = std::to_string(Level - 1);
    WriteSave(SavePath(), save);
    const std::vector<std::string> words = levels_->Words(Level);
    // An extra word of a board word's length counts on the bonus-words bar.
    std::string extra;
    for (const auto& word : levels_->ExtraWords(Level)) {
        const bool fits =
            std::any_of(words.begin(), words.end(), [&word](const auto& w) { return w.size() == word.size(); });
        if (fits && extra.empty()) {
            extra = word;
        }
    }
    ASSERT_FALSE(extra.empty()) << "the level has no extra word of a board word's length";
    const std::string title = "Level " + std::to_string(Level) + "\n";

    std::vector<std::string> left;
    std::string taken;
    {
        auto game = LaunchTheCopy();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        std::string shown = BoardOf(WaitForTheLevel(*game, Level));
        ASSERT_NE(ItemCell(RowsOf(shown)), std::nullopt) << "the level carries the item\n" << shown;
        game->Type(extra);
        const std::string counted = game->WaitForText("] Bonus words 1");
        if (Contains(counted, "Extra words fill")) {
            game->Type("Got it");
            game->WaitForScreen("the first-time tip closed",
                                [](const std::string& s) { return !Contains(s, "Extra words fill"); });
        }
        left = TakeTheItem(*game, shown, words);
        ASSERT_FALSE(left.empty());
        ASSERT_EQ(ItemCell(RowsOf(shown)), std::nullopt) << shown;
        taken = shown;
        ASSERT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue before = ReadSave(SavePath());
    ASSERT_TRUE(before.is_object());
    EXPECT_EQ(SavedFeatureState(before, "BonusWords").value("bwc", -1), 1) << "the word counted in the save";
    EXPECT_EQ(SavedBalances(before).coins, SavedBalances(save).coins) << "the item is paid only with the won level";

    {
        auto game = LaunchTheCopy();
        WaitForLobbyPlaySkippingStories(*game);
        PressLobbyPlay(*game);
        const std::string resumed =
            game->WaitForScreen("the level resumed with the item taken", [&](const std::string& s) {
                return Contains(s, title) && !BoardOf(s).empty() && CounterOf(s, "Moves").has_value();
            });
        EXPECT_EQ(BoardOf(resumed), taken) << "the board as it was left\n" << resumed;
        // The bar kept across the restart: its popup shows the word counted before.
        game->Type(Contains(resumed, "] Bonus words 1\n") ? "Bonus words 1" : "Bonus words");
        const std::string bar = game->WaitForText("+ BonusWordsPopup\n");
        EXPECT_TRUE(Contains(bar, "] 1/10")) << bar;
        game->Type("X");
        game->WaitForScreen("the bonus-words popup closed",
                            [](const std::string& s) { return !Contains(s, "+ BonusWordsPopup\n"); });
        PlayAllButTheLast(*game, BoardOf(resumed), left);
        game->Type(left.back());
        LeaveWonLevel(*game);
        game->WaitForText("Level " + std::to_string(Level) + " complete!");
        ASSERT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue won = ReadSave(SavePath());
    ASSERT_TRUE(won.is_object());
    const std::string group = won["player"].value("dif_group", std::string());
    EXPECT_EQ(SavedBalances(won).coins, SavedBalances(before).coins + CoinsOf(levels_->Rules(Level, group)) +
                                            ItemCoins + EndLevelRewardCoinsPaid(before, won) +
                                            RushCoinsPaid(before, won));
    const Json::JsonValue bar = SavedFeatureState(won, "BonusWords");
    EXPECT_EQ(bar.value("bwc", -1), 1) << bar.dump();
}

} // namespace
} // namespace Corvella::App::Testing

#endif
