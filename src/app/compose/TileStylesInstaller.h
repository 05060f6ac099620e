#pragma once

// The tile styles' part of the game: the feature (`Tillora::TileFeature`) the composition makes at its step 20
// over the product context, the root's image loader and the older save's styles, registered with the root as
// `Tillora::Presentation::TileFeature`, which the shared popups, the level screen's board and the lobby read.

#include <memory>

namespace Corvella::App {

class GameInstaller;

std::unique_ptr<GameInstaller> MakeTileStylesInstaller();

} // namespace Corvella::App
