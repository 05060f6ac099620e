#pragma once

// The two scene components of the game's modes that register with the root: the game manager and the music
// switcher. They live in src/app/modes, which builds on the root, so the root knows them only through these:
// it stores each weakly when it registers (the game manager read back through AM::GameManager, the music
// switcher kept without an accessor) and initialises the one passed in. The root's game mode id and level test
// read the registered game manager's current mode.

#include "puzzle/plugins/GameMode.h"

namespace Corvella::App {

class IAMGameManager {
public:
    virtual ~IAMGameManager() = default;
    // Once per manager; a second call does nothing.
    virtual void Init() = 0;
    // The mode now shown (the farm, a level, a seasonal room).
    virtual Tillora::GameMode CurrentGameMode() const = 0;
};

class IAMMusicSwitcher {
public:
    virtual ~IAMMusicSwitcher() = default;
    // Follows the mode switches and the seasonal room loads from now on.
    virtual void Init() = 0;
};

} // namespace Corvella::App
