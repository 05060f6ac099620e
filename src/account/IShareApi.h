#pragma once

// The device's share sheet: ShareAsync opens it with the subject and text when they are not empty and the
// image as the file "Image.png", and completes when the platform reports, logging the result whatever it is.
// A cancellation through the token ends the call with OperationCanceledException. Main thread only.

#include "platform/graphics/Texture2D.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class IShareApi {
public:
    static constexpr const char* ImageFileName = "Image.png";

    virtual ~IShareApi() = default;
    virtual Task<> ShareAsync(std::optional<std::string> subject, std::string text,
                              std::shared_ptr<Engine::Texture2D> image, CancellationToken token) = 0;
};

} // namespace Corvella::Tillora
