/*
 * Each load carries its own cancellation source, and the source kept as current in the shared
 * state decides whose result still counts. Load installs a new source, Release clears it, and Run
 * compares its own with it once the picture is there. Run shares ownership of the state, so the
 * holder may be destroyed while a load is under way.
 */
#include "backend/images/HeldSprite.h"

#include "backend/images/ImageLoaderExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"

#include <chrono>
#include <utility>

namespace Corvella::Assets {

// The running load: it holds the shared state and its own cancellation source, never the holder.
Task<> HeldSprite::Run(std::shared_ptr<State> state, std::shared_ptr<CancellationTokenSource> cts,
                       std::shared_ptr<Assets::IImageLoader> loader, Assets::ImageId image,
                       std::shared_ptr<Logging::ILogger> logger, Arrived arrived, AsyncActionPriority priority) {
    std::shared_ptr<Assets::ISpriteReference> loaded;
    try {
        Task<std::shared_ptr<Assets::ISpriteReference>> get =
            Assets::ImageLoaderExtensions::GetSpriteOrDefault(std::move(loader), std::move(image), std::move(logger),
                                                              priority, std::chrono::nanoseconds::zero(), cts->Token());
        loaded = co_await get;
    } catch (const OperationCanceledException&) {
        // Given up by the holder: nothing to hand over.
        co_return;
    }
    // Cancelling can come too late for a load that has already finished, so identity decides: if
    // load A was replaced by load B, current is B's source and A gives its own sprite back.
    if (state->current != cts) {
        // Released or replaced meanwhile: this picture is not wanted any more.
        if (loaded) {
            loaded->Dispose();
        }
        co_return;
    }
    // The state is settled before the callback runs, so a callback that calls Load or Release
    // finds no load running.
    state->current.reset();
    state->loading = false;
    if (!loaded) {
        if (arrived) {
            arrived(nullptr);
        }
        co_return;
    }
    // The new claim was taken before the old one is given back: reloading the same URL brings its
    // count from 2 to 1, never through zero.
    if (auto previous = std::exchange(state->held, loaded)) {
        previous->Dispose();
    }
    if (arrived) {
        arrived(loaded->Sprite());
    }
}

void HeldSprite::Load(const std::shared_ptr<Assets::IImageLoader>& loader, Assets::ImageId image,
                      std::shared_ptr<Logging::ILogger> logger, Arrived arrived, AsyncActionPriority priority) {
    if (!loader) {
        return;
    }
    if (!state_) {
        state_ = std::make_shared<State>();
    }
    // Emptied before Cancel, so whatever runs inside Cancel already sees the old load as given up.
    if (auto running = std::exchange(state_->current, nullptr)) {
        running->Cancel();
    }
    auto cts = std::make_shared<CancellationTokenSource>();
    state_->current = cts;
    state_->loading = true;
    Forget(Run(state_, std::move(cts), loader, std::move(image),
               logger ? std::move(logger) : Logging::NullLogger::Instance(), std::move(arrived), priority));
}

void HeldSprite::Release() {
    if (!state_) {
        return;
    }
    if (auto running = std::exchange(state_->current, nullptr)) {
        running->Cancel();
    }
    state_->loading = false;
    if (auto held = std::exchange(state_->held, nullptr)) {
        held->Dispose();
    }
}

} // namespace Corvella::Assets
