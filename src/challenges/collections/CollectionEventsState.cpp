/*
 * Each query about pause or campaign locks the feature afresh and keeps it alive for that call,
 * while completion is read from the campaign passed in.
 */
#include "challenges/collections/CollectionEventsState.h"

#include "challenges/collections/CollectionEventsFeature.h"
#include "challenges/collections/TilloraCollectionEventsFeature.h"

namespace Corvella::Tillora {

CollectionEventsState::CollectionEventsState(const std::shared_ptr<TilloraCollectionEventsFeature>& feature)
    : feature_(feature) {}

bool CollectionEventsState::IsPaused() const {
    const auto feature = feature_.lock();
    return feature && feature->IsPaused();
}

bool CollectionEventsState::TryGetCampaign(std::shared_ptr<ICollectionEventsCampaign>& campaign) const {
    const auto feature = feature_.lock();
    // The lookup fills a local, so the caller's pointer stays untouched on each false return, also
    // when the feature answers true with a null campaign.
    std::shared_ptr<ICollectionEventsCampaign> current;
    if (!feature || !feature->TryGetCampaign(current) || !current) {
        return false;
    }
    campaign = std::move(current);
    return true;
}

bool CollectionEventsState::IsCompleted(const ICollectionEventsCampaign& campaign) const {
    // A campaign of another type casts to null and counts as not completed.
    const auto* events = dynamic_cast<const CollectionEventsCampaign*>(&campaign);
    return events != nullptr && events->IsCompleted();
}

} // namespace Corvella::Tillora
