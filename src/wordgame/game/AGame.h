#pragma once

// The base of the level screen's controller: whether a level is being played on the screen and whether the
// last finished level was won.

#include "platform/engine/Behaviour.h"

namespace Corvella::Tillora {

class AGame : public Engine::Behaviour {
public:
    // Set when a level starts, cleared when its board completes.
    bool GameInProgress() const noexcept { return gameInProgress_; }
    bool LastLevelCompleted() const noexcept { return lastLevelCompleted_; }

protected:
    AGame() = default;

    bool gameInProgress_ = false;
    bool lastLevelCompleted_ = false;
};

} // namespace Corvella::Tillora
