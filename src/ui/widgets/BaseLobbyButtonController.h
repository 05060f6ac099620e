#pragma once

// The base of the lobby's feature buttons: a button that wants the player's attention raises
// `onNeedUserReaction` through OnNeedUserReaction (the lobby's dropdown glows on it). The buttons' game-mode
// rules are added by the lobby.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "ui/effects/ILobbyButton.h"

namespace Corvella::Widgets {

class BaseLobbyButtonController : public Engine::Behaviour, public Effects::ILobbyButton {
public:
    BaseLobbyButtonController() = default;
    // A copy starts without listeners.
    BaseLobbyButtonController(const BaseLobbyButtonController& other) : Behaviour(other) {}

    Event<>& onNeedUserReaction() override { return needUserReaction_; }
    void OnNeedUserReaction() { needUserReaction_.Raise(); }

private:
    Event<> needUserReaction_;
};

} // namespace Corvella::Widgets
