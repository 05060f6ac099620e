#pragma once

// A load answered through a handle of its own: the asset system's load of an asset, whose result the caller
// sees mapped to what the asset carries (a character's data, a farm's tasks).

#include "platform/assets/AsyncOperationHandle.h"

#include "framework/core/Event.h"

#include <memory>

namespace Corvella::Tillora {

// Ends `outer` when `inner` ends: succeeded with map(asset) when it succeeded with an asset, failed with its
// error otherwise. The handler runs while the answered subscription is kept (drop it on release).
template <typename Result, typename AssetT, typename Map>
[[nodiscard]] EventSubscription EndFrom(Engine::AsyncOperationHandle<std::shared_ptr<const AssetT>>& inner,
                                        std::weak_ptr<Engine::TypedOperationState<Result>> outer, Map map) {
    return inner.Completed([outer = std::move(outer), map = std::move(map)](const auto& done) {
        const auto state = outer.lock();
        if (!state) {
            return;
        }
        if (done.Status() == Engine::AsyncOperationStatus::Succeeded && done.Result()) {
            state->result = map(*done.Result());
            state->Finish(Engine::AsyncOperationStatus::Succeeded);
        } else {
            state->Finish(Engine::AsyncOperationStatus::Failed, done.OperationException());
        }
    });
}

} // namespace Corvella::Tillora
