// The in-level character in the game's executable, in the terminal: a new player's first level shows Bramwell
// beside the board by its name (the player knows no story character with in-level animations), happy after a board
// word and idle again a moment later, as the log tells (its animations are not text).

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class InGameCharactersSessionTest : public FarmSession {
protected:
    InGameCharactersSessionTest() : FarmSession("in_game_characters") {}
};

TEST_F(InGameCharactersSessionTest, BramwellReactsToABoardWordAndIdlesAgain) {
    const std::vector<std::string> words = levels_->Words(1);
    ASSERT_GE(words.size(), 2u);

    auto game = Launch();
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    const std::string level = WaitForTheFirstLevelsGuide(*game);
    // The player reads the character's name; how it moves is not text.
    ASSERT_TRUE(Contains(level, "\nBramwell\n")) << level;
    EXPECT_FALSE(Contains(level, "Bramwell (")) << level;

    // Its animations, as the log names them.
    const auto played = [this](const std::string& animation, std::size_t from) {
        const auto end = std::chrono::steady_clock::now() + GameProcess::Patience;
        while (std::chrono::steady_clock::now() < end) {
            const std::string log = LogText();
            const std::size_t at = log.find("The in-level character Bramwell plays " + animation, from);
            if (at != std::string::npos) {
                return at;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ADD_FAILURE() << "Bramwell never played " << animation;
        return std::string::npos;
    };
    const std::size_t idle = played("idle", 0);
    ASSERT_NE(idle, std::string::npos);
    game->Type(GuidedWord(level));
    const std::size_t happy = played("happy", idle);
    ASSERT_NE(happy, std::string::npos);
    played("idle", happy);
    const std::string after =
        game->WaitForScreen("the board with its word", [](const std::string& s) { return !BoardOf(s).empty(); });
    EXPECT_FALSE(Contains(after, "Bramwell (")) << after;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
