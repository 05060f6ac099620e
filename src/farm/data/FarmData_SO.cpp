/*
 * Supplies the farm's fallback tutorial names, its task-to-view lookup and the check for repeated
 * locations, all working directly on the loaded fields.
 */
#include "farm/data/FarmData_SO.h"

#include <algorithm>

namespace Corvella::Tillora {

std::string FarmData_SO::FirstTutorialOfTheFarm() const {
    return _firstTutorialOfTheFarm.empty() ? "FirstTutorial_" + _farmStringType : _firstTutorialOfTheFarm;
}

std::string FarmData_SO::OpenNewFarmTutorial() const {
    return _openNewFarmTutorial.empty() ? _farmStringType + "_NewFarmTutorial" : _openNewFarmTutorial;
}

bool FarmData_SO::TryGetSeasonalViewAfterTask(const std::string& taskId,
                                              std::optional<std::string>& seasonalViewId) const {
    for (const SeasonalViewActivationTasks& entry : _seasonalViews) {
        if (entry.TaskId == taskId) {
            seasonalViewId = entry.SeasonalViewId;
            return true;
        }
    }
    // On a miss the out value is cleared too, so an id left from an earlier call cannot be taken
    // for a result.
    seasonalViewId.reset();
    return false;
}

namespace {

// Compares pointers, not ids, and blanks a repeat instead of erasing it, so later entries keep
// their positions: {A, B, A} becomes {A, B, null}. Readers of the lists must therefore skip nulls.
bool RemoveRepeats(std::vector<LocationDataPtr>& list, const char* what, const std::string& farmName,
                   Logging::ILogger* logger) {
    bool clean = true;
    for (std::size_t at = 0; at < list.size(); ++at) {
        if (!list[at]) {
            continue;
        }
        if (std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(at), list[at]) !=
            list.begin() + static_cast<std::ptrdiff_t>(at)) {
            if (logger != nullptr) {
                logger->LogError("{Message}", std::string(what) + list[at]->LocationId() + " in " + farmName);
            }
            list[at] = nullptr;
            clean = false;
        }
    }
    return clean;
}

} // namespace

bool FarmData_SO::ValidateLocationsList(Logging::ILogger* logger) {
    // Both calls run before the results are combined; joined directly by &&, a repeat in the first
    // list would leave the second unchecked.
    const bool normal = RemoveRepeats(_locationsDataList, "Duplicate location ", assetName, logger);
    const bool degraded = RemoveRepeats(_degradedLocationsDataList, "Duplicate degraded location ", assetName, logger);
    return normal && degraded;
}

} // namespace Corvella::Tillora
