/*
 * Turns picture requests into calls that do not fail on download trouble. StartImagePrewarming
 * starts PreWarmImageAsync, which awaits GetSpriteOrDefault and disposes what it gets; the logging
 * happens in that innermost step. A null result stands for a failure already logged, while the
 * caller's own cancellation still travels outward as an exception.
 */
#include "backend/images/ImageLoaderExtensions.h"

#include "backend/files/DownloadFileException.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

namespace Corvella::Assets {

Task<std::shared_ptr<ISpriteReference>>
ImageLoaderExtensions::GetSpriteOrDefault(std::shared_ptr<IImageLoader> imageLoader, ImageId imageId,
                                          std::shared_ptr<Logging::ILogger> logger, AsyncActionPriority priority,
                                          std::chrono::nanoseconds timeSpan, CancellationToken token) {
    std::exception_ptr failure;
    try {
        Task<std::shared_ptr<ISpriteReference>> get = imageLoader->Get(imageId, priority, timeSpan, token);
        // The await stays inside the try, so errors thrown by Get itself and errors from its task
        // are both caught.
        co_return co_await get;
    } catch (...) {
        failure = std::current_exception();
    }
    const std::string& name = imageId.Id();
    try {
        std::rethrow_exception(failure);
    } catch (const OperationCanceledException&) {
        // The state of the token, not the exception type, tells the caller's cancellation from one
        // that arose inside the loader. The bare throw keeps the original exception.
        if (token.IsCancellationRequested()) {
            throw;
        }
        logger->LogInformation(failure, "Downloading of {Name} was failed. OCE.", name);
    } catch (const DownloadFileException& error) {
        if (error.IsNoInternetException()) {
            logger->LogInformation("Downloading of {Name} was failed. No internet.", name);
        } else if (error.IsForbidden()) {
            logger->LogInformation("Downloading of {Name} was failed. Forbidden.", name);
        } else {
            logger->LogError(failure, "Downloading of {Name} was failed.", name);
        }
    } catch (...) {
        logger->LogError(failure, "Downloading of {Name} was failed with unexpected exception.", name);
    }
    co_return nullptr;
}

Task<> ImageLoaderExtensions::PreWarmImageAsync(std::shared_ptr<IImageLoader> imageLoader, ImageId imageId,
                                                std::shared_ptr<Logging::ILogger> logger, AsyncActionPriority priority,
                                                std::chrono::nanoseconds timeSpan, CancellationToken token) {
    Task<std::shared_ptr<ISpriteReference>> get =
        GetSpriteOrDefault(std::move(imageLoader), std::move(imageId), std::move(logger), priority, timeSpan, token);
    // Null means that the failure has been logged and there is nothing to give back.
    if (const auto reference = co_await get) {
        reference->Dispose();
    }
}

void ImageLoaderExtensions::StartImagePrewarming(std::shared_ptr<IImageLoader> imageLoader, ImageId imageId,
                                                 std::shared_ptr<Logging::ILogger> logger, AsyncActionPriority priority,
                                                 std::chrono::nanoseconds timeSpan, CancellationToken token) {
    Task<> warm;
    try {
        // The try covers errors thrown by the call itself, before there is a task for Forget to
        // watch.
        warm = PreWarmImageAsync(std::move(imageLoader), std::move(imageId), std::move(logger), priority, timeSpan,
                                 std::move(token));
    } catch (...) {
        return;
    }
    // The empty handler drops the caller's cancellation, which GetSpriteOrDefault lets through
    // unlogged.
    Forget(warm, [](std::exception_ptr) {});
}

} // namespace Corvella::Assets
