/*
 * Works out the extra brilliance a VIP multiplier adds to a reward and puts it into the same
 * bundle, on top of the points already there.
 */
#include "events/brilliance/BrilliancePointsRewardModifier.h"

#include "player/skus/SkuId.h"

#include "framework/core/Exceptions.h"

#include <cfenv>
#include <cmath>

namespace Corvella::Tillora {

bool VipBenefitsBrilliancePointsMultiplier::TryGetBrilliancePointsMultiplier(float& multiplier) const {
    VipCampaignBenefits campaign;
    if (!vipBenefits_ || !vipBenefits_->TryGetActiveCampaign(campaign)) {
        return false;
    }
    multiplier = campaign.brilliancePointsMultiplier;
    return true;
}

BrilliancePointsRewardModifier::BrilliancePointsRewardModifier(
    std::shared_ptr<const IBrilliancePointsMultiplier> vipBenefits)
    : vipBenefits_(std::move(vipBenefits)) {}

void BrilliancePointsRewardModifier::Apply(SkuBundle& reward, const std::shared_ptr<const Funnel>&) {
    // Checked before the multiplier, so a read-only reward throws even when no extra would be due.
    if (reward.IsReadOnly()) {
        throw InvalidOperationException("The reward is read-only");
    }
    float multiplier = 1.0F;
    // Written as a negated comparison so that a multiplier that is not a number also ends here,
    // before the conversion to an integer.
    if (!vipBenefits_ || !vipBenefits_->TryGetBrilliancePointsMultiplier(multiplier) || !(multiplier > 1.0F)) {
        return;
    }
    const auto sku = static_cast<std::uint16_t>(SkuId::Brilliance);
    if (!reward.Contains(sku)) {
        return;
    }
    // A multiplier of 1.5 on 3 points gives 1.5, rounded to 2, so 5 are paid; 1.2 on 2 points
    // gives about 0.4, rounded to 0, and nothing is added.
    const float extra = (multiplier - 1.0F) * static_cast<float>(reward.GetSkuAmount(sku));
    // The default rounding mode takes a half to the even neighbour.
    const auto whole = static_cast<std::int64_t>(std::nearbyint(extra));
    if (whole != 0) {
        reward.Add(SkuItem(sku, whole));
    }
}

} // namespace Corvella::Tillora
