/*
 * Routes the two button clicks to Yes and No and ties the listeners to the popup's lifetime: Awake
 * adds them, OnDestroy removes them. Yes leaves the popup showing and prefers the installed
 * moveToBackground service over AppUtility.
 */
#include "wordgame/popups/ExitGamePopup.h"

#include "framework/device/AppUtility.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

ExitGamePopup::ExitGamePopup(const ExitGamePopup& other)
    : DummyPopup(other), _yesButton(other._yesButton), _noButton(other._noButton), services_(other.services_) {}

// The copy constructor takes over the source's button handles, so they are remapped here to the
// clone's own buttons. Without this, Awake would attach the clone's listeners to the source's
// buttons.
void ExitGamePopup::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    _yesButton.Reset(map.Remap(_yesButton.Get()));
    _noButton.Reset(map.Remap(_noButton.Get()));
}

void ExitGamePopup::Awake() {
    DummyPopup::Awake();
    Engine::ObjectPtr<ExitGamePopup> self(this);
    UISafeTool::AddListenerToButton(_yesButton.Get(), [self] {
        if (ExitGamePopup* popup = self.Get()) {
            popup->Yes();
        }
    });
    UISafeTool::AddListenerToButton(_noButton.Get(), [self] {
        if (ExitGamePopup* popup = self.Get()) {
            popup->No();
        }
    });
}

void ExitGamePopup::OnDestroy() {
    UISafeTool::RemoveAllListenersFromButton(_yesButton.Get());
    UISafeTool::RemoveAllListenersFromButton(_noButton.Get());
    DummyPopup::OnDestroy();
}

void ExitGamePopup::Yes() {
    if (services_.moveToBackground) {
        services_.moveToBackground();
    } else {
        AppUtility::MoveToBackgroundOrQuit();
    }
}

void ExitGamePopup::No() {
    Hide(true);
}

} // namespace Corvella::Tillora
