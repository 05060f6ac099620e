#pragma once

// The farm in view as text, for the terminal front end: per location one line "Location name (done/total)"
// (its tasks finished / all its task objects), then one indented line per task object with the label of the
// state it shows ("  Fence: broken"; "  <id>: ?" while it has none).

#include "farm/scene/location/LocationBehaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct FarmSceneTextSource {
    // The locations in view, in order.
    std::vector<const LocationBehaviour*> locations;
    // The name shown for a location id (the id itself when not given or empty).
    std::function<std::string(const std::string& locationId)> displayName;
    // Whether the task of that id is finished (none: counted by the shown state, above 0).
    std::function<bool(const std::string& taskId)> isTaskDone;
};

std::vector<std::string> FarmSceneLines(const FarmSceneTextSource& source);

} // namespace Corvella::Tillora
