/*
 * Installs a handler that logs each failure it is given and co-owns the logger, which thus lives
 * as long as the handler; a null logger is refused up front, not at the first failure.
 */
#include "framework/logging/UnobservedErrorLogging.h"

#include "framework/core/UnobservedErrors.h"
#include "framework/logging/LoggerExtensions.h"

namespace Corvella::Logging {

void UnobservedErrorLogging::Install(std::shared_ptr<ILogger> logger) {
    if (!logger) {
        throw ArgumentNullException("logger");
    }
    UnobservedErrors::SetHandler(
        [logger](std::exception_ptr error) { LoggerExtensions::LogException(*logger, error); });
}

void UnobservedErrorLogging::Uninstall() {
    UnobservedErrors::SetHandler({});
}

} // namespace Corvella::Logging
