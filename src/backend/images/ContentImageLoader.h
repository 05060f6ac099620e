#pragma once

// The pictures of the content server from its offline copy on disk (the game's resources/content): an address
// under the content base address names the file at the same relative path under the folder. The game's
// banners, badges and promotions ask for their pictures by such addresses.
//
// The address comes from remote configuration, so it is outside input: an address that is not under the base
// address (another host), that is absolute once the base is taken off, or whose path would leave the folder
// ("..", ".", an empty segment, a backslash, a colon, a percent escape, a control character) is a missing
// picture, logged, as is a file that is not there, too long (over Texture2D::MaxEncodedBytes) or does not decode.
// A missing picture is a null reference, at once. Each request decodes its own texture; disposing the reference
// destroys it. Main thread only (decoding shares one buffer).

#include "backend/data/OfflineContent.h"
#include "backend/images/IImageLoader.h"

#include "framework/logging/ILogger.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Assets {

class ContentImageLoader final : public IImageLoader {
public:
    // `baseAddress` is asked at each request (the content address may be known only once the game started); none
    // or an empty answer: every picture is missing.
    ContentImageLoader(std::function<std::string()> baseAddress, std::filesystem::path folder,
                       std::shared_ptr<Logging::ILogger> logger);

    // The path under the folder an address names (with '/' between segments, query and fragment dropped); none when
    // it names none (see the top): the offline copy's one rule, which the content files' downloads follow too.
    static std::optional<std::string> RelativePath(std::string_view baseAddress, std::string_view url) {
        return Data::OfflineContent::RelativePath(baseAddress, url);
    }

    bool IsInCache(const ImageId& imageId) override;
    Task<std::shared_ptr<ISpriteReference>> GetFromCache(ImageId imageId, CancellationToken token) override;
    Task<std::shared_ptr<ISpriteReference>> Get(ImageId imageId, AsyncActionPriority priority,
                                                std::chrono::nanoseconds timeout, CancellationToken token) override;

private:
    std::optional<std::filesystem::path> FileOf(const ImageId& imageId) const;
    std::shared_ptr<ISpriteReference> Load(const ImageId& imageId) const;
    void Missing(const ImageId& imageId, std::string_view why) const;

    std::function<std::string()> baseAddress_;
    std::filesystem::path folder_;
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::Assets
