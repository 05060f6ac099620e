#pragma once

// The authored task assets of a farm: one TaskData_SO per task with its choice slots (TaskChoice), each slot
// a list of options (TaskChoiceAssetVariant). Read from the farm's tasks file; read-only at run time.

#include "tasks/model/VistaraAnimation.h"

#include "story/data/StoryScriptAsset.h"

#include "platform/assets/AddressableAssets.h"
#include "platform/engine/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// One option of a choice slot.
struct TaskChoiceAssetVariant {
    Engine::Color choiceTintColor = Engine::Color::Black();
    Engine::AssetReference ChoiceIcon;
    std::string StateName;
    // The state id stored when this option is chosen.
    std::int32_t StateId = 0;
    // Coin price of the first choice and of a later change.
    std::int32_t ChoicePrice = 0;
    std::int32_t RechoicePrice = 0;
    bool isAdsRewarded = false;
    bool isOnlyRv = false;
};

// One choice slot.
struct TaskChoice {
    std::vector<TaskChoiceAssetVariant> assetOptions;
};

struct TaskData_SO {
    std::string ID;
    std::string displayName;
    std::int32_t orderNumber = 0;
    std::string comments;
    std::string locationID;
    std::int32_t batchID = 0;
    bool isStoryTask = true;
    bool isCollectible = false;
    // Shovel price, coin reward, coin price.
    std::int32_t price = 0;
    std::int32_t reward = 0;
    std::int32_t coinsPrice = 0;
    std::string relatedChoicesTaskName;
    std::vector<TaskChoice> choices;
    Story::StoryScriptRef preScript;
    Story::StoryScriptRef postScript;
    Engine::AssetReference icon;
    VistaraAnimation vistaraAnimation = VistaraAnimation::None;
};

} // namespace Corvella::Tillora
