#pragma once

// What the event manager sends as user properties: the player's ids and groups and where the player is in the
// game, read from the player each time the manager refreshes them. A none text is a value the player does not
// have (yet).

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Analytics {

struct AnalyticsPlayerData {
    std::optional<std::string> UserId;
    std::optional<std::string> OriginalUserId;
    // "dgroup": the difficulty group.
    std::optional<std::string> DifficultyGroup;
    // "farm_name": the current farm.
    std::optional<std::string> FarmName;
    // "location": the current task category.
    std::optional<std::string> Location;
    // "task": the last task.
    std::optional<std::string> Task;
    bool IsPass = false;
    bool StorySkip = false;
    // The levels won.
    std::int32_t Level = 0;
};

} // namespace Corvella::Analytics
