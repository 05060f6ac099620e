#pragma once

// The base of the lobby's feature buttons: a button that wants the player's attention raises
// `onNeedUserReaction` through OnNeedUserReaction (the lobby's dropdown glows on it).
//
// The mode flags say in which game modes the button's content shows: when the button is enabled, its content
// (when set) shows exactly when the flag of the current mode is on (the farm, a level, a seasonal room; never
// in other modes, nor without a game manager). The game manager is read through the installed
// ILobbyButtonGameModes. Buttons that replace the enable reaction override OnEnable.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "ui/effects/ILobbyButton.h"
#include "ui/widgets/LobbyButtonGameModes.h"

#include <memory>

namespace Corvella::Widgets {

class BaseLobbyButtonController : public Engine::Behaviour, public Effects::ILobbyButton {
public:
    BaseLobbyButtonController() = default;
    // A copy starts without listeners.
    BaseLobbyButtonController(const BaseLobbyButtonController& other)
        : Behaviour(other), content(other.content), isEnabledInVistaraMode(other.isEnabledInVistaraMode),
          isEnabledInSeasonRooms(other.isEnabledInSeasonRooms), isEnabledInWordGame(other.isEnabledInWordGame) {}

    Event<>& onNeedUserReaction() override { return needUserReaction_; }
    void OnNeedUserReaction() { needUserReaction_.Raise(); }

    // Scene settings.
    Engine::ObjectPtr<Engine::GameObject> content;
    bool isEnabledInVistaraMode = false;
    bool isEnabledInSeasonRooms = false;
    bool isEnabledInWordGame = false;

    // The game manager's answer for every lobby button (held weakly); none uninstalls it.
    static void InstallGameModes(std::weak_ptr<const ILobbyButtonGameModes> modes);
    bool IsEnabledInCurrentGameMode() const;
    virtual void EnableContent(bool state);

protected:
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Event<> needUserReaction_;
};

} // namespace Corvella::Widgets
