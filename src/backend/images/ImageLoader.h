#pragma once

// The memory side of remote pictures. Every holder of one URL (compared ignoring letter case) shares one
// texture and one sprite, counted by reference: requests that arrive while the URL loads wait for that one
// load; a picture nobody references any more is destroyed by the sweep of the next frame (its file stays in
// the disk cache for the next request). Main thread only: requests, disposal of references and the sweep all
// run there (a reference disposed elsewhere gives its claim back on the main thread).
//
//   auto loader = ImageLoaderBuilder::Create(httpFactory, loggerFactory, updates, cacheFolder, "Downloads");
//   auto picture = co_await loader->Get(ImageId("il_offer.png", url), AsyncActionPriority::Foreground,
//                                       std::chrono::seconds{10}, token);
//   image->SetSprite(picture->Sprite()->CatalogName());
//   ...
//   picture->Dispose();   // the texture goes at the next sweep unless someone else holds it

#include "backend/data/IFileCache.h"
#include "backend/http/HttpClient.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/images/IImageLoader.h"
#include "backend/settings/KeyComparer.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/core/IDisposable.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/ILogger.h"
#include "framework/logging/ILoggerFactory.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace Corvella::Assets {

class ImageLoader final : public IImageLoader, public IDisposable, public std::enable_shared_from_this<ImageLoader> {
public:
    // The shared record of one URL.
    struct TextureData {
        std::string Url;
        std::int32_t RefCounter = 0;
        std::shared_ptr<Engine::Texture2D> Texture;
        std::shared_ptr<Engine::Sprite> Sprite;
        // The load in flight for the URL; every request that arrives meanwhile waits on it.
        std::optional<TaskCompletionSource<std::shared_ptr<TextureData>>> Tcs;
    };
    // Where a record's texture comes from: the download pipeline or the disk cache.
    using TextureSource = std::function<Task<std::shared_ptr<Engine::Texture2D>>(CancellationToken)>;

    // Creates the HTTP client "ImageLoader" and the logger "ImageLoader", and subscribes the sweep to every
    // frame. ArgumentNullException "cache" (and for the other services).
    static std::shared_ptr<ImageLoader> Create(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                               std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
                                               std::shared_ptr<Data::IFileCache> cache,
                                               std::shared_ptr<IUpdateProvider> updateProvider);
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;
    ~ImageLoader() override;

    bool IsInCache(const ImageId& imageId) override;
    Task<std::shared_ptr<ISpriteReference>> GetFromCache(ImageId imageId, CancellationToken token) override;
    Task<std::shared_ptr<ISpriteReference>> Get(ImageId imageId, AsyncActionPriority priority,
                                                std::chrono::nanoseconds timeout, CancellationToken token) override;
    // Stops the sweep. Records, textures and sprites stay as they are.
    void Dispose() override;

    const std::shared_ptr<Data::IFileCache>& Cache() const noexcept { return cache_; }
    // Diagnostics: the records held, and the claims on the record of a URL (false when there is none).
    std::size_t RecordCount() const noexcept { return textures_.size(); }
    bool TryGetReferenceCount(std::string_view url, std::int32_t& count) const;

private:
    class SpriteReference;
    using TextureMap = std::unordered_map<std::string, std::shared_ptr<TextureData>, KeyHash, KeyEqual>;

    ImageLoader(std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<Data::IFileCache> cache,
                std::shared_ptr<Http::HttpClient> httpClient);

    static Task<std::shared_ptr<TextureData>> GetTextureData(std::shared_ptr<ImageLoader> self, ImageId imageId,
                                                             TextureSource source, CancellationToken token);
    static Task<std::shared_ptr<ISpriteReference>> Wrap(std::shared_ptr<ImageLoader> self, ImageId imageId,
                                                        TextureSource source, CancellationToken token);
    // Gives a load's claim back, clears its source from the record and fails the source's waiters alike.
    static void FailLoad(TextureData& record, const TaskCompletionSource<std::shared_ptr<TextureData>>& tcs,
                         std::exception_ptr error);
    void Release(const std::string& url);
    void Sweep();

    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Data::IFileCache> cache_;
    std::shared_ptr<Http::HttpClient> httpClient_;
    TextureMap textures_;
    std::shared_ptr<IDisposable> sweepSubscription_;
};

} // namespace Corvella::Assets
