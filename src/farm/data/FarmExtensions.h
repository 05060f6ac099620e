#pragma once

// Lookups on the farm data set by farm id (exact comparison). None of them fails: a missing data set, an
// empty id or an unknown one gives false, 0 or null.

#include "farm/data/IFarmDataSet.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

struct FarmExtensions {
    // Some seasonal room has the id.
    static bool IsSeasonal(const IFarmDataSet* dataSet, const std::string& farmType);
    // The position of the first farm with the id in CombinedData; 0 when not found.
    static std::int32_t GetFarmIndex(const IFarmDataSet* dataSet, const std::string& farmId);
    static bool Contains(const IFarmDataSet* dataSet, const std::string& farmId);
    // The first location with the id among the locations of the farms with that farm id.
    static LocationDataPtr GetLocation(const IFarmDataSet* dataSet, const std::string& farmId,
                                       const std::string& locationId);
};

} // namespace Corvella::Tillora
