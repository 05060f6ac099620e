#pragma once

// The button that leaves a seasonal room for the farm (`Vistara`, with the apps run while the room scene is
// in its seasonal view). A room entered from the navigation map reopens the map on its seasonal tab one frame
// later. The room scene drives its interactable state and its highlight. Main thread only.

#include "tasks/seasonal/SeasonalLobbyButton.h"
#include "tasks/seasonal/SeasonalRoomControls.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

#include <optional>

namespace Corvella::Tillora {

class SeasonalRoomReturnButton : public SeasonalLobbyButton, public ISeasonalRoomReturnButton {
public:
    SeasonalRoomReturnButton() { enabledModes = static_cast<std::int32_t>(GameMode::SeasonRoom); }
    SeasonalRoomReturnButton(const SeasonalRoomReturnButton& other);

    Engine::ObjectPtr<Engine::UI::Button> _seasonRoomReturnButton;
    Engine::ObjectPtr<Engine::GameObject> _highlightEffect;

    void SetInteractable(bool interactable) override;
    void SetActive(bool active) override;
    void OnClick();

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void BackToFarm();

    std::optional<Engine::Coroutine> returning_;
};

} // namespace Corvella::Tillora
