#pragma once

// The collection events as the game runs them: the framework layer (CollectionEventsFeature.h) with the level's
// view of the running event (the level plugins' ITilloraCollectionEventsFeature), the spawn trigger that says which
// levels carry items, and the replacement of the milestone-item SKU when no event can take it. The application
// builds it with the content key "Collections" and the tag "CollectionEvents". Main thread only.

#include "challenges/collections/CollectionEventsFeature.h"

#include "challenges/CollectionEventSkuIconController.h"
#include "features/framework/FeatureTrigger.h"

#include "player/record/IPlayer.h"
#include "player/skus/SkuItem.h"

#include "backend/images/IImageLoader.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

// Which levels carry event items, counted from the player's level when the trigger was made (the first is 1).
// `xs` holds the rules: a 16-bit number N alone is every N-th level; otherwise "(first-last:every)..." (every =
// 0 matches only the count 0). A text of another form has no rules and spawns nothing.
class CollectionEventsItemsSpawnTrigger final : public Features::FeatureTrigger {
public:
    using Rule = std::array<std::int32_t, 3>;

    CollectionEventsItemsSpawnTrigger(const Features::FeatureTriggerDto& record, std::shared_ptr<IPlayer> player,
                                      std::shared_ptr<const ITimeProvider> timeProvider = nullptr);

    static std::vector<Rule> ParseRules(std::string_view text);
    const std::vector<Rule>& Rules() const noexcept { return rules_; }
    std::int32_t StartingLevel() const noexcept { return startingLevel_; }
    // Whether the current level carries items; any impression filter is ignored.
    bool TryUpdate() override;

private:
    std::shared_ptr<IPlayer> player_;
    std::int32_t startingLevel_;
    std::vector<Rule> rules_;
};

// The spawn trigger for "collection_challenge_trigger" (exact case), the default factory's trigger otherwise.
class CollectionEventsTriggerFactory final : public Features::IFeatureTriggerFactory {
public:
    CollectionEventsTriggerFactory(std::shared_ptr<Features::IFeatureTriggerFactory> defaultFactory,
                                   std::shared_ptr<IPlayer> player)
        : defaultFactory_(std::move(defaultFactory)), player_(std::move(player)) {}
    const std::shared_ptr<Features::IFeatureTriggerFactory>& DefaultFactory() const noexcept { return defaultFactory_; }
    std::shared_ptr<Features::FeatureTrigger> CreateTrigger(const Features::FeatureTriggerDto& record) override;

private:
    std::shared_ptr<Features::IFeatureTriggerFactory> defaultFactory_;
    std::shared_ptr<IPlayer> player_;
};

class TilloraCollectionEventsFeature final : public CollectionEventsFeature, public ITilloraCollectionEventsFeature {
public:
    static constexpr const char* FallbackSkuKey = "fallback_sku";
    static constexpr std::int32_t MaxPreloadTries = 10;
    static constexpr std::chrono::seconds FirstRetryDelay{10};
    // Waits between two preload tries; Task::Delay when none is set.
    using Delay = std::function<Task<>(std::chrono::nanoseconds, CancellationToken)>;

    // A missing trigger factory keeps the context's.
    TilloraCollectionEventsFeature(std::shared_ptr<Features::IFeatureContext> context,
                                   std::shared_ptr<CollectionsFeature> collections,
                                   std::shared_ptr<Assets::IImageLoader> imageLoader,
                                   std::shared_ptr<CollectionEventsTriggerFactory> triggers,
                                   const Features::FeatureOptions& options,
                                   std::shared_ptr<ICollectionEventsAnalytics> analytics = nullptr);
    ~TilloraCollectionEventsFeature() override;

    const std::shared_ptr<Assets::IImageLoader>& ImageLoader() const noexcept { return imageLoader_; }
    const std::shared_ptr<CollectionEventsTriggerFactory>& Triggers() const noexcept { return triggers_; }

    // The campaign unless the feature is paused or the campaign is missing, expired, completed or paused.
    bool TryGetActiveCampaign(std::shared_ptr<CollectionEventsCampaign>& campaign) const;
    bool TryGetActiveCampaign(std::shared_ptr<ICollectionEventsCampaign>& campaign) const override;
    bool TryGetCampaign(std::shared_ptr<ICollectionEventsCampaign>& campaign) const override;
    using CollectionEventsFeature::TryGetCampaign;
    FunnelPtr CreateFunnel(const std::string& source, const std::string& trigger) const override {
        return CollectionEventsFeature::CreateFunnel(source, trigger);
    }
    std::shared_ptr<Logging::ILogger> Logger() const override { return CollectionEventsFeature::Logger(); }

    // What stands for `count` milestone items no event can take: the feature's "fallback_sku", else 50 coins each.
    SkuItem GetReplacementSkuItem(std::int32_t count);

    void SetDelay(Delay delay) { delay_ = std::move(delay); }
    // The album collection's pictures: up to 10 tries, try n waiting n × 10 seconds after a failure; a cancellation
    // ends it quietly, an error counts as a try without the wait. Holds the feature weakly.
    static Task<> PreloadCollectionSpritesAsync(std::weak_ptr<TilloraCollectionEventsFeature> feature,
                                                std::shared_ptr<CollectionsCampaign> collection,
                                                CancellationToken token);

protected:
    // The preload of the started event's pictures runs without being awaited; so does the one of the event a start
    // restores, once the feature is initialized.
    void OnCampaignStarted(CollectionEventsCampaign& campaign) override;
    void OnInitialized() override;

private:
    void StartPreload(CollectionEventsCampaign& campaign);

    Delay delay_;
    const CollectionEventsCampaign* preloaded_ = nullptr;
    std::shared_ptr<Assets::IImageLoader> imageLoader_;
    std::shared_ptr<CollectionEventsTriggerFactory> triggers_;
};

} // namespace Corvella::Tillora

namespace Corvella::Tillora {

// The running collection event's icon as the SKU views' icon controller asks for it
// (CollectionEventSkuIconController::campaign): none while no event is offered to levels. Holds the feature weakly.
class CollectionEventIconSource final : public ICollectionEventCampaign {
public:
    explicit CollectionEventIconSource(const std::shared_ptr<TilloraCollectionEventsFeature>& feature)
        : feature_(feature) {}
    std::optional<std::string> CampaignIconUrl() const override;

private:
    std::weak_ptr<TilloraCollectionEventsFeature> feature_;
};

} // namespace Corvella::Tillora
