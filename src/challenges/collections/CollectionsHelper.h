#pragma once

// Ties the album, the collection events and the wild cards to the player:
// - the milestone-item SKU (CollectionMilestoneItem): a balance of it becomes the running event's items, and only
//   what the event took is consumed (the rest stays in the inventory for the next event, logged); as the SKU's
//   catalogue filter it replaces the SKU in a bundle while no event can take it ("fallback_sku", else coins);
// - the start-up settlement: an event found expired or fully collected pays its waiting milestones (their
//   duplicates to the wild cards) and the next event starts, all in one change of the player record, so that a
//   start after a kill finds either nothing paid or everything paid and the flags set;
// - each start of the album and the events starts the album's collections again.
// Start() subscribes; the subscriptions end with the helper. Main thread only.

#include "challenges/collections/CollectionsWildCardsFeature.h"
#include "challenges/collections/TilloraCollectionEventsFeature.h"

#include "player/record/IPlayer.h"
#include "player/skus/ISkuFilter.h"

#include "framework/core/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

class CollectionsHelper final : public ISkuFilter {
public:
    static constexpr const char* LevelSaveKey = "collections_start_level";

    CollectionsHelper(std::shared_ptr<CollectionsFeature> collections,
                      std::shared_ptr<TilloraCollectionEventsFeature> events,
                      std::shared_ptr<CollectionsWildCardsFeature> wildCards, std::shared_ptr<IPlayer> player);
    ~CollectionsHelper() override;

    const std::shared_ptr<CollectionsFeature>& Collections() const noexcept { return collections_; }
    const std::shared_ptr<TilloraCollectionEventsFeature>& Events() const noexcept { return events_; }
    const std::shared_ptr<CollectionsWildCardsFeature>& WildCards() const noexcept { return wildCards_; }

    // Listens to the features' initializations and to the inventory.
    void Start();

    // The catalogue filter of CollectionMilestoneItem.
    void Apply(SkuBundle& bundle) override;

    // The event's pause intervals; none when it has none or they are unreadable.
    std::optional<std::vector<UtcTime>>
    GetPauseIntervalsForCollectionEvent(const CollectionEventsCampaign& campaign) const;
    // The campaign reads its pause intervals again from its data (after the data changed) and answers them.
    std::optional<std::vector<UtcTime>> UpdateActiveCampaignPauseIntervals(CollectionEventsCampaign& campaign);
    std::int32_t GetStartLevel(std::int32_t defaultLevel) const;
    void SetStartLevel(std::int32_t level);

    // An event that is expired or fully collected pays what waits and gives way to the next; then the album starts
    // its collections again.
    void SettleEvent();
    // An expired event pays what waits (its duplicates to the wild cards) with the funnel and the next one starts, in
    // one change of the player record; false when the running event has not expired.
    bool SettleExpiredEvent(const CollectionsFunnel& funnel);
    // Every milestone reward the event can pay, each reward entry's duplicates to the wild cards, and the event's
    // state stored, in one change of the player record: what the milestone popups then present. False when none
    // waited.
    bool CollectEventRewards(CollectionEventsCampaign& campaign, const CollectionsFunnel& funnel,
                             std::vector<CollectionEventsReward>& rewards);
    // The inventory's milestone items into the running event.
    void ConvertMilestoneItems();
    // Each reward entry's duplicates to the wild-card campaign, when there is one.
    void HandDuplicates(const std::vector<CollectionEventsReward>& rewards, const CollectionsCampaign* collection,
                        const CollectionsFunnel& funnel);

private:
    void Settle(CollectionEventsCampaign& campaign, const CollectionsFunnel& funnel);

    std::shared_ptr<CollectionsFeature> collections_;
    std::shared_ptr<TilloraCollectionEventsFeature> events_;
    std::shared_ptr<CollectionsWildCardsFeature> wildCards_;
    std::shared_ptr<IPlayer> player_;
    std::vector<EventSubscription> subscriptions_;
    bool converting_ = false;
};

} // namespace Corvella::Tillora
