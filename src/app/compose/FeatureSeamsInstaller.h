#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The objects behind the game's own feature seams (FeatureSeamsInstaller.cpp), registered with the root as
// IFeatureSeams from the player step on: the gifts, the language feature, the boosters' purchasing, the location
// rewards, the daily word puzzle and its calendar, the notifications; handed to the feature composition's makers.
std::unique_ptr<GameInstaller> MakeFeatureSeamsInstaller();

} // namespace Corvella::App
