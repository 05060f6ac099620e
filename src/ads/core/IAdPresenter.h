#pragma once

#include "ads/core/AdEnums.h"
#include "ads/core/AdPlacement.h"
#include "framework/core/CancellationToken.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Ads {

class AdPresentResult;
class IAdUnitInfo;

// Presents ads by format name: the provider, and the bidding presenter over it.
class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    virtual bool CanPresent(const AdPlacement& placement, std::string_view unitName,
                            AdUnavailableReason& reason) const = 0;
    // The same, with the unit that would be shown.
    virtual bool CanPresent(const AdPlacement& placement, std::string_view unitName, AdUnavailableReason& reason,
                            std::shared_ptr<IAdUnitInfo>& adUnit) const = 0;
    virtual std::shared_ptr<AdPresentResult> Present(const AdPlacement& placement, std::string_view unitName,
                                                     std::optional<std::string> funnel,
                                                     CancellationToken cancellationToken) = 0;
    virtual void Dismiss(std::string_view unitName) = 0;
};

} // namespace Corvella::Ads
