/*
 * Adds one more close button to the shared popup: it is wired when the object awakes, unwired when
 * it is destroyed, and pointed at the clone's own button when the popup is cloned.
 */
#include "ui/popups/shared/ComingSoonPopup.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

void ComingSoonPopup::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    // The copy constructor took over the source's button, so without this step the clone would
    // listen to the button of the object it was cloned from.
    _backCloseButton.Reset(map.Remap(_backCloseButton.Get()));
}

void ComingSoonPopup::Awake() {
    DummyPopup::Awake();
    // The handler captures nothing and asks the manager at click time, so it closes whichever
    // popup is active then and needs no check that this one still exists.
    UISafeTool::AddListenerToButton(_backCloseButton.Get(), [] {
        if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            manager->CloseActivePopup();
        }
    });
}

void ComingSoonPopup::OnDestroy() {
    UISafeTool::RemoveAllListenersFromButton(_backCloseButton.Get());
    DummyPopup::OnDestroy();
}

void ComingSoonPopup::Register(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    PopupLayouts::Register<ComingSoonPopup>(
        loader, "ComingSoonPopup",
        [](ComingSoonPopup& popup, Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_backCloseButton", later, popup._backCloseButton);
        });
}

} // namespace Corvella::Tillora
