// The farm switch controller's answers on the order and availability of farms, and farm completion.

#include "farm/scene/switching/VistaraSwitchController.h"

#include "farm/data/FarmExtensions.h"
#include "wordgame/level/RunWordGameAction.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

// The position of the farm among the regular farms; none when it is not one.
std::optional<std::size_t> RegularIndex(const IFarmDataSet& farms, const std::string& farmId) {
    const auto& list = farms.Farms();
    // Null entries are skipped but still counted, so the result can be used directly as an index
    // into Farms().
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] && list[i]->FarmStringType() == farmId) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

// Searches CombinedData, whereas RegularIndex searches Farms, so finding data here does not prove
// that the farm has a regular position. Gives null for an unknown id.
FarmDataPtr VistaraSwitchController::GetFarmData(const std::string& farmId) const {
    for (const auto& farm : services_.Farms->CombinedData()) {
        if (farm && farm->FarmStringType() == farmId) {
            return farm;
        }
    }
    return nullptr;
}

std::int32_t VistaraSwitchController::GetFarmOrderedId(const std::string& farmId) const {
    return FarmExtensions::GetFarmIndex(services_.Farms.get(), farmId);
}

bool VistaraSwitchController::IsNextFarmAvailableInConfig(const std::string& farmId) const {
    const std::optional<std::string> limit = services_.ContentLimitFarm ? services_.ContentLimitFarm() : std::nullopt;
    if (!limit) {
        return false;
    }
    // The comparison is strict: with the limit farm at 5, a farm at 4 has a next farm available,
    // but the limit farm itself does not. Without a limit the answer is no for every farm.
    return GetFarmOrderedId(farmId) < GetFarmOrderedId(*limit);
}

std::optional<std::string> VistaraSwitchController::GetNextFarmName() const {
    return GetNextFarmName(CurrentFarmType());
}

// The content limit is checked first, then the position in the regular list. With four farms,
// index 2 gives the farm at 3, while index 3 gives none because 3 + 1 reaches the size. A null
// neighbour also gives none; the search does not skip over it.
std::optional<std::string> VistaraSwitchController::GetNextFarmName(const std::string& farmId) const {
    if (!IsNextFarmAvailableInConfig(farmId)) {
        return std::nullopt;
    }
    const auto& farms = services_.Farms->Farms();
    const auto index = RegularIndex(*services_.Farms, farmId);
    if (!index || *index + 1 >= farms.size() || !farms[*index + 1]) {
        return std::nullopt;
    }
    return farms[*index + 1]->FarmStringType();
}

std::optional<std::string> VistaraSwitchController::GetPrevFarmName() const {
    return GetPrevFarmName(CurrentFarmType());
}

std::optional<std::string> VistaraSwitchController::GetPrevFarmName(const std::string& farmId) const {
    const auto& farms = services_.Farms->Farms();
    if (!IsNextFarmAvailableInConfig(farmId) || farms.size() < 2) {
        return std::nullopt;
    }
    const auto index = RegularIndex(*services_.Farms, farmId);
    // The first farm has nothing before it, and the zero check must precede the subtraction
    // because the index is unsigned.
    if (!index || *index == 0 || !farms[*index - 1]) {
        return std::nullopt;
    }
    return farms[*index - 1]->FarmStringType();
}

// An empty id means there is no condition, so the answer is yes. Otherwise the farm must be
// completed, lie before the content limit and have data marked as developed; an unset completion
// callback gives no.
bool VistaraSwitchController::CheckFarmReady(const std::string& conditionFarmId) const {
    if (conditionFarmId.empty()) {
        return true;
    }
    const FarmDataPtr data = GetFarmData(conditionFarmId);
    return services_.IsFarmCompleted && services_.IsFarmCompleted(conditionFarmId) &&
           IsNextFarmAvailableInConfig(conditionFarmId) && data && data->IsFarmDeveloped();
}

void VistaraSwitchController::MarkFarmVisited(const std::string& farmId) {
    // Ids outside the regular list are ignored, so they never reach the visited record.
    if (services_.MarkFarmVisited && RegularIndex(*services_.Farms, farmId)) {
        services_.MarkFarmVisited(farmId);
    }
}

// For the active farm the live controller answers, and asking it also runs its progress tracking,
// so this is not a pure query. For another farm the fraction comes from the saved count: 30
// completed of 40 tasks gives 0.75.
float VistaraSwitchController::FarmTasksProgress(const std::string& farmId) {
    if (IFarmController* farm = active_.Controller(); farm && active_.type == farmId) {
        bool startTutorial = false;
        return farm->TrackProgress(startTutorial);
    }
    const FarmDataPtr data = GetFarmData(farmId);
    // A farm without tasks has no fraction done.
    if (!data || data->FarmTasks() <= 0) {
        return 0.0f;
    }
    const std::int32_t completed =
        services_.CompletedTasksCountForFarm ? services_.CompletedTasksCountForFarm(farmId) : 0;
    // Both sides are cast before dividing, since an integer division would give 0 for any
    // unfinished farm.
    return static_cast<float>(completed) / static_cast<float>(data->FarmTasks());
}

bool VistaraSwitchController::IsPlayerInSegmentList(const std::string& key, const std::string& fallback) const {
    // The fallback is handed to the config lookup and is used directly only when no lookup is set.
    // An empty list, or no segment query, means the player is in no segment.
    const std::string list = services_.ConfigValue ? services_.ConfigValue(key, fallback) : fallback;
    if (list.empty() || !services_.Segments) {
        return false;
    }
    const auto query = services_.Segments();
    return query && RunWordGameAction::IsInAnySegment(*query, list);
}

// Returns no answer despite its name: it marks the farm completed once the completed count reaches
// the farm's task total. With 40 tasks, a count of 39 changes nothing and 40 marks it.
void VistaraSwitchController::IsFarmCompleteStory(const std::string& farmId) {
    IFarmController* farm = active_.Controller();
    TasksInfoData* data = farm ? farm->TaskGroupsC() : nullptr;
    if (!data) {
        return;
    }
    // The task data is initialised before the count is checked, because MarkFarmAsCompleted
    // receives it below.
    if (!data->WasInitialized() && services_.InitializeTaskData) {
        services_.InitializeTaskData(*data);
    }
    const FarmDataPtr asset = GetFarmData(farmId);
    if (!asset || !services_.CompletedTasksCountForFarm) {
        return;
    }
    if (services_.CompletedTasksCountForFarm(farmId) >= asset->FarmTasks() && services_.MarkFarmAsCompleted) {
        services_.MarkFarmAsCompleted(*data, farmId);
    }
}

// Completion is asked of the player's current farm, while the tutorial belongs to the farm passed
// in. True means that this tutorial was not yet watched and was therefore due; false means there
// was nothing to do.
bool VistaraSwitchController::FarmCompleteHandler(const std::string& farmId) {
    if (!services_.IsFarmCompleted || !services_.IsFarmCompleted(CurrentFarmType())) {
        return false;
    }
    const FarmDataPtr data = GetFarmData(farmId);
    if (!data) {
        return false;
    }
    const std::string tutorial = data->OpenNewFarmTutorial();
    if (services_.DidUserWatchTutorial && services_.DidUserWatchTutorial(tutorial)) {
        return false;
    }
    if (services_.RunTutorial) {
        services_.RunTutorial(tutorial);
    }
    return true;
}

Event<const std::string&>& VistaraSwitchController::NewFarmOpenedEvent() {
    // One event shared by all controllers, created on first use. Its subscribers are not released
    // with a controller, so they must unsubscribe themselves.
    static Event<const std::string&> event;
    return event;
}

void VistaraSwitchController::PushNewFarmStartedEvent(const std::string& farmId) {
    NewFarmOpenedEvent().Raise(farmId);
}

} // namespace Corvella::Tillora
