#pragma once

// The screens' state machines as the game runs them: for the lobby and for each level screen an object whose
// service provider is the application root's (the state factory with the screens' states that the feature
// composition registered, the per-frame pump, the placements, the screens' view holders, the in-app messages and
// badges), the screen's view with its in-app badge container, and the state machine adapter that runs the
// screen's root state while the object is active (LobbyRootState, LevelRootState): idle, then waiting while
// placement actions run, with the screen's in-app badge beside them. Also the lobby's opening screen. Main thread
// only.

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

// Starts a screen's machine object, made inactive, on the first frame its screen is shown; then it is done.
class ScreenStatesStarter final : public Engine::Behaviour {
public:
    Engine::ObjectPtr<Engine::GameObject> machine;
    std::function<bool()> shown;

protected:
    void Update() override;

private:
    bool started_ = false;
};

class ScreenStatesHost final : public Engine::Behaviour, public IServiceProvider {
public:
    ScreenStatesHost() = default;
    ScreenStatesHost(const ScreenStatesHost&) = default;

    // The object under `parent` that runs the lobby's machine over `services` while it is active; it registers
    // nothing of its own. The badge's place is on the farm's left side. With `shown`, the machine (and so the
    // badge) first starts on the frame it answers true: the lobby stands behind the loading screen before it is
    // shown.
    static ScreenStatesHost* BuildLobby(Engine::GameObject* parent, std::shared_ptr<IServiceProvider> services,
                                        std::function<bool()> shown = {});
    // The same for a level screen (LevelRootState), its badge's place at the screen's left edge beside the board.
    static ScreenStatesHost* BuildLevel(Engine::GameObject* parent, std::shared_ptr<IServiceProvider> services);

    ServiceObject GetServiceObject(std::type_index type) override {
        return services_ ? services_->GetServiceObject(type) : ServiceObject{};
    }
    std::shared_ptr<void> GetService(std::type_index type) override { return GetServiceObject(type).Pointer(); }

private:
    template <typename View, typename Adapter>
    static ScreenStatesHost* Build(const char* name, Engine::GameObject* parent,
                                   std::shared_ptr<IServiceProvider> services, Engine::Vector2 badgeAt,
                                   std::function<bool()> shown = {});

    std::shared_ptr<IServiceProvider> services_;
};

} // namespace Corvella::App
