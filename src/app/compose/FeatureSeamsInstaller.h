#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The features' seams (FeatureSeamsInstaller.cpp): the objects behind the features the game reads through seams of
// its own (gifts, localization, boosters purchasing, location reward, daily word and its calendar), handed to the
// feature composition's makers with the composition's clock and pausing hooks, and the root services the composition
// reads that the game holds (registered only when absent). Registers GameFeatureSeams.
std::unique_ptr<GameInstaller> MakeFeatureSeamsInstaller();

} // namespace Corvella::App
