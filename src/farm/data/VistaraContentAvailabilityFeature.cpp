/*
 * Chooses the content limit from the configuration and judges the player's progress against it.
 * ChooseLimit passes the outcome of Choose to Apply, which stores it and updates the farms'
 * developed flags; the default limit is applied at construction, so there is a limit at any time.
 * IsOutOfContent starts from the player's last task status on the limit farm: a finished location
 * is compared by its ordinal, an unfinished one goes through IsUserCanContinueVistara, which turns
 * to IsLastSubLocationComplete for a complex location exactly at the limit.
 */
#include "farm/data/VistaraContentAvailabilityFeature.h"

#include "farm/data/FarmExtensions.h"
#include "farm/data/IFarmDataSet.h"
#include "farm/data/TasksInfoData.h"
#include "player/profile/Player.h"

#include <algorithm>

namespace Corvella::Tillora {

VistaraContentAvailabilityInfo::VistaraContentAvailabilityInfo(const VistaraContentAvailabilityStateDto& entry)
    : _configId(entry.id), _farm(entry.f.value_or(std::string())), _locationIndex(std::max(entry.l, 0)),
      _subLocationOrdinal(std::max(entry.sl, 0)) {}

std::string VistaraContentAvailabilityInfo::ToString() const {
    std::string text = _farm + ":" + std::to_string(_locationIndex);
    if (_subLocationOrdinal >= 1) {
        text += " (" + std::to_string(_subLocationOrdinal) + ")";
    }
    return text + " id:" + std::to_string(_configId);
}

VistaraContentAvailabilityFeature::VistaraContentAvailabilityFeature(std::shared_ptr<Features::IFeatureContext> context,
                                                                     const Features::FeatureOptions* options,
                                                                     VistaraContentAvailabilityServices services)
    : ConfiguredFeature(std::move(context), options, -1), services_(std::move(services)) {
    // The default limit holds (with its developed flags) until a configuration is taken.
    Apply(contentState_);
}

Task<>
VistaraContentAvailabilityFeature::InitializeWithConfigAsync(std::shared_ptr<VistaraContentAvailabilityConfig> config,
                                                             CancellationToken) {
    const auto provider = TimeProvider();
    // Without a time provider the time is 0, so only entries whose s_ts is 0 or less can match.
    const std::int64_t now =
        provider ? std::chrono::duration_cast<std::chrono::seconds>(provider->Now().time_since_epoch()).count() : 0;
    ChooseLimit(config.get(), now);
    return Task<>::CompletedTask();
}

void VistaraContentAvailabilityFeature::ChooseLimit(const VistaraContentAvailabilityConfig* config,
                                                    std::int64_t nowUnixSeconds) {
    Apply(Choose(config, services_.VersionCode, nowUnixSeconds, services_.FarmData.get(), Logger().get(), Tag()));
    Logger()->LogInformation("[{Tag}] Content state is set to {State}", Tag(), contentState_.ToString());
}

VistaraContentAvailabilityInfo
VistaraContentAvailabilityFeature::Choose(const VistaraContentAvailabilityConfig* config, std::int64_t versionCode,
                                          std::int64_t nowUnixSeconds, const IFarmDataSet* farmData,
                                          Logging::ILogger* logger, const std::string& tag) {
    const VistaraContentAvailabilityStateDto* chosen = nullptr;
    bool invalid = !config || !config->items || config->items->empty();
    if (!invalid) {
        const auto& items = *config->items;
        // Walking backwards makes the last matching entry win, so later entries override earlier
        // ones. A vmax of 0 or less means no upper bound, and both bounds are inclusive: for
        // version 120, an entry with vmin 110 and vmax 119 is passed over, while an earlier one
        // with vmin 100 and vmax 0 can be chosen.
        for (auto entry = items.rbegin(); entry != items.rend(); ++entry) {
            const auto& e = *entry;
            if (versionCode >= std::max<std::int64_t>(e.vmin, 0) && (e.vmax <= 0 || e.vmax >= versionCode) &&
                e.s_ts <= nowUnixSeconds && FarmExtensions::Contains(farmData, e.f.value_or(""))) {
                chosen = &e;
                break;
            }
        }
        if (!chosen) {
            if (logger) {
                logger->LogError("[{Tag}] No matching content state available, using the first one", tag);
            }
            // The first entry is taken without regard to its version range, start time or farm;
            // only the test for an empty farm below still applies to it.
            chosen = &items.front();
        }
        invalid = !chosen->f || chosen->f->empty();
    }
    if (invalid) {
        if (logger) {
            logger->LogError("[{Tag}] Invalid config data", tag);
        }
        return VistaraContentAvailabilityInfo::Default();
    }
    // `chosen` points into the configuration's list, so its values are copied into the result
    // rather than the pointer being kept.
    return VistaraContentAvailabilityInfo(*chosen);
}

void VistaraContentAvailabilityFeature::Apply(VistaraContentAvailabilityInfo limit) {
    // Stored even without farm data, so the limit itself can always be read.
    contentState_ = std::move(limit);
    if (!services_.FarmData) {
        return;
    }
    for (const FarmDataPtr& farm : services_.FarmData->Farms()) {
        if (farm) {
            // Every farm is written, not just the limit farm, so that a farm that was the limit
            // before gets its flag back when the limit moves.
            farm->SetIsFarmDeveloped(farm->FarmStringType() != contentState_.FarmId());
        }
    }
}

bool VistaraContentAvailabilityFeature::IsLocationComplete(const TaskGroup* location) const {
    Tillora::Player* player = services_.PlayerProfile ? services_.PlayerProfile() : nullptr;
    if (!location || !player) {
        return false;
    }
    const TaskStatusList* list = player->GetAllTaskStatusesForFarm(location->farm);
    if (!list) {
        return false;
    }
    // Completed statuses of this group are counted and compared with the number of tasks, not
    // matched by name. This relies on the task list holding each task once, which
    // TasksInfoData::Init ensures by dropping repeats. A location without tasks counts as complete
    // once the farm has a status list.
    const auto done = std::count_if(list->begin(), list->end(),
                                    [&](const TaskStatus& s) { return s.group == location->name && s.isCompleted; });
    return done == static_cast<std::ptrdiff_t>(location->tasks.size());
}

bool VistaraContentAvailabilityFeature::IsOutOfContent() const {
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    Tillora::Player* player = services_.PlayerProfile ? services_.PlayerProfile() : nullptr;
    if (!player) {
        return false;
    }
    const TaskStatus* last = player->LastTaskStatusForFarm(contentState_.FarmId());
    if (!last || last->farm != contentState_.FarmId()) {
        return false;
    }
    TasksInfoData* data = services_.ActiveFarmTaskData ? services_.ActiveFarmTaskData() : nullptr;
    const auto location = data ? data->GetTaskGroup(last->group) : nullptr;
    // A null location is never complete, so the dereference below is reached only with a group
    // that was found.
    if (IsLocationComplete(location.get())) {
        // With the limit at 17, finishing location 17 means out of content, while finishing 16
        // does not.
        return location->ordinal >= contentState_.LocationIndex();
    }
    return !IsUserCanContinueVistara(contentState_, services_.FarmData.get(), contentState_.FarmId(), last->group, true,
                                     player, Logger().get());
}

bool IsUserCanContinueVistara(const VistaraContentAvailabilityInfo& contentState, const IFarmDataSet* farmData,
                              const std::string& farmId, const std::string& locationId, bool considerComplexLocations,
                              const Player* player, Logging::ILogger* logger) {
    const LocationDataPtr location = FarmExtensions::GetLocation(farmData, farmId, locationId);
    const std::int32_t limitFarm = FarmExtensions::GetFarmIndex(farmData, contentState.FarmId());
    // A location that is not found counts as farm index 0, so the farm comparison can still
    // decide; on a tie the null test answers before the location is read.
    const std::int32_t farm = location ? FarmExtensions::GetFarmIndex(farmData, farmId) : 0;
    if (farm < limitFarm) {
        return true;
    }
    if (farm > limitFarm) {
        return false;
    }
    if (!location) {
        return false;
    }
    if (location->LocationOrderNumber() < contentState.LocationIndex()) {
        return true;
    }
    if (location->LocationOrderNumber() > contentState.LocationIndex()) {
        return false;
    }
    // At the limit location itself a complex location stays open until the limit's sub-location is
    // done. Without considerComplexLocations the whole location stays open.
    if (location->IsComplex() && considerComplexLocations) {
        return !IsLastSubLocationComplete(farmId, location.get(), contentState, player, logger);
    }
    return true;
}

bool IsLastSubLocationComplete(const std::string& farmType, const LocationData_SO* currentLocationData,
                               const VistaraContentAvailabilityInfo& contentState, const Player* player,
                               Logging::ILogger* logger) {
    // Besides reporting the defect, this guarantees at least one name, which the subtraction in
    // `position` needs. The false it returns lets IsUserCanContinueVistara keep the location open.
    if (!currentLocationData || currentLocationData->LastTasksIDsOfSubLocation().empty()) {
        if (logger) {
            logger->LogError("[LOCATION SETUB ERROR] Sublocations task cannot be empty {Location}",
                             currentLocationData ? currentLocationData->LocationId() : std::string());
        }
        return false;
    }
    const auto& names = currentLocationData->LastTasksIDsOfSubLocation();
    const std::int32_t k = contentState.SubLocationOrdinal();
    // Turns the 1-based ordinal into an index kept within the list: with five names, ordinal 3
    // gives index 2, 9 gives 4, and both 0 and 1 give 0. Testing k < 1 first keeps a negative
    // value out of the unsigned cast.
    const std::size_t position = k < 1 ? 0 : std::min(static_cast<std::size_t>(k), names.size()) - 1;
    if (!player) {
        return false;
    }
    const auto completed = player->GetCompletedTaskStatuses(farmType);
    return std::any_of(completed.begin(), completed.end(),
                       [&](const TaskStatus& s) { return s.task == names[position]; });
}

} // namespace Corvella::Tillora
