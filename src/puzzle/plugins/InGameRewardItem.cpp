/*
 * Turns a configured, saved or custom-campaign reward into an item whose counters are then lowered
 * in place, and writes it back to its saved form. Both constructors give the item a reward bundle,
 * which the serializer dereferences without a check. The saved form has no campaign id, so the
 * constructor that reads it takes the id separately.
 */
#include "puzzle/plugins/InGameRewardItem.h"

#include "player/skus/SkuBundleExtensions.h"
#include "puzzle/engine/SaturatingArithmetic.h"

namespace Corvella::Tillora {

using Corvella::WordPuzzle::SaturatingArithmetic;

namespace {

std::shared_ptr<const SkuBundle> ReadOnlyReward(const SkuBundleDto& dto) {
    return SkuBundleExtensions::ToBundle(dto, true);
}

} // namespace

// The single sc value fills both the current sticky cap and the maximum that ResetStickyCap
// returns to.
InGameRewardItem::InGameRewardItem(const InGameRewardItemDto& dto, std::int32_t campaignId)
    : useJump_(dto.uj), jumpsRulesGroupId_(dto.jgrid), chest_(dto.ch), firstImpressionAfterLevels_(dto.fial),
      impressionsPeriod_(dto.imp), reward_(ReadOnlyReward(dto.rw)), stickyCap_(dto.sc), maxStickyCap_(dto.sc),
      multiple_(dto.m), pushToIslandWord_(dto.ptiw), islandImpression_(dto.ii), itemsCount_(1),
      minRewardCount_(dto.wlmin), maxRewardCount_(dto.wlmax), cacheRewards_(true), campaignId_(campaignId),
      capacity_(dto.c) {}

InGameRewardItem::InGameRewardItem(const CustomValues& values)
    : useJump_(values.UseJump), jumpsRulesGroupId_(values.JumpsRulesGroupId), chest_(false),
      firstImpressionAfterLevels_(0), impressionsPeriod_(values.ImpressionsPeriod),
      reward_(values.Reward ? std::make_shared<const SkuBundle>(*values.Reward, true)
                            : std::shared_ptr<const SkuBundle>(SkuBundle::Empty())),
      stickyCap_(values.StickyCap), maxStickyCap_(values.StickyCap), multiple_(false), pushToIslandWord_(false),
      islandImpression_(false), itemsCount_(values.ItemsCount), minRewardCount_(0), maxRewardCount_(0),
      iconUrl_(values.IconUrl), cacheRewards_(values.CacheRewards), campaignId_(values.CampaignId),
      capacity_(values.Capacity) {}

void InGameRewardItem::SetFirstTimeShowLevel(std::int32_t level) {
    // The first level wins: after 12, a later call with 15 leaves 12.
    if (firstTimeShowLevel_ == -1) {
        firstTimeShowLevel_ = level;
    }
}

void InGameRewardItem::DecreaseCapacity() {
    // There is no floor at zero: 1 drops to 0, which makes IsCompleted true, and another call
    // gives -1, still completed. Saturation only prevents signed overflow at the lowest 32-bit
    // value.
    capacity_ = SaturatingArithmetic::Add(capacity_, -1);
}

void InGameRewardItem::DecreaseStickyCapacity() {
    stickyCap_ = SaturatingArithmetic::Add(stickyCap_, -1);
}

void InGameRewardItem::DecreaseJumps() {
    jumpsLeft_ = SaturatingArithmetic::Add(jumpsLeft_, -1);
}

InGameRewardItemDto InGameRewardItem::GetSerializedState() const {
    InGameRewardItemDto dto;
    dto.uj = useJump_;
    dto.sc = stickyCap_;
    dto.jgrid = jumpsRulesGroupId_;
    dto.ch = chest_;
    dto.fial = firstImpressionAfterLevels_;
    dto.c = capacity_;
    dto.imp = impressionsPeriod_;
    dto.rw = SkuBundleExtensions::ToDto(*reward_);
    dto.m = multiple_;
    dto.ptiw = pushToIslandWord_;
    dto.ii = islandImpression_;
    dto.wlmin = minRewardCount_;
    dto.wlmax = maxRewardCount_;
    return dto;
}

} // namespace Corvella::Tillora
