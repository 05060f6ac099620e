#include "events/views/RvGiftX2Popup.h"

#include "framework/app/MessengerExtensions.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

// Runs the popup, then tells the messenger its offer is over; holds the action while it runs.
Task<> ShowThenTellClosed(std::shared_ptr<Popups::PopupAction> self, Task<> shown,
                          std::shared_ptr<IMessenger> messenger) {
    (void)self;
    try {
        co_await shown;
    } catch (...) {
        if (messenger) {
            RvGiftX2PopupClosedMessage closed;
            MessengerExtensions::Send(*messenger, closed);
        }
        throw;
    }
    if (messenger) {
        RvGiftX2PopupClosedMessage closed;
        MessengerExtensions::Send(*messenger, closed);
    }
}

} // namespace

RvGiftX2PopupAction::RvGiftX2PopupAction(std::shared_ptr<RvGiftX2PopupInData> inData,
                                         std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                         std::shared_ptr<IMessenger> messenger)
    : PopupAction(Popups::PopupID::rv_gift_x2_popup, std::move(inData), std::move(placement), std::move(funnel), true),
      messenger_(std::move(messenger)) {}

Task<> RvGiftX2PopupAction::InvokeAsync(CancellationToken cancellationToken) {
    // A popup that could not open ends the offer as a closed one does: the gift's controller waits for the message.
    return ShowThenTellClosed(shared_from_this(), PopupAction::InvokeAsync(std::move(cancellationToken)), messenger_);
}

} // namespace Corvella::Tillora
