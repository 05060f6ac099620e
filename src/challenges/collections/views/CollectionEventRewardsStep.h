#pragma once

// What the event button's "Collect" pays before any popup shows, in one change of the player record: every waiting
// milestone through the helper (its SKUs, album copies and duplicates fed to the wild cards) and, when the copies
// complete the event's collection, that collection's reward. A kill at any moment leaves the record with all of it
// or none; the popups that follow present only.

#include "challenges/collections/CollectionEventsFeature.h"
#include "challenges/collections/CollectionsFeature.h"
#include "challenges/collections/CollectionsHelper.h"

#include "player/record/IPlayer.h"

#include <memory>
#include <vector>

namespace Corvella::Tillora {

struct CollectedEventRewards {
    std::vector<CollectionEventsReward> Milestones;
    // Set when the collection's reward was collected with the milestones.
    std::shared_ptr<CollectionsCampaign> CompletedCollection;
    std::shared_ptr<const SkuBundle> CollectionReward;
};

struct CollectionEventRewardsStep {
    // False, with nothing paid, when no milestone waited.
    static bool Collect(CollectionsHelper& helper, IPlayer* player, CollectionEventsCampaign& campaign,
                        const CollectionsFunnel& funnel, CollectedEventRewards& collected);
};

} // namespace Corvella::Tillora
