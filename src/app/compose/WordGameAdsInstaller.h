#pragma once

// The ads' part of the game over the ads feature the composition made: the placement rows of the ad actions
// (GamePlacements' ads rows), the word game's advertising of each level (GameWordGameAds: the pre-level, quit and
// level-completed interstitials) and the word game's coins counter as the interstitial's reward pauses it.

#include <memory>

namespace Corvella::App {

class GameInstaller;

std::unique_ptr<GameInstaller> MakeWordGameAdsInstaller();

} // namespace Corvella::App
