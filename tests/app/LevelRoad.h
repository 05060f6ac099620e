#pragma once

// The road between the lobby and a level in the terminal sessions: the lobby's play button, what stands between
// it and the level, and what a won level shows before the lobby is back. The sessions know this road only here.

#include "GameProcess.h"
#include "SessionScreens.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::App::Testing {

// The number of the lobby's play button ("[n] Level N", with " Hard" or " Tough" on the ribbon of a hard or
// extreme level, on a line of the lobby's own layer); none when the screen does not show it.
inline std::optional<std::string> LobbyPlayNumber(const std::string& screen) {
    std::size_t start = 0;
    while (start < screen.size()) {
        const std::size_t end = std::min(screen.find('\n', start), screen.size());
        const std::string_view line(screen.data() + start, end - start);
        const std::size_t close = line.find("] Level ");
        const auto digits = [](std::string_view text) {
            return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        std::string_view level = close == std::string_view::npos ? std::string_view() : line.substr(close + 8);
        for (const std::string_view ribbon : {std::string_view(" Hard"), std::string_view(" Tough")}) {
            if (level.size() > ribbon.size() && level.substr(level.size() - ribbon.size()) == ribbon) {
                level.remove_suffix(ribbon.size());
            }
        }
        if (line.size() > 1 && line.front() == '[' && close != std::string_view::npos &&
            digits(line.substr(1, close - 1)) && digits(level)) {
            return std::string(line.substr(1, close - 1));
        }
        start = end + 1;
    }
    return std::nullopt;
}

// The lobby's play button is on the screen.
inline bool ShowsLobbyPlay(const std::string& screen) {
    return LobbyPlayNumber(screen).has_value();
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

// Presses the lobby's play button, by its number on the last lobby screen the game has shown (its text
// changes with the level).
inline void PressLobbyPlay(GameProcess& game) {
    const std::string& out = game.Output();
    std::size_t end = out.size();
    while (end > 0) {
        const std::size_t start = out.rfind("----\n", end - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 5;
        if (const auto number = LobbyPlayNumber(out.substr(from, end - from))) {
            game.Type(*number);
            return;
        }
        if (start == std::string::npos) {
            break;
        }
        end = start;
    }
    ADD_FAILURE() << "no lobby with its play button has been shown";
}

// Goes through what comes between the lobby's play button and the level: the level's start popup (the plain
// one or the one with the pre-game boosters), passed with its Play.
inline void ConfirmLevelStart(GameProcess& game) {
    game.WaitForScreen("the level's start popup", [](const std::string& s) {
        return Contains(s, "StartLevelPopup") || Contains(s, "StartLevelPreGameBoostersPopup");
    });
    game.Type("Play");
}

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
