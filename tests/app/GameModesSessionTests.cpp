// The game modes in the terminal: the back key, as the game manager's table and the level screen answer it (on
// the first level it does nothing, and the level goes on to its end), and the music following the modes.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <string>
#include <string_view>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class GameModesSessionTest : public FarmSession {
protected:
    GameModesSessionTest() : FarmSession("game_modes") {}
};

TEST_F(GameModesSessionTest, TheBackKeyOnTheFirstLevelLeavesThePlayerInTheLevel) {
    const std::vector<std::string> words = levels_->Words(1);
    ASSERT_GE(words.size(), 2u);
    auto game = Launch();
    WaitForLobbyPlay(*game);
    PlayFromLobby(*game);
    game->WaitForScreen("the first level's board",
                        [](const std::string& s) { return Contains(s, "Level 1\n") && !BoardOf(s).empty(); });
    game->Type("back");
    PlayTheFirstLevel(*game, words);
    const std::string won = game->WaitForText("Level 1 complete!");
    EXPECT_FALSE(Contains(won, "Do you want to leave the game?")) << won;
}

// The music tracks the log names, in the order they started.
std::vector<std::string> MusicTracks(const std::string& log) {
    constexpr std::string_view marker = "[Audio] Music ";
    std::vector<std::string> tracks;
    for (std::size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
        const std::size_t start = at + marker.size();
        tracks.push_back(log.substr(start, log.find_first_of("\r\n", start) - start));
    }
    return tracks;
}

TEST_F(GameModesSessionTest, TheMusicFollowsTheLobbyTheLevelAndTheLobbyAgain) {
    const std::vector<std::string> words = levels_->Words(1);
    ASSERT_GE(words.size(), 2u);
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, words);
        LeaveWonLevel(*game);
        WaitSkippingStories(*game, "the lobby after the won level", [](const std::string& s) {
            return Contains(s, "Level 2\n") && ShowsLobbyPlay(s) && !ShowsStory(s);
        });
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::string log = LogText();
    const std::vector<std::string> expected{"music_background", "music_background_level", "music_background"};
    EXPECT_EQ(MusicTracks(log), expected) << log;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
