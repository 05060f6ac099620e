/*
 * Runs one load and keeps its result. The constructor hands the reference a completion that ends
 * in Complete, which stores a usable beetle, raises both events and then releases the WhenDone
 * callbacks. The reference may complete inside the constructor, before anyone can subscribe, so
 * callers check Asset() or use WhenDone.
 */
#include "wordgame/boosters/pregame/BeetleAssetHandle.h"

namespace Corvella::Lexiweave {

BeetleAssetHandle::BeetleAssetHandle(BeetleAssetReference reference, float animationSpeed,
                                     std::shared_ptr<Logging::ILogger> logger)
    : speed_(animationSpeed), logger_(std::move(logger)) {
    if (!reference) {
        if (logger_) {
            logger_->LogError(NoReferenceError);
        }
        return;
    }
    loading_ = true;
    // True while the reference runs: a completion inside the call is an asset that was loaded already.
    auto inCall = std::make_shared<bool>(true);
    std::weak_ptr<bool> alive = alive_;
    reference([this, alive, inCall](BeetleLoadResult result) {
        if (alive.expired()) {
            return;
        }
        Complete(std::move(result), *inCall);
    });
    *inCall = false;
}

void BeetleAssetHandle::WhenDone(std::function<void()> callback) {
    if (!callback) {
        return;
    }
    if (!loading_) {
        callback();
        return;
    }
    whenDone_.push_back(std::move(callback));
}

void BeetleAssetHandle::Complete(BeetleLoadResult result, bool synchronous) {
    if (!loading_) {
        return;
    }
    // Cleared before anything is raised, so a WhenDone call made from a subscriber runs at once.
    // It also makes a second completion a no-op.
    loading_ = false;
    auto* beetle = dynamic_cast<Tillora::IBeetleHint*>(result.Asset.get());
    if (!result.Succeeded) {
        if (logger_) {
            logger_->LogError(LoadFailedError);
        }
    } else if (!beetle) {
        // An asset that is no beetle serves as none.
        if (logger_) {
            logger_->LogError(synchronous ? NullWithValidHandleError : LoadedNullError);
        }
    } else {
        asset_ = std::move(result.Asset);
        // Points into the object asset_ owns, so it stays valid as long as asset_ holds it.
        beetle_ = beetle;
        asset_->SetSpeed(speed_);
        onInitialized_.Raise(asset_);
        initialized_.Raise();
    }
    onInitialized_.Clear();
    initialized_.Clear();
    // These callbacks run after a failed load too; they must check Asset() themselves.
    auto waiting = std::move(whenDone_);
    whenDone_.clear();
    for (auto& callback : waiting) {
        callback();
    }
}

} // namespace Corvella::Lexiweave
