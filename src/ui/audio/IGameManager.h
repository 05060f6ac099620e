#pragma once

// What the audio controller reads of the game manager: the game mode now shown and the one shown before the
// last switch. The application shell's game manager implements it.

#include "puzzle/plugins/GameMode.h"

namespace Corvella::Audio {

using Tillora::GameMode;

class IGameManager {
public:
    virtual ~IGameManager() = default;
    virtual GameMode CurrentGameMode() const = 0;
    virtual GameMode PreviousGameMode() const = 0;
};

} // namespace Corvella::Audio
