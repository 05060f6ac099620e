/*
 * Releases load handles when their operation ends or when the object made from them is destroyed,
 * and shields callers from location objects that are gone. Both release paths test the handle's
 * valid flag first, so a handle already given back is left alone. Location calls pass a liveness
 * check before they reach the component.
 */
#include "farm/loading/FarmLoadResult.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

// The callback holds the operation only weakly: it sits in the operation's own event, where a
// strong reference would keep the operation alive through itself. An empty subscription means
// there is nothing left to wait for.
EventSubscription ReleaseWhenDone(const std::shared_ptr<IFarmAssets>& assets,
                                  const std::shared_ptr<Engine::OperationState>& handle) {
    if (!assets || !handle || !handle->valid) {
        return {};
    }
    if (handle->IsDone()) {
        assets->Release(handle);
        return {};
    }
    std::weak_ptr<Engine::OperationState> weak = handle;
    return handle->completed.Subscribe([assets, weak] {
        if (auto state = weak.lock(); state && state->valid) {
            assets->Release(state);
        }
    });
}

void AsyncReferenceHolder::Hold(std::shared_ptr<IFarmAssets> assets, std::shared_ptr<Engine::OperationState> handle) {
    assets_ = std::move(assets);
    handle_ = std::move(handle);
}

// After the reset a second call finds no handle and releases nothing.
void AsyncReferenceHolder::OnDestroy() {
    if (assets_ && handle_ && handle_->valid) {
        assets_->Release(handle_);
    }
    handle_.reset();
}

// The id is copied while the component is there, so that Id() can still answer once the object is
// gone.
SceneLocation::SceneLocation(ILocationBehaviour* location, Engine::Component* component)
    : location_(location), component_(component), id_(location ? location->Id() : std::string()) {}

std::string SceneLocation::Id() const {
    return Target() ? location_->Id() : id_;
}

bool SceneLocation::ContainsItem(const std::string& itemName) const {
    return Target() && location_->ContainsItem(itemName);
}

// With the object gone the callback is dropped without being called.
void SceneLocation::SetState(const TilloraShared::Objects::StateData& objectsStates, bool animated, bool crossfade,
                             std::shared_ptr<ICompletionAware> callback, float duration) {
    if (Target()) {
        location_->SetState(objectsStates, animated, crossfade, std::move(callback), duration);
    }
}

void SceneLocation::SetState(std::int32_t stateNum, const std::string& taskName) {
    if (Target()) {
        location_->SetState(stateNum, taskName);
    }
}

void SceneLocation::ResetAllStatesUnsafe() {
    if (Target()) {
        location_->ResetAllStatesUnsafe();
    }
}

LocationDataPtr SceneLocation::LocationData() const {
    return Target() ? location_->LocationData() : nullptr;
}

void SceneLocation::SetLocationData(LocationDataPtr data) {
    if (Target()) {
        location_->SetLocationData(std::move(data));
    }
}

Engine::GameObject* SceneLocation::GameObject() const {
    return component_ ? component_->GetGameObject() : nullptr;
}

} // namespace Corvella::Tillora
