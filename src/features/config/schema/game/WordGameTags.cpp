/*
 * Adds the four word game records to the given table; the first gets its tag here, the other three
 * declare theirs in a static DataAttribute.
 */
#include "features/config/schema/game/WordGameTags.h"
#include "features/config/schema/DataTagTable.h"

#include "features/config/schema/game/WordGameRecords.h"
#include "puzzle/game/WordGameConfig.h"

namespace Corvella::Tillora {

void AddWordGameTags(DataTagTable& table) {
    table.Add<WordGameConfig>("wordGame");
    table.Add<InGameCollectableItemConfig>();
    table.Add<InGameRewardConfig>();
    table.Add<SeasonalQuestConfig>();
}

} // namespace Corvella::Tillora
