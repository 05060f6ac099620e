#pragma once

// The timed rewards' features while the game runs none of their campaigns: the level reward (the welcome gifts are
// in WelcomeFeatures.h; the day calendars, the stamp card and the weekly bonus, included here, run theirs).
// Each keeps what the composition gave it and never runs a campaign (see DormantFeature).

#include "features/framework/product/DormantFeature.h"
#include "rewards/features/DailyBonusFeature.h"
#include "rewards/features/DormantCalendarFeature.h"
#include "rewards/features/MonthlyRewardsFeature.h"
#include "rewards/features/StampCardFeature.h"
#include "rewards/features/WeeklyBonusFeature.h"
#include "rewards/features/WelcomeFeatures.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class LevelRewardFeature final : public DormantFrameworkFeature {
public:
    using DormantFrameworkFeature::DormantFrameworkFeature;
    // Whether a rewarded video can be offered for the level reward now.
    void SetCanShowRewardedVideo(std::function<bool()> predicate) { canShowRewardedVideo_ = std::move(predicate); }
    bool CanShowRewardedVideo() const { return canShowRewardedVideo_ && canShowRewardedVideo_(); }

private:
    std::function<bool()> canShowRewardedVideo_;
};

} // namespace Corvella::Tillora
