/*
 * Non-template helpers for the action items: they turn a status number into text and write the log
 * lines for an item's transitions, failures and status mismatches.
 */
#include "framework/app/AsyncActionQueueItem.h"

#include "framework/core/Exceptions.h"

namespace Corvella::detail {

// The cases repeat the numbers of ActionQueueItemStatus, so a change there must be made here too.
std::string ActionQueueItemStatusName(std::int32_t status) {
    switch (status) {
    case 0:
        return "Created";
    case 1:
        return "Invoked";
    case 2:
        return "Completed";
    case 3:
        return "Failed";
    case 4:
        return "Cancelled";
    default:
        return "Unknown (" + std::to_string(status) + ")";
    }
}

// Cancelling an item that is already running, for example, logs "Incorrect status value 1 (0
// expected)".
void LogActionQueueInternalError(Logging::ILogger& logger, std::int32_t status, std::int32_t expected) {
    const std::string text =
        "Incorrect status value " + std::to_string(status) + " (" + std::to_string(expected) + " expected)";
    logger.LogError(std::make_exception_ptr(InvalidOperationException(text)), "Internal error: {Error}", text);
}

void LogActionQueueTrace(Logging::ILogger& logger, std::string_view messageTemplate, const std::string& action) {
    if (logger.IsEnabled(Logging::LogLevel::Trace)) {
        logger.LogTrace(messageTemplate, action);
    }
}

// The message and type name are extracted from the exception only when Trace is on; the error
// itself reaches the caller through the item's task.
void LogActionFailed(Logging::ILogger& logger, const std::string& action, const std::exception_ptr& error) {
    if (logger.IsEnabled(Logging::LogLevel::Trace)) {
        logger.LogTrace("Action failed: {Action}; {Error} ({ErrorType})", action, ExceptionMessage(error),
                        ExceptionTypeName(error));
    }
}

} // namespace Corvella::detail
