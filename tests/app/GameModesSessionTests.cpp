// The game modes in the terminal: the back key, as the game manager's table and the level screen answer it (on
// the first level it does nothing, and the level goes on to its end), the music following the modes (and the
// lobby's sequence after the level), what every start and a first run do (unlimited lives; a damaged save set
// aside), and the test builds' start screen.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <cstdint>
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
    // The way back from the level ran the lobby's sequence with the mode it came from (Word, 2).
    EXPECT_TRUE(Contains(log, "[Placements] BackToLobby(2) started")) << log;
}

TEST_F(GameModesSessionTest, AFirstRunOverADamagedSaveSetsItAsideAndEveryStartGrantsUnlimitedLives) {
    const std::string damaged = "{\"player\": [1, 2";
    fs::create_directories(SavePath().parent_path());
    {
        std::ofstream save(SavePath(), std::ios::binary);
        save << damaged;
    }
    for (int start = 0; start < 2; ++start) {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0) << start;
        const std::string log = LogText();
        EXPECT_TRUE(Contains(log, "Sku awarded: LivesUnlimited=9223372036854775807")) << start << "\n" << log;
        EXPECT_FALSE(Contains(log, "Sku award failed")) << start << "\n" << log;
    }
    const fs::path corrupt = fs::path(SavePath().string() + ".corrupt");
    ASSERT_TRUE(fs::exists(corrupt)) << "the damaged save is set aside, not lost";
    std::ifstream aside(corrupt, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()), damaged);
    ASSERT_TRUE(fs::exists(SavePath())) << "the game saves again after the first run's deletion";
    // The first run dates the player's first day at midnight (UTC), in ticks of 100 ns.
    constexpr std::int64_t TicksPerDay = 864'000'000'000;
    const Json::JsonValue save = ReadSave(SavePath());
    const std::int64_t firstDay = save["player"].value("firstDayLaunch", std::int64_t{0});
    EXPECT_GT(firstDay, 0) << save.dump();
    EXPECT_EQ(firstDay % TicksPerDay, 0) << firstDay;
}

// The number the screen gives the action whose line ends with `text` ("[3] [ ] Production" gives "3").
std::string ActionNumber(const std::string& screen, const std::string& text) {
    std::size_t end = screen.find(text + "\n");
    while (end != std::string::npos) {
        const std::size_t start = screen.rfind('\n', end) + 1;
        const std::string line = screen.substr(start, end - start);
        const std::size_t open = line.find('[');
        const std::size_t close = line.find(']', open);
        if (open != std::string::npos && close != std::string::npos) {
            return line.substr(open + 1, close - open - 1);
        }
        end = screen.find(text + "\n", end + 1);
    }
    return {};
}

TEST_F(GameModesSessionTest, TheDebugStartScreenPicksAConfigurationAndPlaysIntoTheGame) {
    auto game = Launch({"--debug-start"});
    const std::string start = game->WaitForScreen("the debug start screen", [](const std::string& s) {
        return Contains(s, "] [ ] Staging\n") && Contains(s, "] [ ] Production\n") && Contains(s, "] [ ] Degraded\n") &&
               Contains(s, "] Play\n");
    });
    EXPECT_TRUE(Contains(start, "\nv") || start.rfind("v", 0) == 0) << "the version is shown\n" << start;
    const std::string production = ActionNumber(start, "Production");
    ASSERT_FALSE(production.empty()) << start;
    game->Type(production);
    game->WaitForScreen("the production configuration picked",
                        [](const std::string& s) { return Contains(s, "] [x] Production\n"); });
    game->Type("Play");
    WaitForLobbyPlaySkippingStories(*game);
    EXPECT_EQ(game->Quit(), 0);
    // The choice is made before the game's log file is opened: the engine's console has it.
    const std::string console = game->Errors();
    EXPECT_TRUE(Contains(console, "SetAppConfig(configTag=production)")) << console;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
