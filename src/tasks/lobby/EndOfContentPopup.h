#pragma once

// The popup shown when the player has played every farm task there is (`end_of_content_popup`): its one close
// button hides it as cancelled. EndOfContentPopupAction queues it at a placement.
//
// Layout component "EndOfContentPopup" (besides the shared popup members): path _close (button).

#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/GenericPopup.h"

#include "platform/ui/Button.h"

#include <memory>

namespace Corvella::Tillora {

class EndOfContentPopup : public Popups::GenericPopup<Popups::DummyPopupData, Popups::DummyPopupData> {
public:
    EndOfContentPopup() = default;
    EndOfContentPopup(const EndOfContentPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _close;

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

class EndOfContentPopupAction final : public Popups::PopupAction {
public:
    EndOfContentPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel)
        : PopupAction(Popups::PopupID::end_of_content_popup, std::move(placement), std::move(funnel), false) {}
};

} // namespace Corvella::Tillora
