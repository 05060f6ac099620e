// The excellent word played in the game's executable, in the terminal, over a copy of the shipped files without the
// brilliance points' campaign (the praise is given only while the brilliance points run none, and the shipped
// campaign runs for every player): the built-in four-letter campaign praises the first four-letter word of a run
// with "Great!" above the board and the next one, a level later, with "Smart!".

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

// resources/configuration/excellentWord.json: the campaign of four-letter words.
constexpr std::size_t PraisedLength = 4;

class ExcellentWordSessionTest : public FarmSession {
protected:
    ExcellentWordSessionTest() : FarmSession("excellent_word") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "brilliance_points.json") {
                Json::JsonValue config = Json::JsonValue::parse(text);
                config["c"] = Json::JsonValue::array();
                text = config.dump();
            }
        });
    }

    std::unique_ptr<GameProcess> LaunchTheCopy() { return Launch({"--shipped", shipped_.string()}); }

    fs::path shipped_ = root_ / "shipped";
};

// From the lobby, the level `level` played with its word of the praised length first: that word on the board with
// `praise` over it, then the other words, and the won level left for the lobby.
void PlayTheLevelPraised(GameProcess& game, const std::vector<std::string>& words, std::int32_t level,
                         const std::string& praise) {
    PlayFromLobby(game);
    const std::string board = BoardOf(WaitForTheLevel(game, level));
    ASSERT_FALSE(board.empty());
    const auto praised =
        std::find_if(words.begin(), words.end(), [](const std::string& word) { return word.size() == PraisedLength; });
    ASSERT_NE(praised, words.end()) << "level " << level << " has no word of " << PraisedLength << " letters";
    std::vector<std::string> rest;
    std::copy_if(words.begin(), words.end(), std::back_inserter(rest),
                 [&praised](const std::string& word) { return word != *praised; });
    ASSERT_FALSE(rest.empty());
    const auto hidden = HiddenCells(board);
    const std::string& word = *praised;
    game.Type(word);
    const std::string screen =
        game.WaitForScreen(praise + " over " + word + " on the board", [&](const std::string& s) {
            const std::string now = BoardOf(s);
            return Contains(s, praise + "\n") && BoardShows(now, word) && HiddenCells(now) < hidden;
        });
    ASSERT_FALSE(screen.empty());
    PlayAllButTheLast(game, BoardOf(screen), rest);
    game.Type(rest.back());
    LeaveWonLevel(game);
    game.WaitForText("Level " + std::to_string(level) + " complete!");
}

TEST_F(ExcellentWordSessionTest, TheFirstFourLetterWordOfARunIsPraisedGreatAndTheNextSmart) {
    PlayTheFirstLevelFromTheLobbyAndQuit(*LaunchTheCopy(), levels_->Words(1));
    // A new run starts the praises' cycle again.
    auto game = LaunchTheCopy();
    WaitForLobbyPlaySkippingStories(*game);
    PlayTheLevelPraised(*game, levels_->Words(2), 2, "Great!");
    PlayTheLevelPraised(*game, levels_->Words(3), 3, "Smart!");
    ASSERT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
