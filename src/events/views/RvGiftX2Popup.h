#pragma once

// The double-reward gift popup ("rv_gift_x2_popup") as a placement action: its in-data names the gift's source, and
// once the popup has closed the action sends RvGiftX2PopupClosedMessage on its messenger. The popup's screen comes
// with the in-game video gift; until then the popup manager has no template for it and the action ends
// cancelled, which sends the message too (the gift's offer is over either way). Main thread only.

#include "events/IFlyingGiftController.h"
#include "events/views/InGameRvPopupController.h"

#include "framework/app/IMessenger.h"
#include "framework/app/Message.h"
#include "platform/engine/Object.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class RvGiftX2PopupClosedMessage final : public Message {
public:
    std::string ToString() const override { return "RvGiftX2PopupClosedMessage"; }
};

class RvGiftX2PopupInData final : public Popups::IPopupData {
public:
    explicit RvGiftX2PopupInData(InGameRvPopupController* controller) : controller_(controller) {}
    // A source of its own (the level's), held weakly.
    explicit RvGiftX2PopupInData(std::weak_ptr<IFlyingGiftController> source) : source_(std::move(source)) {}
    // The funnel that opened the popup (none: none told).
    FunnelPtr Funnel;
    // The gift's source (the farm object's own source when it has one); null once it is gone. The caller holds the
    // answer while it uses the source, and only then: the in-data outlives the showing in the popup it opened, so
    // a source it held would keep the gift's services, and through them the game, past the game's end.
    std::shared_ptr<IFlyingGiftController> Controller() const {
        if (InGameRvPopupController* controller = controller_.Get()) {
            if (controller->Source) {
                return controller->Source;
            }
            // The scene owns the farm object's controller: the answer does not.
            return std::shared_ptr<IFlyingGiftController>(std::shared_ptr<void>(), controller);
        }
        return source_.lock();
    }

private:
    Engine::ObjectPtr<InGameRvPopupController> controller_;
    std::weak_ptr<IFlyingGiftController> source_;
};

class RvGiftX2PopupAction final : public Popups::PopupAction {
public:
    RvGiftX2PopupAction(std::shared_ptr<RvGiftX2PopupInData> inData, std::shared_ptr<Placement> placement,
                        FunnelPtr funnel, std::shared_ptr<IMessenger> messenger);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IMessenger> messenger_;
};

} // namespace Corvella::Tillora
