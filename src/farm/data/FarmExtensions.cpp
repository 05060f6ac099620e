/*
 * Answers questions about farms by walking the data set's lists from the front and comparing ids,
 * skipping null entries.
 */
#include "farm/data/FarmExtensions.h"

namespace Corvella::Tillora {

bool FarmExtensions::IsSeasonal(const IFarmDataSet* dataSet, const std::string& farmType) {
    if (dataSet == nullptr || farmType.empty()) {
        return false;
    }
    for (const FarmDataPtr& farm : dataSet->Seasonals()) {
        if (farm && farm->FarmStringType() == farmType) {
            return true;
        }
    }
    return false;
}

// A result of 0 means either the first farm or no match; Contains tells the two apart. Null
// entries are skipped but still counted, so the index stays valid for CombinedData.
std::int32_t FarmExtensions::GetFarmIndex(const IFarmDataSet* dataSet, const std::string& farmId) {
    if (dataSet == nullptr) {
        return 0;
    }
    const auto& farms = dataSet->CombinedData();
    for (std::size_t at = 0; at < farms.size(); ++at) {
        if (farms[at] && farms[at]->FarmStringType() == farmId) {
            return static_cast<std::int32_t>(at);
        }
    }
    return 0;
}

bool FarmExtensions::Contains(const IFarmDataSet* dataSet, const std::string& farmId) {
    if (dataSet == nullptr) {
        return false;
    }
    for (const FarmDataPtr& farm : dataSet->CombinedData()) {
        if (farm && farm->FarmStringType() == farmId) {
            return true;
        }
    }
    return false;
}

LocationDataPtr FarmExtensions::GetLocation(const IFarmDataSet* dataSet, const std::string& farmId,
                                            const std::string& locationId) {
    if (dataSet == nullptr) {
        return nullptr;
    }
    for (const FarmDataPtr& farm : dataSet->CombinedData()) {
        if (!farm || farm->FarmStringType() != farmId) {
            // The search goes on past a farm that has the id but lacks the location, so a later
            // entry with the same farm id can still supply it. Degraded locations are not
            // searched.
            continue;
        }
        for (const LocationDataPtr& location : farm->LocationsDataList()) {
            if (location && location->LocationId() == locationId) {
                return location;
            }
        }
    }
    return nullptr;
}

} // namespace Corvella::Tillora
