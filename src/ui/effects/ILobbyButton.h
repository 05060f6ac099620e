#pragma once

// A lobby feature button as the lobby's dropdown sees it: a scene component that raises a notice when it
// wants the player's attention. The lobby buttons (ui/widgets BaseLobbyButtonController) implement it.

#include "framework/core/Event.h"

namespace Corvella::Effects {

class ILobbyButton {
public:
    virtual ~ILobbyButton() = default;
    virtual Event<>& onNeedUserReaction() = 0;
};

} // namespace Corvella::Effects
