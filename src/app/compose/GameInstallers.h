#pragma once

#include "app/compose/GameInstaller.h"

namespace Corvella::App {

// The game's installers in the order every phase runs them (GameInstallers.cpp: the one table).
GameInstallerList MakeGameInstallers();

} // namespace Corvella::App
