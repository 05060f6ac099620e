#pragma once

// Where the main scene hands its services to the application: the application installs a registry while it
// lives; a registration stores the service there and initialises it. The services are named by their kind;
// the registry knows what each kind is. Main thread only.

#include "platform/engine/Behaviour.h"

#include <cstdint>
#include <string_view>

namespace Corvella::Tillora {

// The main scene's services, in the order the registrator hands them over.
enum class VistaraService : std::int32_t {
    PopupManager,
    SwitchController,
    GameManager,
    LivesManagerLogic,
    TutorialController,
    NovelController,
    ScreenManager,
    VistaraHUD,
    CharacterController,
    CoinController,
    VistaraUIController,
    DialogManager,
    MusicSwitcher,
};

std::string_view VistaraServiceName(VistaraService service);

class ISceneServiceRegistry {
public:
    virtual ~ISceneServiceRegistry() = default;
    // Stores the service of that kind (the newest one wins) and initialises it.
    virtual void Register(VistaraService kind, Engine::Behaviour& service) = 0;

    // The application's registry, or null while there is none.
    static ISceneServiceRegistry* Current() noexcept { return current_; }
    // Installs `registry` (null: none); the caller keeps it alive while installed.
    static void Install(ISceneServiceRegistry* registry) noexcept { current_ = registry; }

private:
    static inline ISceneServiceRegistry* current_ = nullptr;
};

} // namespace Corvella::Tillora
