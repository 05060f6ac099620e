#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The event log of the root's event manager (AnalyticsInstaller.cpp), handed to the service composition when the
// services step begins: the application's device and app facts (Analytics::EventLog::AnalyticsAppInfo, over the
// root's build information and session id, with the device's advertising id the root read before the services,
// masked, and refreshed with the root's lazily updated parts), the game's data folder
// under which the batch folders lie ("<data>/AnalyticsV2"), and the base address of the game's "--event-log-url"
// (none: nothing is uploaded and the batches stay for a later start). The root's event manager builds the client
// over them and disposes of it with itself when the services end (the open batch closed, queued at the next
// start). Registers nothing with the root.
std::unique_ptr<GameInstaller> MakeAnalyticsInstaller();

} // namespace Corvella::App
