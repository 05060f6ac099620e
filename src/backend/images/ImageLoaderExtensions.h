#pragma once

// Fetching and warming pictures through any IImageLoader without failing: every failure but the caller's own
// cancellation becomes an empty result and a line in the caller's log.

#include "backend/images/IImageLoader.h"
#include "framework/logging/ILogger.h"

#include <chrono>
#include <memory>

namespace Corvella::Assets {

struct ImageLoaderExtensions {
    // The reference, or none after a failure (logged under the image's Id):
    //   cancellation not by `token`        information, with the error: "Downloading of {Name} was failed. OCE."
    //   WeakInternet                       information: "Downloading of {Name} was failed. No internet."
    //   Forbidden                          information: "Downloading of {Name} was failed. Forbidden."
    //   other DownloadFileException        error, with the error: "Downloading of {Name} was failed."
    //   anything else                      error, with the error: "... was failed with unexpected exception."
    // A cancellation by `token` is passed on.
    static Task<std::shared_ptr<ISpriteReference>>
    GetSpriteOrDefault(std::shared_ptr<IImageLoader> imageLoader, ImageId imageId,
                       std::shared_ptr<Logging::ILogger> logger, AsyncActionPriority priority,
                       std::chrono::nanoseconds timeSpan, CancellationToken token);
    // Brings the picture into the disk cache (and memory until the next sweep): GetSpriteOrDefault, then the
    // reference is disposed at once.
    static Task<> PreWarmImageAsync(std::shared_ptr<IImageLoader> imageLoader, ImageId imageId,
                                    std::shared_ptr<Logging::ILogger> logger, AsyncActionPriority priority,
                                    std::chrono::nanoseconds timeSpan, CancellationToken token);
    // PreWarmImageAsync without waiting; whatever it ends with is dropped.
    static void StartImagePrewarming(std::shared_ptr<IImageLoader> imageLoader, ImageId imageId,
                                     std::shared_ptr<Logging::ILogger> logger, AsyncActionPriority priority,
                                     std::chrono::nanoseconds timeSpan, CancellationToken token);
};

} // namespace Corvella::Assets
