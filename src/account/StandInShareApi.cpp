/*
 * Stands in for sharing by logging the words and saving the picture to disk. The token is checked
 * once, at the start; after that, problems with the picture are logged and the task still
 * completes.
 */
#include "account/StandInShareApi.h"

#include "platform/graphics/TextureEncoding.h"

#include "framework/core/Exceptions.h"

#include <fstream>
#include <system_error>

namespace Corvella::Tillora {

Task<> StandInShareApi::ShareAsync(std::optional<std::string> subject, std::string text,
                                   std::shared_ptr<Engine::Texture2D> image, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (logger_ && ((subject && !subject->empty()) || !text.empty())) {
        // The text is logged as given, with any "{uid}" still in it.
        logger_->LogInformation("[SHARE] subject '{0}', text '{1}'", subject.value_or(std::string()), text);
    }
    if (!image || !image->IsAlive()) {
        if (logger_) {
            logger_->LogWarning("[SHARE] nothing to share: no picture");
        }
        co_return;
    }
    const std::filesystem::path path = ImagePath();
    try {
        const std::vector<std::uint8_t> png = Engine::TextureEncoding::EncodeToPNG(*image);
        // A folder that could not be created is not reported here; opening the file then fails and
        // the check after close catches it.
        std::error_code ignored;
        std::filesystem::create_directories(dataFolder_, ignored);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Closing flushes the buffered bytes, so the stream must be tested after it to notice a
        // write that fails late.
        out.close();
        if (!out) {
            throw IOException("could not write " + path.string());
        }
        if (logger_) {
            logger_->LogInformation("[SHARE] Image.png written to {0}", path.string());
        }
    } catch (const std::exception& error) {
        if (logger_) {
            logger_->LogError("[SHARE] the picture was not shared: {0}", std::string(error.what()));
        }
    }
    co_return;
}

} // namespace Corvella::Tillora
