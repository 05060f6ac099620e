#pragma once

// The rule of the lobby's bottom bar (the feature buttons under the farm): it is shown once the farm's "Tasks"
// tutorial is no longer required, or the last level won is at least the task tutorial's level
// (ConfigExtensions::TaskTutorialAtLevel, 5), or the player has completed a task; before that it stays out.
// The HUD applies it after a level change, the game manager once the application has loaded.

#include "features/config/ConfigExtensions.h"

#include <cstdint>

namespace Corvella::Tillora {

struct LobbyBottomBarRule {
    static constexpr bool IsShown(bool tasksTutorialRequired, std::int32_t lastLevelWon,
                                  std::int32_t completedTasks) noexcept {
        return !tasksTutorialRequired || lastLevelWon >= ConfigExtensions::TaskTutorialAtLevel() || completedTasks >= 1;
    }
};

} // namespace Corvella::Tillora
