// The bonus words played in the game's executable, in the terminal: in a level after the first (whose words
// tutorial keeps the button blocked to its end) the button beside the board counts the extra words that fit a hidden
// board word ("Bonus words 1") and flashes at the first one, an extra word whose length no hidden board word has shows
// the tooltip with its letter count and is not counted, and the button opens the popup listing the collected word with
// the bar's progress and prize; the bar's count is saved and shown again by the next session.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "SessionScreens.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(BonusWordsSessionTest, ExtraWordsFillTheButtonShowTheTooltipAndTheCollectedWordInThePopup) {
    // The first level from the second on with a length of two extra words that some board words have, while a
    // board word of another length keeps the level going once those are found.
    std::int32_t level = 0;
    std::vector<std::string> board;
    std::map<std::size_t, std::vector<std::string>> extrasByLength;
    std::size_t length = 0;
    for (std::int32_t candidate = 2; candidate <= 12 && length == 0; ++candidate) {
        level = candidate;
        board = levels_->Words(candidate);
        extrasByLength.clear();
        for (const auto& word : levels_->ExtraWords(candidate)) {
            extrasByLength[word.size()].push_back(word);
        }
        for (const auto& [size, words] : extrasByLength) {
            const std::size_t wordSize = size;
            const auto onBoard =
                std::count_if(board.begin(), board.end(), [&](const auto& w) { return w.size() == wordSize; });
            if (words.size() >= 2 && onBoard > 0 && static_cast<std::size_t>(onBoard) < board.size()) {
                length = size;
                break;
            }
        }
    }
    ASSERT_NE(length, 0u) << "no level has two extra words of a board word's length";
    const std::string fits = extrasByLength[length][0];
    const std::string fails = extrasByLength[length][1];
    // A player who has won the levels before it.
    WinTheFirstLevel(*Launch(), *levels_);
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    save["player"]["vars"]["level"] = std::to_string(level - 1);
    WriteSave(SavePath(), save);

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
    WaitForLobbyPlaySkippingStories(*again);
    PlayFromLobby(*again);
    const std::string resumed = again->WaitForScreen("the level again", [&title](const std::string& s) {
        return Contains(s, title) && (Contains(s, "] Bonus words\n") || Contains(s, "] Bonus words 1\n")) &&
               !BoardOf(s).empty();
    });
    ASSERT_FALSE(resumed.empty());
    again->Type(Contains(resumed, "] Bonus words 1\n") ? "Bonus words 1" : "Bonus words");
    const std::string kept = again->WaitForText("+ BonusWordsPopup\n");
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(Contains(kept, "] 1/10")) << kept;
    EXPECT_EQ(again->Quit(), 0);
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
