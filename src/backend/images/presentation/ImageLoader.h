#pragma once

// The image component: shows a remote picture in a UI image. Set a URL (ImageUrl, SetImageUrl, Initialize) and
// it downloads the picture, shows it, replaces it when the URL changes and releases it when destroyed; it
// tells its owner through ImageLoaded and ImageLoadFailed. It never fails towards its owner: a failure ends as
// ImageLoadFailed (while the component lives) plus, except for cancellations and cache misses, a log line.
//
// The load time-out, in seconds: negative shows the picture only when it is in memory or on disk (never
// downloads), zero downloads without a limit, positive downloads within that limit.
//
// The application shell hands in its image loader and its log once (SetApplicationServices); a component may
// be given a loader of its own before its first load. Main thread only.

#include "backend/images/IImageLoader.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Tillora::Presentation {

class ImageLoader : public Engine::Behaviour {
public:
    ImageLoader() = default;
    // Copies the scene settings (image, URL, time-out, persist flag, spinner), not what is loaded or shown.
    ImageLoader(const ImageLoader& other);

    // The shell's image loader (AM.ImageLoader) and the log of the application root (AM.Instance).
    static void SetApplicationServices(std::shared_ptr<Assets::IImageLoader> imageLoader,
                                       std::shared_ptr<Logging::ILogger> logger);

    const std::string& ImageUrl() const noexcept { return imageUrl_; }
    void SetImageUrl(std::string url) { SetImageUrl(std::move(url), false); }
    // Stores the URL and starts a load when it differs from the current one or when forced.
    void SetImageUrl(std::string url, bool force);
    Engine::UI::Image* Image() const noexcept { return image_.Get(); }
    void SetImage(Engine::UI::Image* image) { image_.Reset(image); }
    std::int32_t LoadTimeout() const noexcept { return loadTimeout_; }
    void SetLoadTimeout(std::int32_t seconds) noexcept { loadTimeout_ = seconds; }
    Engine::GameObject* Spinner() const noexcept { return spinner_.Get(); }
    void SetSpinner(Engine::GameObject* spinner) { spinner_.Reset(spinner); }
    bool Persist() const noexcept { return persist_; }
    void SetImageLoader(std::shared_ptr<Assets::IImageLoader> imageLoader) { imageLoader_ = std::move(imageLoader); }

    // The loader of an image's object, added there (showing its pictures in that image) when it has none: how a
    // layout makes an image of its own show a remote picture.
    static ImageLoader& AttachTo(Engine::UI::Image& image);

    // Stores both and starts a load.
    void Initialize(std::string url, bool persist);
    // Shows the named sprite instead of a remote one (the shown reference is released, the URL cleared).
    void SetSprite(const std::string& sprite);
    // Drops the shown reference; the sprite stays on the image until the loader's next sweep destroys it.
    void ReleaseSprite();
    // Starts a load of the URL when the image is alive and the URL is not empty.
    void LoadSprite();

    // "il_" is put before this to name a component's pictures: the last path segment (percent-decoded) of an
    // absolute URL, else the whole text.
    static std::string GetFileNameFromUrl(std::string_view url);

    bool IsBusy() const noexcept { return busy_; }
    const std::optional<std::string>& LoadedUrl() const noexcept { return loadedUrl_; }
    const std::shared_ptr<Assets::ISpriteReference>& ShownSprite() const noexcept { return sprite_; }

    Event<ImageLoader&>& ImageLoaded() noexcept { return imageLoaded_; }
    Event<ImageLoader&>& ImageLoadFailed() noexcept { return imageLoadFailed_; }

protected:
    virtual void OnImageLoaded(const std::shared_ptr<Engine::Sprite>& sprite);
    virtual void OnLoadStarted() {}
    virtual void OnLoadFailed();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void LoadSprite(std::string url);
    void Show(std::shared_ptr<Assets::ISpriteReference> reference, std::string url);
    void EndLoad(const std::shared_ptr<CancellationTokenSource>& cts);
    void CancelLoad();

    static Task<> LoadAsync(Engine::ObjectPtr<ImageLoader> self, std::shared_ptr<Assets::IImageLoader> loader,
                            Assets::ImageId imageId, std::int32_t timeout,
                            std::shared_ptr<CancellationTokenSource> cts);

    Engine::ObjectPtr<Engine::UI::Image> image_;
    std::string imageUrl_;
    std::int32_t loadTimeout_ = 0;
    bool persist_ = true;
    Engine::ObjectPtr<Engine::GameObject> spinner_;

    std::shared_ptr<CancellationTokenSource> cts_;
    std::shared_ptr<Assets::IImageLoader> imageLoader_;
    std::shared_ptr<Assets::ISpriteReference> sprite_;
    std::optional<std::string> loadedUrl_;
    bool busy_ = false;
    Event<ImageLoader&> imageLoaded_;
    Event<ImageLoader&> imageLoadFailed_;
};

} // namespace Corvella::Tillora::Presentation
