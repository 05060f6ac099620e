/*
 * Pays an event's waiting milestones and then the reward of the collection it feeds, if that can
 * now be collected, inside one held change of the player, and hands both back for the popups to
 * present.
 */
#include "challenges/collections/views/CollectionEventRewardsStep.h"

#include "player/state/Player2.h"

namespace Corvella::Tillora {

bool CollectionEventRewardsStep::Collect(CollectionsHelper& helper, IPlayer* player, CollectionEventsCampaign& campaign,
                                         const CollectionsFunnel& funnel, CollectedEventRewards& collected) {
    collected = {};
    // The milestones and the collection's reward reach the record as one change.
    Player2::ChangedScope held(player);
    if (!helper.CollectEventRewards(campaign, funnel, collected.Milestones)) {
        return false;
    }
    std::shared_ptr<CollectionsCampaign> collection;
    std::shared_ptr<const SkuBundle> reward;
    // Asked after the milestones are paid, because their copies can be what completes the
    // collection; when no reward comes, the step still returns true.
    if (campaign.TryGetCollectionsCampaign(collection) && collection && collection->CanCollectReward() &&
        collection->TryCollectReward(funnel, reward) && reward) {
        collected.CompletedCollection = std::move(collection);
        collected.CollectionReward = std::move(reward);
    }
    return true;
}

} // namespace Corvella::Tillora
