#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The in-level rewards (InLevelRewardsInstaller.cpp): the level screens' end-level reward and excellent word answer
// from the composition's EndLevelRewardFeature and ExcellentWordFeature, over the in-level features of the parts
// before it; a feature that is not initialized and enabled (its segment not the player's) passes the question on.
// New levels carry the reward items' plugin ("InGameRewards") once the composition holds the feature and every
// service the plugin requires; the feature joins the level plugins' registry (a restored level's plugin reads it too).
std::unique_ptr<GameInstaller> MakeInLevelRewardsInstaller();

} // namespace Corvella::App
