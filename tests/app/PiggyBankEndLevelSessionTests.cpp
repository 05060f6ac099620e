// The piggy's button on the level-completed popup, played in a terminal over a copy of the shipped files that turns
// the piggy's screens on with its button at the end of a level, a first piggy of 2,000 coins that takes 100 a won
// level and its "Piggy2" option (11201, $4.99): a player who has won the first five levels (the lobby's button then
// reads "Piggy 500/2,000") wins the sixth, whose level-completed popup counts the level's coins up on its own button
// to "Piggy 600/2,000"; the piggy's popup opens from that button, and the
// lobby reads "Piggy 600/2,000" once home, as the save does.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelCompletedSession.h"
#include "LevelRoad.h"
#include "SavedPiggy.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* EndLevelPiggyIntro = "You've got a Piggy Bank!";

// The lobby after the first five levels' won level `level`: its reward gone and the level's coins counted on the
// lobby's piggy.
bool ShowsLobbyAfterLevel(const std::string& screen, std::int32_t level) {
    return ShowsLobbyPlay(screen) && !Contains(screen, WonLevelRewardLayer) &&
           Contains(screen, "Level " + std::to_string(level + 1) + "\n") &&
           Contains(screen, "Piggy " + std::to_string(100 * level) + "/2,000");
}

// The copy: the screens and the end-of-level button on, the first piggy of 2,000 coins at 100 a level, its "Piggy2"
// page. The button at the end of a level asks for both switches: the level (its mode) is still on there.
void TurnTheEndLevelPiggyOn(const std::string& file, std::string& text) {
    TurnThePiggyScreensOn(
        file, text,
        {.switches = {"intro_enabled", "true", "eol_button_enabled", "true", "word_game_button_enabled", "true"},
         .capacity = 2000,
         .perLevel = 100});
}

// The part of the screen from the level-completed popup's title on.
std::string EndLevelPopupPart(const std::string& screen) {
    const std::size_t at = screen.find("Level completed");
    return at == std::string::npos ? std::string() : screen.substr(at);
}

class PiggyBankEndLevelSessionTest : public FarmSession {
protected:
    PiggyBankEndLevelSessionTest() : FarmSession("piggy_end_level") {
        WriteShippedFolder(shipped_, TurnTheEndLevelPiggyOn);
    }

    // The piggy's popups are read here, not answered.
    std::unique_ptr<GameProcess> LaunchOverTheCopy() {
        auto game = Launch({"--shipped", shipped_.string()});
        game->AnswerPiggyBank(false);
        return game;
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(PiggyBankEndLevelSessionTest, TheLevelCompletedPopupCountsTheLevelsCoinsOnItsPiggyButtonWhichOpensThePiggy) {
    {
        auto game = LaunchOverTheCopy();
        const std::string intro = WaitSkippingStories(
            *game, "the piggy's intro", [](const std::string& s) { return Contains(s, EndLevelPiggyIntro); });
        game->Type(ButtonNumber(intro, "X"));
        for (std::int32_t level = 1; level <= 5; ++level) {
            SCOPED_TRACE(level);
            WaitForLobbyPlaySkippingStories(*game);
            PlayFromLobby(*game);
            WinShippedLevel(*game, *levels_, level);
            if (level == 5) {
                EndTheTasksTutorial(*game);
            }
            WaitSkippingStories(*game, "the lobby after the level",
                                [level](const std::string& s) { return ShowsLobbyAfterLevel(s, level); });
        }
        EXPECT_EQ(game->Quit(), 0);
    }

    auto game = LaunchOverTheCopy();
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    WinShippedLevel(*game, *levels_, 6);
    // The popup's Home shows from its start while its piggy button counts the level's coins up from those seen
    // before ("Piggy 500/2,000" and on); the count rests on the coins now.
    const std::string popup = game->WaitForScreen("the popup's piggy counted", [](const std::string& s) {
        return ShowsLevelCompletedPopup(s) && Contains(EndLevelPopupPart(s), "] Piggy 600/2,000");
    });

    game->Type(ButtonNumber(EndLevelPopupPart(popup), "Piggy 600/2,000"));
    const std::string piggy = game->WaitForScreen("the piggy's popup from its button", [](const std::string& s) {
        return Contains(s, EndLevelPiggyIntro) && Contains(s, "$4.99");
    });
    game->Type(ButtonNumber(piggy, "X"));
    game->WaitForScreen("the level-completed popup again", [](const std::string& s) {
        return ShowsLevelCompletedPopup(s) && !Contains(s, EndLevelPiggyIntro);
    });
    game->Type("Home");
    const std::string lobby = WaitSkippingStories(*game, "the lobby after the sixth level", [](const std::string& s) {
        return ShowsLobbyPlay(s) && Contains(s, "Piggy 600/2,000");
    });
    EXPECT_FALSE(Contains(lobby, EndLevelPiggyIntro)) << lobby;
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(SavedPiggy(ReadSave(SavePath())), (std::pair<std::int64_t, std::int64_t>{600, 2000}));
}

} // namespace
} // namespace Corvella::App::Testing

#endif
