/*
 * Builds the text lines in one pass over the locations, skipping null locations and empty task
 * entries.
 */
#include "farm/scene/location/FarmSceneText.h"

namespace Corvella::Tillora {

std::vector<std::string> FarmSceneLines(const FarmSceneTextSource& source) {
    std::vector<std::string> lines;
    for (const LocationBehaviour* location : source.locations) {
        if (location == nullptr) {
            continue;
        }
        std::string name = source.displayName ? source.displayName(location->Id()) : std::string();
        if (name.empty()) {
            name = location->Id();
        }
        // Task lines are buffered because the location line above them needs both counts first:
        // with three tasks, one of them finished, "(1/3)" is known only after the loop.
        std::vector<std::string> objects;
        int done = 0;
        int total = 0;
        for (const auto& task : location->TaskContainers()) {
            if (!task) {
                continue;
            }
            ++total;
            // Without a callback, state 0 counts as unfinished and any higher state as finished.
            const bool finished = source.isTaskDone ? source.isTaskDone(task->ID()) : task->CurStateIndex() > 0;
            done += finished ? 1 : 0;
            const TaskItemAnimBehaviour* state = task->CurrentState();
            objects.push_back("  " + (state != nullptr ? state->Label() : task->ID() + ": ?"));
        }
        lines.push_back(name + " (" + std::to_string(done) + "/" + std::to_string(total) + ")");
        lines.insert(lines.end(), objects.begin(), objects.end());
    }
    return lines;
}

} // namespace Corvella::Tillora
