/*
 * Ends a batch once: tasks first, then the placement, then the story player, skipping what has no
 * hook.
 */
#include "farm/scene/controller/BatchScriptComplete.h"

#include "framework/app/DelegateAction.h"

#include <limits>
#include <memory>

namespace Corvella::Tillora {

void BatchScriptComplete::SetCompleted() {
    if (completed_) {
        return;
    }
    // Set before the hooks run, so a hook that calls back into SetCompleted returns at once.
    completed_ = true;
    if (hooks_.AddBatchTasks) {
        hooks_.AddBatchTasks();
    }
    if (PlacementCollection* placements = hooks_.Placements) {
        (*placements)[PlacementId];
        if (placements->IsBusy()) {
            // The queued action may outlive the collection; only the weak owner tells it whether
            // `placements` may still be used.
            const std::weak_ptr<PlacementOwner> owner = placements->Owner();
            placements->Invoke(AsyncAction::FromDelegate([placements, owner](const CancellationToken&) {
                                   if (!owner.expired()) {
                                       placements->Invoke(PlacementId, std::make_shared<PlacementArgs>(true));
                                   }
                               }),
                               std::numeric_limits<std::int32_t>::min());
        } else {
            placements->InvokeIfNotBusy(PlacementId, std::make_shared<PlacementArgs>(true));
        }
    }
    if (hooks_.ExitStory) {
        hooks_.ExitStory();
    }
}

} // namespace Corvella::Tillora
