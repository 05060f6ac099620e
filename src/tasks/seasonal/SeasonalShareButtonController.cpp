/*
 * Turns a click on the share button into a timed sequence: log the click, clear the screen, wait,
 * capture, restore the screen, then offer the picture to a popup. The click handler only logs and
 * starts the coroutine, which does the rest through the services' optional hooks. The picture
 * belongs to this sequence until the popup is reported as shown.
 */
#include "tasks/seasonal/SeasonalShareButtonController.h"

#include "tasks/seasonal/ShareSeasonalPopup.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

// The running screenshot coroutine is left out, so a clone starts without one.
SeasonalShareButtonController::SeasonalShareButtonController(const SeasonalShareButtonController& other)
    : Behaviour(other), _seasonRoomShareButton(other._seasonRoomShareButton), services_(other.services_) {}

void SeasonalShareButtonController::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _seasonRoomShareButton.Reset(map.Remap(_seasonRoomShareButton.Get()));
}

void SeasonalShareButtonController::Awake() {
    // The listener holds an object pointer rather than a bare `this` and looks it up on each
    // click, so a click after the controller is gone does nothing.
    const Engine::ObjectPtr<SeasonalShareButtonController> self(this);
    Widgets::UISafeTool::AddListenerToButton(_seasonRoomShareButton.Get(), [self] {
        if (SeasonalShareButtonController* button = self.Get()) {
            button->OnClickShareButton();
        }
    });
}

void SeasonalShareButtonController::OnClickShareButton() {
    if (!services_) {
        return;
    }
    services_->LogRoomEvent("share_icon_clicked", services_->RoomFarmId(), true);
    const std::shared_ptr<const SeasonalServices> services = services_;
    screenshot_ = StartCoroutine([services]() -> Engine::Routine {
        auto eventData = std::make_shared<Popups::PopupEventData>();
        eventData->Name = "share_seasonal";
        eventData->IsInapp = false;
        eventData->TriggerPlace = "SeasonalShare::TakeScreenshot";
        eventData->Trigger = "icon_clicked";
        if (services->ActivateSeasonalUI) {
            services->ActivateSeasonalUI(false);
        }
        if (services->HideHUD) {
            services->HideHUD();
        }
        Engine::WaitForSeconds hidden{HiddenSeconds};
        co_await hidden;
        // The extra frame comes after the timed wait, so the capture never falls in the frame in
        // which the wait ends.
        Engine::NextFrame frame;
        co_await frame;
        auto data = std::make_shared<ShareSeasonalPopupData>(
            services->FrameCapture ? services->FrameCapture->CaptureFrame() : nullptr);
        if (services->ShowHUD) {
            services->ShowHUD();
        }
        if (services->ActivateSeasonalUI) {
            services->ActivateSeasonalUI(true);
        }
        // An empty hook counts as not shown, the same as a refused popup; both lead to the cleanup
        // below.
        const bool shown = services->ShowPopupWithData &&
                           services->ShowPopupWithData(Popups::PopupID::share_seasonal, data, eventData);
        if (!shown && data->Screenshot && data->Screenshot->IsAlive()) {
            // Nobody took the picture: it is not kept.
            Engine::Object::Destroy(data->Screenshot.get());
        }
    });
}

} // namespace Corvella::Tillora
