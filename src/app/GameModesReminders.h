#pragma once

// The root's local reminders over the game: once the game's composition has ended, the reminders are made over
// the game's local notifications, its daily word puzzle (the game's stand-in while none is composed) and its
// texts, and the root holds them until it is disposed (they follow the daily puzzle and are rebuilt on a
// language change). The game's sources answer no hourly or daily bonus campaign and no refillable lives (lives
// are unlimited); the word tip reads the root's word-game word.

#include "framework/core/Task.h"

#include <memory>

namespace Corvella::App {

class GameSteps;

// Ends quietly when the start-up's signal goes first or the game has no local notifications (logged).
Task<> ConnectRemindersAsync(std::weak_ptr<GameSteps> steps);

} // namespace Corvella::App
