/*
 * Each showing resets the bar, chooses a delay and starts a timer that hides the popup. The
 * progress value has no say in closing: the bar displays what it is given, while the hide comes
 * from the timer or from Complete. A running showing number links every timer to the showing that
 * started it.
 */
#include "ui/popups/shared/LoadingPopup.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/popups/shared/SharedPopupLayouts.h"

namespace Corvella::Tillora {

// The current delay and the showing number are not copied, so a copy starts with both at zero.
LoadingPopup::LoadingPopup(const LoadingPopup& other)
    : GenericPopup(other), DestinationScene(other.DestinationScene), loadingDelay(other.loadingDelay),
      relaodMode(other.relaodMode), loadingSlider(other.loadingSlider) {}

void LoadingPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    loadingSlider.Reset(map.Remap(loadingSlider.Get()));
}

void LoadingPopup::Awake() {
    GenericPopup::Awake();
    if (AutoHide) {
        Hide(false);
    }
}

void LoadingPopup::OnShowing(std::shared_ptr<LoadingPopupInData> inData,
                             std::shared_ptr<ICompletionAware> completionAware) {
    (void)completionAware;
    SetVisualProgressOfLoading(0);
    GenericPopup::OnShowing(inData, nullptr);
    float delay = loadingDelay;
    relaodMode = false;
    if (inData) {
        DestinationScene = inData->DestinationScene;
        relaodMode = inData->RelaodMode;
        // Zero counts as a real delay, while -1 or 12 fall outside the range and leave the
        // layout's loadingDelay in force.
        if (inData->Delay >= 0 && inData->Delay < 10) {
            delay = inData->Delay;
        }
    }
    currentDelay_ = delay;
    // The timer keeps the number of its own showing. If showing 2 starts before the timer of
    // showing 1 fires, that timer brings 1 while showing_ is 2, and nothing is hidden.
    const std::uint64_t showing = ++showing_;
    Engine::ObjectPtr<LoadingPopup> self(this);
    Popups::PopupEnvironment::CallAfter(delay, [self, showing] {
        if (LoadingPopup* popup = self.Get()) {
            popup->DoTransition(showing);
        }
    });
}

void LoadingPopup::DoTransition(std::uint64_t showing) {
    // A delayed hide of an earlier showing leaves a later one alone.
    if (showing == showing_) {
        Hide(false);
    }
}

void LoadingPopup::SetVisualProgressOfLoading(float progress) {
    if (Engine::UI::Slider* slider = loadingSlider.Get()) {
        slider->SetValue(progress);
    }
}

void LoadingPopup::Complete() {
    Hide(false);
}

void LoadingPopup::Register(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    PopupLayouts::Register<LoadingPopup>(
        loader, "LoadingPopup",
        [](LoadingPopup& popup, Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "loadingSlider", later, popup.loadingSlider);
            SharedPopupLayouts::Number(c, "loadingDelay", popup.loadingDelay);
        });
}

} // namespace Corvella::Tillora
