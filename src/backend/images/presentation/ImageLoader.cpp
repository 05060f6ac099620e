/*
 * Shows the picture behind a URL in a UI image and holds the reference to it. Setting a URL leads
 * to LoadSprite, which cancels the previous load, sets the busy state and starts LoadAsync; that
 * coroutine ends in Show or OnLoadFailed and then EndLoad. cts_ identifies the current load, so an
 * older one that finishes late does not reset newer state. The fallback loader and the logger come
 * from application-wide services guarded by a mutex.
 */
#include "backend/images/presentation/ImageLoader.h"

#include "backend/files/DownloadFileException.h"
#include "backend/http/Uri.h"
#include "framework/common/UriExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"
#include "platform/engine/Debug.h"

#include <chrono>
#include <mutex>

namespace Corvella::Tillora::Presentation {

namespace {

struct ApplicationServices {
    std::mutex mutex;
    std::shared_ptr<Assets::IImageLoader> imageLoader;
    std::shared_ptr<Logging::ILogger> logger;
};

ApplicationServices& Services() {
    static ApplicationServices services;
    return services;
}

// Returns a copy taken under the lock, so the loader stays alive for the caller even if
// SetApplicationServices replaces it right after.
std::shared_ptr<Assets::IImageLoader> ApplicationImageLoader() {
    std::lock_guard lock(Services().mutex);
    return Services().imageLoader;
}

std::shared_ptr<Logging::ILogger> ApplicationLogger() {
    std::lock_guard lock(Services().mutex);
    return Services().logger ? Services().logger : Logging::NullLogger::Instance();
}

enum class FailureKind { Cancelled, QuietDownload, Logged };

// Decides how LoadAsync reports a failed request: a cancellation is not logged, a missing
// connection or a forbidden picture gets an information line, and the rest, unknown types
// included, is logged as an error.
FailureKind Classify(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const OperationCanceledException&) {
        return FailureKind::Cancelled;
    } catch (const Assets::DownloadFileException& error) {
        return error.IsNoInternetException() || error.IsForbidden() ? FailureKind::QuietDownload : FailureKind::Logged;
    } catch (...) {
        return FailureKind::Logged;
    }
}

} // namespace

// Copies the settings and not the running state: a copied sprite_ would be disposed twice, and a
// copied cts_ would let one component cancel the other's load.
ImageLoader::ImageLoader(const ImageLoader& other)
    : Engine::Behaviour(other), image_(other.image_), imageUrl_(other.imageUrl_), loadTimeout_(other.loadTimeout_),
      persist_(other.persist_), spinner_(other.spinner_) {}

void ImageLoader::SetApplicationServices(std::shared_ptr<Assets::IImageLoader> imageLoader,
                                         std::shared_ptr<Logging::ILogger> logger) {
    std::lock_guard lock(Services().mutex);
    Services().imageLoader = std::move(imageLoader);
    Services().logger = std::move(logger);
}

void ImageLoader::OnCloned(const Engine::CloneMap& map) {
    // Until this remapping the copied pointers still refer to the original's objects.
    image_.Reset(map.Remap(image_.Get()));
    spinner_.Reset(map.Remap(spinner_.Get()));
}

ImageLoader& ImageLoader::AttachTo(Engine::UI::Image& image) {
    if (auto* present = image.GetGameObject()->GetComponent<ImageLoader>()) {
        return *present;
    }
    auto* added = image.GetGameObject()->AddComponent<ImageLoader>();
    added->SetImage(&image);
    return *added;
}

void ImageLoader::SetImageUrl(std::string url, bool force) {
    // Setting the same URL again does nothing, even after a failed load; force starts a new
    // attempt.
    if (force || url != imageUrl_) {
        imageUrl_ = std::move(url);
        LoadSprite();
    }
}

void ImageLoader::Initialize(std::string url, bool persist) {
    imageUrl_ = std::move(url);
    persist_ = persist;
    LoadSprite();
}

void ImageLoader::SetSprite(const std::string& sprite) {
    Engine::UI::Image* image = image_.Get();
    if (image == nullptr) {
        return;
    }
    if (auto shown = std::exchange(sprite_, nullptr)) {
        shown->Dispose();
    }
    // With the URL empty, a request still running with a timeout of zero or more fails the URL
    // comparison in LoadAsync, and its picture is disposed instead of replacing this sprite.
    imageUrl_.clear();
    image->SetSprite(sprite);
    loadedUrl_.reset();
}

void ImageLoader::ReleaseSprite() {
    if (auto shown = std::exchange(sprite_, nullptr)) {
        shown->Dispose();
    }
    loadedUrl_.reset();
}

std::string ImageLoader::GetFileNameFromUrl(std::string_view url) {
    const Http::Uri uri{std::string(url)};
    if (!uri.IsAbsoluteUri()) {
        return std::string(url);
    }
    // Unescaping comes before the search for the slash, so an escaped slash separates too:
    // /a/b%2Fc.png gives c.png. A path ending in a slash gives an empty name.
    const std::string path = UriExtensions::UnescapeDataString(uri.AbsolutePath());
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ImageLoader::LoadSprite() {
    if (image_ && !imageUrl_.empty()) {
        LoadSprite(imageUrl_);
    }
}

void ImageLoader::CancelLoad() {
    // Taking the source out of cts_ first means that a load resumed by Cancel finds a mismatch in
    // EndLoad and leaves the state alone.
    if (auto cts = std::exchange(cts_, nullptr)) {
        cts->Cancel();
        cts->Dispose();
    }
}

void ImageLoader::LoadSprite(std::string url) {
    if (!imageLoader_) {
        imageLoader_ = ApplicationImageLoader();
    }
    CancelLoad();
    if (!imageLoader_) {
        return;
    }
    // The busy flag and cts_ are set before LoadAsync is called, because it can finish without
    // waiting, for example on a cache miss, and EndLoad must then find them.
    busy_ = true;
    auto cts = std::make_shared<CancellationTokenSource>();
    cts_ = cts;
    OnLoadStarted();
    if (Engine::GameObject* spinner = spinner_.Get()) {
        spinner->SetActive(true);
    }
    // The name has to be built before url is moved into the ImageId.
    std::string name = "il_" + GetFileNameFromUrl(url);
    Assets::ImageId imageId(std::move(name), std::move(url));
    const Task<> load =
        LoadAsync(Engine::ObjectPtr<ImageLoader>(this), imageLoader_, std::move(imageId), loadTimeout_, std::move(cts));
    Forget(load, [](std::exception_ptr error) { Engine::Debug::LogException(error); });
}

// Static and given an ObjectPtr, because the component may be destroyed while the coroutine waits;
// self is tested again after each await. A timeout of -1 looks only in the cache, while 10 makes a
// request with a limit of ten seconds.
Task<> ImageLoader::LoadAsync(Engine::ObjectPtr<ImageLoader> self, std::shared_ptr<Assets::IImageLoader> loader,
                              Assets::ImageId imageId, std::int32_t timeout,
                              std::shared_ptr<CancellationTokenSource> cts) {
    const CancellationToken token = cts->Token();
    const std::string url = imageId.GetUrl();
    std::shared_ptr<Assets::ISpriteReference> loaded;
    std::exception_ptr failure;
    if (timeout < 0) {
        // Cache only: what is not in memory or on disk is a miss at once, without a request.
        if (!loader->IsInCache(imageId)) {
            if (self) {
                self->OnLoadFailed();
                self->EndLoad(cts);
            }
            co_return;
        }
        try {
            Task<std::shared_ptr<Assets::ISpriteReference>> get = loader->GetFromCache(imageId, token);
            loaded = co_await get;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            if (self) {
                self->Show(std::move(loaded), url);
            } else if (loaded) {
                loaded->Dispose();
            }
        } else {
            if (Classify(failure) != FailureKind::Cancelled) {
                Engine::Debug::LogException(failure);
            }
            if (self) {
                self->OnLoadFailed();
            }
        }
    } else {
        try {
            Task<std::shared_ptr<Assets::ISpriteReference>> get =
                loader->Get(imageId, AsyncActionPriority::Foreground, std::chrono::seconds{timeout}, token);
            loaded = co_await get;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            if (self && self->image_ && url == self->imageUrl_) {
                self->Show(std::move(loaded), url);
            } else {
                // Destroyed, or given another URL meanwhile: this picture is not wanted any more.
                if (loaded) {
                    loaded->Dispose();
                }
            }
        } else {
            const FailureKind kind = Classify(failure);
            if (kind != FailureKind::Cancelled) {
                const auto logger = ApplicationLogger();
                const std::string message = ExceptionMessage(failure);
                if (kind == FailureKind::QuietDownload) {
                    logger->LogInformation("[ImageLoader] Unable to download {imageName}. {message}", imageId.Id(),
                                           message);
                } else {
                    logger->LogError(failure, "[ImageLoader] Unable to download {imageName}. {message}", imageId.Id(),
                                     message);
                }
            }
            if (self) {
                self->OnLoadFailed();
            }
        }
    }
    // Tested once more, since handlers run by Show or OnLoadFailed may have destroyed the
    // component.
    if (self) {
        self->EndLoad(cts);
    }
}

void ImageLoader::Show(std::shared_ptr<Assets::ISpriteReference> reference, std::string url) {
    // A loader may answer a picture it does not have with no reference (the offline content copy does): a miss,
    // and the image keeps what it showed.
    if (!reference || !reference->Sprite()) {
        if (reference) {
            reference->Dispose();
        }
        OnLoadFailed();
        return;
    }
    // The new reference is in place before the old one is disposed, so sprite_ is not left
    // pointing at a disposed reference.
    if (auto shown = std::exchange(sprite_, reference)) {
        shown->Dispose();
    }
    const std::shared_ptr<Engine::Sprite>& sprite = reference->Sprite();
    if (Engine::UI::Image* image = image_.Get()) {
        image->SetSprite(sprite->CatalogName());
    }
    // Recorded before the event, so that its handlers see the finished state; Start also compares
    // it to avoid a second load.
    loadedUrl_ = std::move(url);
    OnImageLoaded(sprite);
}

void ImageLoader::EndLoad(const std::shared_ptr<CancellationTokenSource>& cts) {
    // A newer load owns the busy flag, the spinner and the cancellation source once it has started.
    if (cts_ != cts) {
        return;
    }
    busy_ = false;
    cts_->Dispose();
    cts_.reset();
    if (Engine::GameObject* spinner = spinner_.Get()) {
        spinner->SetActive(false);
    }
}

void ImageLoader::OnImageLoaded(const std::shared_ptr<Engine::Sprite>& sprite) {
    (void)sprite;
    imageLoaded_.Raise(*this);
}

void ImageLoader::OnLoadFailed() {
    if (IsAlive()) {
        imageLoadFailed_.Raise(*this);
    }
}

void ImageLoader::Awake() {
    // Falls back to the image on the same object and leaves an assigned one alone.
    if (!image_) {
        image_.Reset(GetComponent<Engine::UI::Image>());
    }
}

void ImageLoader::Start() {
    // Skips when a load is already running, as after an early Initialize, or when this URL is
    // already shown.
    if (!busy_ && loadedUrl_ != std::optional<std::string>(imageUrl_)) {
        LoadSprite();
    }
}

void ImageLoader::OnDestroy() {
    // The running load is told to stop first, then the shown reference is given back.
    CancelLoad();
    ReleaseSprite();
}

} // namespace Corvella::Tillora::Presentation
