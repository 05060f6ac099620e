#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The configuration (ConfigurationInstaller.cpp): the configuration archive at its address, served by the shipped
// "Configuration.zip" (a missing or damaged one is logged and the game runs on the defaults), the "gc" settings over
// it and the texts of the game's language; over the archive the service composition's SKU costs and segments (read
// with the services). Registers GameSettings.
std::unique_ptr<GameInstaller> MakeConfigurationInstaller();

} // namespace Corvella::App
