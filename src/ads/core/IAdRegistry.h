#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Corvella::Ads {

class IAdUnit;
class IAdUnitGroup;

// Every unit of a provider, and the units of a format by its name (ordinal).
class IAdRegistry {
public:
    virtual ~IAdRegistry() = default;
    virtual const std::vector<std::shared_ptr<IAdUnit>>& AdUnits() const = 0;
    virtual bool TryGetAdUnitsByName(std::string_view name, std::shared_ptr<IAdUnitGroup>& group) const = 0;
};

} // namespace Corvella::Ads
