#pragma once

#include "features/config/schema/DataTagTable.h"

namespace Corvella::Tillora {

// "wordGame", "inGameCollectableItems", "inGameReward", "seasonalQuests".
void AddWordGameTags(DataTagTable& table);

} // namespace Corvella::Tillora
