#pragma once

#include "ads/core/AdEnums.h"
#include "ads/core/AdPlacement.h"
#include "ads/core/IAdUnitInfo.h"
#include "framework/core/CancellationToken.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Ads {

class AdInfo;
class AdPresentResult;

// One mediation ad unit of a format: its loaded ad, its running presentation and how to present it.
class IAdUnit : public IAdUnitInfo {
public:
    // None while nothing is loaded.
    virtual std::shared_ptr<AdInfo> LoadedAd() const = 0;
    // The running presentation, or none.
    virtual std::shared_ptr<AdPresentResult> PresentResult() const = 0;
    virtual AdLoadStates LoadState() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool CanPresent(const AdPlacement& placement, AdUnavailableReason& reason) const = 0;
    // The same, with the value of the ad that would be shown.
    virtual bool CanPresent(const AdPlacement& placement, double& value, AdUnavailableReason& reason) const = 0;
    // originalAdUnit: the unit the game asked for when this one is shown in its place.
    virtual std::shared_ptr<AdPresentResult> Present(const AdPlacement& placement,
                                                     std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                                     std::optional<std::string> funnel,
                                                     CancellationToken cancellationToken) = 0;
    virtual void Dismiss() = 0;
};

} // namespace Corvella::Ads
