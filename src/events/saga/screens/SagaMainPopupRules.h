#pragma once

// The saga map popup's decisions apart from its views.
//
// The level reward after the extra reward's flight (PlanLevelReward): nothing for an empty reward; else, with b the
// brilliance the level gained (0 without the brilliance widget) and the VIP campaign's word-game multiplier m and
// brilliance multiplier k:
//   no VIP campaign, or m and k at most 1: the non-blocking reward action, then the widget's progress (b > 0);
//   only k above 1: the non-blocking reward action, then the VIP double reward with b brilliance and k;
//   only m above 1: the VIP double reward with the reward and m, then the widget's progress (b > 0);
//   both above 1: b brilliance joins the reward, the VIP double reward with m, nothing afterwards.
//
// A tap on a level (DecideLevelTap; level numbers from 1): ignored until the reward sequence completed. A level
// beyond the next one closes the popup towards the VIP offer only in a trial campaign and while no level was started
// from this popup, else does nothing; another level plays when the saga is open, at once when the bank holds it and
// after its download otherwise.

#include "player/skus/SkuBundle.h"

#include <cstdint>

namespace Corvella::Tillora {

enum class SagaRewardPresentation : std::int32_t { None = 0, RewardAction = 1, VipDoubleReward = 2 };
enum class SagaBrillianceAfterwards : std::int32_t { None = 0, WidgetProgress = 1, VipDoubleBrilliance = 2 };

struct SagaLevelRewardPlan {
    SagaRewardPresentation Presentation = SagaRewardPresentation::None;
    // What the presentation hands over (the reward, with the brilliance when both multipliers apply).
    SkuBundle Reward;
    double Multiplier = 1;
    SagaBrillianceAfterwards Afterwards = SagaBrillianceAfterwards::None;
    std::int32_t Brilliance = 0;
    double BrillianceMultiplier = 1;
};

struct SagaVipMultipliers {
    bool Active = false;
    double WordGame = 1;
    double Brilliance = 1;
};

SagaLevelRewardPlan PlanLevelReward(const SkuBundle& levelReward, const SagaVipMultipliers& vip,
                                    std::int32_t brillianceGained, bool hasBrillianceWidget);

enum class SagaLevelTap : std::int32_t { Ignored = 0, ToVipOffer = 1, Play = 2, DownloadThenPlay = 3 };

struct SagaLevelTapFacts {
    bool RewardSequenceCompleted = false;
    bool HasCampaign = false;
    bool IsTrial = false;
    bool Accessible = false;
    bool LevelStartedHere = false;
    // The feature's Level (the last saga level passed).
    std::int32_t SagaLevel = 0;
    bool BankHoldsLevel = false;
};

SagaLevelTap DecideLevelTap(std::int32_t level, const SagaLevelTapFacts& facts);

} // namespace Corvella::Tillora
