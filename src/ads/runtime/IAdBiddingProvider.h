#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace Corvella::Ads {

class IAdUnit;
class IAdUnitInfo;

// Which loaded ads may be shown in place of the unit the game asked for, best first.
class IAdBiddingProvider {
public:
    virtual ~IAdBiddingProvider() = default;
    // The candidates of `ads` that may stand in for `originalAd`, written best first into `overrideResults` (at
    // least as long as `ads`) as pointers to the entries of `ads`; the count written. ArgumentNullException
    // "originalAd".
    virtual std::size_t GetOverrides(const std::shared_ptr<IAdUnitInfo>& originalAd,
                                     const std::vector<std::shared_ptr<IAdUnit>>& ads,
                                     std::span<const std::shared_ptr<IAdUnit>*> overrideResults) const = 0;
};

} // namespace Corvella::Ads
