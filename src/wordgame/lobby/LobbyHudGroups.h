#pragma once

// The lobby HUD's button groups as the game's lobby layout sets them up under its part "HudEffects": a
// ButtonsHudCollector on the lobby's root ("All" slides the side buttons, the map and daily-puzzle buttons, out
// of view and back; "Choices" the bottom group, the task button's place) and a ButtonsHudController on
// "HudEffects", the bottom group's show/hide switch ("TaskButtonShow", "TaskButtonHide").
//
// The side buttons follow the lobby HUD's visibility (LobbyUIVisibilityChangedMessage: away while the farm
// camera flies, a farm loads or a story item covers the lobby); the bottom group steps aside while a popup is
// open over the lobby and comes back once the last one has closed. Each plays only when its state changes. A
// layout without these parts gets nothing of them. Main thread only.

#include "wordgame/lobby/ButtonsHudCollector.h"
#include "wordgame/lobby/ButtonsHudController.h"

#include "framework/app/IMessenger.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora::Presentation {

class LobbyHudGroups : public Engine::Behaviour {
public:
    static constexpr const char* EffectsPart = "HudEffects";

    // Puts the groups on the lobby's root and its parts; `popupsOpen` tells whether a popup is open over the
    // lobby (empty: never). Null when the layout has no "HudEffects" part.
    static LobbyHudGroups* Attach(Engine::GameObject& lobby, std::shared_ptr<IMessenger> messenger,
                                  std::function<bool()> popupsOpen);

    ButtonsHudCollector* Hud() const { return hud_.Get(); }
    ButtonsHudController* TaskButton() const { return taskButton_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    // Follows the popups.
    void Update() override;

private:
    void OnHudVisibility(bool visible);

    Engine::ObjectPtr<ButtonsHudCollector> hud_;
    Engine::ObjectPtr<ButtonsHudController> taskButton_;
    std::shared_ptr<IMessenger> messenger_;
    std::function<bool()> popupsOpen_;
    bool hudVisible_ = true;
    bool popupOpen_ = false;
};

} // namespace Corvella::Tillora::Presentation
