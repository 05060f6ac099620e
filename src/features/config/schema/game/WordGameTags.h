#pragma once

namespace Corvella::Tillora {

class DataTagTable;

// "wordGame", "inGameCollectableItems", "inGameReward", "seasonalQuests".
void AddWordGameTags(DataTagTable& table);

} // namespace Corvella::Tillora
