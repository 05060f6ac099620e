#pragma once

// The collections album: collections (one campaign each) that run side by side, each a fixed set of items that need
// a number of copies. Copies arrive in batches (a collection event's milestone) or one at a time (a wild card); a
// copy for a complete item is a duplicate, which the album only counts and reports. A complete collection pays its
// reward once (bonus type "CollectibleAlbum"). An active collection never retires. Main thread only.
//
// Exactly once: the reward and the collected flag reach the player record in one change (the record's change
// notices are held across the grant and the state written into the player's feature store), so no save holds the
// reward without the flag. An inventory that refuses the reward leaves the flag as it was.

#include "features/config/schema/CollectionsSchema.h"
#include "features/framework/CampaignFeature.h"
#include "features/framework/IFeatureRewardModifier.h"

#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"
#include "framework/common/IntProgress.h"
#include "framework/core/Random.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

class CollectionsCampaign;
class CollectionsFeature;

using CollectionsFunnel = std::shared_ptr<const Corvella::Funnel>;

// One item of one collection.
class CollectionsAlbumItem {
public:
    CollectionsAlbumItem(std::int32_t id, std::int32_t maxProgress, bool golden, std::string imageUrl,
                         std::shared_ptr<const Features::IUrlResolver> urls)
        : id_(id), maxProgress_(maxProgress), golden_(golden), imageUrl_(std::move(imageUrl)), urls_(std::move(urls)) {}

    std::int32_t Id() const noexcept { return id_; }
    std::int32_t MaxProgress() const noexcept { return maxProgress_; }
    bool IsGolden() const noexcept { return golden_; }
    // Resolved through the content addresses at each read.
    std::string ImageUrl() const;
    std::int32_t CollectedCount() const noexcept { return collected_; }
    // As saved: not clamped.
    void SetCollectedCount(std::int32_t count) noexcept { collected_ = count; }
    IntProgress Progress() const noexcept { return {collected_, maxProgress_}; }
    bool IsCompleted() const noexcept { return collected_ >= maxProgress_; }
    // Adds copies up to the maximum; answers the duplicates (the copies beyond it).
    std::int32_t AddItems(std::int32_t count) noexcept;
    // "{Id=1, Progress=2/3}".
    std::string ToString() const;

private:
    std::int32_t id_;
    std::int32_t maxProgress_;
    bool golden_;
    std::string imageUrl_;
    std::shared_ptr<const Features::IUrlResolver> urls_;
    std::int32_t collected_ = 0;
};

// The album's analytics; every call may be made with a campaign that is not active any more.
class ICollectionsAnalytics {
public:
    virtual ~ICollectionsAnalytics() = default;
    virtual void SendIconClicked(const std::vector<std::shared_ptr<CollectionsCampaign>>& campaigns,
                                 const CollectionsFunnel& funnel) = 0;
    virtual void SendCollectableItemAdded(const CollectionsCampaign& campaign, std::int32_t receivedItemAmount,
                                          const CollectionsAlbumItem& item, std::int32_t duplicatedItems,
                                          const std::string& bundleId, const CollectionsFunnel& funnel) = 0;
    virtual void SendCampaignRewardCollected(const CollectionsCampaign& campaign, const SkuBundle& reward,
                                             const CollectionsFunnel& funnel) = 0;
};

class CollectionsCampaign final : public Features::FeatureCampaignOf<CollectionsCampaignDto, CollectionsCampaignState> {
public:
    // An item id repeated in the record is logged; its first entry is kept.
    CollectionsCampaign(CollectionsFeature& feature, const CollectionsCampaignDto& record);
    ~CollectionsCampaign() override;

    // The name's text (`s`); empty without one.
    const std::string& LocalizedName() const noexcept { return localizedName_; }
    const std::string& LocalizationKey() const noexcept { return localizationKey_; }
    std::string IconUrl() const;
    std::string BackgroundUrl() const;
    const SkuBundle& Reward() const noexcept { return *reward_; }
    // In the record's order.
    const std::vector<std::unique_ptr<CollectionsAlbumItem>>& CollectableItems() const noexcept { return items_; }
    CollectionsAlbumItem* FindItem(std::int32_t id) const;
    bool IsLocked() const noexcept { return locked_; }
    std::int32_t Ordinal() const noexcept { return ordinal_; }
    bool IsRewardCollected() const noexcept { return rewardCollected_; }
    std::int32_t MaxProgress() const noexcept { return maxProgress_; }
    IntProgress Progress() const noexcept;
    // A collection without items counts as completed.
    bool IsCompleted() const noexcept { return Progress().Value() >= maxProgress_; }
    bool CanCollectReward() const noexcept;

    // False, with no item and 0 duplicates, when the id is not in the collection.
    bool TryAddItem(std::int32_t itemId, std::int32_t count, const CollectionsFunnel& funnel);
    bool TryAddItem(std::int32_t itemId, std::int32_t count, const CollectionsFunnel& funnel,
                    CollectionsAlbumItem*& item, std::int32_t& duplicates);
    // One entry per pair (an empty item for an id not in the collection); true when some id was found. The batch
    // shares one bundle id.
    bool TryAddItems(const std::vector<std::pair<std::int32_t, std::int32_t>>& itemsToAdd,
                     const CollectionsFunnel& funnel, std::vector<CollectionsAlbumItem*>& items,
                     std::vector<std::int32_t>& duplicates);
    // ArgumentNullException "funnel". False for a disabled campaign, a reward not to be collected, or one the
    // inventory refused (the collection then stays collectable).
    bool TryCollectReward(const CollectionsFunnel& funnel, std::shared_ptr<const SkuBundle>& reward);

    bool CanDeactivate(UtcTime) override { return false; }
    void OnReset() override;
    void Serialize(CollectionsCampaignState& state) const override;
    bool TryDeserialize(UtcTime now, const CollectionsCampaignState& state) override;

private:
    void Added(std::int32_t count, CollectionsAlbumItem& item, std::int32_t duplicates, const std::string& bundleId,
               const CollectionsFunnel& funnel);

    CollectionsFeature& feature_;
    std::string localizedName_;
    std::string localizationKey_;
    std::string iconUrl_;
    std::string backgroundUrl_;
    std::shared_ptr<SkuBundle> reward_;
    std::vector<std::unique_ptr<CollectionsAlbumItem>> items_;
    std::int32_t maxProgress_ = 0;
    bool locked_ = false;
    std::int32_t ordinal_ = 0;
    bool rewardCollected_ = false;
};

class CollectionsFeature
    : public Features::MultiCampaignFeature<CollectionsConfig, CollectionsFeatureState, CollectionsCampaign,
                                            CollectionsCampaignDto, CollectionsCampaignState> {
public:
    static constexpr const char* BonusType = "CollectibleAlbum";

    // A missing random source draws the bundle ids from the system's.
    CollectionsFeature(std::shared_ptr<Features::IFeatureContext> context, const Features::FeatureOptions& options,
                       std::shared_ptr<ICollectionsAnalytics> analytics = nullptr,
                       std::shared_ptr<IRandom> random = nullptr);
    ~CollectionsFeature() override;

    const std::shared_ptr<ICollectionsAnalytics>& AnalyticsAdapter() const noexcept { return analytics_; }
    void SetAnalyticsAdapter(std::shared_ptr<ICollectionsAnalytics> analytics) { analytics_ = std::move(analytics); }
    const std::shared_ptr<Features::IFeatureRewardModifier>& RewardModifier() const noexcept { return modifier_; }

    // The campaigns' calls.
    void OnCollectableItemAddedToCampaign(std::int32_t receivedItemAmount, CollectionsAlbumItem& item,
                                          std::int32_t duplicatedItems, CollectionsCampaign& campaign,
                                          const std::string& bundleId, const CollectionsFunnel& funnel);
    SkuBundle ApplyRewardModifiers(const SkuBundle& reward, const CollectionsFunnel& funnel);
    // False when the inventory refused the reward.
    bool OnCollectionsCampaignRewardCollected(CollectionsCampaign& campaign, const SkuBundle& reward,
                                              const CollectionsFunnel& funnel);
    // 32 hexadecimal digits.
    std::string NewBundleId();
    // Writes the state into the player's feature store now (with a grant, in the same change of the record).
    void StoreState();

protected:
    virtual void OnCollectableItemAdded(std::int32_t receivedItemAmount, CollectionsAlbumItem& item,
                                        std::int32_t duplicatedItems, CollectionsCampaign& campaign,
                                        const std::string& bundleId, const CollectionsFunnel& funnel);
    virtual void OnCampaignRewardCollected(CollectionsCampaign& campaign, const SkuBundle& reward,
                                           const CollectionsFunnel& funnel);

    std::shared_ptr<CollectionsCampaign> CreateCampaign(const CollectionsCampaignDto& record) override;
    std::shared_ptr<CollectionsFeatureState> GetSerializableState() override;
    std::optional<std::vector<std::optional<CollectionsCampaignState>>>
    TryDeserializeCampaigns(const CollectionsFeatureState& state) override;

private:
    std::shared_ptr<ICollectionsAnalytics> analytics_;
    std::shared_ptr<IRandom> random_;
    std::shared_ptr<Features::IFeatureRewardModifier> modifier_;
};

} // namespace Corvella::Tillora
