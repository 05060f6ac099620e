#pragma once

// The in-level reward items: which reward items (coins, boosters, weekly-bonus letters) the board cells of a new
// level carry. The "inGameReward" data set holds campaigns of items, each with its limits (how many levels,
// every how many levels, from which level on), and the spawn rules that give a jumping item its cell changes;
// other features add one-item custom campaigns at run time. The "InGameRewards" level plugin asks for the
// items of a new level, places and moves them, and hands back what the player collected when the level is won.
//
// A campaign is tested by its first segment id; a configured campaign without segments has none to test or
// save: it is logged at initialization and never offered.
//
// Saved under "InGameReward": one entry per active campaign with each item's capacity left and first show
// level (format 1). A state of format 0 names one campaign with its item capacities and is read once as an
// entry valid from now for one day.
//
// Paid once: Award adds the collected rewards and the last collected level to the player record in one change,
// and the won level's save, in the same frame, writes them together with the level's end (which drops the
// plugin's cache of collected rewards): the save file holds the payment and the won level together or neither.
// Main thread only.

#include "features/config/schema/game/WordGameRecords.h"
#include "features/framework/FeatureCampaign.h"
#include "features/framework/product/AbstractFeature.h"
#include "puzzle/plugins/InGameRewardItem.h"
#include "puzzle/plugins/LiveOpsServices.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora {

struct InGameRewardItemStateDto {
    std::int32_t icap = 0;
    std::int32_t il = -1;
};
CORVELLA_JSON_FIELDS(InGameRewardItemStateDto, icap, il)

struct InGameRewardFeatureStateDto {
    std::int32_t cid = 0;
    // The campaign's window, Unix seconds.
    std::int64_t sd = 0;
    std::int64_t ed = 0;
    std::int32_t sid = 0;
    std::int32_t lcl = 0;
    std::optional<std::vector<InGameRewardItemStateDto>> it;
};
CORVELLA_JSON_FIELDS(InGameRewardFeatureStateDto, cid, sd, ed, sid, lcl, it)

// Only named by the format-0 key idtos.
struct InGameRewardCellItemDto {
    std::int32_t id = 0;
    std::int32_t r = 0;
    std::int32_t c = 0;
};
CORVELLA_JSON_FIELDS(InGameRewardCellItemDto, id, r, c)

struct InGameRewardsFeatureState {
    std::int32_t v = 0;
    std::optional<std::vector<InGameRewardFeatureStateDto>> ircs;
    // Format 0: one campaign, its segment, its items' capacities, their first show level and the last collected
    // level. The other format-0 keys are kept as read and never used.
    std::int32_t cid = 0;
    std::int32_t sid = 0;
    std::optional<std::vector<std::int32_t>> icap;
    std::int32_t l = 0;
    std::int32_t lcl = 0;
    std::int32_t jl = 0;
    std::int32_t sc = 0;
    std::optional<std::string> lpl;
    bool irwc = false;
    std::optional<std::vector<InGameRewardCellItemDto>> idtos;
};
CORVELLA_JSON_FIELDS(InGameRewardsFeatureState, v, ircs, cid, sid, icap, l, lcl, jl, sc, lpl, irwc, idtos)

class InGameRewardsCampaign final : public Features::FeatureCampaign {
public:
    using ItemPtr = std::shared_ptr<InGameRewardItem>;

    // A configured campaign: its items in configuration order.
    InGameRewardsCampaign(Features::IFeatureCampaignContext& context, const InGameRewardCampaignDto& record);
    // A custom campaign of one item, for every player (segment 0), from `start` to `end`.
    InGameRewardsCampaign(Features::IFeatureCampaignContext& context, const InGameRewardItem::CustomValues& item,
                          UtcTime start, UtcTime end);

    const std::vector<ItemPtr>& Items() const noexcept { return items_; }
    // The first segment id; none without segments.
    std::optional<std::int32_t> FirstSegment() const;
    // Item `index` takes the saved capacity (never above its own) and, while it has none, the saved first show
    // level. The item is built again: a level that holds the old one keeps it.
    void RestoreItem(std::size_t index, const InGameRewardItemStateDto& saved);

private:
    std::vector<ItemPtr> items_;
    // What each item was built from, to build it again.
    std::vector<InGameRewardItemDto> records_;
    std::optional<InGameRewardItem::CustomValues> custom_;
};

class InGameRewardsFeature final : public AbstractFeatureOf<InGameRewardConfig, InGameRewardsFeatureState>,
                                   public IInGameRewardsFeature {
public:
    static constexpr const char* FeatureTag = "InGameReward";
    static constexpr const char* BonusType = "InGameReward";
    static constexpr std::int32_t FeatureSegment = 351;
    static constexpr std::int32_t STATE_FORMAT_VERSION = 1;
    using SpawnRules = std::unordered_map<std::int32_t, std::vector<ItemSpawnRule>>;

    explicit InGameRewardsFeature(std::shared_ptr<FeatureContext> context);

    bool IsInitializedAndEnabled() const override { return AbstractFeatureOf::IsInitializedAndEnabled(); }
    // The items of the level about to start; the island items only when `hasIslandWords`.
    bool TryGetInGameRewardsCampaignsItems(bool hasIslandWords,
                                           std::vector<std::shared_ptr<InGameRewardItem>>& items) override;
    std::int32_t GetMaxMoves(std::int32_t jumpRulesGroupId, std::int32_t wordCount) const override;
    void UpdateSaveState() override { SaveFeatureState(); }
    void Award(std::int32_t levelId, const SkuBundle& rewards, FunnelPtr funnel) override;
    void CreateCustomCampaign(const InGameRewardItem::CustomValues& item) override;
    FunnelPtr CreateFunnel(const std::string& source, const std::string& trigger) const override {
        return AbstractFeatureOf::CreateFunnel(source, trigger);
    }
    const std::string& Tag() const override { return AbstractFeatureOf::Tag(); }
    std::shared_ptr<Logging::ILogger> Logger() const override { return AbstractFeatureOf::Logger(); }

    const SpawnRules& Rules() const noexcept { return rules_; }
    const std::vector<std::shared_ptr<InGameRewardsCampaign>>& ActiveCampaigns() const noexcept { return active_; }
    const Features::FeatureCampaignCollection<InGameRewardsCampaign>& Campaigns() const noexcept { return campaigns_; }
    std::int32_t LastCollectedLevel() const noexcept { return lastCollectedLevel_; }
    // The state as loaded (format 0 converted); none before a state was loaded.
    const std::optional<InGameRewardsFeatureState>& LoadedState() const noexcept { return loaded_; }

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<InGameRewardConfig> config, CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<InGameRewardsFeatureState> state, CancellationToken token) override;
    const InGameRewardsFeatureState* GetFeatureState(InGameRewardsFeatureState& record) override;

private:
    // Step b of a level's selection for one campaign: it joins the active campaigns when it is in its window
    // and the query holds its first segment, and adds one item.
    void Select(const std::shared_ptr<InGameRewardsCampaign>& campaign, const Segments::ISegmentQuery& query,
                UtcTime now, bool island);
    // Adds the campaign's first item that is not completed and whose island flag is `island`.
    bool AddFirstItem(const InGameRewardsCampaign& campaign, bool island);
    bool IsLevelWindowOpen(const InGameRewardItem& item, std::int32_t level) const;
    void ConvertLegacy(InGameRewardsFeatureState& state) const;
    const InGameRewardFeatureStateDto* SavedEntry(std::int32_t campaignId) const;

    Features::FeatureCampaignCollection<InGameRewardsCampaign> campaigns_;
    std::vector<std::shared_ptr<InGameRewardsCampaign>> active_;
    std::vector<std::shared_ptr<InGameRewardItem>> activeItems_;
    std::map<std::int32_t, std::shared_ptr<InGameRewardsCampaign>> custom_;
    std::optional<InGameRewardsFeatureState> loaded_;
    SpawnRules rules_;
    std::int32_t lastCollectedLevel_ = 0;
};

} // namespace Corvella::Tillora
