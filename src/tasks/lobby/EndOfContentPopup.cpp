/*
 * Wires the close button to a cancelled hide without out-data, through a listener added once the
 * popup wakes.
 */
#include "tasks/lobby/EndOfContentPopup.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

EndOfContentPopup::EndOfContentPopup(const EndOfContentPopup& other) : GenericPopup(other), _close(other._close) {}

void EndOfContentPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // Points the copied handle at the clone's own button instead of the template's.
    _close.Reset(map.Remap(_close.Get()));
}

void EndOfContentPopup::Awake() {
    GenericPopup::Awake();
    // The handle lets a press after the popup's destruction do nothing.
    Engine::ObjectPtr<EndOfContentPopup> self(this);
    Widgets::UISafeTool::AddListenerToButton(_close.Get(), [self] {
        if (EndOfContentPopup* popup = self.Get()) {
            popup->Hide(true, std::shared_ptr<Popups::DummyPopupData>(), Popups::PopupCloseCompleted());
        }
    });
}

} // namespace Corvella::Tillora
