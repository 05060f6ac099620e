#pragma once

// Connects the task runtime's unobserved failures (forgotten tasks, throwing pool callbacks) to a logger:
// each is logged at Error as "Unexpected exception" with the failure.

#include "framework/logging/ILogger.h"

#include <memory>

namespace Corvella::Logging {

struct UnobservedErrorLogging {
    static void Install(std::shared_ptr<ILogger> logger);
    // Back to the runtime's default (stderr).
    static void Uninstall();
};

} // namespace Corvella::Logging
