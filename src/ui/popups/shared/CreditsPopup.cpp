/*
 * Gives the credits two extra close buttons that run the same OnHideButton on this popup. The
 * wiring is done at each showing, after the base class has handled it.
 */
#include "ui/popups/shared/CreditsPopup.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

void CreditsPopup::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    // The copied pointers still name the source's buttons; remapping makes them the clone's own
    // before a showing wires them.
    _secondCloseButton.Reset(map.Remap(_secondCloseButton.Get()));
    _thirdCloseButton.Reset(map.Remap(_thirdCloseButton.Get()));
}

void CreditsPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                             std::shared_ptr<ICompletionAware> completionAware) {
    DummyPopup::OnShowing(inData, completionAware);
    // The handlers outlive this call, so they hold an object pointer and do nothing once the popup
    // is gone.
    Engine::ObjectPtr<CreditsPopup> self(this);
    for (Engine::UI::Button* button : {_secondCloseButton.Get(), _thirdCloseButton.Get()}) {
        // One handler per button, however often the popup shows.
        UISafeTool::RemoveAllListenersFromButton(button);
        UISafeTool::AddListenerToButton(button, [self] {
            if (CreditsPopup* popup = self.Get()) {
                popup->OnHideButton();
            }
        });
    }
}

void CreditsPopup::Register(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    PopupLayouts::Register<CreditsPopup>(
        loader, "CreditsPopup",
        [](CreditsPopup& popup, Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_secondCloseButton", later, popup._secondCloseButton);
            PopupLayouts::Reference(go, c, "_thirdCloseButton", later, popup._thirdCloseButton);
        });
}

} // namespace Corvella::Tillora
