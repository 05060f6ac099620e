#pragma once

// The lobby's play button and the daily puzzle's button beside it, on the lobby layout's "PlayButton" and
// "DailyWordButton": "[n] Level N" for the next main level with the ribbon of a hard or extreme level (" Hard",
// " Tough"), its taps routed to the farm switch's play (or, with the next level not on the device, to the
// loading-error popup and the download retry), and the number change after a won level whose level-completed popup
// was skipped, held until a level gives way to the lobby, which raises "BackToLobby"; the daily puzzle's button stays
// hidden while no puzzle runs (the composition's stand-ins).

#include "framework/core/Event.h"
#include "tasks/lobby/LobbyServices.h"

namespace Corvella::App {

class LobbyScreen;
struct GameFacts;

// `modeChanged` keeps the button's "BackToLobby" for a level that gives way to a seasonal room.
void BuildLobbyPlayButton(LobbyScreen& screen, const GameFacts& facts, const Tillora::LobbyServices& lobby,
                          EventSubscription& modeChanged);

} // namespace Corvella::App
