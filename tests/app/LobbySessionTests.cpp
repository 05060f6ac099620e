// The lobby played in a terminal: a new player starts on the lobby (level, coins, shovels, Play, the map
// button), a won level counts the shovels up on the lobby, a bought task and the next won level slide the
// bottom bar in, the farm map lists the farms with their progress and enters the second farm and the first
// again, and the game started again on the same save shows the same lobby, the opening screen gone each time.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class LobbySessionTest : public FarmSession {
protected:
    LobbySessionTest() : FarmSession("lobby") {}
};

// The title of the opening screen that covers the lobby while the first farm loads.
constexpr const char* OpeningScreenTitle = "Your farm is waking up";

// The number of the button on the line after `line` ("  [7] Enter" below "  Villa  0/5"); empty when none.
std::string ButtonBelow(const std::string& screen, const std::string& line) {
    std::istringstream lines(screen);
    std::string current;
    bool next = false;
    while (std::getline(lines, current)) {
        if (next) {
            const auto open = current.find('[');
            const auto close = current.find(']');
            return open != std::string::npos && close != std::string::npos && close > open
                       ? current.substr(open + 1, close - open - 1)
                       : std::string();
        }
        next = current.find(line) != std::string::npos;
    }
    return {};
}

TEST_F(LobbySessionTest, ANewPlayersLobbyFollowsWonLevelsATaskAndTheMapAndIsTheSameAfterARestart) {
    const auto words = levels_->Words(1);
    const auto secondWords = levels_->Words(2);
    ASSERT_FALSE(words.empty());
    ASSERT_FALSE(secondWords.empty());
    auto game = Launch();

    const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
    EXPECT_TRUE(Contains(lobby, "Level 1\n")) << lobby;
    EXPECT_EQ(CounterOf(lobby, "Shovels"), 0) << lobby;
    EXPECT_TRUE(CounterOf(lobby, "Coins").has_value()) << lobby;
    EXPECT_TRUE(Contains(lobby, "] Map\n")) << lobby;
    EXPECT_FALSE(Contains(lobby, "] Tasks\n")) << "the bottom bar waits for the first task\n" << lobby;
    EXPECT_FALSE(Contains(lobby, OpeningScreenTitle)) << "the farm shown, the opening screen is gone\n" << lobby;

    PlayFromLobby(*game);
    PlayTheFirstLevel(*game, words);
    LeaveWonLevel(*game);
    const std::string won =
        WaitSkippingStories(*game, "the lobby with the won shovel counted in", [](const std::string& s) {
            return Contains(s, "Level 2\n") && CounterOf(s, "Shovels") == 1 && !ShowsStory(s);
        });
    EXPECT_TRUE(ShowsLobbyPlay(won)) << won;

    // A bought task and the next won level slide the bottom bar in.
    BuyTheFountainAndWinTheSecondLevel(*game, CounterOf(won, "Coins").value_or(0), secondWords);
    const std::string bar = WaitSkippingStories(*game, "the lobby with its bottom bar", [](const std::string& s) {
        return Contains(s, "Level 3\n") && Contains(s, "] Tasks\n") && Contains(s, "] Farms\n") && !ShowsStory(s);
    });
    const std::optional<std::int64_t> coins = CounterOf(bar, "Coins");

    game->Type("Map");
    const std::string map = WaitForTextSkippingStories(*game, "Coming Soon");
    EXPECT_TRUE(Contains(map, "  Villa  0/5\n")) << map;
    const std::string villa = ButtonBelow(map, "  Villa  0/5");
    EXPECT_TRUE(Contains(map, "  Venice  1/7\n")) << "the bought task counts\n" << map;
    ASSERT_FALSE(villa.empty()) << map;

    game->Type(villa);
    const std::string second = WaitSkippingStories(*game, "the second farm", [](const std::string& s) {
        return Contains(s, "Villa gate (") && !Contains(s, "Coming Soon") && !ShowsStory(s);
    });
    EXPECT_TRUE(ShowsLobbyPlay(second)) << second;

    game->Type("Map");
    const std::string again = WaitForTextSkippingStories(*game, "Coming Soon");
    const std::string venice = ButtonBelow(again, "  Venice  ");
    ASSERT_FALSE(venice.empty()) << again;
    const std::string before = PressSkippingStories(*game, venice, "the first farm again", [](const std::string& s) {
        return Contains(s, "Town square (") && !Contains(s, "Coming Soon") && !ShowsStory(s);
    });
    EXPECT_EQ(game->Quit(), 0);

    // The lobby's coin counter showed the balance the won level left.
    const Json::JsonValue save = ReadSave(root_ / "data" / "save.json");
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(coins, save["player"]["inventory"].value("Coins", std::int64_t{-1}));

    // Started again on the same save, the lobby shows what it showed when the game was left: the level, the
    // balances, the farm with its progress and the bottom bar that the first task let in.
    auto restarted = Launch();
    // The farm's saved progress is counted a frame after the lobby first shows.
    const std::string after = WaitSkippingStories(*restarted, "the lobby after a restart", [](const std::string& s) {
        return ShowsLobbyPlay(s) && Contains(s, "] Tasks\n") && !ShowsStory(s) && !Contains(s, "Town square (0/2)");
    });
    EXPECT_TRUE(Contains(after, "Level 3\n")) << after;
    EXPECT_TRUE(Contains(after, "Town square (1/2)")) << after;
    EXPECT_TRUE(Contains(after, "] Farms\n")) << after;
    EXPECT_TRUE(Contains(after, "] Map\n")) << after;
    EXPECT_FALSE(Contains(after, OpeningScreenTitle)) << after;
    EXPECT_EQ(CounterOf(after, "Coins"), CounterOf(before, "Coins")) << after;
    EXPECT_EQ(CounterOf(after, "Shovels"), CounterOf(before, "Shovels")) << after;
    EXPECT_EQ(restarted->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
