/*
 * Opens the choices popup for a task and tells the opener when it is over. The constructor fills
 * the popup's input data, and InvokeAsync adds the current design points, hides a lone tasks popup
 * and runs the base popup action. The close callback can be reached from OnPopupClosed and from
 * the end of InvokeAsync, but it runs at most once.
 */
#include "farm/scene/choices/ChoicePopupAction.h"

#include "rewards/DesignPointsFeature.h"

#include "framework/core/CancellationToken.h"

#include <utility>

namespace Corvella::Tillora {

ChoicePopupAction::ChoicePopupAction(std::shared_ptr<TaskInfo> task, ChoiceSelectionMode mode,
                                     std::int32_t relatedChoiceId, std::function<void()> onHide,
                                     bool ignoreNonExistentTasks, ChoicePopupActionServices services)
    : PopupAction(Popups::PopupID::choices, nullptr, nullptr, Corvella::Funnel::CreateDefault(), false),
      inData_(std::make_shared<ChoicesPopupInData>()), onHide_(std::move(onHide)), services_(std::move(services)) {
    // Without a task the input data keeps the TaskInfo it was created with instead of being
    // overwritten with null.
    if (task) {
        inData_->TaskInfo = std::move(task);
    }
    inData_->ChoiceSelectionMode = mode;
    inData_->RelatedChoiceId = relatedChoiceId;
    inData_->IgnoreNonExistentTasks = ignoreNonExistentTasks;
    SetPopupInData(inData_);
}

// Gives no value when the feature is absent, not initialized and enabled, or without a current
// campaign.
std::optional<DesignPointsData> ChoicePopupAction::CurrentDesignPoints(DesignPointsFeature* feature) {
    if (feature == nullptr || !feature->IsInitializedAndEnabled()) {
        return std::nullopt;
    }
    auto campaign = feature->CurrentCampaign();
    if (!campaign) {
        return std::nullopt;
    }
    return DesignPointsData(feature->DesignPointsCount(), feature->TimeLeft(), std::move(campaign));
}

bool ChoicePopupAction::IsTasksPopup(Popups::PopupID id) noexcept {
    return id == Popups::PopupID::choose_tasks_popup || id == Popups::PopupID::seasonal_room_tasks_popup ||
           id == Popups::PopupID::tasks_buttons_popup;
}

Task<> ChoicePopupAction::InvokeAsync(CancellationToken cancellationToken) {
    // Keeps the action alive while the coroutine is suspended, since the close callback is still
    // needed afterwards.
    const auto self = std::static_pointer_cast<ChoicePopupAction>(shared_from_this());
    // Read when the popup is invoked, not at construction, so that the count and the time left are
    // current.
    inData_->DesignPoints = CurrentDesignPoints(services_.DesignPoints.get());
    HideSingleTasksPopup();
    try {
        co_await PopupAction::InvokeAsync(std::move(cancellationToken));
    } catch (const OperationCanceledException&) {
        // Not shown: the close callback still runs below, so that whoever opened it is not left waiting.
    }
    self->RunCloseCallback();
}

void ChoicePopupAction::HideSingleTasksPopup() {
    if (!services_.ActivePopups || !services_.HidePopup) {
        return;
    }
    const std::vector<Popups::PopupID> open = services_.ActivePopups();
    // Acts only when a tasks popup is the single open one. With two popups open, nothing is
    // hidden.
    if (open.size() != 1 || !IsTasksPopup(open.front())) {
        return;
    }
    const Popups::PopupID id = open.front();
    // Captures the hide function and the id but not this action, so the delayed call does not
    // depend on the action still existing.
    auto hide = [hidePopup = services_.HidePopup, id] { hidePopup(id, true); };
    if (services_.CallAfter) {
        services_.CallAfter(HideTasksPopupDelaySeconds, std::move(hide));
    } else {
        hide();
    }
}

void ChoicePopupAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    (void)cancelled;
    (void)outData;
    RunCloseCallback();
}

void ChoicePopupAction::RunCloseCallback() {
    // The member is emptied before the call, so a second close, even one made from inside the
    // callback, finds nothing to run.
    if (auto callback = std::exchange(onHide_, nullptr)) {
        callback();
    }
}

} // namespace Corvella::Tillora
