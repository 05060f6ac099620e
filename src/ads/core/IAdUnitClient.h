#pragma once

#include <memory>
#include <string_view>

namespace Corvella::Ads {

class AdLoader;
class IAdUnit;
class IAdUnitContext;

// The adapter's side of one format: its placement caps and the loader of each of its units.
class IAdUnitClient {
public:
    virtual ~IAdUnitClient() = default;
    virtual bool IsPlacementCapped(std::string_view placementId) const = 0;
    virtual std::shared_ptr<AdLoader> CreateLoader(const std::shared_ptr<IAdUnit>& adUnit,
                                                   const std::shared_ptr<IAdUnitContext>& context) = 0;
};

} // namespace Corvella::Ads
