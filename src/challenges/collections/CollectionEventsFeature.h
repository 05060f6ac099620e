#pragma once

// The collection events, framework layer: a timed campaign tied to one album collection. Items found in a level
// wait in the campaign's "Level" transaction and count only when the level is won; committed items fill a chain of
// milestones, each paying a SKU reward and a batch of album copies once. Bonus type "CollectionEvents". Main thread
// only.
//
// Exactly once: a milestone's collected flag, its SKU reward and its album copies reach the player record in one
// change (the record's notices held, both features' states written into the player's feature store), so the next
// save holds all or none. A commit of a level's items writes the event's state with it.

#include "challenges/collections/CollectionsFeature.h"

#include "features/config/schema/CollectionsSchema.h"
#include "features/framework/CampaignFeature.h"
#include "features/framework/FeatureTransactionManager.h"

#include "puzzle/plugins/LiveOpsServices.h"

#include "player/skus/SkuBundle.h"

#include "framework/common/IntProgress.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

class CollectionEventsCampaign;
class CollectionEventsFeature;

// What one milestone paid.
struct CollectionEventsReward {
    // The SKU reward when the inventory took it, else the shared empty bundle.
    std::shared_ptr<const SkuBundle> Reward;
    std::vector<std::int32_t> AddedItemsAmounts;
    // One entry per item pair (none for an id not in the collection); empty without the album collection.
    std::vector<CollectionsAlbumItem*> CollectableItems;
    std::vector<std::int32_t> DuplicatesCount;
};

class CollectionEventsMilestone {
public:
    CollectionEventsMilestone(CollectionEventsCampaign& campaign, std::int32_t index,
                              const CollectionEventsMilestoneDto& record);

    std::int32_t Index() const noexcept { return index_; }
    std::int32_t MaxProgress() const noexcept { return maxProgress_; }
    const SkuBundle& Reward() const noexcept { return *reward_; }
    const std::vector<std::pair<std::int32_t, std::int32_t>>& ItemsReward() const noexcept { return itemsReward_; }
    bool IsCollected() const noexcept { return collected_; }
    void SetCollected(bool collected) noexcept { collected_ = collected; }
    IntProgress Progress() const;
    bool IsCompleted() const;
    bool CanCollectReward() const { return IsCompleted() && !collected_; }
    bool TryCollectReward(const CollectionsFunnel& funnel, CollectionEventsReward& reward);
    // "{Index=2, Progress=3/10}".
    std::string ToString() const;

private:
    CollectionEventsCampaign* campaign_;
    std::int32_t index_;
    std::int32_t maxProgress_;
    std::shared_ptr<SkuBundle> reward_;
    std::vector<std::pair<std::int32_t, std::int32_t>> itemsReward_;
    bool collected_ = false;
};

class ICollectionEventsAnalytics {
public:
    virtual ~ICollectionEventsAnalytics() = default;
    virtual void SendIconClicked(const CollectionEventsCampaign& campaign, const CollectionsFunnel& funnel) = 0;
    virtual void SendCollectionEventItemsReceived(const CollectionEventsCampaign& campaign, std::int32_t itemsCount,
                                                  std::int32_t temporaryItemsCount,
                                                  const CollectionsFunnel& funnel) = 0;
    virtual void SendMilestoneRewardCollected(const CollectionEventsCampaign& campaign,
                                              const CollectionEventsMilestone& milestone,
                                              const CollectionEventsReward& reward,
                                              const CollectionsFunnel& funnel) = 0;
    virtual void SendCampaignStarted(const CollectionEventsCampaign& campaign) = 0;
    virtual void SendCampaignCompleted(const CollectionEventsCampaign& campaign) = 0;
};

class CollectionEventsCampaign final
    : public Features::FeatureCampaignOf<CollectionEventsCampaignDto, CollectionEventsCampaignState>,
      public Features::IFeatureTransactionCallbacks,
      public ICollectionEventsCampaign {
public:
    static constexpr const char* PauseIntervalsKey = "pause_intervals";
    static constexpr const char* LastChanceKey = "last_chance";
    static constexpr const char* SpawnTriggerId = "collection_challenge_trigger";

    CollectionEventsCampaign(CollectionEventsFeature& feature, const CollectionEventsCampaignDto& record);
    ~CollectionEventsCampaign() override;

    std::int32_t CollectionSetId() const noexcept { return collectionSetId_; }
    std::optional<std::string> IconUrl() const override;
    const std::vector<std::unique_ptr<CollectionEventsMilestone>>& Milestones() const noexcept { return milestones_; }
    // The current milestone; none without milestones.
    CollectionEventsMilestone* Milestone() const noexcept;
    std::int32_t CollectedItems() const noexcept { return collected_; }
    std::int32_t MaxItems() const noexcept { return maxItems_; }
    IntProgress Progress() const noexcept { return {collected_, maxItems_}; }
    IntProgress LastSeenProgress() const noexcept { return {lastSeenCollected_, maxItems_}; }
    std::int32_t LastSeenMilestone() const noexcept { return lastSeenMilestone_; }
    IntProgress LastSeenMilestoneProgress() const noexcept { return lastSeenMilestoneProgress_; }
    std::int32_t TemporaryItems() const;
    bool IsCompleted() const noexcept { return collected_ >= maxItems_; }
    bool CanCollectReward() const;
    bool IsCollected() const;
    // The pause intervals' ends (start, end, start, end, ...); none when the text is missing or unreadable.
    const std::optional<std::vector<UtcTime>>& PauseIntervals() const noexcept { return pauses_; }
    // Reads "pause_intervals" from the campaign's data again (read once when the campaign is made); an unreadable
    // or missing text leaves no pauses.
    void ReadPauseIntervals();
    bool IsPaused() const;

    Features::FeatureTransactionManager& Transactions() override;
    void AddItems(std::int32_t count, const std::string& tag, FunnelPtr funnel) override;
    // AddItems answering the items taken (0 when the campaign took none: disabled, completed, a count below 1).
    std::int32_t AddItemsCounted(std::int32_t count, const std::string& tag, const CollectionsFunnel& funnel);
    bool TryUpdateTrigger(const std::string& triggerId) override;
    bool IsRunning() const override;
    std::int32_t GetDataInt(std::string_view key, std::int32_t defaultValue) const override {
        return FeatureCampaign::GetDataInt(key, defaultValue);
    }

    bool TryCollectReward(const CollectionsFunnel& funnel, std::vector<CollectionEventsReward>& rewards);
    bool TryCollectMilestoneReward(CollectionEventsMilestone& milestone, const CollectionsFunnel& funnel,
                                   CollectionEventsReward& reward);
    // The album collection of the collection set id, when the album runs it.
    bool TryGetCollectionsCampaign(std::shared_ptr<CollectionsCampaign>& campaign) const;
    void SetProgressViewed();
    // Collected items minus the targets of the milestones before it; 0 when negative (not capped at its target).
    std::int32_t GetCollectedItemCountInMilestone(std::int32_t index) const;

    bool CanActivate(UtcTime now) override;
    void OnActivate(UtcTime now) override;
    bool CanDeactivate(UtcTime now) override;
    void OnDeactivate(UtcTime now) override;
    void Serialize(CollectionEventsCampaignState& state) const override;
    bool TryDeserialize(UtcTime now, const CollectionEventsCampaignState& state) override;

    void OnTransactionStart(const std::string& tag, const std::shared_ptr<const Funnel>& funnel) override;
    void OnTransactionCommit(const std::string& tag, std::int32_t itemCount,
                             const std::shared_ptr<const Funnel>& funnel) override;
    void OnTransactionRollback(const std::string& tag, std::int32_t itemCount,
                               const std::shared_ptr<const Funnel>& funnel) override;

private:
    bool CollectStep(CollectionEventsMilestone& milestone, const CollectionsFunnel& funnel,
                     CollectionEventsReward& reward);
    void UpdateCurrentMilestone();

    CollectionEventsFeature& feature_;
    std::int32_t collectionSetId_;
    std::string iconUrl_;
    std::vector<std::unique_ptr<CollectionEventsMilestone>> milestones_;
    std::int32_t current_ = -1;
    std::int32_t collected_ = 0;
    std::int32_t maxItems_ = 0;
    std::int32_t lastSeenCollected_ = 0;
    std::int32_t lastSeenMilestone_ = -1;
    IntProgress lastSeenMilestoneProgress_;
    std::optional<std::vector<UtcTime>> pauses_;
    std::unique_ptr<Features::FeatureTransactionManager> transactions_;
};

class CollectionEventsFeature
    : public Features::SingleCampaignFeature<CollectionEventsConfig, CollectionEventsFeatureState,
                                             CollectionEventsCampaign, CollectionEventsCampaignDto,
                                             CollectionEventsCampaignState> {
public:
    static constexpr const char* BonusType = "CollectionEvents";

    CollectionEventsFeature(std::shared_ptr<Features::IFeatureContext> context,
                            std::shared_ptr<CollectionsFeature> collections, const Features::FeatureOptions& options,
                            std::shared_ptr<ICollectionEventsAnalytics> analytics = nullptr);
    ~CollectionEventsFeature() override;

    const std::shared_ptr<CollectionsFeature>& Collections() const noexcept { return collections_; }
    const std::shared_ptr<ICollectionEventsAnalytics>& AnalyticsAdapter() const noexcept { return analytics_; }
    void SetAnalyticsAdapter(std::shared_ptr<ICollectionEventsAnalytics> analytics) {
        analytics_ = std::move(analytics);
    }

    // The campaign's calls.
    void UpdateProgress(CollectionEventsCampaign& campaign, std::int32_t itemsAdded, std::int32_t temporaryItemsAdded,
                        const CollectionsFunnel& funnel);
    CollectionEventsReward CollectReward(CollectionEventsCampaign& campaign, CollectionEventsMilestone& milestone,
                                         const CollectionsFunnel& funnel);
    void CampaignProgressViewed(CollectionEventsCampaign&) { SetChangedAndDirty(); }
    // Writes the state into the player's feature store now.
    void StoreState();

protected:
    virtual void OnMilestoneRewardCollected(CollectionEventsCampaign& campaign, CollectionEventsMilestone& milestone,
                                            const CollectionEventsReward& reward, const CollectionsFunnel& funnel);
    virtual void OnCampaignProgressChanged(CollectionEventsCampaign& campaign, std::int32_t itemsAdded,
                                           std::int32_t temporaryItemsAdded, const CollectionsFunnel& funnel);

    std::shared_ptr<CollectionEventsCampaign> CreateCampaign(const CollectionEventsCampaignDto& record) override;
    std::shared_ptr<CollectionEventsFeatureState> GetSerializableState() override;
    std::optional<CollectionEventsCampaignState>
    TryDeserializeCampaign(const CollectionEventsFeatureState& state) override;
    void OnCampaignStarted(CollectionEventsCampaign& campaign) override;
    void OnCampaignCompleted(CollectionEventsCampaign& campaign) override;

private:
    std::shared_ptr<CollectionsFeature> collections_;
    std::shared_ptr<ICollectionEventsAnalytics> analytics_;
};

} // namespace Corvella::Tillora
