#pragma once

// The addressable system as the source of downloadable content; it only holds the same two queues as the
// asset provider.

#include "backend/assets/IContentProvider.h"
#include "framework/app/IAsyncActionQueue.h"

#include <memory>

namespace Corvella::Assets {

class AddressableContentProvider final : public IContentProvider {
public:
    AddressableContentProvider(std::shared_ptr<IAsyncActionQueue> downloadQueue,
                               std::shared_ptr<IAsyncActionQueue> getQueue)
        : downloadQueue_(std::move(downloadQueue)), getQueue_(std::move(getQueue)) {}

    const std::shared_ptr<IAsyncActionQueue>& DownloadQueue() const noexcept { return downloadQueue_; }
    const std::shared_ptr<IAsyncActionQueue>& GetQueue() const noexcept { return getQueue_; }

private:
    std::shared_ptr<IAsyncActionQueue> downloadQueue_;
    std::shared_ptr<IAsyncActionQueue> getQueue_;
};

} // namespace Corvella::Assets
