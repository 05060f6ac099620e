#pragma once

// The VIP benefits campaign as the end of a level and the brilliance points ask it: whether one is running and its
// multipliers (fractional: 1.5 adds half of a reward). The feature is store/features' VipBenefitsFeature; a missing
// service means no campaign.

namespace Corvella::Tillora {

struct VipCampaignBenefits {
    // Multiplies the level's word rewards; above 1 the level's bundle is presented as a multiplied VIP reward.
    float wordGameRewardMultiplier = 1.0F;
    // Multiplies the brilliance points of a level.
    float brilliancePointsMultiplier = 1.0F;
};

class IVipBenefits {
public:
    virtual ~IVipBenefits() = default;
    // False while no campaign is active.
    virtual bool TryGetActiveCampaign(VipCampaignBenefits& campaign) const = 0;
};

} // namespace Corvella::Tillora
