#pragma once

// Bidding by weighted revenue: a loaded ad of format F may stand in for a unit of format O when the map holds a
// multiplier for (O, F); its score is its value minus the original's value times the multiplier (1 for the
// original's own format), and the candidates come best first, equal scores in their order. A candidate of value
// 0 or less, of a format without an entry, or weighted 0 or less, takes no part; so does one whose value is not a
// number or infinite, and an original whose value is not finite gets no overrides at all.
//
//   bidding.SetOverrideMultiplier("RewardedVideo", "Interstitial", 1.5f);

#include "ads/runtime/IAdBiddingProvider.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Corvella::Ads {

class HighestValueBiddingProvider final : public IAdBiddingProvider {
public:
    using MultiplierDelegate = std::function<float(const IAdUnitInfo& original, const IAdUnitInfo& candidate)>;

    struct OverrideInfo {
        float Multiplier = 0;
        // When set, it gives the multiplier instead.
        MultiplierDelegate MultiplierFunc;
    };

    void SetOverrideMultiplier(std::string_view adUnit, std::string_view withAdUnit, float multiplier);
    // ArgumentNullException "multiplierDelegate" without one; the multiplier stays as it was.
    void SetOverrideMultiplier(std::string_view adUnit, std::string_view withAdUnit,
                               MultiplierDelegate multiplierDelegate);
    // The entry, or null.
    const OverrideInfo* Find(std::string_view adUnit, std::string_view withAdUnit) const;

    std::size_t GetOverrides(const std::shared_ptr<IAdUnitInfo>& originalAd,
                             const std::vector<std::shared_ptr<IAdUnit>>& ads,
                             std::span<const std::shared_ptr<IAdUnit>*> overrideResults) const override;

private:
    OverrideInfo& Entry(std::string_view adUnit, std::string_view withAdUnit);

    std::map<std::string, std::map<std::string, OverrideInfo, std::less<>>, std::less<>> overrides_;
};

} // namespace Corvella::Ads
