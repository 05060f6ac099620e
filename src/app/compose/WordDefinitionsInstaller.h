#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The words' definitions (WordDefinitionsInstaller.cpp): one definitions service for every level screen
// (LevelWordDefinitions over the application's HTTP clients and the built-in definitions; the built-in configuration
// sets no address, so none are fetched) and on each loaded level screen the definitions button. Registers
// LevelWordDefinitions.
std::unique_ptr<GameInstaller> MakeWordDefinitionsInstaller();

} // namespace Corvella::App
