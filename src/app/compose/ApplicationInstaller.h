#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The application's own objects (ApplicationInstaller.cpp): the event manager, the application information over the
// root's, the SKU catalogue, the placements and the registrations the parts hand the root's popup-flow wiring;
// the service composition's parts over them (the state factory, the image loader, sharing, the offline cloud client
// with the inbox and the start-up's sign-in). Registers CVEventManager, GameApplicationInfo and
// GamePlacementRegistrations.
std::unique_ptr<GameInstaller> MakeApplicationInstaller();

} // namespace Corvella::App
