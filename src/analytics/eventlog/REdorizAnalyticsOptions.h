#pragma once

#include "analytics/AnalyticsOptions.h"

#include "framework/core/Clock.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Analytics::EventLog {

class REdorizAnalyticsOptions : public AnalyticsOptions {
public:
    // The folder under which the batch folders lie ("AnalyticsV2", and the old "Analytics").
    std::optional<std::filesystem::path> ContentDirectory;
    // The absolute base address of the event-log service.
    std::optional<std::string> ServiceUrl;
    // Off: the batches are written but none is queued or sent (no send loop); they stay for a later start.
    bool UploadsEnabled = true;
    // The clock of the recovery's cut-off and of the upload address's time stamp; the system's when none.
    std::shared_ptr<const IClock> Clock;
    // Called at the points a kill test stops the process at: "record" (half of a record handed to the file),
    // "closed" (a batch closed, before it is queued) and "accepted" (a batch answered 200, before its file is
    // deleted). None in the game.
    std::function<void(std::string_view point)> TestHook;
};

} // namespace Corvella::Analytics::EventLog
