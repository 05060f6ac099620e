/*
 * Keeps one counted record per URL and hands out claims on it. Get and GetFromCache choose a
 * texture source and pass it through Wrap to GetTextureData, which takes a claim, then joins or
 * starts the load. Wrap turns that claim into a SpriteReference, and disposing the reference
 * brings it back through Release. Release only counts down; loaded pictures are destroyed later,
 * in Sweep, so a count that falls to zero and rises again before the next sweep costs no reload.
 */
#include "backend/images/ImageLoader.h"

#include "backend/files/DownloadFileException.h"
#include "backend/images/ImageLoaderCacheExtensions.h"
#include "backend/images/TextureTools.h"
#include "framework/app/UpdateExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskExtensions.h"
#include "framework/platform/SyncContextUtility.h"

#include <filesystem>
#include <utility>

namespace Corvella::Assets {

// One claim on a record. The constructor does not count, so whoever creates a reference must
// already have raised RefCounter. The loader is held weakly: a reference may outlive it, and
// disposal then has no count to change.
class ImageLoader::SpriteReference final : public ISpriteReference {
public:
    SpriteReference(std::shared_ptr<Engine::Sprite> sprite, Assets::ImageId imageId, std::weak_ptr<ImageLoader> loader)
        : sprite_(std::move(sprite)), imageId_(std::move(imageId)), loader_(std::move(loader)) {}
    ~SpriteReference() override { Dispose(); }

    const Assets::ImageId& ImageId() const noexcept override { return imageId_; }
    const std::shared_ptr<Engine::Sprite>& Sprite() const override {
        if (disposed_) {
            throw ObjectDisposedException("ISpriteReference " + imageId_.Id());
        }
        return sprite_;
    }

    void Dispose() override {
        // The flag makes a second call do nothing, including the one from the destructor, so a
        // claim is given back once at most.
        if (std::exchange(disposed_, true)) {
            return;
        }
        std::weak_ptr<ImageLoader> loader = std::exchange(loader_, {});
        const std::string url = imageId_.Url().value_or(std::string());
        // Captures copies instead of this, because the posted call may run after the reference is
        // gone.
        const auto release = [loader, url] {
            if (auto owner = loader.lock()) {
                owner->Release(url);
            }
        };
        // The claims are counted on the main thread only; without a known main thread the caller's is it.
        SynchronizationContext* main = SyncContextUtility::EngineSynchronizationContext();
        if (SyncContextUtility::IsEngineThread() || main == nullptr) {
            release();
        } else {
            main->Post(release);
        }
    }

private:
    std::shared_ptr<Engine::Sprite> sprite_;
    Assets::ImageId imageId_;
    std::weak_ptr<ImageLoader> loader_;
    bool disposed_ = false;
};

// Hash and equality must use the same comparer: if only equality ignored letter case, two
// spellings of one URL could land in different buckets and get separate records.
ImageLoader::ImageLoader(std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<Data::IFileCache> cache,
                         std::shared_ptr<Http::HttpClient> httpClient)
    : logger_(std::move(logger)), cache_(std::move(cache)), httpClient_(std::move(httpClient)),
      textures_(32, KeyHash(KeyComparer::OrdinalIgnoreCase), KeyEqual(KeyComparer::OrdinalIgnoreCase)) {}

ImageLoader::~ImageLoader() {
    Dispose();
}

std::shared_ptr<ImageLoader> ImageLoader::Create(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                                 std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
                                                 std::shared_ptr<Data::IFileCache> cache,
                                                 std::shared_ptr<IUpdateProvider> updateProvider) {
    if (!loggerFactory) {
        throw ArgumentNullException("loggerFactory");
    }
    if (!httpClientFactory) {
        throw ArgumentNullException("httpClientFactory");
    }
    if (!cache) {
        throw ArgumentNullException("cache");
    }
    if (!updateProvider) {
        throw ArgumentNullException("updateProvider");
    }
    auto client = httpClientFactory->CreateClient("ImageLoader");
    auto logger = loggerFactory->CreateLogger("ImageLoader");
    // The constructor is private, which std::make_shared cannot reach.
    std::shared_ptr<ImageLoader> loader(new ImageLoader(logger, cache, std::move(client)));
    // The loader owns the subscription, so a strong pointer in the callback could keep the loader
    // alive through its own subscription.
    std::weak_ptr<ImageLoader> weak = loader;
    loader->sweepSubscription_ = UpdateExtensions::Subscribe(*updateProvider, [weak] {
        if (auto self = weak.lock()) {
            self->Sweep();
        }
    });
    logger->LogTrace("Download folder: {folder}", std::filesystem::absolute(cache->Directory()).string());
    return loader;
}

void ImageLoader::Dispose() {
    // The member is emptied first, so an explicit Dispose followed by the destructor unsubscribes
    // once.
    if (auto subscription = std::exchange(sweepSubscription_, nullptr)) {
        subscription->Dispose();
    }
}

// A record whose claims are all given back still answers true with a count of 0 until the sweep
// erases it. When there is no record, count is left untouched.
bool ImageLoader::TryGetReferenceCount(std::string_view url, std::int32_t& count) const {
    const auto it = textures_.find(url);
    if (it == textures_.end()) {
        return false;
    }
    count = it->second->RefCounter;
    return true;
}

bool ImageLoader::IsInCache(const ImageId& imageId) {
    const std::string& url = imageId.GetUrl();
    // An entry alone is not enough: a record exists from the start of its load, when it has no
    // sprite yet.
    if (const auto it = textures_.find(url); it != textures_.end() && TextureTools::IsAlive(it->second->Sprite)) {
        return true;
    }
    return ImageLoaderCacheExtensions::Contains(*cache_, imageId);
}

Task<std::shared_ptr<ISpriteReference>> ImageLoader::GetFromCache(ImageId imageId, CancellationToken token) {
    auto self = shared_from_this();
    // This is not a coroutine, so an id without a URL throws straight to the caller, while a
    // missing cache entry comes back as a failed task. The reference points into imageId and must
    // not be used once imageId is moved.
    const std::string& url = imageId.GetUrl();
    if (const auto it = textures_.find(url); it != textures_.end() && TextureTools::IsAlive(it->second->Sprite)) {
        // This path bypasses GetTextureData, so it takes the claim for the new reference itself.
        ++it->second->RefCounter;
        return Task<std::shared_ptr<ISpriteReference>>::FromResult(
            std::make_shared<SpriteReference>(it->second->Sprite, std::move(imageId), self));
    }
    if (!ImageLoaderCacheExtensions::Contains(*cache_, imageId)) {
        return Task<std::shared_ptr<ISpriteReference>>::FromException(std::make_exception_ptr(
            InvalidOperationException("[Cache] There is no entry " + imageId.Id() + " in loader cache.")));
    }
    TextureSource source = [cache = cache_, imageId](CancellationToken sourceToken) {
        return ImageLoaderCacheExtensions::GetTextureAsync(cache, imageId, std::move(sourceToken));
    };
    return Wrap(std::move(self), std::move(imageId), std::move(source), std::move(token));
}

Task<std::shared_ptr<ISpriteReference>> ImageLoader::Get(ImageId imageId, AsyncActionPriority priority,
                                                         std::chrono::nanoseconds timeout, CancellationToken token) {
    // Nothing is fetched yet: the source is called only if GetTextureData finds neither a live
    // texture nor a load in flight. A request that joins a running load therefore does not apply
    // its own priority or time-out.
    TextureSource source = [cache = cache_, client = httpClient_, imageId, priority,
                            timeout](CancellationToken sourceToken) {
        return ImageLoaderCacheExtensions::GetOrDownloadAsync(cache, client, imageId, priority, timeout,
                                                              std::move(sourceToken));
    };
    return Wrap(shared_from_this(), std::move(imageId), std::move(source), std::move(token));
}

// Static, with self passed by value, so that the coroutine keeps the loader alive while it is
// suspended.
Task<std::shared_ptr<ISpriteReference>> ImageLoader::Wrap(std::shared_ptr<ImageLoader> self, ImageId imageId,
                                                          TextureSource source, CancellationToken token) {
    Task<std::shared_ptr<TextureData>> acquire = GetTextureData(self, imageId, std::move(source), std::move(token));
    const std::shared_ptr<TextureData> record = co_await acquire;
    co_return std::make_shared<SpriteReference>(record->Sprite, std::move(imageId), self);
}

// Success leaves one claim on the record for the caller, and the failure branches give it back
// before throwing. With three requests for one new URL the count is 3 and one load runs; if it
// fails, FailLoad takes off one and the two waiters one each, leaving 0 for the sweep.
Task<std::shared_ptr<ImageLoader::TextureData>> ImageLoader::GetTextureData(std::shared_ptr<ImageLoader> self,
                                                                            ImageId imageId, TextureSource source,
                                                                            CancellationToken token) {
    const std::string url = imageId.GetUrl();
    std::shared_ptr<TextureData> record;
    // The claim is taken before the first await, since a count above zero is what keeps Sweep from
    // erasing the record during the load.
    if (const auto it = self->textures_.find(url); it != self->textures_.end()) {
        record = it->second;
        ++record->RefCounter;
    } else {
        record = std::make_shared<TextureData>();
        record->Url = url;
        record->RefCounter = 1;
        self->textures_.emplace(url, record);
    }

    if (TextureTools::IsAlive(record->Texture)) {
        if (TextureTools::IsAlive(record->Sprite)) {
            co_return record;
        }
        --record->RefCounter;
        throw DownloadFileException::ContentException(imageId.Id(), "Sprite is invalid or null when texture is alive.");
    }

    if (record->Tcs) {
        const Task<std::shared_ptr<TextureData>> inFlight = record->Tcs->Task();
        std::exception_ptr waitFailure;
        std::shared_ptr<TextureData> loaded;
        try {
            // The waiter's token goes to its wait only; the load itself runs under the token of
            // the request that started it.
            Task<std::shared_ptr<TextureData>> wait = TaskExtensions::WithCancellation(inFlight, token);
            loaded = co_await wait;
        } catch (...) {
            // A catch handler cannot contain co_await, so the error is kept and rethrown after the
            // switch to the engine thread, where the count may be changed.
            waitFailure = std::current_exception();
        }
        if (!waitFailure) {
            co_return loaded;
        }
        co_await SyncContextUtility::SwitchToEngineThread();
        --record->RefCounter;
        std::rethrow_exception(waitFailure);
    }

    const TaskCompletionSource<std::shared_ptr<TextureData>> tcs(TaskCreationOptions::RunContinuationsAsynchronously);
    // No await lies between the check of Tcs and this line, so two requests on the main thread
    // cannot both start a load.
    record->Tcs = tcs;
    std::shared_ptr<Engine::Texture2D> texture;
    std::exception_ptr failure;
    try {
        Task<std::shared_ptr<Engine::Texture2D>> load = source(token);
        texture = co_await load;
    } catch (...) {
        failure = std::current_exception();
    }
    // The source may finish on another thread; the record and the engine objects are touched only
    // after this switch.
    co_await SyncContextUtility::SwitchToEngineThread();
    if (failure) {
        FailLoad(*record, tcs, failure);
        std::rethrow_exception(failure);
    }
    if (!TextureTools::IsAlive(texture)) {
        failure = std::make_exception_ptr(
            DownloadFileException::ContentException(imageId.Id(), "Texture is null or invalid after success get."));
        FailLoad(*record, tcs, failure);
        std::rethrow_exception(failure);
    }
    std::shared_ptr<Engine::Sprite> sprite;
    try {
        sprite = TextureTools::CreateSprite(texture);
    } catch (...) {
        failure = std::make_exception_ptr(DownloadFileException::ContentException(
            imageId.Id(), "Unable to create texture", std::current_exception()));
    }
    if (!failure && !TextureTools::IsAlive(sprite)) {
        failure = std::make_exception_ptr(
            DownloadFileException::ContentException(imageId.Id(), "Create retrieves invalid sprite."));
    }
    if (failure) {
        // The texture is not in the record yet, so the sweep would never find it and it has to be
        // destroyed here.
        Engine::Object::Destroy(texture.get());
        FailLoad(*record, tcs, failure);
        std::rethrow_exception(failure);
    }
    // Filled in before the result is set, so a waiter that resumes finds the sprite in place.
    record->Texture = std::move(texture);
    record->Sprite = std::move(sprite);
    tcs.TrySetResult(record);
    // Clears only this load's own source, recognised by its task. Later requests then return early
    // on the live texture.
    if (record->Tcs && record->Tcs->Task() == tcs.Task()) {
        record->Tcs.reset();
    }
    co_return record;
}

void ImageLoader::FailLoad(TextureData& record, const TaskCompletionSource<std::shared_ptr<TextureData>>& tcs,
                           std::exception_ptr error) {
    // Only the claim of the request that started the load; each waiter gives back its own. Tcs is
    // cleared before the error is published, so a retry starts a new load instead of joining the
    // failed one.
    --record.RefCounter;
    if (record.Tcs && record.Tcs->Task() == tcs.Task()) {
        record.Tcs.reset();
    }
    tcs.TrySetException(std::move(error));
}

void ImageLoader::Release(const std::string& url) {
    // Dispose passes an empty string for an id without a URL.
    if (url.empty()) {
        return;
    }
    if (const auto it = textures_.find(url); it != textures_.end()) {
        --it->second->RefCounter;
    }
}

void ImageLoader::Sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        TextureData& record = *it->second;
        if (record.RefCounter > 0) {
            ++it;
            continue;
        }
        // The sprite goes before the texture it was made from. A record left by a failed load has
        // neither and is simply erased.
        if (TextureTools::IsAlive(record.Sprite)) {
            Engine::Object::Destroy(record.Sprite.get());
        }
        record.Sprite.reset();
        if (TextureTools::IsAlive(record.Texture)) {
            Engine::Object::Destroy(record.Texture.get());
        }
        record.Texture.reset();
        // Erasing invalidates the old iterator, so the loop goes on from the one returned.
        it = textures_.erase(it);
    }
}

} // namespace Corvella::Assets
