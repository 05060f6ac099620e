/*
 * Loads a sprite in a detached coroutine and keeps the reference it brings for one holder. Load
 * hands the coroutine callbacks that reach the holder's state through a weak pointer, so a result
 * that comes after the holder is gone finds no state and is disposed. An accepted result replaces
 * the held one, and Release, also run by the destructor, cancels what is still loading and
 * disposes what is held.
 */
#include "tasks/seasonal/SeasonalIcon.h"

#include "framework/core/TaskUtilities.h"

namespace Corvella::Tillora {

struct SeasonalIcon::State {
    SeasonalServices::SpriteRef held;
    CancellationTokenSource loads;

    void Drop() {
        if (held) {
            held->Dispose();
            held.reset();
        }
    }
};

namespace {

// The arguments are taken by value because the coroutine outlives the call that started it;
// references to the caller's strings could dangle after the co_await.
Task<> LoadIconAsync(std::shared_ptr<const SeasonalServices> services, std::string imageId, std::string url,
                     CancellationToken token, std::function<void(SeasonalServices::SpriteRef)> arrived,
                     std::function<void()> failed) {
    SeasonalServices::SpriteRef reference;
    try {
        reference = co_await services->LoadSprite(imageId, url, token);
    } catch (const OperationCanceledException&) {
        // A cancellation that did not come from this token counts as a failed load, so `failed`
        // still runs; one from the holder ends without a callback.
        if (!token.IsCancellationRequested()) {
            failed();
        }
        co_return;
    } catch (const std::exception& error) {
        if (services->Lobby.Logger) {
            services->Lobby.Logger->LogWarning("[SEASONAL ICON] {0}: {1}", imageId, std::string(error.what()));
        }
        failed();
        co_return;
    }
    arrived(std::move(reference));
}

} // namespace

SeasonalIcon::SeasonalIcon() : state_(std::make_shared<State>()) {}

SeasonalIcon::~SeasonalIcon() {
    Release();
}

void SeasonalIcon::Release() {
    state_->loads.Cancel();
    // A cancelled source stays cancelled, so a new one is needed for a Load after Release to get a
    // usable token.
    state_->loads = CancellationTokenSource();
    state_->Drop();
}

std::string SeasonalIcon::SpriteName() const {
    return state_->held && state_->held->Sprite() ? state_->held->Sprite()->CatalogName() : std::string();
}

void SeasonalIcon::Load(const std::shared_ptr<const SeasonalServices>& services, const std::string& imageId,
                        const std::string& url, std::function<bool(const std::string& spriteName)> accept,
                        std::function<void()> after) {
    if (url.empty() || !services || !services->LoadSprite) {
        return;
    }
    // Loads started without a Release between them share one token and do not cancel each other;
    // the last accepted arrival stays held.
    const std::weak_ptr<State> weak = state_;
    auto arrived = [weak, accept, after](SeasonalServices::SpriteRef reference) {
        const auto state = weak.lock();
        // `accept` is asked before the old sprite is dropped, so a refusal leaves the old one held
        // and disposes the new one.
        if (reference && state && reference->Sprite() && accept && accept(reference->Sprite()->CatalogName())) {
            state->Drop();
            state->held = std::move(reference);
        } else if (reference) {
            reference->Dispose();
        }
        if (after) {
            after();
        }
    };
    // Captures no state, so `after` runs on a failure even when the holder is gone.
    auto failed = [after] {
        if (after) {
            after();
        }
    };
    Forget(LoadIconAsync(services, imageId, url, state_->loads.Token(), std::move(arrived), std::move(failed)));
}

bool SeasonalIcon::Show(Engine::UI::Image* image, const std::string& spriteName) {
    if (image == nullptr) {
        return false;
    }
    image->SetSprite(spriteName);
    image->SetPreserveAspect(true);
    return true;
}

} // namespace Corvella::Tillora
