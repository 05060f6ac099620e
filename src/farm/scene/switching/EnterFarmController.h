#pragma once

// A button that enters a farm: its click switches to the farm to enter (when that is not the player's current
// farm). A go-to-next-farm button is shown only while the player's current farm is marked completed and the
// content limit leaves content to play; it is refreshed when it is enabled and each time "TaskCompleted" or
// "AppLoaded" is raised.
//
// Main thread only. Set up once with Setup; the listeners leave the placements with the object.

#include "farm/scene/switching/VistaraSwitchController.h"

#include "placements/PlacementCollection.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"

#include "framework/core/Event.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct EnterFarmServices {
    std::weak_ptr<VistaraSwitchController> SwitchController;
    std::function<std::string()> CurrentFarm;
    std::function<bool(const std::string&)> IsFarmCompleted;
    // The content-availability feature exists, is initialised and enabled, and is not out of content.
    std::function<bool()> HasContentLeft;
    std::shared_ptr<Logging::ILogger> Logger;
};

class EnterFarmController final : public Engine::Behaviour {
public:
    EnterFarmController() = default;
    EnterFarmController(const EnterFarmController& other);

    // Editor values.
    void SetFarmEnterButton(Engine::UI::Button* button) { farmEnterButton_.Reset(button); }
    void SetFarmIdToEnter(std::string farmId) { farmIdToEnter_ = std::move(farmId); }
    void SetGoToNextFarm(bool value) { goToNextFarm_ = value; }
    const std::string& FarmIdToEnter() const { return farmIdToEnter_; }
    bool IsGoToNextFarm() const { return goToNextFarm_; }

    // Wires the click and the placement listeners (once per object).
    void Setup(EnterFarmServices services, PlacementCollection* placements);
    void RefreshButton();
    void OnClick();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    EnterFarmServices services_;
    Engine::ObjectPtr<Engine::UI::Button> farmEnterButton_;
    std::string farmIdToEnter_;
    bool goToNextFarm_ = false;
    bool subscribed_ = false;
    bool clickWired_ = false;
    std::shared_ptr<Placement> placement_;
    std::shared_ptr<Placement> appLoaded_;
    Placement::ListenerPtr taskListener_;
    Placement::ListenerPtr appLoadedListener_;
    EventSubscription click_;
};

} // namespace Corvella::Tillora
