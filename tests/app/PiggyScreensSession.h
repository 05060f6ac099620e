#pragma once

// The piggy's screens in a terminal session over a copy of the shipped files that turns them on (the game
// configuration's "piggy_bank_screens"), with a first piggy of 2,000 coins that takes 1,200 a won level and its popup
// on return once it is full: the road to the full piggy's popup, and its break paid to the lobby.

#include "GameProcess.h"
#include "LevelCompletedSession.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Corvella::App::Testing {

inline constexpr const char* PiggyIntro = "You've got a Piggy Bank!";
inline constexpr const char* PiggyFull = "Maxed Out!";
inline constexpr std::int64_t PiggyScreensCapacity = 2000;

// The copy: the screens on, the first piggy of 2,000 coins at 1,200 a level with its popup when full, and the
// "Piggy2" page of its option.
inline void TurnThePiggyScreensOnForTheLobby(const std::string& file, std::string& text) {
    TurnThePiggyScreensOn(file, text,
                          {.switches = {"show_popup_when_filled", "true", "intro_enabled", "true"},
                           .capacity = PiggyScreensCapacity,
                           .perLevel = 1200});
}

// Closes the piggy popup shown on the screen (its close button reads "X").
inline void ClosePiggyPopup(GameProcess& game, const std::string& screen) {
    const std::string close = ButtonNumber(screen, "X");
    ASSERT_FALSE(close.empty()) << screen;
    game.Type(close);
    game.WaitForScreen("the piggy popup closed", [](const std::string& s) { return !Contains(s, PiggyIntro); });
}

// From a new player's start (the piggy's popups read by the session, not answered) to the full piggy's popup on the
// way back from the second level: the intro closed on the way, the lobby's "Piggy 1,200/2,000" after the first
// level. The popup's screen.
inline std::string PlayToTheFullPiggy(GameProcess& game, const ShippedLevels& levels) {
    const std::string intro =
        WaitSkippingStories(game, "the piggy's intro", [](const std::string& s) { return Contains(s, PiggyIntro); });
    EXPECT_TRUE(Contains(intro, "$4.99")) << intro;
    ClosePiggyPopup(game, intro);
    WaitForLobbyPlaySkippingStories(game);
    PlayFromLobby(game);
    WinShippedLevel(game, levels, 1);
    LeaveWonLevel(game);
    const std::string counted = WaitSkippingStories(game, "the lobby's piggy after a level", [](const std::string& s) {
        return ShowsLobbyPlay(s) && Contains(s, "Piggy 1,200/2,000");
    });
    EXPECT_FALSE(Contains(counted, PiggyIntro)) << "the intro shows once\n" << counted;
    // The second level as the main road plays it: the fountain bought first, then the level won and left.
    BuyTheFountainAndWinTheSecondLevel(game, CounterOf(counted, "Coins").value_or(0), levels.Words(2));
    return WaitSkippingStories(game, "the full piggy's popup on return",
                               [](const std::string& s) { return Contains(s, PiggyFull); });
}

// The break popup's button, when it shows, until the lobby holds `paid` coins and an empty piggy; that screen.
inline std::string SmashToTheLobby(GameProcess& game, std::int64_t paid) {
    for (int press = 0; press < 10; ++press) {
        const std::string screen =
            WaitSkippingStories(game, "the break or the paid lobby", [paid](const std::string& s) {
                return Contains(s, "] Smash") ||
                       (ShowsLobbyPlay(s) && CounterOf(s, "Coins") == paid && Contains(s, "Piggy 0/2,000"));
            });
        if (!Contains(screen, "] Smash")) {
            return screen;
        }
        game.Type(ButtonNumber(screen, "Smash"));
        game.WaitForScreen("the break popup closed", [](const std::string& s) { return !Contains(s, "] Smash"); });
    }
    return {};
}

} // namespace Corvella::App::Testing
