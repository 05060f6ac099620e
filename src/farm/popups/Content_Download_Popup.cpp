/*
 * Takes a popup through waiting for a farm's content, offering the button and setting the farm up.
 * Showing fetches the services and points the background loader at the current farm; Update then
 * polls that loader until it reports the farm loaded. The shown progress only rises, and the ready
 * flag lets the change to the ready state run once from polling. A tap starts a coroutine that
 * works on its own copy of the services and looks the popup up again after the wait, so it can
 * finish even when the popup is gone.
 */
#include "farm/popups/Content_Download_Popup.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/TaskUtilities.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace Corvella::Tillora {

using Widgets::UISafeTool;

namespace {

// The tolerance is a millionth of the larger magnitude: 0.5 and 0.5000001 differ by about 1.2e-7,
// under the 5e-7 allowed, so they count as equal. The tiny floor matters for two zeros, where the
// strict comparison would otherwise be 0 < 0.
bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
}

} // namespace

// Only the widget references and the services source are carried over. The fetched services, the
// ready flag and the progress start at their defaults, so a copy begins its own download display
// from zero.
Content_Download_Popup::Content_Download_Popup(const Content_Download_Popup& other)
    : GenericPopup(other), _progressSlider(other._progressSlider), _progressText(other._progressText),
      _titleText(other._titleText), _bodyText(other._bodyText), _instantiateFarmButton(other._instantiateFarmButton),
      servicesSource_(other.servicesSource_) {}

void Content_Download_Popup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // The copy constructor left these pointers on the source's widgets; without the remap, the
    // clone would drive the original's bar, texts and button.
    _progressSlider.Reset(map.Remap(_progressSlider.Get()));
    _progressText.Reset(map.Remap(_progressText.Get()));
    _titleText.Reset(map.Remap(_titleText.Get()));
    _bodyText.Reset(map.Remap(_bodyText.Get()));
    _instantiateFarmButton.Reset(map.Remap(_instantiateFarmButton.Get()));
}

void Content_Download_Popup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                       std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // Fetched again on each showing. Without a source the struct is empty, which is why each
    // service is tested before use.
    services_ = servicesSource_ ? servicesSource_() : FarmPopupsServices();
    Engine::ObjectPtr<Content_Download_Popup> self(this);
    // The listener looks the popup up at tap time instead of holding a raw this, so a tap that
    // outlives the popup does nothing.
    UISafeTool::AddListenerToButton(_instantiateFarmButton.Get(), [self] {
        if (Content_Download_Popup* popup = self.Get()) {
            popup->InstantiateFarm();
        }
    });
    if (services_.DropOpeningScreen) {
        services_.DropOpeningScreen();
    }
    if (services_.RunStoryLine) {
        services_.RunStoryLine("@@fadein 0.01");
    }
    if (services_.BackgroundLoader && services_.CurrentFarmId) {
        services_.BackgroundLoader->SetFarm(services_.CurrentFarmId());
    }
}

void Content_Download_Popup::OnHiding() {
    GenericPopup::OnHiding();
    // Pairs with the listener added in OnShowing; otherwise showing the same popup again would
    // stack a second one and a single tap would start two setups.
    UISafeTool::RemoveAllListenersFromButton(_instantiateFarmButton.Get());
}

void Content_Download_Popup::Update() {
    GenericPopup::Update();
    const auto& loader = services_.BackgroundLoader;
    if (!loader || !IsShowing()) {
        return;
    }
    // Progress is written before the loaded check, so the pass that finds the farm loaded still
    // shows the loader's last value. After that the flag stops both steps.
    if (!_isContentReady) {
        SetProgress(loader->Progress());
    }
    if (loader->IsLoaded() && !_isContentReady) {
        _isContentReady = true;
        ShowReady();
    }
}

// Reached from Update when the content arrives and from a failed setup. The second case is why the
// body is emptied: it would still hold the "please wait" text.
void Content_Download_Popup::ShowReady() {
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    UISafeTool::SetLocalizedText(_titleText.Get(), popups.Localized(ReadyKey, dependencyReadyTitle));
    UISafeTool::SetText(_bodyText.Get(), std::string());
    UISafeTool::SetSceneItemActive(_instantiateFarmButton.Get(), true);
}

void Content_Download_Popup::SetProgress(float value) {
    // The lower bound is the progress already shown, so with 0.6 on screen a report of 0.4 becomes
    // 0.6 and is dropped below, while 1.3 becomes 1. The bounds stay ordered because the field
    // starts at 0 and only takes clamped values.
    value = std::clamp(value, _progress, 1.0f);
    if (Approximately(value, _progress)) {
        return;
    }
    _progress = value;
    if (Engine::UI::Slider* slider = _progressSlider.Get()) {
        slider->SetValue(_progress * 100.0f);
    }
    // The label gets a rounded whole number without a percent sign: 0.456 puts the slider at 45.6
    // and the text at 46.
    UISafeTool::SetText(_progressText.Get(), std::to_string(static_cast<int>(std::lround(_progress * 100.0f))));
}

void Content_Download_Popup::InstantiateFarm() {
    // Hidden before anything else so that a second tap cannot start another setup while this one
    // runs.
    UISafeTool::SetSceneItemActive(_instantiateFarmButton.Get(), false);
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    UISafeTool::SetLocalizedText(_titleText.Get(), popups.Localized(AlmostThereKey, instantiateTitle));
    UISafeTool::SetLocalizedText(_bodyText.Get(), popups.Localized(PleaseWaitKey, instantiateBody));
    if (services_.SetLobbyHudShown) {
        services_.SetLobbyHudShown(false);
    }
    UISafeTool::SetSceneItemActive(_progressSlider.Get(), false);
    // Nobody awaits this task, so the coroutine itself has to catch and report a failed load.
    Forget(LoadAndInstantiateFarmAsync(Engine::ObjectPtr<Content_Download_Popup>(this), services_));
}

// Static, with both parameters by value: they live in the coroutine's frame, so nothing here
// depends on the popup surviving the await.
Task<> Content_Download_Popup::LoadAndInstantiateFarmAsync(Engine::ObjectPtr<Content_Download_Popup> self,
                                                           FarmPopupsServices services) {
    std::exception_ptr failure;
    try {
        // Thrown inside the try so that a missing loader takes the same path as a failed load,
        // including the return of the HUD.
        if (!services.LoadAndInstantiateFarm) {
            throw InvalidOperationException("No farm loader to set the farm up");
        }
        co_await services.LoadAndInstantiateFarm();
    } catch (...) {
        // Kept rather than handled here, so that the HUD comes back on success and failure alike
        // before the outcomes part.
        failure = std::current_exception();
    }
    if (services.SetLobbyHudShown) {
        services.SetLobbyHudShown(true);
    }
    // Resolved only after the await, since the popup may have been destroyed meanwhile. No
    // suspension follows, so the raw pointer is not held across another wait.
    Content_Download_Popup* popup = self.Get();
    if (!failure) {
        if (popup != nullptr) {
            popup->Hide(false, std::shared_ptr<Popups::DummyPopupData>(), Popups::PopupCloseCompleted());
        }
        co_return;
    }
    // A failed setup would leave the player on "please wait" with no button: back to the ready state.
    if (services.Logger) {
        try {
            // Rethrown only to recover the type: a standard exception supplies its message,
            // anything else gets the plain line.
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            services.Logger->LogError("The farm could not be set up: {Error}", std::string(error.what()));
        } catch (...) {
            services.Logger->LogError("The farm could not be set up");
        }
    }
    if (popup != nullptr && popup->IsShowing()) {
        popup->ShowReady();
    }
}

} // namespace Corvella::Tillora
