#pragma once

// The lobby button that opens the farm navigation map. It glows (and the glow is remembered across restarts)
// when the player should move on: the active farm is developed and marked completed, and the farm's
// new-farm tutorial is still required or the player has never moved between farms. A click switches the glow
// off and opens the map, unless a re-choice is open or tracking the farm's progress started the
// farm-complete tutorial. Main thread only.

#include "tasks/lobby/LobbyServices.h"

#include "farm/scene/containers/Highlightable.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"

namespace Corvella::Tillora {

class OpenFarmNavigationPopupButtonComponent : public Engine::Behaviour {
public:
    // The farm the player has moved to when it has moved between farms at least once.
    static constexpr const char* SecondFarmMarker = "AmusementPark";

    // Scene references; taken from the same object when not set.
    Engine::ObjectPtr<Engine::UI::Button> openPopupButton;
    Engine::ObjectPtr<Highlightable> highlightable;

    void SetServices(LobbyServices services) { services_ = std::move(services); }

    void UpdateHighlight();
    void OnClicked();
    bool IsHighlighted() const noexcept { return highlighted_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    LobbyServices services_;
    EventSubscription farmLoaded_;
    EventSubscription newFarmOpened_;
    bool highlighted_ = false;
};

} // namespace Corvella::Tillora
