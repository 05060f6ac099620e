#pragma once

// The event data of content loads (farms, characters): one record when a load starts, one when it ends with
// its outcome and the time it took.

#include "framework/core/CancellationToken.h"

#include <cstdint>
#include <exception>
#include <string>

namespace Corvella {

struct LoadContentInitiatedEventArgs {
    std::int32_t OperationId = 0;
    std::string Tag;
};

class LoadContentCompletedEventArgs {
public:
    // A load that succeeded.
    LoadContentCompletedEventArgs(std::int32_t operationId, std::string tag, float loadTime)
        : LoadContentCompletedEventArgs(operationId, std::move(tag), nullptr, false, loadTime) {}
    // A load that ended with `error`; cancelled exactly when the error is an OperationCanceledException.
    LoadContentCompletedEventArgs(std::int32_t operationId, std::string tag, std::exception_ptr error, float loadTime)
        : LoadContentCompletedEventArgs(operationId, std::move(tag), error, IsOperationCanceled(error), loadTime) {}
    LoadContentCompletedEventArgs(std::int32_t operationId, std::string tag, std::exception_ptr error, bool cancelled,
                                  float loadTime)
        : OperationId(operationId), Tag(std::move(tag)), LoadTime(loadTime), error_(std::move(error)),
          cancelled_(cancelled) {}

    const std::exception_ptr& Error() const noexcept { return error_; }
    bool Cancelled() const noexcept { return cancelled_; }

    const std::int32_t OperationId;
    const std::string Tag;
    // Seconds.
    const float LoadTime;

private:
    std::exception_ptr error_;
    bool cancelled_;
};

} // namespace Corvella
