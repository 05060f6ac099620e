/*
 * Declares one final class that stands behind the three analytics interfaces, so a single object
 * over one provider can serve the album, the collection events and the wild cards. Each feature
 * reaches it through its own interface, and overloads with the same name are told apart by the
 * campaign type they take. A reward in the album, for instance, goes from CollectionsFeature to
 * the empty SendCampaignRewardCollected here and ends there. The two feature setters have to run
 * before anything can be read through the weak references.
 */
#pragma once

// The one analytics adapter of the album, the collection events and the wild cards: "icon_clicked" (three types),
// "collectible_item_awarded", "collectible_duplicate_points_awarded" and "collectible_token_awarded" (not for a
// change of temporary items alone); the rewards, starts and completions send nothing. The two feature references
// are set after construction (the features are made with the adapter) and held weakly. Main thread only.

#include "challenges/collections/CollectionEventsFeature.h"
#include "challenges/collections/CollectionsFeature.h"
#include "challenges/collections/CollectionsWildCardsFeature.h"

#include "analytics/IAnalyticsProvider.h"
#include "player/record/IPlayer.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class CollectionsAnalytics final : public ICollectionsAnalytics,
                                   public ICollectionEventsAnalytics,
                                   public ICollectionsWildCardsAnalytics {
public:
    static constexpr const char* IconClickedEvent = "icon_clicked";
    static constexpr const char* ItemAwardedEvent = "collectible_item_awarded";
    static constexpr const char* DuplicatePointsEvent = "collectible_duplicate_points_awarded";
    static constexpr const char* TokenAwardedEvent = "collectible_token_awarded";

    CollectionsAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> provider, std::shared_ptr<IPlayer> player);
    ~CollectionsAnalytics() override;

    // Both setters store only a weak reference. CollectionsFeature shows why: it owns its adapter
    // through a shared_ptr, and where a feature does that, a strong reference back would form a
    // cycle that frees neither object. Passing null clears the reference.
    void SetWildCardsFeature(const std::shared_ptr<CollectionsWildCardsFeature>& feature) { wildCards_ = feature; }
    void SetCollectionEventsFeature(const std::shared_ptr<CollectionEventsFeature>& feature) { events_ = feature; }

    // The album.
    void SendIconClicked(const std::vector<std::shared_ptr<CollectionsCampaign>>& campaigns,
                         const CollectionsFunnel& funnel) override;
    // receivedItemAmount counts all copies that arrived, duplicates included: an item at 1/2 that
    // receives 3 copies is reported with 3 received and 2 duplicated. The album calls this after
    // the count has changed, so the item's progress is already the new one.
    void SendCollectableItemAdded(const CollectionsCampaign& campaign, std::int32_t receivedItemAmount,
                                  const CollectionsAlbumItem& item, std::int32_t duplicatedItems,
                                  const std::string& bundleId, const CollectionsFunnel& funnel) override;
    // The empty body is needed because the interface method is pure virtual; CollectionsFeature
    // still calls it after each reward the inventory accepts.
    void SendCampaignRewardCollected(const CollectionsCampaign&, const SkuBundle&, const CollectionsFunnel&) override {}

    // The wild cards.
    void SendIconClicked(const CollectionsWildCardsCampaign& campaign, const CollectionsFunnel& funnel) override;
    // The album collection comes as a pointer, unlike the wild card campaign, so a caller can pass
    // null for it.
    void SendCampaignProgressChanged(const CollectionsWildCardsCampaign& campaign, std::int32_t duplicatesReceived,
                                     bool golden, std::int32_t duplicateCurrencyReceived,
                                     const CollectionsCampaign* collectionsCampaign,
                                     const CollectionsFunnel& funnel) override;
    void SendCampaignRewardCollected(const CollectionsWildCardsCampaign&, const SkuBundle&,
                                     const CollectionsFunnel&) override {}
    void SendCampaignStarted(const CollectionsWildCardsCampaign&) override {}
    void SendCampaignCompleted(const CollectionsWildCardsCampaign&) override {}

    // The events.
    void SendIconClicked(const CollectionEventsCampaign& campaign, const CollectionsFunnel& funnel) override;
    void SendCollectionEventItemsReceived(const CollectionEventsCampaign& campaign, std::int32_t itemsCount,
                                          std::int32_t temporaryItemsCount, const CollectionsFunnel& funnel) override;
    void SendMilestoneRewardCollected(const CollectionEventsCampaign&, const CollectionEventsMilestone&,
                                      const CollectionEventsReward&, const CollectionsFunnel&) override {}
    void SendCampaignStarted(const CollectionEventsCampaign&) override {}
    void SendCampaignCompleted(const CollectionEventsCampaign&) override {}

private:
    void SendIconClicked(const char* type, const CollectionsFunnel& funnel);

    std::shared_ptr<Analytics::IAnalyticsProvider> provider_;
    std::shared_ptr<IPlayer> player_;
    // Lock at each use and test the result: it is null before the setter has run and again once
    // the feature is gone.
    std::weak_ptr<CollectionsWildCardsFeature> wildCards_;
    std::weak_ptr<CollectionEventsFeature> events_;
};

} // namespace Corvella::Tillora
