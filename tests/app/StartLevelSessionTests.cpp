// The level's start popup in the game's executable, in the terminal: the lobby's play button opens it with the
// coming level; closing it stays in the lobby, its Play starts the level, and after a won level it shows the
// next one with the pre-game boosters, which the built-in configuration offers from the second level.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <regex>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

bool ShowsStartPopup(const std::string& screen) {
    return Contains(screen, "StartLevelPopup") || Contains(screen, "StartLevelPreGameBoostersPopup");
}

class StartLevelSessionTest : public FarmSession {
protected:
    StartLevelSessionTest() : FarmSession("start_level") {}

    std::string OpenStartPopup(GameProcess& game) {
        WaitForLobbyPlaySkippingStories(game);
        PressLobbyPlay(game);
        return game.WaitForScreen("the start popup", ShowsStartPopup);
    }
};

TEST_F(StartLevelSessionTest, TheStartPopupShowsTheComingLevelClosesIntoTheLobbyAndPlaysIt) {
    auto game = Launch();
    const std::string first = OpenStartPopup(*game);
    const std::string popup = first.substr(first.find("StartLevelPopup"));
    EXPECT_TRUE(Contains(popup, "Level 1\n")) << popup;
    EXPECT_TRUE(Contains(popup, "] Play\n")) << popup;
    EXPECT_TRUE(Contains(popup, "] Close\n")) << popup;
    // A new player's first level has no pre-game boosters: the plain popup.
    EXPECT_FALSE(Contains(first, "StartLevelPreGameBoostersPopup")) << first;

    game->Type("Close");
    const std::string lobby = game->WaitForScreen(
        "the lobby again", [](const std::string& s) { return ShowsLobbyPlay(s) && !ShowsStartPopup(s); });
    EXPECT_TRUE(BoardOf(lobby).empty()) << "closing starts nothing: " << lobby;

    PressLobbyPlay(*game);
    ConfirmLevelStart(*game);
    PlayTheFirstLevel(*game, levels_->Words(1));
    LeaveWonLevel(*game);
    game->WaitForText("Level 1 complete!");
    const std::string second = OpenStartPopup(*game);
    const std::size_t boosters = second.find("StartLevelPreGameBoostersPopup");
    ASSERT_NE(boosters, std::string::npos) << "the second level's popup offers the pre-game boosters: " << second;
    const std::string popup2 = second.substr(boosters);
    EXPECT_TRUE(Contains(popup2, "Level 2\n")) << popup2;
    for (const char* booster : {"Ants", "Woodpecker", "Magic wand", "Fireworks"}) {
        EXPECT_TRUE(Contains(popup2, booster)) << booster << ": " << popup2;
    }
    EXPECT_TRUE(Contains(popup2, "] Play\n")) << popup2;
    EXPECT_EQ(game->Quit(), 0);
}

// What the player's terminal writes: a window over the screen (here the farm's first story over the lobby)
// opens with its own first line, never with the name of the object behind it.
TEST_F(StartLevelSessionTest, OnThePlayersScreenAWindowOpensWithItsOwnWords) {
    auto game = Launch({}, GameProcess::LayerNames::AsPlayersSee);
    const std::string story = game->WaitForText(FarmTutorialLine);
    const std::regex window(R"((^|\n) *\+ [^\n]+\n)");
    EXPECT_TRUE(std::regex_search(story, window)) << "the story is a window over the lobby: " << story;
    const std::regex objectName(R"((^|\n) *\+ [A-Za-z]+(Popup|Layer|Canvas|View|Screen)(\(Clone\))?\n)");
    EXPECT_FALSE(std::regex_search(game->Output(), objectName)) << game->Output();
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
