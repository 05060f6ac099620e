/*
 * Asks the player to confirm leaving a running level. Showing the popup records whether the exit
 * leads to the seasonal part, and the quit button later passes that flag to the level screen. Both
 * buttons hide the popup as cancelled, so the hide result does not tell them apart; only quitting
 * reaches the screen.
 */
#include "wordgame/popups/AreYouSureLooseProgressPopup.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

AreYouSureLooseProgressPopup::AreYouSureLooseProgressPopup(const AreYouSureLooseProgressPopup& other)
    : GenericPopup(other), _quitButton(other._quitButton), _keepButton(other._keepButton), services_(other.services_) {}

// Points the copied button fields at the clone's own buttons, so that Awake does not attach
// listeners to the template's.
void AreYouSureLooseProgressPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _quitButton.Reset(map.Remap(_quitButton.Get()));
    _keepButton.Reset(map.Remap(_keepButton.Get()));
}

void AreYouSureLooseProgressPopup::Awake() {
    GenericPopup::Awake();
    Engine::ObjectPtr<AreYouSureLooseProgressPopup> self(this);
    UISafeTool::AddListenerToButton(_quitButton.Get(), [self] {
        if (AreYouSureLooseProgressPopup* popup = self.Get()) {
            popup->OnExitClick();
        }
    });
    UISafeTool::AddListenerToButton(_keepButton.Get(), [self] {
        if (AreYouSureLooseProgressPopup* popup = self.Get()) {
            popup->OnKeepClick();
        }
    });
}

void AreYouSureLooseProgressPopup::OnDestroy() {
    UISafeTool::RemoveAllListenersFromButton(_quitButton.Get());
    UISafeTool::RemoveAllListenersFromButton(_keepButton.Get());
    GenericPopup::OnDestroy();
}

void AreYouSureLooseProgressPopup::OnShowing(std::shared_ptr<AreYouSureInData> inData,
                                             std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // Showing without data leaves the flag as it was, including a value from an earlier showing.
    if (inData) {
        _isSeasonalTransition = inData->MoveToSeasonal;
    }
}

void AreYouSureLooseProgressPopup::OnKeepClick() {
    Hide(true);
}

void AreYouSureLooseProgressPopup::OnExitClick() {
    Hide(true);
    // Without a loaded level screen the popup just closes.
    if (IWordGameScreen* screen = services_.screens ? services_.screens->CurrentScreen() : nullptr) {
        screen->QuitLevel(_isSeasonalTransition);
    }
}

} // namespace Corvella::Tillora
