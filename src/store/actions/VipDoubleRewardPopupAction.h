#pragma once

// Presents a reward multiplied by the VIP benefits campaign: the popup "vip_double_reward_popup" with the bundle,
// the multiplier and whether input is blocked while it flies (an empty reward completes at once, as every bundle
// reward action).

#include "store/actions/BaseSkuBundleRewardAction.h"

#include "ui/popups/IPopupData.h"

#include <cstdint>

namespace Corvella::Tillora {

class VipDoubleRewardPopupInData final : public Popups::IPopupData {
public:
    VipDoubleRewardPopupInData(SkuBundle reward, float multiplier, bool blockInput)
        : Reward(std::move(reward)), Multiplier(multiplier), BlockInput(blockInput) {}
    SkuBundle Reward;
    float Multiplier;
    bool BlockInput;
};

class VipDoubleRewardPopupAction final : public BaseSkuBundleRewardAction {
public:
    VipDoubleRewardPopupAction(const SkuBundle& reward, float multiplier, std::shared_ptr<Placement> placement,
                               FunnelPtr funnel, bool blockInput)
        : BaseSkuBundleRewardAction(reward, Popups::PopupID::vip_double_reward_popup,
                                    std::make_shared<VipDoubleRewardPopupInData>(reward, multiplier, blockInput),
                                    std::move(placement), std::move(funnel)),
          multiplier_(multiplier), blockInput_(blockInput) {}
    float Multiplier() const noexcept { return multiplier_; }
    bool BlockInput() const noexcept { return blockInput_; }

private:
    float multiplier_;
    bool blockInput_;
};

} // namespace Corvella::Tillora
