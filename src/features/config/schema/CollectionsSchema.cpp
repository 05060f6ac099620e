/*
 * Compiles the JSON mapping for the album, the collection events and the wild cards, and registers
 * their configurations in the caller's tag table, from which data sets are then bound by tag.
 */
#include "features/config/schema/CollectionsSchema.h"
#include "features/config/schema/DataTagTable.h"

#include "framework/json/JsonCodec.h"

CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::CollectionsItemDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::CollectionsCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::CollectionsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::CollectionsCampaignState);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::CollectionsFeatureState);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::CollectionEventsMilestoneDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::CollectionEventsCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::CollectionEventsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::CollectionEventsCampaignState);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::CollectionEventsFeatureState);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::CollectionsWildCardsCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::CollectionsWildCardsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::CollectionsWildCardsCampaignState);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::CollectionsWildCardsState);

namespace Corvella::Tillora {

// Calling this twice on one table is harmless, as a tag added again with the same record type is
// ignored. It throws InvalidOperationException if one of these tags already holds another type,
// and entries added before the throw stay.
void AddCollectionsTags(DataTagTable& table) {
    table.Add<CollectionsConfig>();
    table.Add<CollectionEventsConfig>();
    table.Add<CollectionsWildCardsConfig>();
}

} // namespace Corvella::Tillora
