#pragma once

// One in-level reward item of the in-game rewards feature, as the feature hands it to the level and as the
// level's saved game keeps it. The feature owns the configured items (their capacities are part of its saved
// state); the "InGameRewards" plugin puts them on the board, moves them and lowers their counters.

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuBundleDto.h"

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

// The configured form of an item, also its saved form inside a saved level.
struct InGameRewardItemDto {
    // True: a jumping item, which hops to other cells as the player plays; false: a sticky item.
    bool uj = false;
    // Sticky collections per level, counting the first placement.
    std::int32_t sc = 0;
    // The spawn-rule group that gives a jumping item its jumps.
    std::int32_t jgrid = 0;
    // The chest flag; kept and saved, read by nothing here.
    bool ch = false;
    // Levels to wait before the first appearance.
    std::int32_t fial = 0;
    // Levels in which the item may still appear.
    std::int32_t c = 0;
    // The item is offered every imp player levels.
    std::int32_t imp = 0;
    // The reward; the board shows and pays its first SKU item per cell.
    SkuBundleDto rw;
    // The item covers every cell of one word.
    bool m = false;
    // A multiple item prefers an island word.
    bool ptiw = false;
    // Offered only in levels with island words, and placed on one.
    bool ii = false;
    // Shortest and longest word, in cells, a multiple item may cover.
    std::int32_t wlmin = 0;
    std::int32_t wlmax = 0;

    bool operator==(const InGameRewardItemDto&) const = default;
};
CORVELLA_JSON_FIELDS(InGameRewardItemDto, uj, sc, jgrid, ch, fial, c, imp, rw, m, ptiw, ii, wlmin, wlmax)

class InGameRewardItem {
public:
    // A configured item (or one read back from a saved level): no jumps left, no icon, one cell, rewards
    // cached, first show level not set. The reward bundle is read-only.
    InGameRewardItem(const InGameRewardItemDto& dto, std::int32_t campaignId);

    // The item of a custom campaign: sticky cap and maximum from stickyCap, no first-impression wait, no chest.
    struct CustomValues {
        std::int32_t CampaignId = 0;
        std::int32_t Capacity = 0;
        std::int32_t ImpressionsPeriod = 0;
        std::int32_t JumpsRulesGroupId = 0;
        bool UseJump = false;
        std::int32_t StickyCap = 0;
        // Empty: no custom icon.
        std::string IconUrl;
        std::int32_t ItemsCount = 1;
        bool CacheRewards = true;
        // Null: an empty reward.
        std::shared_ptr<const SkuBundle> Reward;
    };
    explicit InGameRewardItem(const CustomValues& values);

    bool UseJump() const { return useJump_; }
    std::int32_t JumpsRulesGroupId() const { return jumpsRulesGroupId_; }
    bool IsChest() const { return chest_; }
    std::int32_t FirstImpressionAfterLevels() const { return firstImpressionAfterLevels_; }
    std::int32_t ImpressionsPeriod() const { return impressionsPeriod_; }
    // Never null; read-only.
    const std::shared_ptr<const SkuBundle>& Reward() const { return reward_; }
    // The reward's first entry (a null item for an empty reward): what a cell shows and pays.
    SkuItem FirstReward() const { return reward_->FirstOrDefault(); }

    // -1 until set.
    std::int32_t FirstTimeShowLevel() const { return firstTimeShowLevel_; }
    // Sets it only while it is -1.
    void SetFirstTimeShowLevel(std::int32_t level);

    std::int32_t StickyCap() const { return stickyCap_; }
    std::int32_t MaxStickyCap() const { return maxStickyCap_; }
    bool IsMultiple() const { return multiple_; }
    bool PushToIslandWord() const { return pushToIslandWord_; }
    bool IslandImpression() const { return islandImpression_; }
    std::int32_t ItemsCount() const { return itemsCount_; }
    std::int32_t MinRewardCount() const { return minRewardCount_; }
    std::int32_t MaxRewardCount() const { return maxRewardCount_; }
    // Empty: no custom icon.
    const std::string& IconUrl() const { return iconUrl_; }
    bool CacheRewards() const { return cacheRewards_; }
    std::int32_t CampaignId() const { return campaignId_; }
    std::int32_t Capacity() const { return capacity_; }
    std::int32_t JumpsLeft() const { return jumpsLeft_; }
    bool IsCompleted() const { return capacity_ < 1; }

    // The counters stop at the 32-bit limits.
    void SetJumpsLeft(std::int32_t jumps) { jumpsLeft_ = jumps; }
    void DecreaseCapacity();
    void DecreaseStickyCapacity();
    void DecreaseJumps();
    void ResetStickyCap() { stickyCap_ = maxStickyCap_; }

    // The saved form: the current sticky cap and capacity; jumps, icon, items count and the cache flag are not
    // carried.
    InGameRewardItemDto GetSerializedState() const;

private:
    bool useJump_;
    std::int32_t jumpsRulesGroupId_;
    bool chest_;
    std::int32_t firstImpressionAfterLevels_;
    std::int32_t impressionsPeriod_;
    std::shared_ptr<const SkuBundle> reward_;
    std::int32_t firstTimeShowLevel_ = -1;
    std::int32_t stickyCap_;
    std::int32_t maxStickyCap_;
    bool multiple_;
    bool pushToIslandWord_;
    bool islandImpression_;
    std::int32_t itemsCount_;
    std::int32_t minRewardCount_;
    std::int32_t maxRewardCount_;
    std::string iconUrl_;
    bool cacheRewards_;
    std::int32_t campaignId_;
    std::int32_t capacity_;
    std::int32_t jumpsLeft_ = 0;
};

} // namespace Corvella::Tillora
