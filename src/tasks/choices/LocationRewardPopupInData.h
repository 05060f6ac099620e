#pragma once

// What the location reward popup shows: the reward of a restored location (already granted by the location
// restored flow) and the location's localized name; the flow is the base's Funnel.

#include "player/skus/SkuBundle.h"
#include "ui/popups/IPopupData.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class LocationRewardPopupInData : public Popups::PopupData {
public:
    LocationRewardPopupInData(Popups::FunnelPtr funnel, std::shared_ptr<const SkuBundle> reward,
                              std::string locationLocalizedName)
        : PopupData(std::move(funnel)), _reward(reward ? std::move(reward) : SkuBundle::Empty()),
          _locationLocalizedName(std::move(locationLocalizedName)) {}

    // Never null.
    const SkuBundle& Reward() const noexcept { return *_reward; }
    const std::string& LocationLocalizedName() const noexcept { return _locationLocalizedName; }

private:
    std::shared_ptr<const SkuBundle> _reward;
    std::string _locationLocalizedName;
};

} // namespace Corvella::Tillora
