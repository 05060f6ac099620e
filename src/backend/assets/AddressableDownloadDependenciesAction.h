#pragma once

// The download of an addressable key's dependencies, as an action of an action queue. With the size check on,
// a key with nothing left to download ends at once. One run at a time per action object: a second run while one
// is in flight fails; once a run has ended the action may run again.
//
// Two classes behave alike: Corvella::Assets::AddressableDownloadDependenciesAction (the asset provider's: no
// name, no size check) and Corvella::Actions::AddressableDownloadDependenciesAction (the game's scene and
// feature content: optional name and size check).

#include "framework/app/IAsyncAction.h"
#include "platform/assets/AsyncOperationHandle.h"

#include <memory>
#include <string>

namespace Corvella::Assets {

class AddressableDependenciesDownload : public IAsyncAction<>,
                                        public std::enable_shared_from_this<AddressableDependenciesDownload> {
public:
    const std::string& Key() const noexcept { return key_; }
    const std::string& AssetNameOrKey() const noexcept { return assetName_.empty() ? key_ : assetName_; }
    std::string ToString() const override { return "AddressableDownloadDependenciesAction(" + AssetNameOrKey() + ")"; }
    // Whether a run is in flight.
    bool IsRunning() const noexcept { return downloadOp_.IsValid(); }

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

protected:
    AddressableDependenciesDownload(std::string key, std::string assetName, bool checkDownloadSize)
        : key_(std::move(key)), assetName_(std::move(assetName)), checkDownloadSize_(checkDownloadSize) {}

private:
    static Task<> Run(std::shared_ptr<AddressableDependenciesDownload> self, CancellationToken token);

    std::string key_;
    std::string assetName_;
    bool checkDownloadSize_;
    Engine::AsyncOperationHandle<> downloadOp_;
};

class AddressableDownloadDependenciesAction final : public AddressableDependenciesDownload {
public:
    explicit AddressableDownloadDependenciesAction(std::string key)
        : AddressableDependenciesDownload(std::move(key), {}, false) {}
};

} // namespace Corvella::Assets

namespace Corvella::Actions {

class AddressableDownloadDependenciesAction final : public Assets::AddressableDependenciesDownload {
public:
    explicit AddressableDownloadDependenciesAction(std::string key)
        : AddressableDependenciesDownload(std::move(key), {}, false) {}
    AddressableDownloadDependenciesAction(std::string key, std::string assetName, bool checkDownloadSize)
        : AddressableDependenciesDownload(std::move(key), std::move(assetName), checkDownloadSize) {}
};

} // namespace Corvella::Actions
