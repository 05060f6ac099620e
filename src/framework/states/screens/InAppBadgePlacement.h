#pragma once

#include <cstdint>

namespace Corvella::States {

// The screen an in-app badge is shown on.
enum class InAppBadgePlacement : std::int32_t { Lobby = 1, Level = 2, LobbyAndLevel = 3 };

} // namespace Corvella::States
