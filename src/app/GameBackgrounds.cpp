/*
 * Answers image requests from picture files in a folder, and lets the level backgrounds reach the
 * game through a set of optional callbacks. An image address is reduced to a file name; if the
 * folder has that file, the answer comes from it, otherwise the request goes to the other loader.
 * Parsed pictures, and failures to parse, are remembered by file path for the life of the image
 * source. The host loads the default background through the same image source that the backgrounds
 * use, so both share that memory.
 */
#include "app/GameBackgrounds.h"

#include "ui/popups/shared/SwitchBackgroundsAction.h"

#include "framework/common/Funnel.h"
#include "framework/core/Exceptions.h"

#include <exception>
#include <system_error>

namespace Corvella::App {

namespace {

using Reference = std::shared_ptr<Assets::ISpriteReference>;

// The last path segment of an address, without a query, a fragment or an extension.
std::string StemOfAddress(const std::string& address) {
    // The query goes first, so that a slash or dot inside it cannot be taken for the path's:
    // "<base>/backgrounds/meadow.png?v=1.2" becomes "meadow". Only the last extension is cut, so
    // "meadow.v2.png" gives "meadow.v2".
    std::string path = address.substr(0, address.find_first_of("?#"));
    const auto slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// A key or file name that stays inside the folder: not empty, no parent steps, no absolute path.
bool StaysInside(const std::filesystem::path& relative) {
    // Joining an absolute path to the folder would replace the folder, so such a path is refused
    // before any join.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) {
        return false;
    }
    for (const auto& part : relative) {
        // Whole path parts are compared, so "a/../b" is refused while a name such as "a..b"
        // passes.
        if (part == ".." || part == ".") {
            return false;
        }
    }
    return true;
}

} // namespace

ShippedBackgroundImages::ShippedBackgroundImages(std::filesystem::path folder,
                                                 std::shared_ptr<Assets::IImageLoader> others,
                                                 std::shared_ptr<Logging::ILogger> logger)
    : folder_(std::move(folder)), others_(std::move(others)), logger_(std::move(logger)) {
    if (!others_) {
        throw ArgumentNullException("others");
    }
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

std::optional<std::filesystem::path> ShippedBackgroundImages::FileOfAddress(const Assets::ImageId& imageId) {
    if (!imageId.Url() || imageId.Url()->empty()) {
        return std::nullopt;
    }
    const std::string stem = StemOfAddress(*imageId.Url());
    const std::filesystem::path relative(stem + ".json");
    // The stem is tested itself because an address ending in a slash gives an empty one, and
    // ".json" alone would still look like a usable relative path.
    if (stem.empty() || !StaysInside(relative)) {
        return std::nullopt;
    }
    std::error_code error;
    auto file = folder_ / relative;
    // With the error code passed in, a failed file query counts as "no such file" instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, error)) {
        // The insert succeeds only the first time an address is seen, which keeps the warning to
        // one per address. The set only mutes the log: the file is looked for again on each
        // request.
        if (missing_.insert(*imageId.Url()).second) {
            logger_->LogWarning("The background {Address} has no shipped picture", *imageId.Url());
        }
        return std::nullopt;
    }
    return file;
}

// An empty entry records a failed read, so that file is neither read nor logged again. The
// returned pointer stays good while this object lives, because entries are not erased and an
// unordered_map keeps its elements in place when it grows.
const GameBackgroundPicture* ShippedBackgroundImages::PictureOf(const std::filesystem::path& file) {
    auto known = pictures_.find(file.string());
    if (known == pictures_.end()) {
        std::optional<GameBackgroundPicture> picture;
        try {
            picture = GameBackgroundPicture::Read(file);
        } catch (const Exception& error) {
            logger_->LogWarning("The background picture {File} could not be read: {Error}", file.string(),
                                std::string(error.what()));
        }
        known = pictures_.emplace(file.string(), std::move(picture)).first;
    }
    return known->second ? &*known->second : nullptr;
}

// The first question about a shipped picture reads and parses its file. A damaged one answers
// false here, and the other loader is not asked about it.
bool ShippedBackgroundImages::IsInCache(const Assets::ImageId& imageId) {
    if (const auto file = FileOfAddress(imageId)) {
        return PictureOf(*file) != nullptr;
    }
    return others_->IsInCache(imageId);
}

Task<Reference> ShippedBackgroundImages::GetFromCache(Assets::ImageId imageId, CancellationToken token) {
    if (const auto file = FileOfAddress(imageId)) {
        const GameBackgroundPicture* picture = PictureOf(*file);
        // The task is already finished when returned. A damaged file gives a null reference rather
        // than a request to the other loader.
        return Task<Reference>::FromResult(
            picture ? std::make_shared<ShippedBackgroundReference>(std::move(imageId), *picture) : nullptr);
    }
    return others_->GetFromCache(std::move(imageId), std::move(token));
}

Task<Reference> ShippedBackgroundImages::Get(Assets::ImageId imageId, AsyncActionPriority priority,
                                             std::chrono::nanoseconds timeout, CancellationToken token) {
    // Priority and timeout matter only to the other loader, since a shipped picture is answered at
    // once.
    if (FileOfAddress(imageId)) {
        return GetFromCache(std::move(imageId), std::move(token));
    }
    return others_->Get(std::move(imageId), priority, timeout, std::move(token));
}

// Unlike an address, a key keeps its folders: "farms/Villa/background" is read from
// "farms/Villa/background.json". There is no check that the file exists; a missing one fails in
// the read, and PictureOf logs it.
Reference ShippedBackgroundImages::LoadByKey(const std::string& key, const std::string& name) {
    const std::filesystem::path relative(key + ".json");
    if (key.empty() || !StaysInside(relative)) {
        logger_->LogWarning("The background key {Key} names no shipped picture", key);
        return nullptr;
    }
    const GameBackgroundPicture* picture = PictureOf(folder_ / relative);
    return picture ? std::make_shared<ShippedBackgroundReference>(Assets::ImageId(name, std::nullopt), *picture)
                   : nullptr;
}

GameBackgroundHost::GameBackgroundHost(GameBackgroundSources sources, std::shared_ptr<ShippedBackgroundImages> images,
                                       std::shared_ptr<Logging::ILogger> logger)
    : sources_(std::move(sources)), images_(std::move(images)), logger_(std::move(logger)) {
    if (!images_) {
        throw ArgumentNullException("images");
    }
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

bool GameBackgroundHost::TryGetCurrentBackground(
    std::shared_ptr<const Tillora::WordGameBackgrounds>& background) const {
    // The output is overwritten even on failure, so a caller's earlier value does not survive a
    // false result.
    background = sources_.CurrentBackground ? sources_.CurrentBackground() : nullptr;
    return background != nullptr;
}

std::shared_ptr<const Tillora::WordGameBackgrounds> GameBackgroundHost::PreviousBackground() const {
    return sources_.ShownBackground ? sources_.ShownBackground() : nullptr;
}

void GameBackgroundHost::SetNewBackground(std::shared_ptr<const Tillora::WordGameBackgrounds> background) {
    if (sources_.SetShownBackground) {
        sources_.SetShownBackground(std::move(background));
    }
}

Task<Reference> GameBackgroundHost::LoadDefaultBackgroundAsync(CancellationToken) {
    const std::string key = sources_.DefaultBackgroundKey ? sources_.DefaultBackgroundKey() : std::string();
    // Having no key is a normal case and ends quietly here; LoadByKey would log a warning for it.
    if (key.empty()) {
        return Task<Reference>::FromResult(nullptr);
    }
    return Task<Reference>::FromResult(images_->LoadByKey(key, DefaultBackgroundName));
}

void GameBackgroundHost::QueueBackgroundTransition(Reference oldBackground, Reference newBackground,
                                                   Engine::Color transitionColor) {
    if (!sources_.QueueAction || !oldBackground || !newBackground) {
        return;
    }
    // Both references must still hold their sprites, since Sprite() throws on a disposed shipped
    // one. The action is given the sprites' catalogue names, not the references, so callers cannot
    // count on it to keep them.
    auto action = std::make_shared<Tillora::SwitchBackgroundsAction>(oldBackground->Sprite()->CatalogName(),
                                                                     newBackground->Sprite()->CatalogName(), nullptr,
                                                                     transitionColor, nullptr, Funnel::CreateDefault());
    if (!sources_.QueueAction(std::move(action))) {
        logger_->LogWarning("The background cross-fade was not queued: there is no action queue");
        return;
    }
    // A reference that is not a shipped picture has no picture name, so its image id is logged
    // instead.
    const GameBackgroundPicture* from = ShippedBackgroundReference::PictureOf(oldBackground.get());
    const GameBackgroundPicture* to = ShippedBackgroundReference::PictureOf(newBackground.get());
    logger_->LogInformation("Level background {From} -> {To}", from ? from->name : oldBackground->ImageId().Id(),
                            to ? to->name : newBackground->ImageId().Id());
}

Task<> GameBackgroundHost::DelayAsync(std::chrono::milliseconds delay, CancellationToken token) {
    return sources_.Delay ? sources_.Delay(delay, std::move(token)) : Task<>::Delay(delay, std::move(token));
}

std::optional<std::string> GameBackgroundHost::SagaBackgroundUrl() const {
    return sources_.SagaBackgroundUrl ? sources_.SagaBackgroundUrl() : std::nullopt;
}

std::shared_ptr<Modes::WordGameBackgrounds> MakeGameBackgrounds(const std::filesystem::path& resources,
                                                                GameBackgroundSources sources,
                                                                std::shared_ptr<Assets::IImageLoader> others,
                                                                std::shared_ptr<Logging::ILogger> logger) {
    // The logger is copied here because it is needed again below; the images are copied into the
    // host and moved only in the last use.
    auto images = std::make_shared<ShippedBackgroundImages>(resources / ShippedBackgroundImages::Folder,
                                                            std::move(others), logger);
    auto host = std::make_shared<GameBackgroundHost>(std::move(sources), images, logger);
    return std::make_shared<Modes::WordGameBackgrounds>(std::move(host), std::move(images), logger, logger);
}

} // namespace Corvella::App
