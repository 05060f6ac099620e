#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The three-parted promotion (ThreePartedPromotionInstaller.cpp): the feature handed to the feature composition
// (step 14: the "ThreePO" data set, its state in the player's feature states, the consumer of payment page 6),
// over the store, the ThreePO payment page for the player's segments, the application's game mode and funnel and
// the analytics event manager.
std::unique_ptr<GameInstaller> MakeThreePartedPromotionInstaller();

} // namespace Corvella::App
