#pragma once

// The road between the lobby and a level in the terminal sessions: the lobby's play button, what stands between
// it and the level, and what a won level shows before the lobby is back. The sessions know this road only here.

#include "GameProcess.h"
#include "SessionScreens.h"

#include <string>

namespace Corvella::App::Testing {

// The lobby's play button is on the screen.
inline bool ShowsLobbyPlay(const std::string& screen) {
    return Contains(screen, "[1] Play");
}

// The first screen showing the lobby's play button.
inline std::string WaitForLobbyPlay(GameProcess& game) {
    return game.WaitForScreen("the lobby's play button", [](const std::string& s) { return ShowsLobbyPlay(s); });
}

// The first screen showing the lobby's play button with no story on it, skipping every story before it.
inline std::string WaitForLobbyPlaySkippingStories(GameProcess& game) {
    return WaitSkippingStories(game, "the lobby's play button",
                               [](const std::string& s) { return ShowsLobbyPlay(s) && !ShowsStory(s); });
}

// Presses the lobby's play button.
inline void PressLobbyPlay(GameProcess& game) {
    game.Type("Play");
}

// Goes through what comes between the lobby's play button and the level.
inline void ConfirmLevelStart([[maybe_unused]] GameProcess& game) {}

// Starts the lobby's next level: presses the play button and goes through to the level.
inline void PlayFromLobby(GameProcess& game) {
    PressLobbyPlay(game);
    ConfirmLevelStart(game);
}

// The reward of a won level presented over the farm, with its "Continue".
inline bool ShowsWonLevelReward(const std::string& screen) {
    return Contains(screen, "Reward") && Contains(screen, "] Continue");
}

// The level-completed popup after a won level, with its "Home".
inline bool ShowsLevelCompletedPopup(const std::string& screen) {
    return Contains(screen, "Level completed") && Contains(screen, "] Home");
}

// After a level's last word, goes through what the won level shows before the lobby is back: the reward over
// the farm is closed with "Continue", the level-completed popup goes home. Returns the screen that showed it.
inline std::string LeaveWonLevel(GameProcess& game) {
    const std::string screen =
        game.WaitForScreen("the won level's reward or the level-completed popup",
                           [](const std::string& s) { return ShowsWonLevelReward(s) || ShowsLevelCompletedPopup(s); });
    game.Type(ShowsLevelCompletedPopup(screen) ? "Home" : "Continue");
    return screen;
}

} // namespace Corvella::App::Testing
