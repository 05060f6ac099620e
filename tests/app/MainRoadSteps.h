#pragma once

// What the main road's sessions and the kill test of the save read of the save, and the steps between the lobby
// and a level they share: the next level started from the farm or the task buttons over it, and the level's board
// once nothing stands over it.

#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace Corvella::App::Testing {

struct Balances {
    std::int64_t coins = -1;
    std::int64_t shovels = -1;
};

inline Balances SavedBalances(const Json::JsonValue& save) {
    const Json::JsonValue& inventory = save["player"]["inventory"];
    if (!inventory.is_object()) {
        return {};
    }
    return {.coins = inventory.value("Coins", std::int64_t{0}), .shovels = inventory.value("Shovel", std::int64_t{0})};
}

// The saved status of a task: whether it is there, and completed.
inline bool SavedAsCompleted(const Json::JsonValue& save, const std::string& task) {
    const Json::JsonValue& statuses = save["player"]["taskStatuses"];
    return statuses.is_array() && std::any_of(statuses.begin(), statuses.end(), [&task](const Json::JsonValue& s) {
               return s.is_object() && s.value("t", std::string()) == task && s.value("ic", false);
           });
}

// The saved look of a task's object; 0 when none is saved.
inline std::int32_t SavedLook(const Json::JsonValue& save, const std::string& task) {
    const Json::JsonValue& looks = save["player"]["vistara"];
    if (!looks.is_array()) {
        return 0;
    }
    for (const auto& look : looks) {
        if (look.is_object() && look.value("objId", std::string()) == task) {
            return look.value("stateId", 0);
        }
    }
    return 0;
}

inline bool Watched(const Json::JsonValue& save, const std::string& tutorial) {
    const Json::JsonValue& names = save["player"]["tutorials"];
    return names.is_array() && std::any_of(names.begin(), names.end(), [&tutorial](const Json::JsonValue& name) {
               return name.is_string() && name.get<std::string>() == tutorial;
           });
}

// The last screen the game has shown so far (a wait may already have passed it).
inline std::string LastScreen(const GameProcess& game) {
    const std::string& out = game.Output();
    const std::size_t start = out.rfind("----\n");
    return start == std::string::npos ? std::string() : out.substr(start + 5);
}

inline bool ShowsLevelStartPopup(const std::string& screen) {
    return Contains(screen, "StartLevelPopup") || Contains(screen, "StartLevelPreGameBoostersPopup");
}

inline bool ShowsLevelBoard(const std::string& screen) {
    return !BoardOf(screen).empty() && CounterOf(screen, "Moves").has_value();
}

// The hammer's tip on the level screen followed: "Try it", then the hammer smashes the first hidden tile. The
// screen once the tile is smashed.
inline std::string FollowTheHammerTip(GameProcess& game) {
    game.Type("Try it");
    const std::string hammer = game.WaitForScreen("the hammer waiting for a tile", [](const std::string& s) {
        return Contains(s, "Tap to reveal a letter") && !Contains(s, "] Try it\n");
    });
    game.Type(TapOnFirstHiddenCell(BoardOf(hammer)));
    const auto hidden = HiddenCells(BoardOf(hammer));
    return game.WaitForScreen("the tile smashed", [hidden](const std::string& s) {
        return HiddenCells(BoardOf(s)) < hidden && !Contains(s, "Tap to reveal a letter");
    });
}

// The level screen with its board, moves and nothing over it; a tip that teaches the booster unlocked on that
// level is followed first (its hammer smashes a tile). The screen the level is played from.
inline std::string WaitForTheLevel(GameProcess& game, std::int32_t level) {
    const std::string title = "Level " + std::to_string(level) + "\n";
    const auto onLevel = [&title](const std::string& s) {
        return Contains(s, title) && ShowsLevelBoard(s) && !ShowsStory(s);
    };
    const std::string last = LastScreen(game);
    const std::string screen =
        onLevel(last) ? last : WaitSkippingStories(game, "level " + std::to_string(level), onLevel);
    return Contains(screen, "] Try it\n") ? FollowTheHammerTip(game) : screen;
}

// From the farm (or the task buttons over it) into the next level: past its start popup (which the farm may
// already have opened by itself), or at once when the level goes on from the save.
inline void StartTheNextLevel(GameProcess& game) {
    const auto atTheFarm = [](const std::string& s) {
        return ((ShowsLobbyPlay(s) || Contains(s, "] Next level\n")) && !ShowsStory(s)) || ShowsLevelStartPopup(s);
    };
    std::string screen = LastScreen(game);
    if (!atTheFarm(screen)) {
        screen = WaitSkippingStories(game, "the lobby's play button or the task buttons", atTheFarm);
    }
    if (!ShowsLevelStartPopup(screen)) {
        if (ShowsLobbyPlay(screen)) {
            PressLobbyPlay(game);
        } else {
            game.Type("Next level");
        }
        screen = game.WaitForScreen("the level or its start popup",
                                    [](const std::string& s) { return ShowsLevelStartPopup(s) || ShowsLevelBoard(s); });
    }
    if (ShowsLevelStartPopup(screen) && !ShowsLevelBoard(screen)) {
        game.Type("Play");
    }
}

} // namespace Corvella::App::Testing
