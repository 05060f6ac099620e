#pragma once

// The root's side of the main scene's service registry (farm/scene/loading ISceneServiceRegistry), installed by
// the root from its wake-up until its disposal (or its destruction): a service the scene's registrator hands over
// goes to the root's AM::Register of its type, which stores and initialises it as that type's row says. The game
// manager, the farm switch controller, the tutorial controller and the music switcher are shared objects of the
// game, which registers them itself: handed over as scene components they are refused, as is a component that is
// not of its kind's type (both logged as warnings). Main thread only.

#include "farm/scene/loading/SceneServiceRegistry.h"

#include <string>

namespace Corvella::App {

class AMSceneServiceRegistry final : public Tillora::ISceneServiceRegistry {
public:
    void Register(Tillora::VistaraService kind, Engine::Behaviour& service) override;

    // The root's registry becomes the installed one.
    static void Install();
    // The root's registry is removed when it is the installed one (another one stays).
    static void Uninstall();
    static bool IsInstalled() noexcept;

    // The warning of a refused service of that kind: not one the scene gives (`shared`), or not of its type.
    static std::string RefusedMessage(Tillora::VistaraService kind, bool shared);
};

} // namespace Corvella::App
