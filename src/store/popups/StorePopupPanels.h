#pragma once

// The panels both store popups show above their list: the out-of-coins line ("store.outofcoins.text", default
// "You don't have enough coins"), shown only for a player sent to the store for lack of coins, and the stamp card
// panel (rewards/popups: StampCardController), handed the popup's funnel and the popup that a video on the panel
// hides. Their tree is one layout file, resources/layouts/store_popup_panels.json ("StorePanels" with its children
// "OutOfCoins", a label, and "StampCard", the panel's controller over its view "Panel", whose insets component sits
// on "StampCard"); each store popup's layout places it with this component on a node of its own, and the file's tree
// is built as that node's child.
//
// Layout component "StorePopupPanels": `_list` (path of the list the stamp card panel sits over: its scroll view
// collapses the panel, its rectangle makes room for it), and the list's insets as this popup has them, each
// [top, bottom] and each replacing the shared file's: `_startSize`, `_overrideSizeHeight` (under the expanded
// panel), `_overrideSizeTall` (under the collapsed one). The file is read once per loader, when a layout first places
// it; a file that cannot be read or built fails the layout that places it. Main thread only.

#include "framework/common/Funnel.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "rewards/popups/StampCardController.h"
#include "ui/popups/framework/APopup.h"

#include <filesystem>
#include <memory>

namespace Corvella::Tillora {

class StorePopupPanels final : public Engine::Behaviour {
public:
    static constexpr const char* LayoutFile = "store_popup_panels.json";
    static constexpr const char* OutOfCoinsKey = "store.outofcoins.text";
    static constexpr const char* OutOfCoinsDefault = "You don't have enough coins";

    Engine::ObjectPtr<Engine::UI::TextLabel> _outOfCoinsText;
    Engine::ObjectPtr<Presentation::StampCardController> _stampCardController;

    // As the popup shows: the out-of-coins line (only when `outOfCoins`), the stamp card panel with the funnel.
    void Show(bool outOfCoins, std::shared_ptr<const Funnel> funnel, Popups::APopup& popup);

    // The component, over the shared file in `layouts` (the stamp card panel's own components included).
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader, std::filesystem::path layouts);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
