#pragma once

// The collections while the game runs none of their campaigns: the collections, the collection events with their
// trigger factory, the wild cards and the helper that ties them to the player (the challenge center is
// challenges/center's ChallengeCenterFeature). Each feature keeps what the composition gave it and never runs a
// campaign (see DormantFeature).

#include "features/framework/product/DormantFeature.h"

#include "features/framework/FeatureTrigger.h"

#include <memory>

namespace Corvella::Tillora {

class CollectionsFeature final : public DormantFrameworkFeature {
public:
    using DormantFrameworkFeature::DormantFrameworkFeature;
};

// The collection events' campaign triggers, over the game's default trigger factory.
class CollectionEventsTriggerFactory final {
public:
    CollectionEventsTriggerFactory(std::shared_ptr<Features::IFeatureTriggerFactory> defaultFactory,
                                   std::shared_ptr<void> player)
        : defaultFactory_(std::move(defaultFactory)), player_(std::move(player)) {}
    const std::shared_ptr<Features::IFeatureTriggerFactory>& DefaultFactory() const noexcept { return defaultFactory_; }

private:
    std::shared_ptr<Features::IFeatureTriggerFactory> defaultFactory_;
    std::shared_ptr<void> player_;
};

class TilloraCollectionEventsFeature final : public DormantFrameworkFeature {
public:
    TilloraCollectionEventsFeature(std::shared_ptr<Features::IFeatureContext> context,
                                   std::shared_ptr<CollectionsFeature> collections, std::shared_ptr<void> imageLoader,
                                   std::shared_ptr<CollectionEventsTriggerFactory> triggers,
                                   Features::FeatureOptions options)
        : DormantFrameworkFeature(std::move(context), std::move(options)), collections_(std::move(collections)),
          imageLoader_(std::move(imageLoader)), triggers_(std::move(triggers)) {}
    const std::shared_ptr<CollectionsFeature>& Collections() const noexcept { return collections_; }
    const std::shared_ptr<CollectionEventsTriggerFactory>& Triggers() const noexcept { return triggers_; }

private:
    std::shared_ptr<CollectionsFeature> collections_;
    std::shared_ptr<void> imageLoader_;
    std::shared_ptr<CollectionEventsTriggerFactory> triggers_;
};

class CollectionsWildCardsFeature final : public DormantFrameworkFeature {
public:
    CollectionsWildCardsFeature(std::shared_ptr<Features::IFeatureContext> context,
                                std::shared_ptr<CollectionsFeature> collections, Features::FeatureOptions options)
        : DormantFrameworkFeature(std::move(context), std::move(options)), collections_(std::move(collections)) {}
    const std::shared_ptr<CollectionsFeature>& Collections() const noexcept { return collections_; }

private:
    std::shared_ptr<CollectionsFeature> collections_;
};

// Ties the three collection features to the player's collection items; with no campaign it has nothing to do.
class CollectionsHelper final {
public:
    CollectionsHelper(std::shared_ptr<CollectionsFeature> collections,
                      std::shared_ptr<TilloraCollectionEventsFeature> events,
                      std::shared_ptr<CollectionsWildCardsFeature> wildCards, std::shared_ptr<void> player)
        : collections_(std::move(collections)), events_(std::move(events)), wildCards_(std::move(wildCards)),
          player_(std::move(player)) {}
    const std::shared_ptr<CollectionsWildCardsFeature>& WildCards() const noexcept { return wildCards_; }

private:
    std::shared_ptr<CollectionsFeature> collections_;
    std::shared_ptr<TilloraCollectionEventsFeature> events_;
    std::shared_ptr<CollectionsWildCardsFeature> wildCards_;
    std::shared_ptr<void> player_;
};

} // namespace Corvella::Tillora
