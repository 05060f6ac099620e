#pragma once

// The game mode as the lobby buttons read it, answered by the game manager.

#include <cstdint>
#include <memory>

namespace Corvella::Widgets {

enum class LobbyButtonMode : std::int32_t { Other = 0, Vistara = 1, Word = 2, SeasonRoom = 3 };

class ILobbyButtonGameModes {
public:
    virtual ~ILobbyButtonGameModes() = default;
    virtual LobbyButtonMode CurrentMode() const = 0;
};

} // namespace Corvella::Widgets
