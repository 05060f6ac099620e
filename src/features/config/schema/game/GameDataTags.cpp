/*
 * Fills the caller's table with the game's data tags by passing the same reference through one
 * function per group. Nothing is returned or checked here, so a group whose call is left out adds
 * nothing to the table.
 */
#include "features/config/schema/game/GameDataTags.h"
#include "features/config/schema/DataTagTable.h"

#include "features/config/schema/ChallengeCenterSchema.h"
#include "features/config/schema/CollectionsSchema.h"
#include "features/config/schema/PromotionsSchema.h"
#include "features/config/schema/RewardsSchema.h"
#include "features/config/schema/SchemaTags.h"
#include "features/config/schema/game/WordGameTags.h"

namespace Corvella::Tillora {

void AddGameDataTags(DataTagTable& table) {
    AddCommonTags(table);
    AddStoreAndPaymentTags(table);
    AddAdvertisingTags(table);
    AddInLevelTags(table);
    AddRewardTags(table);
    AddPromotionTags(table);
    AddChallengeCenterTags(table);
    AddCollectionsTags(table);
    AddWordGameTags(table);
}

} // namespace Corvella::Tillora
