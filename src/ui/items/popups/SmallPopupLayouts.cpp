/*
 * Binds two component names to their popup types. For a popup being built, the callback hands its
 * pointer members to PopupLayouts::Reference together with the layout key that names the target
 * and the `later` argument. The key strings have to match the layout files, so renaming a member
 * here does not rename its key.
 */
#include "ui/items/popups/SmallPopupLayouts.h"

#include "ui/items/popups/ProductPurchasedPopup.h"
#include "ui/items/popups/StoryItemPopup.h"
#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora {

using Engine::GameObject;
using Popups::PopupLayouts;
using json = nlohmann::json;

void SmallPopupLayouts::Register(Engine::UI::UILayoutLoader& loader) {
    PopupLayouts::Register<ProductPurchasedPopup>(
        loader, "ProductPurchasedPopup",
        [](ProductPurchasedPopup& popup, GameObject& go, const json& c, const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "backButton", later, popup.backButton);
        });
    // lobbyHud has no key here: it is a shared service, not an object in the layout, and has to be
    // assigned in code.
    PopupLayouts::Register<StoryItemPopup>(
        loader, "StoryItemPopup",
        [](StoryItemPopup& popup, GameObject& go, const json& c, const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "coinHeadText", later, popup.coinHeadText);
            PopupLayouts::Reference(go, c, "itemDescriptionText", later, popup.itemDescriptionText);
            PopupLayouts::Reference(go, c, "rewardText", later, popup.rewardText);
            PopupLayouts::Reference(go, c, "itemImage", later, popup.itemImage);
            PopupLayouts::Reference(go, c, "claimButton", later, popup.claimButton);
        });
}

} // namespace Corvella::Tillora
