#pragma once

// One rewarded item as a line of text: "+<amount grouped in the current culture> <SKU name>" ("+1,400 Coins"),
// as the level-completed popup lists a won level's rewards.

#include "player/skus/SkuItem.h"

#include <string>

namespace Corvella::Tillora {

std::string RewardItemText(const SkuItem& item);

} // namespace Corvella::Tillora
