/*
 * Fills the restored-location popup each time it is shown and plays its exit animation when it
 * hides. OnShowing fetches fresh services, rewires the collect button to the current in-data,
 * requests the farm's picture and builds the text. OnHiding relies on the animator that OnShowing
 * looked up.
 */
#include "farm/popups/LocationRestoredPopup.h"

#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

// The service source is copied too, so a popup cloned from a template can still reach the game.
LocationRestoredPopup::LocationRestoredPopup(const LocationRestoredPopup& other)
    : GenericPopup(other), _collectButton(other._collectButton), _locationBackground(other._locationBackground),
      _locationRestoredText(other._locationRestoredText), _mainAnimator(other._mainAnimator),
      servicesSource_(other.servicesSource_) {}

void LocationRestoredPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _collectButton.Reset(map.Remap(_collectButton.Get()));
    _locationBackground.Reset(map.Remap(_locationBackground.Get()));
    _locationRestoredText.Reset(map.Remap(_locationRestoredText.Get()));
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
}

void LocationRestoredPopup::OnShowing(std::shared_ptr<LocationRestoredPopupInOutData> inData,
                                      std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // An animator that is already set is kept; otherwise the one on the popup's own object is
    // used.
    if (!_mainAnimator) {
        _mainAnimator.Reset(GetGameObject()->GetComponent<Engine::AnimatorComponent>());
    }
    const FarmPopupsServices services = servicesSource_ ? servicesSource_() : FarmPopupsServices();
    // The popup can be shown again, and a listener left from an earlier showing would hide it with
    // that showing's data.
    UISafeTool::RemoveAllListenersFromButton(_collectButton.Get());
    Engine::ObjectPtr<LocationRestoredPopup> self(this);
    UISafeTool::AddListenerToButton(_collectButton.Get(), [self, inData] {
        if (LocationRestoredPopup* popup = self.Get()) {
            popup->Hide(false, inData, Popups::PopupCloseCompleted());
        }
    });
    if (Presentation::ImageLoader* background = _locationBackground.Get()) {
        const std::string address = services.AssetsAddress ? services.AssetsAddress() : std::string();
        const std::string farm = services.CurrentFarmId ? services.CurrentFarmId() : std::string();
        // The picture depends on the farm, not on the location. The address must bring its own
        // trailing slash: "base/" and farm "f2" give "base/icons/areaRestored/f2.png".
        background->SetImageUrl(address + "icons/areaRestored/" + farm + ".png");
    }
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    // The id serves as both key and fallback, so a location without a translation shows its id.
    const std::string location = inData ? popups.Localized(inData->LocationId(), inData->LocationId()) : std::string();
    std::string text = popups.Localized(_locationRestoredLocalizationKey, RestoredDefault);
    // Replaces the first "{0}", which is 3 characters long: "{0} restored" with "Barn" becomes
    // "Barn restored". A translation without the placeholder stays unchanged.
    if (const auto at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, location);
    }
    UISafeTool::SetLocalizedText(_locationRestoredText.Get(), text);
}

void LocationRestoredPopup::OnHiding() {
    GenericPopup::OnHiding();
    UISafeTool::PlayAnimatorClip(_mainAnimator.Get(), OutState);
}

} // namespace Corvella::Tillora
