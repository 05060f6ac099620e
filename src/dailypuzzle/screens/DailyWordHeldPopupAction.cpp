/*
 * Opens the popup through the popup manager and turns its close callback into the end of a task,
 * with the callback itself owning the action until Closed has run.
 */
#include "dailypuzzle/screens/DailyWordHeldPopupAction.h"

#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/core/TaskCompletionSource.h"
#include "platform/engine/Debug.h"

#include <utility>

namespace Corvella::Tillora::Presentation {

Task<> DailyWordHeldPopupAction::InvokeAsync(CancellationToken cancellationToken) {
    (void)cancellationToken;
    // A funnel already set in the in-data is kept.
    if (auto* data = dynamic_cast<Popups::PopupData*>(PopupInData().get()); data != nullptr && !data->Funnel) {
        data->Funnel = Funnel();
    }
    TaskCompletionSource<> closed(TaskCreationOptions::RunContinuationsAsynchronously);
    // The popup's end holds the action until what follows it is scheduled, whoever else let go of it meanwhile.
    std::shared_ptr<DailyWordHeldPopupAction> self =
        std::static_pointer_cast<DailyWordHeldPopupAction>(shared_from_this());
    Popups::PopupCloseCompleted completed = [closed, self](Popups::APopup*, bool, Popups::PopupDataPtr,
                                                           Popups::PopupDataPtr outData) mutable {
        // Moving the pointer out of the callback drops the action when this call returns, even if
        // the manager keeps the callback; it is good for one run.
        const std::shared_ptr<DailyWordHeldPopupAction> action = std::move(self);
        try {
            action->Closed(outData);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
        // Set after Closed, also when that threw, so a waiter never resumes before the follow-up
        // was tried.
        closed.TrySetResult();
    };
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    if (manager == nullptr ||
        !manager->Show(PopupId(), PopupInData(), nullptr, std::move(completed), nullptr, nullptr, EventData())) {
        closed.TrySetCanceled();
    }
    return closed.Task();
}

} // namespace Corvella::Tillora::Presentation
