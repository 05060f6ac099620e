/*
 * Shows one popup as a step of a queue and turns the popup's close callback into the end of a
 * task. The constructor prepares the event data from the id and the funnel; InvokeAsync passes the
 * funnel on to the in-data, checks the connection and hands everything to ShowPopupAsync. The
 * callback given to the manager there first runs OnPopupClosed and then ends the task.
 * MessageAction only fixes the id and builds the in-data.
 */
#include "ui/popups/actions/PopupAction.h"

#include "ui/popups/framework/MessagePopup.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/common/TypeNames.h"
#include "framework/core/TaskCompletionSource.h"
#include "platform/engine/Debug.h"

#include <typeinfo>
#include <utility>

namespace Corvella::Popups {

PopupAction::PopupAction(PopupID popupId, std::shared_ptr<Tillora::Placement> placement, FunnelPtr funnel,
                         bool requiresInternet)
    : PopupAction(popupId, nullptr, std::move(placement), std::move(funnel), requiresInternet) {}

PopupAction::PopupAction(PopupID popupId, PopupDataPtr popupData, std::shared_ptr<Tillora::Placement> placement,
                         FunnelPtr funnel, bool requiresInternet)
    : PlacementAction(std::move(placement), std::move(funnel)), popupId_(popupId), requiresInternet_(requiresInternet),
      eventData_(std::make_shared<PopupEventData>()), popupInData_(std::move(popupData)),
      tag_(PopupIDs::ToString(popupId)) {
    // Runs in the body because it copies tag_, which is the last member to be initialised.
    InitEventData();
}

void PopupAction::InitEventData() {
    eventData_->Name = tag_;
    const FunnelPtr& funnel = Funnel();
    const bool hasTrigger = funnel && funnel->Trigger() && !funnel->Trigger()->empty();
    eventData_->Trigger = hasTrigger ? *funnel->Trigger() : "auto_opened";
    if (funnel && funnel->Source() && !funnel->Source()->empty()) {
        eventData_->TriggerPlace = *funnel->Source();
    } else {
        // Put off until EventData is first read: during construction typeid(*this) would still
        // name PopupAction, not the derived action.
        triggerPlacePending_ = true;
    }
}

const PopupEventDataPtr& PopupAction::EventData() const {
    if (triggerPlacePending_) {
        triggerPlacePending_ = false;
        if (eventData_->TriggerPlace.empty()) {
            eventData_->TriggerPlace = TypeNames::ShortName(typeid(*this));
        }
    }
    return eventData_;
}

Task<> PopupAction::InvokeAsync(CancellationToken cancellationToken) {
    // A funnel already set on the in-data is kept. In-data that is null or not a PopupData fails
    // the cast and goes on unchanged.
    if (auto* data = dynamic_cast<PopupData*>(popupInData_.get()); data != nullptr && !data->Funnel) {
        data->Funnel = Funnel();
    }
    if (requiresInternet_ && !PopupEnvironment::Current().IsInternetReachable()) {
        return ShowNoInternetAsync();
    }
    return ShowPopupAsync(popupId_, popupInData_, EventData(), std::move(cancellationToken));
}

Task<> PopupAction::ShowNoInternetAsync() {
    return Task<>::CompletedTask();
}

void PopupAction::OnPopupClosed(bool cancelled, PopupDataPtr outData) {
    (void)cancelled;
    (void)outData;
}

Task<> PopupAction::ShowPopupAsync(PopupID popupId, PopupDataPtr popupData, PopupEventDataPtr eventData,
                                   CancellationToken cancellationToken) {
    (void)cancellationToken;
    // The task is ended from inside the popup's close callback; asynchronous continuations keep
    // the next action from running within that call.
    TaskCompletionSource<> closed(TaskCreationOptions::RunContinuationsAsynchronously);
    // The queue owns the action; once it is gone the popup's end only ends the task.
    std::weak_ptr<PopupAction> self = weak_from_this();
    PopupCloseCompleted completed = [closed, self](APopup*, bool cancelled, PopupDataPtr, PopupDataPtr outData) {
        if (std::shared_ptr<PopupAction> action = self.lock()) {
            // An exception from the hook is logged and goes no further, so the task below still
            // ends and the queue is not left waiting.
            try {
                action->OnPopupClosed(cancelled, std::move(outData));
            } catch (...) {
                Engine::Debug::LogException(std::current_exception());
            }
        }
        closed.TrySetResult();
    };
    PopupManager* manager = PopupEnvironment::Manager();
    // Without a manager the task is cancelled just as on a refused request; otherwise nothing
    // would ever end it.
    if (manager == nullptr || !manager->Show(popupId, std::move(popupData), nullptr, std::move(completed), nullptr,
                                             nullptr, std::move(eventData))) {
        closed.TrySetCanceled();
    }
    return closed.Task();
}

// The title comes first here, but MessagePopupInData takes the message first, hence the swapped
// order.
MessageAction::MessageAction(std::string titleText, std::string messageText, std::string buttonText,
                             std::shared_ptr<Tillora::Placement> placement, FunnelPtr funnel)
    : PopupAction(PopupID::message,
                  std::make_shared<MessagePopupInData>(std::move(messageText), std::move(titleText),
                                                       std::move(buttonText), 0, nullptr, std::nullopt),
                  std::move(placement), std::move(funnel), false) {}

} // namespace Corvella::Popups
