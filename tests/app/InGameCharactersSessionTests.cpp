// The in-level character in the game's executable, in the terminal: a new player's first level shows Bramwell
// beside the board (the player knows no story character with in-level animations), happy after a board word
// and idle again a moment later.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <string>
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
    ASSERT_TRUE(Contains(level, "Bramwell (idle)\n")) << level;

    game->Type(GuidedWord(level));
    ASSERT_FALSE(game->WaitForText("Bramwell (happy)\n").empty());
    ASSERT_FALSE(game->WaitForText("Bramwell (idle)\n").empty());
}

} // namespace
} // namespace Corvella::App::Testing

#endif
