#pragma once

// The services the lobby's views share (the HUD, the farm UI controller, the bottom bar, the map and the task views),
// read from the game's parts when each is asked.

#include "tasks/lobby/LobbyServices.h"

#include <memory>

namespace Corvella::Tillora {
class ISettingsScreen;
}

namespace Corvella::App {

class GameLobby;
struct GameFacts;

// `lobby` answers the lobby's own pieces (its farm map); `settings` opens the settings popup.
Tillora::LobbyServices LobbyServicesOf(const GameFacts& facts, std::weak_ptr<GameLobby> lobby,
                                       std::shared_ptr<Tillora::ISettingsScreen> settings);

} // namespace Corvella::App
