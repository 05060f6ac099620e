#pragma once

// The design points feature's fake (tests/rewards' FakeDesignPointsFeature) and the reward popup the bar's
// rewards show in (tests/rewards' RewardPopupScene).

#include "rewards/FakeDesignPointsFeature.h"
#include "rewards/RewardPopupTestSupport.h"
