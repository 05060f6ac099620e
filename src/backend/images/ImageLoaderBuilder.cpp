/*
 * Assembles the image loader from its services: one Create overload builds the file cache and
 * passes it to the other, which accepts a ready cache and makes the ImageLoader.
 */
#include "backend/images/ImageLoaderBuilder.h"

#include "backend/data/FileCache.h"
#include "backend/images/ImageLoader.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"

namespace Corvella::Assets {

std::shared_ptr<IImageLoader> ImageLoaderBuilder::Create(std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
                                                         std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                                         std::shared_ptr<IUpdateProvider> updateProvider,
                                                         const std::filesystem::path& cacheFolder,
                                                         const std::string& downloadFolder,
                                                         std::shared_ptr<IClock> clock) {
    // loggerFactory is copied here because the next line still needs it; only there is it moved.
    auto cache = CreateAndInitializeFileCache(loggerFactory, cacheFolder, downloadFolder, std::move(clock));
    return Create(std::move(httpClientFactory), std::move(loggerFactory), std::move(updateProvider), std::move(cache));
}

std::shared_ptr<IImageLoader> ImageLoaderBuilder::Create(std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
                                                         std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                                         std::shared_ptr<IUpdateProvider> updateProvider,
                                                         std::shared_ptr<Data::IFileCache> assetCache) {
    // The argument order differs from this method's: ImageLoader takes the logger factory first.
    // It also makes the null checks for the services.
    return ImageLoader::Create(std::move(loggerFactory), std::move(httpClientFactory), std::move(assetCache),
                               std::move(updateProvider));
}

std::shared_ptr<Data::IFileCache>
ImageLoaderBuilder::CreateAndInitializeFileCache(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                                 const std::filesystem::path& cacheFolder,
                                                 const std::string& downloadFolder, std::shared_ptr<IClock> clock) {
    // The factory is used below, before ImageLoader::Create gets to its own check.
    if (!loggerFactory) {
        throw ArgumentNullException("loggerFactory");
    }
    // Cache folder "/data/cache" with "Downloads" gives "/data/cache/Downloads". An absolute
    // downloadFolder would replace the cache folder, as the path operator does.
    const std::filesystem::path directory =
        std::filesystem::absolute(cacheFolder) / std::filesystem::path(downloadFolder);
    // The expiry is converted from 168 hours to 604,800,000 milliseconds.
    auto cache = std::make_shared<Data::FileCache>(
        loggerFactory->CreateLogger("ImageCache"), directory,
        std::chrono::duration_cast<std::chrono::milliseconds>(ExpirationTimeout), std::nullopt, std::move(clock));
    try {
        // The catch covers only what is thrown while compaction is being started; a later failure
        // stays with the task given to Forget.
        Forget(cache->CompactAsync());
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
    return cache;
}

} // namespace Corvella::Assets
