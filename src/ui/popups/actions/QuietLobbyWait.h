#pragma once

// A popup that opens by itself over the farm (an intro, a tooltip) waits for a quiet lobby: the lobby shown
// (Vistara), no popup open, and nothing the lobby waits out running: a farm script, a story, whatever else the
// caller's `busy` names (none: nothing). The wait checks once each Interval and ends true once the lobby read
// quiet at two checks in a row (it reads quiet for a moment while a level starts: its start popup gone, the level
// not yet on, and a popup opened then would stand in the level's way); it ends false as soon as the game has left
// the lobby or `wanted` (none: always) answers false. Main thread only.

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <chrono>
#include <functional>

namespace Corvella::Popups {

struct QuietLobbyWait {
    static constexpr std::chrono::milliseconds Interval{1000};

    static bool LobbyQuiet(const std::function<bool()>& busy);
    static Task<bool> WaitAsync(std::function<bool()> busy, std::function<bool()> wanted,
                                CancellationToken cancellationToken);
};

} // namespace Corvella::Popups
