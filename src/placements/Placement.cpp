/*
 * Keeps a placement's listeners as an ordered list of shared pointers and calls them one after
 * another on the queue it is given.
 */
#include "placements/Placement.h"

#include "framework/logging/LoggerExtensions.h"

#include <algorithm>

namespace Corvella::Tillora {

void Placement::AddListener(ListenerPtr listener) {
    if (listener) {
        placementDelegates_.push_back(std::move(listener));
    }
}

Placement::ListenerPtr Placement::AddListener(Listener listener) {
    if (!listener) {
        return nullptr;
    }
    auto pointer = std::make_shared<const Listener>(std::move(listener));
    // The list and the caller share this pointer, which is the identity RemoveListener compares.
    placementDelegates_.push_back(pointer);
    return pointer;
}

void Placement::RemoveListener(const ListenerPtr& listener) {
    if (!listener) {
        return;
    }
    // Only one entry goes: removing A from A, B, A leaves B, A.
    const auto found = std::find(placementDelegates_.begin(), placementDelegates_.end(), listener);
    if (found != placementDelegates_.end()) {
        placementDelegates_.erase(found);
    }
}

void Placement::Invoke(IUiActionQueue& queue, PlacementArgs& args, Logging::ILogger& logger) const {
    // A copy: a listener may add or remove listeners of this placement while it runs.
    const std::vector<ListenerPtr> listeners = placementDelegates_;
    // The copied pointers also keep a listener's function alive if it removes itself while
    // running; one added meanwhile first runs on the next Invoke.
    for (const auto& listener : listeners) {
        try {
            (*listener)(queue, args);
        } catch (...) {
            LoggerExtensions::LogException(logger, std::current_exception(), tag_);
        }
    }
}

} // namespace Corvella::Tillora
