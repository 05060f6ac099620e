#pragma once

// The beetle booster's logic object, loaded once for the application. The handle starts the load when it is
// created; the beetle plugin reads Asset() first and subscribes to Initialized() only while it is still
// loading. Initialized() is raised at most once, with the loaded asset, and is cleared afterwards.

#include "wordgame/hints/AHint.h"

#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"
#include "puzzle/plugins/WordGameServices.h"

#include <functional>
#include <memory>

namespace Corvella::Lexiweave {

// Defined with the pre-game hints (wordgame/hints/pregame/BeetleHint.h).
class BeetleHint;

// The outcome of one load of the beetle asset.
struct BeetleLoadResult {
    bool Succeeded = false;
    // The loaded logic object; it serves as the beetle when it also is an IBeetleHint.
    std::shared_ptr<AHint> Asset;
};

// Where the beetle asset comes from: a call that starts the load and hands its outcome to `completed`, at once
// (the asset was loaded already) or later. Empty: there is no beetle reference.
using BeetleAssetReference = std::function<void(std::function<void(BeetleLoadResult)> completed)>;

class BeetleAssetHandle final : public Tillora::IBeetleAssetHandle {
public:
    static constexpr const char* NoReferenceError = "AssetReference is null! Cannot proceed.";
    static constexpr const char* NullWithValidHandleError = "Asset is null despite a valid operation handle.";
    static constexpr const char* LoadedNullError = "Asset loaded but is null.";
    static constexpr const char* LoadFailedError = "Asset failed to load during completion.";

    // Starts the load; a loaded asset gets `animationSpeed`. `logger` may be null.
    BeetleAssetHandle(BeetleAssetReference reference, float animationSpeed,
                      std::shared_ptr<Logging::ILogger> logger = nullptr);
    BeetleAssetHandle(const BeetleAssetHandle&) = delete;
    BeetleAssetHandle& operator=(const BeetleAssetHandle&) = delete;

    // The beetle; null while loading or when the load gave none.
    Tillora::IBeetleHint* Asset() override { return beetle_; }
    Event<>& Initialized() override { return initialized_; }
    // The same event with the loaded logic object (raised just before Initialized()).
    Event<const std::shared_ptr<AHint>&>& OnInitialized() noexcept { return onInitialized_; }

    // The loaded logic object; null while loading or when the load gave none.
    const std::shared_ptr<AHint>& Logic() const noexcept { return asset_; }
    // The loaded asset as its own class (BeetleHint where it is defined).
    template <typename T = BeetleHint> std::shared_ptr<T> AssetAs() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }

    // The load was started and has not completed.
    bool IsLoading() const noexcept { return loading_; }
    // The load completed (successfully or not), or there was nothing to load.
    bool IsDone() const noexcept { return !loading_; }
    // Runs `callback` once the load has completed (at once when it has).
    void WhenDone(std::function<void()> callback);

private:
    void Complete(BeetleLoadResult result, bool synchronous);

    std::shared_ptr<AHint> asset_;
    Tillora::IBeetleHint* beetle_ = nullptr;
    float speed_ = 1.0f;
    std::shared_ptr<Logging::ILogger> logger_;
    Event<const std::shared_ptr<AHint>&> onInitialized_;
    Event<> initialized_;
    std::vector<std::function<void()>> whenDone_;
    bool loading_ = false;
    // Guards the completion against a handle destroyed while loading.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Corvella::Lexiweave
