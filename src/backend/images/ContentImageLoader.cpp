/*
 * Turns an image id into a sprite decoded from a file on disk. The id's address is mapped to a
 * path under the folder, the file is read whole up to a size bound, decoded into a texture and
 * wrapped in a sprite, and one reference then owns both. A step that finds no usable picture logs
 * a warning and yields a null reference. No result is kept between requests, and the
 * task-returning methods do all the work before they return a finished task.
 */
#include "backend/images/ContentImageLoader.h"

#include "backend/images/TextureTools.h"

#include "framework/core/Exceptions.h"
#include "platform/graphics/Texture2D.h"

#include <fstream>
#include <sstream>

namespace Corvella::Assets {

namespace {

// The claim on one decoded content picture; disposing it destroys its sprite and texture.
class ContentSpriteReference final : public ISpriteReference {
public:
    ContentSpriteReference(Assets::ImageId imageId, std::shared_ptr<Engine::Texture2D> texture,
                           std::shared_ptr<Engine::Sprite> sprite)
        : imageId_(std::move(imageId)), texture_(std::move(texture)), sprite_(std::move(sprite)) {}
    ~ContentSpriteReference() override { Dispose(); }

    const Assets::ImageId& ImageId() const noexcept override { return imageId_; }
    // Throws after Dispose, while the id stays readable. Copying the returned pointer does not
    // postpone destruction: Dispose destroys the engine object whoever else holds it.
    const std::shared_ptr<Engine::Sprite>& Sprite() const override {
        if (!sprite_) {
            throw ObjectDisposedException("ISpriteReference " + imageId_.Id());
        }
        return sprite_;
    }
    // The sprite goes before the texture it was made from, so no live sprite is left on a
    // destroyed texture. Resetting the pointers makes a second call, such as the destructor's
    // after an explicit Dispose, do nothing.
    void Dispose() override {
        if (sprite_) {
            Engine::Object::DestroyImmediate(sprite_.get());
            sprite_.reset();
        }
        if (texture_) {
            Engine::Object::DestroyImmediate(texture_.get());
            texture_.reset();
        }
    }

private:
    Assets::ImageId imageId_;
    std::shared_ptr<Engine::Texture2D> texture_;
    std::shared_ptr<Engine::Sprite> sprite_;
};

} // namespace

ContentImageLoader::ContentImageLoader(std::function<std::string()> baseAddress, std::filesystem::path folder,
                                       std::shared_ptr<Logging::ILogger> logger)
    : baseAddress_(std::move(baseAddress)), folder_(std::move(folder)), logger_(std::move(logger)) {}

std::optional<std::filesystem::path> ContentImageLoader::FileOf(const ImageId& imageId) const {
    const std::optional<std::string>& url = imageId.Url();
    if (!url || url->empty()) {
        return std::nullopt;
    }
    // Calling an empty std::function would throw, so a missing provider becomes an empty base
    // address.
    const std::string base = baseAddress_ ? baseAddress_() : std::string();
    const std::optional<std::string> relative = RelativePath(base, *url);
    if (!relative) {
        return std::nullopt;
    }
    // The relative path must not be absolute: operator/ would then discard the folder.
    return folder_ / std::filesystem::path(*relative);
}

void ContentImageLoader::Missing(const ImageId& imageId, std::string_view why) const {
    if (logger_) {
        logger_->LogWarning("[ContentImages] The picture {0} ({1}) is missing: {2}", imageId.Id(),
                            imageId.Url().value_or(std::string()), std::string(why));
    }
}

std::shared_ptr<ISpriteReference> ContentImageLoader::Load(const ImageId& imageId) const {
    const std::optional<std::filesystem::path> file = FileOf(imageId);
    if (!file) {
        Missing(imageId, "the address names no content picture");
        return nullptr;
    }
    // Binary mode, because text mode may translate line endings on some platforms and damage the
    // picture.
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Missing(imageId, "no such file");
        return nullptr;
    }
    std::string bytes;
    if (!Data::OfflineContent::ReadBounded(in, Engine::Texture2D::MaxEncodedBytes, bytes)) {
        Missing(imageId, "the file is too long");
        return nullptr;
    }
    std::istringstream stream(std::move(bytes));
    std::shared_ptr<Engine::Texture2D> texture = TextureTools::LoadTextureFromStream(stream, imageId.Id());
    if (!TextureTools::IsAlive(texture)) {
        Missing(imageId, "the file does not decode");
        return nullptr;
    }
    std::shared_ptr<Engine::Sprite> sprite = TextureTools::CreateSprite(texture);
    if (!TextureTools::IsAlive(sprite)) {
        // No reference owns the texture yet, so it is destroyed by hand here.
        Engine::Object::DestroyImmediate(texture.get());
        Missing(imageId, "no sprite");
        return nullptr;
    }
    return std::make_shared<ContentSpriteReference>(imageId, std::move(texture), std::move(sprite));
}

// Checks presence only: a file that is too long or does not decode still gives true, and Load then
// returns null. The error_code overload turns a file system failure into false instead of an
// exception.
bool ContentImageLoader::IsInCache(const ImageId& imageId) {
    const std::optional<std::filesystem::path> file = FileOf(imageId);
    std::error_code error;
    return file && std::filesystem::is_regular_file(*file, error);
}

// The token is looked at once, before loading; a later cancellation does not interrupt the read or
// the decoding.
Task<std::shared_ptr<ISpriteReference>> ContentImageLoader::GetFromCache(ImageId imageId, CancellationToken token) {
    if (token.IsCancellationRequested()) {
        return Task<std::shared_ptr<ISpriteReference>>::FromException(
            std::make_exception_ptr(OperationCanceledException(token)));
    }
    return Task<std::shared_ptr<ISpriteReference>>::FromResult(Load(imageId));
}

// Priority and timeout have no effect, as the picture comes from disk within this call.
Task<std::shared_ptr<ISpriteReference>> ContentImageLoader::Get(ImageId imageId, AsyncActionPriority,
                                                                std::chrono::nanoseconds, CancellationToken token) {
    return GetFromCache(std::move(imageId), std::move(token));
}

} // namespace Corvella::Assets
