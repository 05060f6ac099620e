#pragma once

// The timed rewards' features the composition builds: the welcome gifts (WelcomeFeatures.h), which run none of
// their campaigns (see DormantFeature), and, included here, the day calendars, the stamp card, the weekly bonus
// and the level reward, which run theirs.

#include "features/framework/product/DormantFeature.h"
#include "rewards/features/DailyBonusFeature.h"
#include "rewards/features/DormantCalendarFeature.h"
#include "rewards/features/LevelRewardFeature.h"
#include "rewards/features/MonthlyRewardsFeature.h"
#include "rewards/features/StampCardFeature.h"
#include "rewards/features/WeeklyBonusFeature.h"
#include "rewards/features/WelcomeFeatures.h"
