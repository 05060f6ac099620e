#pragma once

// A game's worth of collections over the framework's fakes: the album, the collection events and the wild cards
// read from the test configurations (or a case's own), started in the game's order with the helper and one
// analytics adapter whose events are kept as lines; the messages heard, as their texts.

#include "challenges/collections/CollectionsAnalytics.h"
#include "challenges/collections/CollectionsHelper.h"

#include "features/framework/FrameworkTestSupport.h"
#include "support/AnalyticsEventLines.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// Collection 1 "Garden" (items 1 … 6 needing 1, 1, 2, 2, 3, 3 copies, item 6 golden, 300 coins) and collection 2
// "Bare" (no items).
extern const char* const AlbumTestConfig;
// Event 1 on collection 1, 7 days from its activation: 2 items a level, milestones 3 (50 coins, items 1 and 2),
// 3 (100 coins, items 3, 4, 6) and 2 (one wild card, items 5, 6 and 1 again); "fallback_sku" "1,50".
extern const char* const EventsTestConfig;
// Price 100, 10 a regular duplicate, 50 a golden one, a wild card each reward.
extern const char* const WildCardsTestConfig;

struct CollectionsWorld : Features::Testing::FrameworkFixture {
    explicit CollectionsWorld(const char* album = AlbumTestConfig, const char* events = EventsTestConfig,
                              const char* wildCards = WildCardsTestConfig);
    ~CollectionsWorld();

    // Makes and initializes the three features and the helper, as the game does.
    void Start();

    std::shared_ptr<CollectionsCampaign> Collection(std::int32_t id) const;
    std::shared_ptr<CollectionEventsCampaign> Event() const;
    std::shared_ptr<CollectionsWildCardsCampaign> Cards() const;
    std::shared_ptr<const Funnel> MakeFunnel(const std::string& source = "test") const;
    std::int64_t Amount(SkuId sku) const;
    // The state text the feature keeps in the player's feature store.
    std::string Stored(const Features::AbstractFeature& feature) const;
    // The messages heard since the last call.
    std::vector<std::string> TakeHeard();

    std::shared_ptr<Analytics::Testing::AnalyticsEventLines> sent =
        std::make_shared<Analytics::Testing::AnalyticsEventLines>();
    std::shared_ptr<CollectionsAnalytics> analytics;
    std::shared_ptr<CollectionsFeature> album;
    std::shared_ptr<TilloraCollectionEventsFeature> events;
    std::shared_ptr<CollectionsWildCardsFeature> wildCards;
    std::shared_ptr<CollectionsHelper> helper;
    // Given to the events when set before Start.
    std::shared_ptr<Assets::IImageLoader> imageLoader;
    std::vector<std::string> heard;

private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
};

} // namespace Corvella::Tillora::Testing
