/*
 * Builds the campaign and reward item records that the in-level reward tests feed to their
 * features, and plays one step of a started feature. Each Campaign helper takes the common keys
 * from InLevelCampaign and adds the ones its own feature reads. Screen and StartLevel stand for
 * one level each: Screen moves a taken reward into the player's inventory, and StartLevel uses up
 * capacity of the offered items, so a second call at the same level works on changed state.
 */
#include "InLevelTestSupport.h"

#include "features/framework/product/FeatureContext.h"
#include "player/skus/SkuId.h"

namespace Corvella::Tillora::Testing {

SkuBundleDto CoinsDto(std::int64_t coins) {
    SkuBundleDto dto;
    // The bundle is a flat list, an id followed by its amount: 30 coins become the Coins id, then
    // 30.
    dto.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), coins};
    return dto;
}

InGameRewardItemDto RewardItem(std::int32_t period, std::int32_t wait, std::int32_t capacity, std::int64_t coins,
                               bool island) {
    InGameRewardItemDto item;
    item.uj = false;
    item.sc = 1;
    item.fial = wait;
    item.c = capacity;
    item.imp = period;
    item.rw = CoinsDto(coins);
    item.ii = island;
    return item;
}

EndLevelRewardCampaignDto EndLevelWorld::Campaign(std::int32_t id, std::int32_t capacity, std::int32_t period,
                                                  std::int64_t coins) {
    auto record = InLevelCampaign<EndLevelRewardCampaignDto>(id);
    record.c = capacity;
    record.imp = period;
    record.rw = CoinsDto(coins);
    return record;
}

std::int64_t EndLevelWorld::Screen(EndLevelRewardFeature& feature) {
    SkuBundle reward;
    if (!feature.TryTakeReward(reward)) {
        return 0;
    }
    // Read between taking the reward and adding it, so the difference is what this one Add brought
    // in.
    const std::int64_t before = Coins();
    player->Inventory().Add(reward, SkuTransactionContext("EndLevelReward", "LevelScreen", nullptr));
    return Coins() - before;
}

ExcellentWordCampaignDto ExcellentWordWorld::Campaign(std::int32_t id, std::int32_t letters,
                                                      std::vector<ExcellentWordType> types, std::int32_t cooldown) {
    auto record = InLevelCampaign<ExcellentWordCampaignDto>(id);
    record.ln = letters;
    record.cdw = cooldown;
    record.ct = std::move(types);
    return record;
}

InGameRewardCampaignDto InGameRewardsWorld::Campaign(std::int32_t id, std::vector<InGameRewardItemDto> items,
                                                     std::vector<std::int32_t> segments) {
    auto record = InLevelCampaign<InGameRewardCampaignDto>(id, std::move(segments));
    record.i = std::move(items);
    return record;
}

std::vector<std::int64_t> InGameRewardsWorld::StartLevel(InGameRewardsFeature& feature, bool island) {
    std::vector<std::shared_ptr<InGameRewardItem>> items;
    std::vector<std::int64_t> campaigns;
    if (!feature.TryGetInGameRewardsCampaignsItems(island, items)) {
        return campaigns;
    }
    for (const auto& item : items) {
        item->DecreaseCapacity();
        campaigns.push_back(item->FirstReward().Amount);
    }
    // Comes after the loop so that the staged state holds the lowered capacities.
    feature.UpdateSaveState();
    return campaigns;
}

} // namespace Corvella::Tillora::Testing
