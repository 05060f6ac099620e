#pragma once

// The VIP benefits campaign as the end of a level asks it: whether one is running and its multipliers. No VIP
// campaign is built yet; a missing service means no campaign.

#include <cstdint>

namespace Corvella::Tillora {

struct VipBenefitsCampaign {
    // Multiplies the level's word rewards; above 1 the level's bundle is presented as a doubled VIP reward.
    std::int32_t wordGameRewardMultiplier = 1;
    // Multiplies the brilliance points of a level.
    std::int32_t brilliancePointsMultiplier = 1;
};

class IVipBenefits {
public:
    virtual ~IVipBenefits() = default;
    // False while no campaign is active.
    virtual bool TryGetActiveCampaign(VipBenefitsCampaign& campaign) const = 0;
};

} // namespace Corvella::Tillora
