/*
 * Works out which milestones a number of points reaches and builds a campaign from its
 * configuration record. PointsForPercents holds the arithmetic on which IsReached, RewardsReached
 * and RewardsToGrant rest. RewardsToGrant only reports what is due: it neither pays nor records
 * anything, so the caller has to do both.
 */
#include "rewards/DesignPointsFeature.h"

#include "player/skus/SkuBundleExtensions.h"

#include <algorithm>

namespace Corvella::Tillora {

std::int32_t DesignPointsCampaign::PointsForPercents(std::int32_t percents) const noexcept {
    if (MaxPoints <= 0 || percents <= 0) {
        return 0;
    }
    // In 64 bits: a large maximum times a percent does not fit 32 bits. Rounded up: the milestone is reached
    // exactly when points x 100 >= percents x MaxPoints.
    const std::int64_t points = (static_cast<std::int64_t>(percents) * MaxPoints + 99) / 100;
    // Percents above 100 can pass the 32-bit range: 200 percent of 2000000000 is 4000000000, which
    // is capped at 2147483647.
    return static_cast<std::int32_t>(std::min<std::int64_t>(points, INT32_MAX));
}

// Counts entries, so two milestones with the same percent count twice, and the list needs no
// sorting. Without a maximum each milestone needs 0 points and counts from 0 points on.
std::int32_t DesignPointsCampaign::RewardsReached(std::int32_t points) const noexcept {
    std::int32_t reached = 0;
    for (const DesignPointsReward& reward : Rewards) {
        reached += IsReached(points, reward.Percents) ? 1 : 0;
    }
    return reached;
}

std::shared_ptr<const DesignPointsCampaign> DesignPointsCampaign::FromDto(const DesignPointsCampaignDto& dto) {
    auto campaign = std::make_shared<DesignPointsCampaign>();
    campaign->IconURL = dto.iconUrl.value_or(std::string{});
    campaign->MaxPoints = dto.mpc;
    if (dto.pr) {
        for (const DesignPointsProgressRewardDto& reward : *dto.pr) {
            campaign->Rewards.push_back(DesignPointsReward{reward.prid, reward.pp, reward.prt,
                                                           reward.rUrl.value_or(std::string{}),
                                                           SkuBundleExtensions::ToBundle(reward.reward, true)});
        }
    }
    if (dto.pi) {
        for (const DesignPointsItemDto& item : *dto.pi) {
            campaign->Items.push_back(
                DesignPointsItem{item.iid, item.ip, SkuBundleExtensions::ToBundle(item.reward, true)});
        }
    }
    return campaign;
}

std::vector<std::int32_t> DesignPointsFeature::RewardsToGrant() const {
    std::vector<std::int32_t> percents;
    const auto campaign = CurrentCampaign();
    const std::vector<std::int32_t>* granted = GrantedRewardPercents();
    if (!campaign || granted == nullptr) {
        return percents;
    }
    const std::int32_t points = DesignPointsCount();
    for (const DesignPointsReward& reward : campaign->Rewards) {
        // The last search keeps a percent from being listed twice. With 60 points of 100,
        // milestones at 20, 50, 50 and 80, and 20 already paid, the result is 50 alone: 20 is in
        // the record, the second 50 is already listed, and 80 is not reached.
        if (reward.Percents < 100 && campaign->IsReached(points, reward.Percents) &&
            std::find(granted->begin(), granted->end(), reward.Percents) == granted->end() &&
            std::find(percents.begin(), percents.end(), reward.Percents) == percents.end()) {
            percents.push_back(reward.Percents);
        }
    }
    return percents;
}

std::optional<std::string> DesignPointsFeature::CampaignIconUrl() const {
    if (!IsInitializedAndEnabled()) {
        return std::nullopt;
    }
    const auto campaign = CurrentCampaign();
    if (!campaign || campaign->IconURL.empty()) {
        return std::nullopt;
    }
    return campaign->IconURL;
}

} // namespace Corvella::Tillora
