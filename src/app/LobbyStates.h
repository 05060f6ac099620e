#pragma once

// The lobby's state machine as the game runs it: an object with the lobby's service provider (the logger
// factory, the state factory with the screens' states registered by ScreenStates::Register, its own
// per-frame pump, the placements, and dormant in-app message and badge stand-ins while the game has neither
// feature), the lobby's shared view with its in-app badge container, and the LobbyStateMachineAdapter that
// runs LobbyRootState while the object is active: idle, then waiting while placement actions run. Main thread
// only.

#include "framework/app/IServiceProvider.h"
#include "framework/app/ServiceRegistry.h"
#include "framework/app/UpdateDispatcher.h"
#include "framework/logging/ILoggerFactory.h"
#include "framework/states/screens/IPlacementCollection.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include "tasks/lobby/VistaraUIController.h"

#include <functional>
#include <memory>

namespace Corvella::App {

// The lobby's opening screen while the first farm loads: it covers the lobby from the lobby's start and drops
// the first time the farm is loaded and presented (the content-download popup drops it too, through the farm
// UI controller), so it never stays over the lobby with what a story wrote on it. Later covers are the stories'
// own fades. Main thread only.
class LobbyOpeningScreen final : public Engine::Behaviour {
public:
    Engine::ObjectPtr<Tillora::VistaraUIController> farmUi;
    // The first farm is loaded and shown.
    std::function<bool()> farmPresented;

    // Shows the opening screen (once) until the drop.
    void Cover();
    bool Dropped() const noexcept { return dropped_; }

protected:
    void Update() override;

private:
    bool covering_ = false;
    bool dropped_ = false;
};

class LobbyStatesHost final : public Engine::Behaviour, public IServiceProvider {
public:
    LobbyStatesHost() = default;
    LobbyStatesHost(const LobbyStatesHost&) = default;

    // The object under `parent` that runs the lobby's machine while it is active.
    static LobbyStatesHost* Build(Engine::GameObject* parent, std::shared_ptr<Logging::ILoggerFactory> loggers,
                                  std::shared_ptr<States::IPlacementCollection> placements,
                                  std::shared_ptr<IClock> clock);

    ServiceObject GetServiceObject(std::type_index type) override { return registry_->GetServiceObject(type); }
    std::shared_ptr<void> GetService(std::type_index type) override { return GetServiceObject(type).Pointer(); }

protected:
    // The lobby's per-frame pump: the idle states' checks of the placements.
    void Update() override;

private:
    std::shared_ptr<ServiceRegistry> registry_ = std::make_shared<ServiceRegistry>();
    std::shared_ptr<UpdateDispatcher> updates_;
};

} // namespace Corvella::App
