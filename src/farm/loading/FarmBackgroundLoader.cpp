#include "farm/loading/FarmBackgroundLoader.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"

#include "platform/engine/Time.h"

#include <algorithm>

namespace Corvella::Tillora {

FarmBackgroundLoader::FarmBackgroundLoader(std::shared_ptr<IFarmLoader> farmLoader, Delay delay)
    : farmLoader_(std::move(farmLoader)), delay_(std::move(delay)) {
    if (!farmLoader_) {
        throw ArgumentNullException("farmLoader");
    }
    if (!delay_) {
        throw ArgumentNullException("delay");
    }
}

FarmBackgroundLoader::Delay FarmBackgroundLoader::GameTimeDelay(Engine::Behaviour* host) {
    Engine::ObjectPtr<Engine::Behaviour> owner(host);
    return [owner](float seconds, CancellationToken token) -> Task<> {
        if (!owner) {
            return Task<>::FromCanceled(token);
        }
        TaskCompletionSource<> source;
        const Engine::Coroutine started = owner->StartCoroutine([seconds, token, source]() -> Engine::Routine {
            // A wait whose routine is stopped with its host (switched off or gone) ends as cancelled, so that
            // the load waiting on it does not wait for good.
            struct EndsTheWait {
                TaskCompletionSource<> source;
                ~EndsTheWait() { source.TrySetCanceled(); }
            } guard{source};
            const double until = Engine::Time::ScaledTime() + seconds;
            while (Engine::Time::ScaledTime() < until) {
                if (token.IsCancellationRequested()) {
                    source.TrySetCanceled(token);
                    co_return;
                }
                Engine::NextFrame frame;
                co_await frame;
            }
            source.TrySetResult();
        });
        if (!started.IsRunning()) {
            // The host could not run it (switched off): there is no wait, which ends as cancelled.
            source.TrySetCanceled(token);
        }
        return source.Task();
    };
}

void FarmBackgroundLoader::Report(float value) {
    progress_ = std::clamp(value, progress_, 1.0f);
}

Task<> FarmBackgroundLoader::LoadFarmInBackgroundAsync(const std::string& farmName,
                                                       CancellationToken cancellationToken) {
    // Another farm: what was kept belongs to the one before.
    if (farmName != loading_) {
        loading_ = farmName;
        progress_ = 0.0f;
        status_ = false;
    }
    return Run(shared_from_this(), farmName, std::move(cancellationToken));
}

Task<> FarmBackgroundLoader::Run(std::shared_ptr<FarmBackgroundLoader> self, std::string farmName,
                                 CancellationToken token) {
    while (!token.IsCancellationRequested() && !self->stopped_) {
        bool loaded = false;
        try {
            Task<> download = self->farmLoader_->LoadContentAsync(farmName, self, token);
            co_await download;
            loaded = true;
        } catch (...) {
        }
        if (loaded && !token.IsCancellationRequested()) {
            if (self->loading_ == farmName) {
                self->status_ = true;
            }
            co_return;
        }
        if (self->stopped_) {
            co_return;
        }
        try {
            Task<> wait = self->delay_(RetryDelaySeconds, token);
            co_await wait;
        } catch (...) {
            // No wait to retry after (its host is gone): the load ends.
            co_return;
        }
    }
}

} // namespace Corvella::Tillora
