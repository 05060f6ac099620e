#pragma once

// The store's product pieces the feature composition builds from the game's services: the bundles' catalogue
// with the root's image loader (its pictures), and the saga's analytics adapter over the root's event manager.

#include <memory>

namespace Corvella::App {

class GameInstaller;

std::unique_ptr<GameInstaller> MakeStoreFeaturesInstaller();

} // namespace Corvella::App
