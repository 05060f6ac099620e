/*
 * Holds one location as plain fields with read accessors and no logic of its own. Whoever builds
 * the object fills the public fields directly, then shares it as a LocationDataPtr, whose const
 * target keeps holders from changing it. The task conversion copies much of it into a task group.
 */
#pragma once

// The data asset of one location of a farm: its id, scripts, order number, sub-locations and ties to a
// seasonal view. Read from the farm file; read-only at run time.

#include "story/data/StoryScriptAsset.h"

#include "platform/assets/AddressableAssets.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class LocationData_SO {
public:
    // A location that needs no scripts.
    static constexpr std::int32_t NoScriptsOrderNumber = 999;

    const std::string& LocationId() const { return _locationId; }
    const std::string& DisplayName() const { return _displayName; }
    const Engine::AssetReference& LocationAsset() const { return _locationAsset; }
    const Story::StoryScriptRef& LocationPreScript() const { return _locationPreScript; }
    const Story::StoryScriptRef& LocationPostScript() const { return _locationPostScript; }
    const Story::StoryScriptRef& LocationTasksPreScript() const { return _locationTasksPreScript; }
    const Story::StoryScriptRef& LocationTasksPostScript() const { return _locationTasksPostScript; }
    std::int32_t LocationOrderNumber() const { return _locationOrderNumber; }
    bool RequiresFake() const { return _requiresFake; }
    const std::string& FarmType() const { return _farmType; }
    bool IsComplex() const { return _isComplex; }
    const std::vector<std::string>& LastTasksIDsOfSubLocation() const { return _lastTasksIDsOfSubLocation; }
    bool NoWheelReward() const { return _noWheelReward; }
    const std::string& SeasonalViewName() const { return _seasonalViewName; }
    std::int32_t SeasonalViewTasksCount() const { return _seasonalViewTasksCount; }

    // Tasks are joined to their location by this id ignoring ASCII case, while
    // FarmExtensions::GetLocation compares it exactly.
    std::string _locationId;
    std::string _displayName;
    Engine::AssetReference _locationAsset;
    // Any of the four scripts may be absent; the task conversion reports each absent one unless
    // the order number is NoScriptsOrderNumber.
    Story::StoryScriptRef _locationPreScript;
    Story::StoryScriptRef _locationPostScript;
    Story::StoryScriptRef _locationTasksPreScript;
    Story::StoryScriptRef _locationTasksPostScript;
    // The default 0 is an ordinary order number, so a location that leaves it unset still has its
    // scripts checked.
    std::int32_t _locationOrderNumber = 0;
    // Unlike the other flags this one starts true, so it has to be switched off explicitly.
    bool _requiresFake = true;
    // Together with the location id this decides whether a queued location replaces the listed one
    // in the task conversion.
    std::string _farmType;
    bool _isComplex = false;
    std::vector<std::string> _lastTasksIDsOfSubLocation;
    bool _noWheelReward = false;
    std::string _seasonalViewName;
    std::int32_t _seasonalViewTasksCount = 0;
    // Editor values without a run-time reader.
    bool overrideWheelProgress = false;
    float wheelProgressFrom = 0.0f;
    float wheelProgressTo = 0.0f;
};

using LocationDataPtr = std::shared_ptr<const LocationData_SO>;

} // namespace Corvella::Tillora
