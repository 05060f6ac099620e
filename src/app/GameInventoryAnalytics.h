#pragma once

// The game's side of the inventory analytics: the running word level that "inventory_consumed" reports.

#include "app/root/AMInventoryAnalytics.h"

#include <functional>
#include <memory>
#include <optional>

namespace Corvella::App {

class PlayGame;

// While the modes' game manager is in the word mode: the running puzzle's configuration id, level id and
// turns left (each empty without the level screen or its puzzle); none in any other mode or without a game
// manager. Holds the game weakly.
std::function<std::optional<AMWordLevelParameters>()> GameWordLevelOf(const std::shared_ptr<PlayGame>& game);

} // namespace Corvella::App
