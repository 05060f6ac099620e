/*
 * Passes an action's requests on to the queue and collection it was bound to. The queue is held
 * weakly, so each call locks it and works on the locked pointer, while the collection is reached
 * through a shared owner record.
 */
#include "placements/PlacementAction.h"

#include "placements/PlacementCollection.h"

#include "framework/common/TypeNames.h"

namespace Corvella::Tillora {

// Stores the shared owner record, not the raw pointer: the collection's destructor nulls that
// record, after which Placements() returns null.
void PlacementAction::SetPlacementCollection(PlacementCollection* collection) {
    placements_ = collection != nullptr ? collection->Owner() : nullptr;
}

std::shared_ptr<PlacementActionQueue> PlacementAction::InvokePlacement(const std::string& placementId,
                                                                       std::shared_ptr<PlacementArgs> args,
                                                                       CompletionCallback completionCallback) {
    PlacementCollection* collection = Placements();
    if (collection == nullptr) {
        return nullptr;
    }
    return collection->Invoke(placementId, std::move(args), std::move(completionCallback));
}

void PlacementAction::ScheduleAction(UiActionPtr action, std::int32_t priority) {
    if (auto queue = ActionQueue()) {
        queue->Add(std::move(action), priority);
    }
}

void PlacementAction::ScheduleNextAction(UiActionPtr action) {
    if (auto queue = ActionQueue()) {
        queue->AddFirst(std::move(action));
    }
}

void PlacementAction::ScheduleNextActions(UiActionPtr action1, UiActionPtr action2) {
    if (auto queue = ActionQueue()) {
        // Each AddFirst goes before the previous one, so action2 goes in first: [x] becomes
        // [action2, x], then [action1, action2, x].
        queue->AddFirst(std::move(action2));
        queue->AddFirst(std::move(action1));
    }
}

void PlacementAction::StopActionQueue() {
    if (auto queue = ActionQueue()) {
        queue->Clear();
    }
}

void PlacementAction::CancelActions(const ActionType& actionType) {
    if (auto queue = ActionQueue()) {
        queue->Remove(actionType);
    }
}

std::string PlacementAction::ToString() const {
    // typeid on the dereferenced object names the most derived class.
    return TypeNames::ShortName(typeid(*this));
}

} // namespace Corvella::Tillora
