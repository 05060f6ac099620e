#pragma once

// The timed rewards' features while the game runs none of their campaigns: the weekly, daily and monthly
// bonuses, the stamp card, the level reward and the dormant players' calendar (the welcome gifts are in
// WelcomeFeatures.h). Each keeps what the composition gave it and never runs a campaign (see DormantFeature).

#include "features/framework/product/DormantFeature.h"
#include "rewards/features/WelcomeFeatures.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class StampCardFeature final : public DormantProductFeature {
public:
    StampCardFeature(std::shared_ptr<FeatureContext> context, std::shared_ptr<void> placements)
        : DormantProductFeature(std::move(context)), placements_(std::move(placements)) {}

private:
    std::shared_ptr<void> placements_;
};

class WeeklyBonusFeature final : public DormantProductFeature {
public:
    using DormantProductFeature::DormantProductFeature;
};

class LevelRewardFeature final : public DormantFrameworkFeature {
public:
    using DormantFrameworkFeature::DormantFrameworkFeature;
    // Whether a rewarded video can be offered for the level reward now.
    void SetCanShowRewardedVideo(std::function<bool()> predicate) { canShowRewardedVideo_ = std::move(predicate); }
    bool CanShowRewardedVideo() const { return canShowRewardedVideo_ && canShowRewardedVideo_(); }

private:
    std::function<bool()> canShowRewardedVideo_;
};

class DailyBonusFeature final : public DormantFrameworkFeature {
public:
    using DormantFrameworkFeature::DormantFrameworkFeature;
};

class MonthlyRewardsFeature final : public DormantFrameworkFeature {
public:
    MonthlyRewardsFeature(std::shared_ptr<Features::IFeatureContext> context,
                          std::shared_ptr<DailyBonusFeature> dailyBonus, Features::FeatureOptions options)
        : DormantFrameworkFeature(std::move(context), std::move(options)), dailyBonus_(std::move(dailyBonus)) {}
    const std::shared_ptr<DailyBonusFeature>& DailyBonus() const noexcept { return dailyBonus_; }

private:
    std::shared_ptr<DailyBonusFeature> dailyBonus_;
};

class DormantCalendarFeature final : public DormantFrameworkFeature {
public:
    using DormantFrameworkFeature::DormantFrameworkFeature;
};

} // namespace Corvella::Tillora
