/*
 * Computes what one stamp card is worth and how long it still runs. The stamps' coin values are
 * averaged by the feature's CalculateCardPrice, raised by the multiplier here, and paid out when
 * CollectReward hands the card back to the feature. ClearStampCards then leaves the same object
 * ready to be chosen again.
 */
#include "rewards/features/StampCardCampaign.h"

#include "rewards/features/StampCardFeature.h"

#include "player/skus/SkuBundleExtensions.h"
#include "player/skus/SkuId.h"

#include <cmath>
#include <limits>

namespace Corvella::Tillora {

StampCardCampaign::StampCardCampaign(StampCardFeature& feature, const StampCardCampaignDto& record)
    : FeatureCampaign(feature, record), feature_(&feature), cardsNeed_(record.ci), infoInapp_(record.ii),
      multiplierCoins_(record.mp), forAdsPositions_(record.ap.value_or(std::vector<std::int32_t>{})),
      defaultStampCost_(record.dc), rewardBundle_(SkuBundleExtensions::ToBundle(record.r, true)),
      windowStart_(record.st), windowEnd_(record.et) {}

bool StampCardCampaign::TimeExpired() const {
    // Strictly less: at the exact finish instant the card still counts as running. A cleared card
    // has the zero time as its finish and so reads as expired on a present-day clock. This check
    // uses the device clock, while TimeLeft uses the feature's time provider.
    return finishCampaignTime_ < feature_->DeviceNow();
}

StampCardCampaign::Span StampCardCampaign::TimeLeft() const {
    const UtcTime now = feature_->TimeProvider()->Now();
    if (finishCampaignTime_ <= now) {
        return Span::zero();
    }
    return finishCampaignTime_ - now;
}

SkuBundle StampCardCampaign::RewardForAds() {
    return SkuBundle(SkuItem(static_cast<std::uint16_t>(SkuId::StampCard), 1));
}

std::int64_t StampCardCampaign::RewardCoins() const {
    return StampCardFeature::CalculateCardPrice(*this, SkuId::None);
}

std::int64_t StampCardCampaign::RewardCoinsWithMultiplier() const {
    const auto reward = static_cast<float>(RewardCoins());
    // An average of 100 with a multiplier of 0.5 gives 100 × 0.5 + 100 = 150 coins.
    const float coins = reward * multiplierCoins_ + reward;
    // A multiplier that is no number, or one that makes the coins negative or larger than a balance, pays none.
    if (!std::isfinite(coins) || coins < 1.0F || coins >= 9.2e18F) {
        return 0;
    }
    return static_cast<std::int64_t>(coins);
}

std::int32_t StampCardCampaign::Multiplied(std::int64_t value, float multiplier) {
    const auto v = static_cast<float>(value);
    const float result = v * multiplier + v;
    if (std::isnan(result)) {
        // The value can be wider than the result, so it is clamped before the narrowing cast.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    }
    // 2147483520 is the largest float below 2^31. The next float is 2^31 itself, whose cast to 32
    // bits would be undefined, so the limit is tested before casting.
    if (result >= 2147483520.0F) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (result <= -2147483648.0F) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(result);
}

bool StampCardCampaign::CollectReward(const std::shared_ptr<const Funnel>& funnel,
                                      std::shared_ptr<SkuBundle>& rewardBundle) {
    return feature_->TryRewardedPlayer(*this, funnel, rewardBundle);
}

void StampCardCampaign::ClearStampCards() {
    // The campaign object outlives the card, so its stamps must go or they would count towards the
    // next card started from it.
    stampCards_.clear();
    finishCampaignTime_ = UtcTime{};
}

} // namespace Corvella::Tillora
