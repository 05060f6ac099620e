#pragma once

// A daily word popup as a placement action whose popup's close callback holds the action until it has run: a
// queue that lets go of the action while the popup is open (cleared, or the action dropped) still has what
// follows the popup scheduled. The in-data's funnel is the action's when it has none. When the popup has closed,
// Closed gets its out-data (null: closed without any), an error there is logged, and the action's task ends;
// cancelled at once, without Closed, when the popup manager does not take the popup. Main thread only.

#include "ui/popups/actions/PopupAction.h"

#include <memory>

namespace Corvella::Tillora::Presentation {

class DailyWordHeldPopupAction : public Popups::PopupAction {
public:
    using Popups::PopupAction::PopupAction;

    Task<> InvokeAsync(CancellationToken cancellationToken) final;

protected:
    // What follows the popup, scheduled with ScheduleNextAction.
    virtual void Closed(const Popups::PopupDataPtr& outData) = 0;
};

} // namespace Corvella::Tillora::Presentation
