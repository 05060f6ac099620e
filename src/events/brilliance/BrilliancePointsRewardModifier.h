#pragma once

// The VIP subscriber's brilliance multiplier on a won level's points: the extra is (multiplier - 1) x points in
// single precision, taken to the nearest whole number (a half goes to the even one), so 1.5 x 5 pays 7.

#include "features/framework/IFeatureRewardModifier.h"
#include "store/IVipBenefits.h"

#include <memory>

namespace Corvella::Tillora {

// The multiplier of the VIP campaign running now, as the VIP feature gives it.
class IBrilliancePointsMultiplier {
public:
    virtual ~IBrilliancePointsMultiplier() = default;
    // False while no VIP campaign is active.
    virtual bool TryGetBrilliancePointsMultiplier(float& multiplier) const = 0;
};

// The multiplier of the VIP benefits' active campaign.
class VipBenefitsBrilliancePointsMultiplier final : public IBrilliancePointsMultiplier {
public:
    // None: no VIP campaign.
    explicit VipBenefitsBrilliancePointsMultiplier(std::shared_ptr<const IVipBenefits> vipBenefits)
        : vipBenefits_(std::move(vipBenefits)) {}
    bool TryGetBrilliancePointsMultiplier(float& multiplier) const override;

private:
    std::shared_ptr<const IVipBenefits> vipBenefits_;
};

class BrilliancePointsRewardModifier final : public Features::IFeatureRewardModifier {
public:
    // None: never an extra.
    explicit BrilliancePointsRewardModifier(std::shared_ptr<const IBrilliancePointsMultiplier> vipBenefits);

    // Nothing unless a VIP campaign's multiplier is above 1 and the reward holds Brilliance.
    void Apply(SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel) override;

private:
    std::shared_ptr<const IBrilliancePointsMultiplier> vipBenefits_;
};

} // namespace Corvella::Tillora
