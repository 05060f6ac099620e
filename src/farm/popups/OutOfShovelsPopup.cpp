/*
 * Attaches two button listeners while the popup is shown and turns a press into a way out of it.
 * OnShowing fetches the services anew, wires the buttons and picks the wording; OnHiding takes the
 * listeners off again. CloseX hides without a result, while PlayGame either hands a result to the
 * opening flow or clears the popups and deals with the next level itself through the fetched
 * services.
 */
#include "farm/popups/OutOfShovelsPopup.h"

#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

// Leaves services_ out: a clone copies only the source function and calls it when it is shown.
OutOfShovelsPopup::OutOfShovelsPopup(const OutOfShovelsPopup& other)
    : BaseTopDownPopup(other), levelText(other.levelText), levelsText(other.levelsText),
      _closedButton(other._closedButton), _playButton(other._playButton), servicesSource_(other.servicesSource_) {}

// Passes the references copied by the constructor through the clone map; a new reference member
// has to be added in both places.
void OutOfShovelsPopup::OnCloned(const Engine::CloneMap& map) {
    BaseTopDownPopup::OnCloned(map);
    levelText.Reset(map.Remap(levelText.Get()));
    levelsText.Reset(map.Remap(levelsText.Get()));
    _closedButton.Reset(map.Remap(_closedButton.Get()));
    _playButton.Reset(map.Remap(_playButton.Get()));
}

void OutOfShovelsPopup::OnShowing(std::shared_ptr<OutOfShovelsPopupInData> inData,
                                  std::shared_ptr<ICompletionAware> completionAware) {
    (void)completionAware;
    services_ = servicesSource_ ? servicesSource_() : FarmPopupsServices();
    BaseTopDownPopup::OnShowing(inData, nullptr);
    // The listeners hold this pointer instead of a bare `this` and test it at each press, so a
    // press that outlives the popup does nothing.
    Engine::ObjectPtr<OutOfShovelsPopup> self(this);
    UISafeTool::AddListenerToButton(_closedButton.Get(), [self] {
        if (OutOfShovelsPopup* popup = self.Get()) {
            popup->CloseX();
        }
    });
    UISafeTool::AddListenerToButton(_playButton.Get(), [self] {
        if (OutOfShovelsPopup* popup = self.Get()) {
            popup->PlayGame();
        }
    });
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    popups.PlaySound(Audio::AudioIndex::negative_sound);
    if (levelText && levelsText) {
        // Without a switch controller or a known need the wording is singular: no value, 0 and 1
        // show levelText, 2 and more show levelsText.
        const auto need = popups.switchController ? popups.switchController->ActiveFarmShovelsNeed() : std::nullopt;
        const bool plural = need && *need > 1;
        levelsText->SetActive(plural);
        levelText->SetActive(!plural);
    }
}

void OutOfShovelsPopup::OnHiding() {
    BaseTopDownPopup::OnHiding();
    UISafeTool::RemoveAllListenersFromButton(_closedButton.Get());
    UISafeTool::RemoveAllListenersFromButton(_playButton.Get());
}

void OutOfShovelsPopup::CloseX() {
    OnCloseButtonClick();
    Hide(false, std::shared_ptr<OutOfShovelsPopupOutData>(), Popups::PopupCloseCompleted());
}

void OutOfShovelsPopup::PlayGame() {
    // Returns before any closing of other popups, close event or level start; the opener learns
    // the choice from the out data.
    if (Data() && Data()->LevelCompletedPlacement) {
        Hide(true, std::make_shared<OutOfShovelsPopupOutData>(true), Popups::PopupCloseCompleted());
        return;
    }
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    // Kept before the popups close: closing this popup may release it.
    const FarmPopupsServices services = services_;
    if (Popups::PopupManager* manager = popups.popupManager.Get()) {
        manager->ForceCloseAllPopups();
    }
    OnPlayButtonClick();
    if (services.IsNextLevelLoaded && services.IsNextLevelLoaded()) {
        if (services.PlayLevelFromFarm) {
            services.PlayLevelFromFarm();
        }
        return;
    }
    if (popups.errorEvents) {
        popups.errorEvents->LogErrorEvent(LevelNotLoadedError, "Level not loaded yet");
    }
    // Has to come after ForceCloseAllPopups above, or the error popup would be closed along with
    // the others.
    if (Popups::PopupManager* manager = popups.popupManager.Get()) {
        manager->ShowNextLevelLoadingErrorPopup();
    }
    if (services.StartLevelDownload) {
        services.StartLevelDownload();
    }
}

void OutOfShovelsPopup::OnCloseButtonClick() {
    SendClose("declined");
}

void OutOfShovelsPopup::OnPlayButtonClick() {
    SendClose("play");
}

// Without an event manager the press goes unlogged and the buttons still do their work.
void OutOfShovelsPopup::SendClose(const char* action) {
    if (const auto& analytics = Popups::PopupEnvironment::Current().eventManager) {
        analytics->LogEvent(CloseEvent, {{"action", std::string(action)}});
    }
}

} // namespace Corvella::Tillora
