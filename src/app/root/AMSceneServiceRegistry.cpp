/*
 * Makes the root's registry the current scene service registry, takes it away again, and words the
 * warnings for refused services. The registry is one function-local static, created at first use
 * and kept at the same address. IsInstalled compares that address with the current registry, which
 * is how Uninstall leaves a foreign one alone.
 */
#include "app/root/AMSceneServiceRegistry.h"

#include "farm/scene/loading/VistaraRegistrator.h"

namespace Corvella::App {

namespace {

using Tillora::VistaraService;

AMSceneServiceRegistry& RootRegistry() {
    static AMSceneServiceRegistry registry;
    return registry;
}

} // namespace

std::string AMSceneServiceRegistry::RefusedMessage(VistaraService kind, bool shared) {
    const std::string name(Tillora::VistaraServiceName(kind));
    return shared ? "[App] The scene's " + name + " is not registered: the game registers its own"
                  : "[App] The scene's " + name + " is not registered: it is not a " + name;
}

void AMSceneServiceRegistry::Install() {
    ISceneServiceRegistry::Install(&RootRegistry());
}

void AMSceneServiceRegistry::Uninstall() {
    if (IsInstalled()) {
        ISceneServiceRegistry::Install(nullptr);
    }
}

bool AMSceneServiceRegistry::IsInstalled() noexcept {
    return ISceneServiceRegistry::Current() == &RootRegistry();
}

} // namespace Corvella::App
