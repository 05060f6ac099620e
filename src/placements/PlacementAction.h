#pragma once

// The base of the product's queued UI actions (popups and the actions the placement registrations queue).
// While it waits or runs, an action knows the queue and the collection it came from, so it can queue
// follow-up actions, put actions at the head, drop queued actions of a class, clear the queue or invoke a
// further placement. All of these do nothing when the action has no queue (or no collection).

#include "placements/IUiActionQueue.h"
#include "placements/PlacementArgs.h"
#include "placements/PlacementOwner.h"

#include "framework/app/IAsyncAction.h"
#include "framework/common/Funnel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class Placement;
class PlacementActionQueue;

class PlacementAction : public IAsyncAction<> {
public:
    using CompletionCallback = std::function<void(bool cancelled)>;

    // Either may be null.
    PlacementAction(std::shared_ptr<Placement> placement, FunnelPtr funnel)
        : placement_(std::move(placement)), funnel_(std::move(funnel)) {}

    const std::shared_ptr<Placement>& GetPlacement() const noexcept { return placement_; }
    const FunnelPtr& Funnel() const noexcept { return funnel_; }

    // The collection (null when the action has none or the collection is gone).
    PlacementCollection* Placements() const noexcept { return placements_ ? placements_->Collection : nullptr; }
    std::shared_ptr<IUiActionQueue> ActionQueue() const { return actionQueue_.lock(); }
    void SetPlacementCollection(PlacementCollection* collection);
    void SetPlacementOwner(std::shared_ptr<PlacementOwner> owner) { placements_ = std::move(owner); }
    void SetActionQueue(std::weak_ptr<IUiActionQueue> queue) { actionQueue_ = std::move(queue); }

    // Invokes a placement on the collection's default queue, as PlacementCollection::Invoke does.
    std::shared_ptr<PlacementActionQueue> InvokePlacement(const std::string& placementId,
                                                          std::shared_ptr<PlacementArgs> args = nullptr,
                                                          CompletionCallback completionCallback = nullptr);
    void ScheduleAction(UiActionPtr action, std::int32_t priority);
    // The action runs right after this one.
    void ScheduleNextAction(UiActionPtr action);
    // action1 runs next, then action2.
    void ScheduleNextActions(UiActionPtr action1, UiActionPtr action2);
    // Clears the queue.
    void StopActionQueue();
    void CancelActions(const ActionType& actionType);
    template <typename TAction> void CancelActions() { CancelActions(ActionType::Of<TAction>()); }

    // The action's class name.
    std::string ToString() const override;

private:
    std::shared_ptr<Placement> placement_;
    FunnelPtr funnel_;
    std::shared_ptr<PlacementOwner> placements_;
    std::weak_ptr<IUiActionQueue> actionQueue_;
};

} // namespace Corvella::Tillora
