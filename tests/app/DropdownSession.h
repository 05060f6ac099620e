#pragma once

// The level's feature dropdown as the terminal shows it: the second level's "[n] Events" button reached from a new
// player's lobby, the list opened by pressing it, and the value beside a slot of the open list.

#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace Corvella::App::Testing {

// The line under a slot's caption "] <caption>\n" of the open list (its value: "1/5", "0/2"); empty while the list
// does not show the slot.
inline std::string DropdownSlotValue(const std::string& screen, const std::string& caption) {
    const std::string marker = "] " + caption + "\n";
    const std::size_t at = screen.find(marker);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t from = at + marker.size();
    return screen.substr(from, screen.find('\n', from) - from);
}

// The number of the dropdown's header: "[n] Events", or the level rush's clock raised over it while the rush times
// the level ("[n] Rush 3:59"); empty while the level shows neither.
inline std::string EventsHeaderNumber(const std::string& screen) {
    const std::string events = ButtonNumber(screen, "Events");
    if (!events.empty()) {
        return events;
    }
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t close = line.find("] Rush ");
        const std::size_t colon = close == std::string::npos ? close : line.find(':', close);
        if (!line.empty() && line.front() == '[' && colon != std::string::npos) {
            return line.substr(1, close - 1);
        }
    }
    return {};
}

// From the lobby of a new player: the first level won with its words (its words tutorial covers the screen), the
// second started and its hammer's tip passed; gives the screen with the level's "[n] Events" button (or the rush's
// clock in its place).
inline std::string ReachTheSecondLevelsEventsButton(GameProcess& game, const std::vector<std::string>& firstWords) {
    WaitForLobbyPlaySkippingStories(game);
    PlayFromLobby(game);
    PlayTheFirstLevel(game, firstWords);
    LeaveWonLevel(game);
    WaitForLobbyPlayOfLevelSkippingStories(game, 2);
    PlayFromLobby(game);
    // The hammer's tip covers the screen (the level teaches its booster: a tile smashed).
    game.WaitForScreen("the hammer's tip", [](const std::string& s) { return Contains(s, "] Try it\n"); });
    WaitForTheLevel(game, 2);
    return game.WaitForScreen("the level's events button", [](const std::string& s) {
        return ShowsLevelBoard(s) && !EventsHeaderNumber(s).empty() && !Contains(s, "] Try it\n");
    });
}

// Presses the header ("Events", or the rush's clock) until the list shows what `opened` looks for (the level's
// opening effects may still hold the screen; ten presses at most, two seconds each); gives that screen, empty when
// it never showed.
inline std::string OpenTheEventsList(GameProcess& game, const std::function<bool(const std::string&)>& opened) {
    std::string open;
    for (int press = 0; press < 10 && open.empty(); ++press) {
        const std::string header = EventsHeaderNumber(LastScreen(game));
        game.Type(header.empty() ? std::string("Events") : header);
        open = game.WaitForScreenWithin(std::chrono::seconds(2), opened);
    }
    return open;
}

} // namespace Corvella::App::Testing
