#pragma once

// The remote image service: a picture named by an ImageId is handed out as an ISpriteReference, from memory,
// from the disk cache, or downloaded. One texture and one sprite per URL are shared by every holder.

#include "backend/images/ISpriteReference.h"
#include "backend/images/ImageId.h"
#include "framework/app/IAsyncAction.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <chrono>
#include <memory>

namespace Corvella::Assets {

class IImageLoader {
public:
    virtual ~IImageLoader() = default;

    // Whether the picture is in memory or on disk.
    virtual bool IsInCache(const ImageId& imageId) = 0;
    // From memory or disk only, never downloaded.
    virtual Task<std::shared_ptr<ISpriteReference>> GetFromCache(ImageId imageId, CancellationToken token) = 0;
    // Memory, then disk, then download. A time-out of zero or less sets no limit on the download.
    virtual Task<std::shared_ptr<ISpriteReference>> Get(ImageId imageId, AsyncActionPriority priority,
                                                        std::chrono::nanoseconds timeout, CancellationToken token) = 0;
};

} // namespace Corvella::Assets
