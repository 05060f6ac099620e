#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The brilliance points (BrillianceInstaller.cpp): the feature handed to the feature composition (its
// campaign over the "brilliance_points" data set, the VIP benefits' multiplier on a won level's points), the lobby
// counter's values registered with the root as IBrillianceProgress (the end of a level reads the points gained),
// the level screens' in-level features (a level's transaction opened at its start, paid on a win, dropped
// otherwise) and the bar on each level screen, and the counter in the lobby's top bar.
std::unique_ptr<GameInstaller> MakeBrillianceInstaller();

} // namespace Corvella::App
