#pragma once

#include <memory>
#include <vector>

namespace Corvella::Ads {

class IAdUnit;

// The units of one format, the default segment first.
class IAdUnitGroup {
public:
    virtual ~IAdUnitGroup() = default;
    virtual const std::vector<std::shared_ptr<IAdUnit>>& AdUnits() const = 0;
};

} // namespace Corvella::Ads
