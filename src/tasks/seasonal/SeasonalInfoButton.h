#pragma once

// The info button inside a seasonal room: without a connection the no-internet popup; otherwise the in-app
// message of the room of the switch controller's room farm (its `InfoInappId`). On the farm (`Vistara`) its
// content is off; the room scene turns it on while the room is active. Main thread only.

#include "tasks/seasonal/SeasonalLobbyButton.h"
#include "tasks/seasonal/SeasonalRoomControls.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Corvella::Tillora {

class SeasonalInfoButton : public SeasonalLobbyButton, public ISeasonalInfoButton {
public:
    SeasonalInfoButton() = default;
    SeasonalInfoButton(const SeasonalInfoButton& other);

    Engine::ObjectPtr<Engine::UI::Button> _seasonRoomInfoButton;
    Engine::ObjectPtr<Engine::GameObject> _content;

    void EnableContent(bool enabled) override;
    void OnClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
