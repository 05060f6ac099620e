#pragma once

// PopupAction: the placement action that shows one popup through the popup manager and ends only when that
// popup has finished hiding, so that the next action of the UI queue never opens over it. Feature actions
// derive from it and decide in OnPopupClosed what follows (rewards, follow-up actions, further placements).
//
// Its event data names the popup (the id's text form), the trigger (the funnel's trigger, or "auto_opened")
// and the place that opened it (the funnel's source, or the action's class name).
//
// Ends: completed after the popup's close-completed callback (also when the manager refused the popup after
// loading it: cancelled, no out-data); cancelled at once when the manager did not take the request (an id
// still loading or without entry), without OnPopupClosed. The queue's cancellation is not observed while the
// popup is open. OnPopupClosed runs while the action is alive: the queues hold their actions in shared
// pointers, and an action dropped meanwhile only ends its task. Main thread only.

#include "ui/popups/IPopupData.h"
#include "ui/popups/PopupEventData.h"
#include "ui/popups/PopupID.h"

#include "placements/ITaggable.h"
#include "placements/PlacementAction.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <memory>
#include <string>

namespace Corvella::Popups {

class PopupAction : public Tillora::PlacementAction,
                    public Tillora::ITaggable,
                    public std::enable_shared_from_this<PopupAction> {
public:
    PopupAction(PopupID popupId, std::shared_ptr<Tillora::Placement> placement, FunnelPtr funnel,
                bool requiresInternet);
    PopupAction(PopupID popupId, PopupDataPtr popupData, std::shared_ptr<Tillora::Placement> placement,
                FunnelPtr funnel, bool requiresInternet);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;
    // The text form of the popup id.
    const std::string& Tag() const override { return tag_; }

    PopupID PopupId() const noexcept { return popupId_; }
    bool RequiresInternet() const noexcept { return requiresInternet_; }
    const PopupDataPtr& PopupInData() const noexcept { return popupInData_; }
    const PopupEventDataPtr& EventData() const;

protected:
    // What the action does instead of showing when it needs a connection and has none: nothing here.
    virtual Task<> ShowNoInternetAsync();
    // Runs when the popup has finished hiding; empty here.
    virtual void OnPopupClosed(bool cancelled, PopupDataPtr outData);
    // Shows the popup and ends when it has finished hiding (see above).
    Task<> ShowPopupAsync(PopupID popupId, PopupDataPtr popupData, PopupEventDataPtr eventData,
                          CancellationToken cancellationToken);

    void SetPopupInData(PopupDataPtr popupData) { popupInData_ = std::move(popupData); }

private:
    void InitEventData();

    PopupID popupId_;
    bool requiresInternet_;
    PopupEventDataPtr eventData_;
    PopupDataPtr popupInData_;
    std::string tag_;
    // The class name is known only once the object is complete.
    mutable bool triggerPlacePending_ = false;
};

// The message popup as a placement action: `message`, never needing a connection.
class MessageAction : public PopupAction {
public:
    MessageAction(std::string titleText, std::string messageText, std::string buttonText,
                  std::shared_ptr<Tillora::Placement> placement, FunnelPtr funnel);
};

// Holds the queue back until the task ends.
class WaitAction : public Tillora::PlacementAction {
public:
    WaitAction(Task<> task, std::shared_ptr<Tillora::Placement> placement, FunnelPtr funnel)
        : PlacementAction(std::move(placement), std::move(funnel)), task_(std::move(task)) {}

    Task<> InvokeAsync(CancellationToken cancellationToken) override {
        (void)cancellationToken;
        return task_;
    }

private:
    Task<> task_;
};

} // namespace Corvella::Popups
