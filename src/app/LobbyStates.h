#pragma once

// The lobby's state machine as the game runs it: an object whose service provider is the application root's
// (the state factory with the screens' states that the feature composition registered, the per-frame pump,
// the placements, the lobby's view holder, the in-app messages and badges), the lobby's view with its in-app
// badge container, and the LobbyStateMachineAdapter that runs LobbyRootState while the object is active:
// idle, then waiting while placement actions run. Main thread only.

#include "framework/app/IServiceProvider.h"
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

    // The object under `parent` that runs the lobby's machine over `services` while it is active; it registers
    // nothing of its own.
    static LobbyStatesHost* Build(Engine::GameObject* parent, std::shared_ptr<IServiceProvider> services);

    ServiceObject GetServiceObject(std::type_index type) override {
        return services_ ? services_->GetServiceObject(type) : ServiceObject{};
    }
    std::shared_ptr<void> GetService(std::type_index type) override { return GetServiceObject(type).Pointer(); }

private:
    std::shared_ptr<IServiceProvider> services_;
};

} // namespace Corvella::App
