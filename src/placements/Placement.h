#pragma once

// A named trigger point of the UI flow ("AppLoaded", "BackToLobby", "LevelCompleted", ...). Features and
// actions add listeners; when the collection invokes the placement, each listener may queue UI actions on
// the queue it is handed. Only the collection invokes placements.

#include "placements/ITaggable.h"
#include "placements/IUiActionQueue.h"
#include "placements/PlacementArgs.h"

#include "framework/logging/ILogger.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class Placement final : public ITaggable {
public:
    using Listener = std::function<void(IUiActionQueue& queue, PlacementArgs& args)>;
    // Listeners are compared by identity: keep the pointer to remove one.
    using ListenerPtr = std::shared_ptr<const Listener>;

    Placement(std::string id, std::string tag) : placementId_(std::move(id)), tag_(std::move(tag)) {}

    const std::string& Id() const noexcept { return placementId_; }
    const std::string& Tag() const override { return tag_; }

    // Appends the listener (null is ignored; one added twice runs twice).
    void AddListener(ListenerPtr listener);
    // Wraps the function and appends it; returns the pointer to remove it with (null for an empty function).
    ListenerPtr AddListener(Listener listener);
    // Removes the first occurrence (null is ignored).
    void RemoveListener(const ListenerPtr& listener);
    std::size_t ListenerCount() const noexcept { return placementDelegates_.size(); }

    // Calls the listeners in registration order, as they were when the call began; an error thrown by one is
    // logged and the next one is called.
    void Invoke(IUiActionQueue& queue, PlacementArgs& args, Logging::ILogger& logger) const;

    std::string ToString() const { return tag_; }

private:
    std::string placementId_;
    std::string tag_;
    std::vector<ListenerPtr> placementDelegates_;
};

} // namespace Corvella::Tillora
