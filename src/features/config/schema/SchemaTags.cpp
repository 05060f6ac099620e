/*
 * Fills a data-tag table, group by group, with the record types of the configuration's data sets.
 * Each call names only a type, so the tag strings stay with the records: StoreConfig's
 * DataAttribute, for one, holds "store". The functions keep no state and don't call each other, so
 * the caller picks which groups its table gets.
 */
#include "features/config/schema/SchemaTags.h"
#include "features/config/schema/DataTagTable.h"

#include "features/config/schema/AdsConfigs.h"
#include "features/config/schema/InLevelConfigs.h"
#include "features/config/schema/StoreConfigs.h"
#include "features/config/schema/TileConfig.h"

#include "features/segments/SegmentConfig.h"
#include "player/skus/SkuCostConfig.h"

#include "backend/data/GameClientConfig.h"

namespace Corvella::Tillora {

void AddCommonTags(DataTagTable& table) {
    table.Add<Data::GameClientConfig>();
    table.Add<SkuCostConfig>();
    table.Add<Segments::SegmentConfig>();
}

void AddStoreAndPaymentTags(DataTagTable& table) {
    table.Add<StoreConfig>();
    // The tag need not resemble the type name: this record's tag is "pp".
    table.Add<PaymentConfig>();
    table.Add<VipBenefitsConfig>();
    table.Add<InAppBadgeConfig>();
    table.Add<SagaConfig>();
}

void AddAdvertisingTags(DataTagTable& table) {
    table.Add<AdsConfig>();
    table.Add<AdsTrackingConfig>();
    table.Add<LowEcpmRVConfig>();
    table.Add<NoAdsConfig>();
    table.Add<NoAdsTooltipConfig>();
}

void AddInLevelTags(DataTagTable& table) {
    table.Add<BonusWordsConfig>();
    table.Add<BoostersPurchasingConfig>();
    table.Add<InGameBoostersConfig>();
    table.Add<PregameBoostersConfig>();
    table.Add<BrilliancePointsConfig>();
    table.Add<BubbleGiftConfig>();
    table.Add<DailyChaseConfig>();
    table.Add<EndLevelRewardConfig>();
    table.Add<ExcellentWordConfig>();
    table.Add<InGameInstallGiftConfig>();
    table.Add<InGameRVGiftConfig>();
    table.Add<LevelRushConfig>();
    table.Add<PuzzleAdventureConfig>();
    table.Add<PuzzleAdventureCollectionConfig>();
    // TileDto is not listed because it carries no tag; the styles travel inside this record's
    // `tiles` member.
    table.Add<TileConfig>();
}

} // namespace Corvella::Tillora
