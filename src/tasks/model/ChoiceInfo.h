#pragma once

// One option of one choice slot of a task, at run time: its look, prices, payment modes and position.

#include "platform/assets/AddressableAssets.h"
#include "platform/engine/Color.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

// The design points an option grants (filled by the design points views' content).
struct DesignPointsInfo;

struct ChoiceInfo {
    std::string name;
    // The location id (the group's name) and the task id.
    std::string groupName;
    std::string taskName;
    // Position of the option from 1 (its place in its slot, or in the cost table's list for the task); 0 until
    // the task data is indexed with a cost table.
    std::int32_t ordinal = 0;
    // The state id saved before a change.
    std::int32_t oldOrdinal = 0;
    Engine::Color imageColor = Engine::Color::Clear();
    Engine::AssetReference selectionImagePath;
    std::int32_t initialCoinCost = 0;
    std::int32_t changeCoinCost = 0;
    bool isAdsRewarded = false;
    bool isOnlyRv = false;
    std::int32_t changeCoinCostFromConfig = 0;
    // The state id stored when the option is chosen.
    std::int32_t choiceID = 0;
    std::shared_ptr<const DesignPointsInfo> designPointsInfo;
};

} // namespace Corvella::Tillora
