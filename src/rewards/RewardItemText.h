#pragma once

// One rewarded item as a line of text: "+<amount grouped in the current culture> <SKU name>" ("+1,400 Coins"),
// as the level-completed popup lists a won level's rewards. A weekly bonus letter is one letter whatever its amount
// (the letter's id): "+1 WeeklyBonusLetter"; the placeholder letter of a reward not yet given out is a blank
// letter and reads "" (lists leave it out).

#include "player/skus/SkuItem.h"

#include <string>

namespace Corvella::Tillora {

std::string RewardItemText(const SkuItem& item);

} // namespace Corvella::Tillora
