#pragma once

// The units of one format: a window (start, count) over the provider's array of all units, the default segment
// first.

#include "ads/core/IAdUnitGroup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Ads {

class AdUnitGroupImpl final : public IAdUnitGroup {
public:
    // ArgumentOutOfRangeException "start" or "count" for a window outside the array.
    AdUnitGroupImpl(std::string adUnitName, const std::vector<std::shared_ptr<IAdUnit>>& allUnits, std::int32_t start,
                    std::int32_t count);

    const std::string& AdUnitName() const noexcept { return adUnitName_; }
    std::int32_t Start() const noexcept { return start_; }
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(adUnits_.size()); }
    const std::vector<std::shared_ptr<IAdUnit>>& AdUnits() const override { return adUnits_; }

private:
    std::string adUnitName_;
    std::int32_t start_;
    std::vector<std::shared_ptr<IAdUnit>> adUnits_;
};

} // namespace Corvella::Ads
