// The end of a won level in a terminal session, over the shipped "en" pack: the first levels return to the
// farm with the level's reward presented there, a later one shows the level-completed popup, whose next-level
// exit starts the next level (through the start popup with the pre-game boosters) and whose home exit shows the farm;
// the coins and shovels of the levels are saved. The popup's task area offers the farm's next task, and its card runs
// the task on the farm.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelCompletedSession.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class LevelCompletedSessionTest : public FarmSession {
protected:
    LevelCompletedSessionTest() : FarmSession("levelcompleted") {}

    // The first screen with the won level's reward or the level-completed popup on it.
    static std::string WaitForTheEnd(GameProcess& game) {
        return game.WaitForScreen("the end of the level", [](const std::string& s) {
            return ShowsWonLevelReward(s) || ShowsLevelCompletedPopup(s);
        });
    }
    // The popup's shovel balance ("Shovels <n>").
    static std::optional<std::int64_t> PopupShovels(const std::string& screen) {
        const std::string title = "\n  Shovels ";
        const std::size_t at = screen.find(title);
        if (at == std::string::npos) {
            return std::nullopt;
        }
        std::size_t end = at + title.size();
        while (end < screen.size() && std::isdigit(static_cast<unsigned char>(screen[end]))) {
            ++end;
        }
        if (end == at + title.size()) {
            return std::nullopt;
        }
        return std::stoll(screen.substr(at + title.size(), end - at - title.size()));
    }
};

// The word-game feature counts the levels that send the player back to the lobby from the start of each run,
// so the sixth level is played in a run of its own: the popup comes after it (one level counted, three needed).
TEST_F(LevelCompletedSessionTest, TheRewardComesOnTheFarmUntilTheFifthLevelAndThePopupAfterTheSixthStartsTheSeventh) {
    {
        auto game = Launch();
        for (std::int32_t level = 1; level <= 5; ++level) {
            SCOPED_TRACE(level);
            WaitForLobbyPlaySkippingStories(*game);
            PlayFromLobby(*game);
            WinShippedLevel(*game, *levels_, level);
            const std::string reward = WaitForTheEnd(*game);
            EXPECT_TRUE(ShowsWonLevelReward(reward)) << reward;
            EXPECT_FALSE(ShowsLevelCompletedPopup(reward)) << reward;
            EXPECT_TRUE(Contains(reward, " Shovel")) << reward;
            WaitForTheWonLevelRewardToClose(*game);
        }
        EndTheTasksTutorial(*game);
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::int64_t coinsAfterFive = ReadSave(SavePath())["player"]["inventory"].value("Coins", std::int64_t{0});

    auto game = Launch();
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    WinShippedLevel(*game, *levels_, 6);
    const std::string popup = WaitForTheEnd(*game);
    ASSERT_TRUE(ShowsLevelCompletedPopup(popup)) << popup;
    EXPECT_TRUE(Contains(popup, "Shovels ")) << popup;
    EXPECT_TRUE(Contains(popup, " Shovel\n")) << popup;
    // The next-level button first shows the level just won, then the level to play.
    game->WaitForText("] Level 7");
    game->Type("Level 7");
    // The pre-game boosters are offered before the next level, in the popup that names it.
    const std::string start = game->WaitForText("StartLevelPreGameBoostersPopup");
    EXPECT_TRUE(Contains(start.substr(start.find("StartLevelPreGameBoostersPopup")), "Level 7\n")) << start;
    game->Type("Play");
    WinShippedLevel(*game, *levels_, 7);
    const std::string second = WaitForTheEnd(*game);
    ASSERT_TRUE(ShowsLevelCompletedPopup(second)) << second;
    game->Type("Home");
    const std::string home = WaitForLobbyPlaySkippingStories(*game);
    EXPECT_FALSE(ShowsLevelCompletedPopup(home)) << home;
    EXPECT_TRUE(Contains(home, "Level 8\n")) << home;
    EXPECT_TRUE(Contains(home, "Town square")) << home;
    EXPECT_EQ(game->Quit(), 0);

    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"]["vars"].value("level", std::string()), "7");
    EXPECT_GT(save["player"]["inventory"].value("Coins", std::int64_t{0}), coinsAfterFive);
    EXPECT_GT(save["player"]["inventory"].value("Shovel", std::int64_t{0}), 0);
}

// A player who has won five levels wins the sixth: the popup offers the farm's first task as a card, the card
// takes the player to the farm with the task bought (its story, then its choices) and the shovel paid.
TEST_F(LevelCompletedSessionTest, TheTaskCardOfThePopupBuysTheFarmsNextTaskAndRunsItOnTheFarm) {
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        WinShippedLevel(*game, *levels_, 1);
        LeaveWonLevel(*game);
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    save["player"]["vars"]["level"] = "5";
    save["player"]["inventory"]["Shovel"] = 0;
    WriteSave(SavePath(), save);

    auto game = Launch();
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    WinShippedLevel(*game, *levels_, 6);
    const std::string popup = game->WaitForScreen("the popup's task card", [](const std::string& s) {
        return ShowsLevelCompletedPopup(s) && Contains(s, "] Clean the fountain 1 shovel\n");
    });
    EXPECT_TRUE(Contains(popup, "Next task\n")) << popup;
    const std::optional<std::int64_t> shovels = PopupShovels(popup);
    ASSERT_TRUE(shovels.has_value()) << popup;
    ASSERT_GE(*shovels, 1) << popup;
    game->Type("Clean the fountain 1 shovel");
    const std::string choices =
        WaitSkippingStories(*game, "the fountain's choices on the farm", [](const std::string& s) {
            return Contains(s, "] Marble 100 +100\n") && !ShowsLevelCompletedPopup(s);
        });
    EXPECT_FALSE(Contains(choices, "] Clean the fountain")) << choices;
    EXPECT_EQ(game->Quit(), 0);

    save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    // A balance of none is left out of the save.
    EXPECT_EQ(save["player"]["inventory"].value("Shovel", std::int64_t{0}), *shovels - 1) << save.dump();
    EXPECT_EQ(save["player"].value("lastTask", std::string()), "clean_fountain") << save.dump();
}

} // namespace
} // namespace Corvella::App::Testing

#endif
