/*
 * Hooks farm progress and preloading into the placements. RegisterPlacements adds the listeners:
 * two of them queue an action whose InvokeAsync tracks the active farm, while the third decides
 * about preloading directly inside the listener. The controller is fetched through the accessor
 * each time it is needed, never stored.
 */
#include "farm/scene/switching/GoToNextFarmAction.h"

#include "placements/PlacementArgs.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

// The location is among the last few of the farm's location list (all of them for a short list).
bool IsAmongLastLocations(const FarmData_SO& farm, const std::string& location, std::size_t count) {
    const auto& locations = farm.LocationsDataList();
    // With 12 locations and a count of 5 the search starts at index 7 and covers 7 to 11; with 3
    // locations it starts at 0. The comparison keeps the unsigned subtraction from wrapping.
    const std::size_t first = locations.size() > count ? locations.size() - count : 0;
    return std::any_of(locations.begin() + static_cast<std::ptrdiff_t>(first), locations.end(),
                       [&location](const LocationDataPtr& data) { return data && data->LocationId() == location; });
}

} // namespace

void GoToNextFarmAction::RegisterPlacements(PlacementCollection& placements, ControllerAccess controller,
                                            std::function<std::string(const std::string&)> lastTaskGroupForFarm) {
    auto queueAction = [controller](IUiActionQueue& queue, PlacementArgs& args) {
        queue.Add(std::make_shared<GoToNextFarmAction>(args.GetPlacement(), args.Funnel(), controller), Priority);
    };
    placements["AppLoaded"]->AddListener(queueAction);
    placements["LocationCompleted"]->AddListener(queueAction);
    placements["TaskCompleted"]->AddListener([controller, lastTaskGroupForFarm](IUiActionQueue&, PlacementArgs&) {
        const auto switcher = controller ? controller() : nullptr;
        if (!switcher) {
            return;
        }
        const auto next = switcher->GetNextFarmName();
        // GetNextFarmName already respects the content limit, so nothing is preloaded beyond it.
        if (!next || !switcher->IsPlayerInSegmentList(VistaraSwitchController::SmoothLoadSegmentsKey)) {
            return;
        }
        const std::string current = switcher->CurrentFarmType();
        const FarmDataPtr farm = switcher->GetFarmData(current);
        const std::string group = lastTaskGroupForFarm ? lastTaskGroupForFarm(current) : std::string();
        if (farm && !group.empty() && IsAmongLastLocations(*farm, group, LastLocationsForPreload)) {
            switcher->PreloadNextFarmContent(*next);
        }
    });
}

Task<> GoToNextFarmAction::InvokeAsync(CancellationToken) {
    const auto switcher = controller_ ? controller_() : nullptr;
    IFarmController* farm = switcher ? switcher->CurrentFarmController() : nullptr;
    if (farm) {
        // Looks at the active farm, the one whose controller is used, while the preload listener
        // above goes by the player's current farm.
        const FarmDataPtr data = switcher->GetFarmData(switcher->ActiveFarmType());
        if (data && data->IsFarmDeveloped()) {
            bool startTutorial = false;
            // Called for its tracking only; the returned progress and the tutorial flag are
            // dropped.
            farm->TrackProgress(startTutorial);
        }
    }
    return Task<>::CompletedTask();
}

} // namespace Corvella::Tillora
