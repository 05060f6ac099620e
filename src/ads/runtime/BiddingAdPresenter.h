#pragma once

// The presenter in front of the provider that may show a more valuable ad of another format (or segment) in place
// of the one the game asked for. The base unit is the first presentable unit of the requested format (none while
// any of them is shown); the bidding provider ranks the loaded units of the whole registry against it, and the
// first of them that can be presented at the placement wins. A presentation in place of a unit of another format
// carries that unit as its original unit.
//
// Main thread. One buffer of the registry's size is reused by every call: choosing allocates nothing.

#include "ads/core/IAdPresenter.h"
#include "ads/core/IAdRegistry.h"

#include <memory>
#include <vector>

namespace Corvella::Ads {

class IAdBiddingProvider;
class IAdUnit;

class BiddingAdPresenter final : public IAdPresenter, public IAdRegistry {
public:
    // ArgumentNullException "biddingProvider" or "adRegistry".
    BiddingAdPresenter(std::shared_ptr<IAdBiddingProvider> biddingProvider, std::shared_ptr<IAdRegistry> adRegistry);

    const std::vector<std::shared_ptr<IAdUnit>>& AdUnits() const override;
    bool TryGetAdUnitsByName(std::string_view name, std::shared_ptr<IAdUnitGroup>& group) const override;

    // Whether a base unit exists. ArgumentException "adUnitName" for an empty name (here and below).
    bool CanPresent(const AdPlacement& placement, std::string_view unitName,
                    AdUnavailableReason& reason) const override;
    // The first presentable override, else the base unit when its value is 0 or more (InvalidValue otherwise).
    bool CanPresent(const AdPlacement& placement, std::string_view unitName, AdUnavailableReason& reason,
                    std::shared_ptr<IAdUnitInfo>& adUnit) const override;
    // The presentable overrides in order, the first result that has not failed; then the base unit.
    // InvalidOperationException "Ad unit {name} cannot be presented: {reason}." without a base unit.
    std::shared_ptr<AdPresentResult> Present(const AdPlacement& placement, std::string_view unitName,
                                             std::optional<std::string> funnel,
                                             CancellationToken cancellationToken) override;
    void Dismiss(std::string_view unitName) override;

private:
    std::shared_ptr<IAdUnit> GetAdUnit(const AdPlacement& placement, std::string_view name,
                                       AdUnavailableReason& reason) const;
    std::size_t GetOverrides(const std::shared_ptr<IAdUnit>& baseUnit) const;

    std::shared_ptr<IAdBiddingProvider> biddingProvider_;
    std::shared_ptr<IAdRegistry> registry_;
    mutable std::vector<const std::shared_ptr<IAdUnit>*> buffer_;
};

} // namespace Corvella::Ads
