#pragma once

// One option of a custom re-choice object (an object without a task of its own): what the choices popup shows
// for it. The first entry's task name names the object's stored state.

#include "platform/assets/AddressableAssets.h"
#include "platform/engine/Color.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora::Rechoice {

struct CustomChoiceData {
    std::int32_t changeCoinCost = 0;
    std::int32_t changeCoinCostFromConfig = 0;
    std::string groupName;
    std::string name;
    std::string taskName;
    std::int32_t initialCoinCost = 0;
    std::int32_t ordinal = 0;
    bool isAdsRewarded = false;
    bool isOnlyRv = false;
    Engine::Color imageColor = Engine::Color::White();
    Engine::AssetReference selectionImagePath;
    std::int32_t choiceId = 0;
};

} // namespace Corvella::Tillora::Rechoice
