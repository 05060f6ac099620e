#pragma once

// The low-eCPM rewarded-video offer: while its campaign runs, a rewarded video whose eCPM is at or below the
// campaign's threshold is replaced by the offer (an app to install in place of the video). The offers
// feature (ads/rules LowEcpmRV::LowEcpmRVFeature) holds the campaign and its items, which the placement action
// (ads/actions LowEcpmRVAction) walks; StandInLowEcpmRVFeature stands in where the game has none (no campaign
// ever runs). Main thread only.

#include "framework/common/Funnel.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

namespace LowEcpmRV {
class LowEcpmRVFeature;
}

class LowEcpmRVCampaign {
public:
    virtual ~LowEcpmRVCampaign() = default;
    // The threshold: a video whose eCPM is at most this is replaced by the offer.
    virtual double ecpm() const = 0;
    // Capacity is left and an offered app is not installed yet.
    virtual bool IsReadyToPresent() const = 0;
};

class LowEcpmRVFeature {
public:
    virtual ~LowEcpmRVFeature() = default;
    // The running campaign, when one runs.
    virtual bool TryGetCampaign(std::shared_ptr<const LowEcpmRVCampaign>& campaign) const = 0;
    // The offers feature whose campaign and items the placement action walks; null where there is none.
    virtual LowEcpmRV::LowEcpmRVFeature* Offers() noexcept { return nullptr; }
    // Where there are no offers (Offers() null): presents the offer in place of the video of `ecpm` for the
    // placement type, reported with `sender` and `funnel`. Exactly one of `onReward` (the offer was taken: reward
    // as for a watched video) and `onSkip` runs, once. The base skips.
    virtual void Present(const std::string& placementType, const std::string& sender, double ecpm,
                         std::shared_ptr<const Funnel> funnel, std::function<void()> onReward,
                         std::function<void()> onSkip) {
        (void)placementType, (void)sender, (void)ecpm, (void)funnel, (void)onReward;
        if (onSkip) {
            onSkip();
        }
    }
};

class StandInLowEcpmRVFeature final : public LowEcpmRVFeature {
public:
    bool TryGetCampaign(std::shared_ptr<const LowEcpmRVCampaign>& campaign) const override {
        campaign = nullptr;
        return false;
    }
};

} // namespace Corvella::Tillora
