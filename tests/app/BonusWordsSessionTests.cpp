// The bonus words played in the game's executable, in the terminal: in a level after the first (whose words
// tutorial keeps the button blocked to its end) the button beside the board counts the extra words that fit a hidden
// board word ("Bonus words 1") and flashes at the first one, an extra word whose length no hidden board word has shows
// the tooltip with its letter count and is not counted, and the button opens the popup listing the collected word with
// the bar's progress and prize; the bar's count is saved and shown again by the next session. A full bar is paid
// once from its popup.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class BonusWordsSessionTest : public FarmSession {
protected:
    BonusWordsSessionTest() : FarmSession("bonus_words") {}
};

// The first level from the second on with a length of two extra words that some board words have, while a board
// word of another length keeps the level going once those are found: `fits` counts, `fails` no more once every
// board word of that length is found.
struct BonusWordsLevel {
    std::int32_t level = 0;
    std::vector<std::string> board;
    std::size_t length = 0;
    std::string fits;
    std::string fails;
};

BonusWordsLevel FindBonusWordsLevel(const ShippedLevels& levels) {
    BonusWordsLevel found;
    for (std::int32_t candidate = 2; candidate <= 12; ++candidate) {
        const std::vector<std::string> board = levels.Words(candidate);
        std::map<std::size_t, std::vector<std::string>> extrasByLength;
        for (const auto& word : levels.ExtraWords(candidate)) {
            extrasByLength[word.size()].push_back(word);
        }
        for (const auto& [size, words] : extrasByLength) {
            const std::size_t wordSize = size;
            const auto onBoard =
                std::count_if(board.begin(), board.end(), [&](const auto& w) { return w.size() == wordSize; });
            if (words.size() >= 2 && onBoard > 0 && static_cast<std::size_t>(onBoard) < board.size()) {
                return BonusWordsLevel{
                    .level = candidate, .board = board, .length = size, .fits = words[0], .fails = words[1]};
            }
        }
    }
    return found;
}

// A player who has won the levels before `level`, with the saved bonus-words state changed by `change`.
template <typename Change> void SaveAsBefore(const std::filesystem::path& path, std::int32_t level, Change&& change) {
    Json::JsonValue save = ReadSave(path);
    ASSERT_TRUE(save.is_object());
    save["player"]["vars"]["level"] = std::to_string(level - 1);
    change(save);
    WriteSave(path, save);
}

// A later session of the saved player: from the lobby into the level titled `title` again, whose button (with or
// without the words counted) opens the popup; the popup's screen, or empty when a step did not come.
std::string OpenThePopupInTheLevelAgain(GameProcess& game, const std::string& title) {
    WaitForLobbyPlaySkippingStories(game);
    PlayFromLobby(game);
    const std::string resumed = game.WaitForScreen("the level again", [&title](const std::string& s) {
        return Contains(s, title) && (Contains(s, "] Bonus words\n") || Contains(s, "] Bonus words 1\n")) &&
               !BoardOf(s).empty();
    });
    if (resumed.empty()) {
        return {};
    }
    game.Type(Contains(resumed, "] Bonus words 1\n") ? "Bonus words 1" : "Bonus words");
    return game.WaitForText("+ BonusWordsPopup\n");
}

TEST_F(BonusWordsSessionTest, ExtraWordsFillTheButtonShowTheTooltipAndTheCollectedWordInThePopup) {
    const BonusWordsLevel found = FindBonusWordsLevel(*levels_);
    ASSERT_NE(found.length, 0u) << "no level has two extra words of a board word's length";
    const std::int32_t level = found.level;
    const std::vector<std::string>& board = found.board;
    const std::size_t length = found.length;
    const std::string& fits = found.fits;
    const std::string& fails = found.fails;
    // A player who has won the levels before it.
    WinTheFirstLevel(*Launch(), *levels_);
    SaveAsBefore(SavePath(), level, [](Json::JsonValue&) {});

    auto game = Launch();
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    const std::string title = "Level " + std::to_string(level) + "\n";
    ASSERT_FALSE(game->WaitForScreen("the level with the bonus words button",
                                     [&title](const std::string& s) {
                                         return Contains(s, title) && Contains(s, "] Bonus words\n") &&
                                                !BoardOf(s).empty();
                                     })
                     .empty());

    game->Type(fits);
    ASSERT_FALSE(game->WaitForScreen("the first bonus word counted",
                                     [](const std::string& s) {
                                         return Contains(s, "] Bonus words 1\n") && Contains(s, "First bonus word!\n");
                                     })
                     .empty());

    // Every board word of that length on the board: an extra word of that length now fits no hidden word.
    for (const auto& word : board) {
        if (word.size() != length) {
            continue;
        }
        game->Type(word);
        game->WaitForScreen(word + " on the board", [&](const std::string& s) { return BoardShows(BoardOf(s), word); });
    }
    game->Type(fails);
    const std::string tooltip = game->WaitForScreen("the tooltip with the letter count", [&](const std::string& s) {
        return Contains(s, "No hidden word has\n" + std::to_string(length) + "\nletters\n");
    });
    ASSERT_FALSE(tooltip.empty());
    EXPECT_TRUE(Contains(tooltip, "] Bonus words 1\n")) << tooltip;
    ASSERT_FALSE(game->WaitForScreen("the tooltip gone",
                                     [](const std::string& s) {
                                         return !Contains(s, "No hidden word has\n") &&
                                                Contains(s, "] Bonus words 1\n");
                                     })
                     .empty());

    game->Type("Bonus words 1");
    const std::string popup = game->WaitForText("+ BonusWordsPopup\n");
    ASSERT_FALSE(popup.empty());
    EXPECT_TRUE(Contains(popup, "  " + fits + "\n")) << popup;
    EXPECT_TRUE(Contains(popup, "] 1/10")) << popup;
    EXPECT_TRUE(Contains(popup, "  Coins 25\n")) << popup;
    game->Type("X");
    ASSERT_FALSE(game->WaitForScreen("the popup closed",
                                     [](const std::string& s) {
                                         return !Contains(s, "+ BonusWordsPopup\n") && Contains(s, "] Bonus words 1\n");
                                     })
                     .empty());
    EXPECT_EQ(game->Quit(), 0);

    // The bar lasts across a restart: the save holds its count, and the next session's popup shows it.
    const Json::JsonValue state = SavedFeatureState(ReadSave(SavePath()), "BonusWords");
    ASSERT_TRUE(state.is_object()) << "no bonus-words state saved";
    EXPECT_EQ(state.value("bwc", -1), 1) << state.dump();
    auto again = Launch();
    const std::string kept = OpenThePopupInTheLevelAgain(*again, title);
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(Contains(kept, "] 1/10")) << kept;
    EXPECT_EQ(again->Quit(), 0);
}

// A full bar pays once from its popup: a player one word short of the first bar (10 words for 25 coins) finds a
// bonus word, opens the popup, which collects the bar, and the save holds the 25 coins with the counter back at 0
// on the second bar; a restart pays nothing again.
TEST_F(BonusWordsSessionTest, AFullBarPaysItsCoinsOnceFromThePopupAndTheSaveHoldsThemWithTheNextBar) {
    const BonusWordsLevel found = FindBonusWordsLevel(*levels_);
    ASSERT_NE(found.length, 0u) << "no level has two extra words of a board word's length";
    WinTheFirstLevel(*Launch(), *levels_);
    SaveAsBefore(SavePath(), found.level, [](Json::JsonValue& save) {
        for (Json::JsonValue& entry : save["player"]["features"]) {
            if (entry.is_object() && entry.value("f", std::string()) == "BonusWords") {
                std::string text = entry["s"].get<std::string>();
                std::replace(text.begin(), text.end(), '\'', '"');
                Json::JsonValue state = Json::JsonValue::parse(text);
                state["bwc"] = 9;
                text = state.dump();
                std::replace(text.begin(), text.end(), '"', '\'');
                entry["s"] = text;
            }
        }
    });
    const Json::JsonValue nineWords = SavedFeatureState(ReadSave(SavePath()), "BonusWords");
    ASSERT_EQ(nineWords.value("bwc", -1), 9) << "no bonus-words state saved to start from";
    const std::int64_t coins = SavedBalances(ReadSave(SavePath())).coins;

    auto game = Launch();
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    const std::string title = "Level " + std::to_string(found.level) + "\n";
    ASSERT_FALSE(game->WaitForScreen("the level with the bonus words button",
                                     [&title](const std::string& s) {
                                         return Contains(s, title) && Contains(s, "] Bonus words\n") &&
                                                !BoardOf(s).empty();
                                     })
                     .empty());
    game->Type(found.fits);
    // The full bar marks the button; the bonus words' first-time tip comes with the first word.
    const std::string full = game->WaitForText("] Bonus words 1 Full\n");
    ASSERT_FALSE(full.empty());
    if (Contains(full, "Extra words fill")) {
        game->Type("Got it");
        ASSERT_FALSE(game->WaitForScreen("the first-time tip closed",
                                         [](const std::string& s) {
                                             return !Contains(s, "Extra words fill") &&
                                                    Contains(s, "] Bonus words 1 Full\n");
                                         })
                         .empty());
    }
    game->Type("Bonus words 1 Full");
    const std::string popup = game->WaitForText("+ BonusWordsPopup\n");
    ASSERT_FALSE(popup.empty());
    EXPECT_TRUE(Contains(popup, "] 10/10")) << popup;
    // The popup collects the full bar by itself and closes.
    ASSERT_FALSE(game->WaitForScreen("the popup closed after its collect",
                                     [](const std::string& s) {
                                         return !Contains(s, "+ BonusWordsPopup\n") && Contains(s, "] Bonus words 1\n");
                                     })
                     .empty());
    EXPECT_EQ(game->Quit(), 0);

    const Json::JsonValue paid = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(paid).coins, coins + 25);
    const Json::JsonValue state = SavedFeatureState(paid, "BonusWords");
    EXPECT_EQ(state.value("bwc", -1), 0) << state.dump();
    ASSERT_TRUE(state["c"].is_object()) << state.dump();
    EXPECT_EQ(state["c"].value("i", -1), 1) << state.dump();

    // The next session: the level again, its popup on the second bar, nothing paid again.
    auto again = Launch();
    const std::string second = OpenThePopupInTheLevelAgain(*again, title);
    ASSERT_FALSE(second.empty());
    EXPECT_TRUE(Contains(second, "] 0/20")) << second;
    EXPECT_EQ(again->Quit(), 0);
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + 25);
}

// A new player's first bonus word, found while the first level's words tutorial dims the level: the first-time
// tooltip opens above the tutorial's blocker, so that its "Got it" can be pressed, and it closes.
TEST_F(BonusWordsSessionTest, TheFirstTimeTooltipCanBeClosedDuringTheWordsTutorial) {
    const std::vector<std::string> board = levels_->Words(1);
    std::string fits;
    for (const auto& word : levels_->ExtraWords(1)) {
        const bool boardLength =
            std::any_of(board.begin(), board.end(), [&word](const auto& w) { return w.size() == word.size(); });
        if (boardLength && fits.empty()) {
            fits = word;
        }
    }
    ASSERT_FALSE(fits.empty()) << "the first level has no extra word of a board word's length";

    auto game = Launch();
    WaitForLobbyPlay(*game);
    PlayFromLobby(*game);
    ASSERT_FALSE(WaitForTheFirstLevelsGuide(*game).empty());
    game->Type(fits);
    const std::string tooltip = game->WaitForScreen("the first-time tooltip", [](const std::string& s) {
        return Contains(s, "Extra words fill") && !GuidedWord(s).empty();
    });
    ASSERT_FALSE(tooltip.empty());
    EXPECT_TRUE(Contains(tooltip, "] Got it\n")) << "the tooltip's button is pressable: " << tooltip;
    game->Type("Got it");
    ASSERT_FALSE(game->WaitForScreen("the tooltip closed",
                                     [](const std::string& s) {
                                         return !Contains(s, "Extra words fill") && !GuidedWord(s).empty();
                                     })
                     .empty());
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
