#pragma once

// What the new-content badges read of the farm data set. (The seasonal-rooms feature they read is
// rewards/SeasonalRoomsFeature.)

#include "rewards/SeasonalRoomsFeature.h"

#include <string>
#include <vector>

namespace Corvella::Screens {

class IFarmDataSet {
public:
    virtual ~IFarmDataSet() = default;
    // The farm string types of the seasonal farms, in order.
    virtual std::vector<std::string> SeasonalFarmTypes() const = 0;
};

} // namespace Corvella::Screens
