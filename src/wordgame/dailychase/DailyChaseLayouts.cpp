/*
 * Teaches a UI layout loader to build the daily chase's popups and the item that flies in the
 * reward popup. Register hands the loader one binder lambda per component name; a binder reads the
 * component's JSON, where the keys match the member names, and fills those members on the freshly
 * built object. Binders for popups that need services capture a shared pointer and pass it on as
 * their last step. Register has to run before a layout that names these components is loaded.
 */
#include "wordgame/dailychase/DailyChaseLayouts.h"

#include "wordgame/dailychase/DailyChaseCompletedPopup.h"
#include "wordgame/dailychase/DailyChaseLobbyTooltip.h"
#include "wordgame/dailychase/DailyChaseLobbyTutorial.h"

#include "ui/effects/EffectLayoutMembers.h"
#include "ui/items/sku/SkuItemLayouts.h"
#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora::Presentation {

using Popups::PopupLayouts;

void DailyChaseLayouts::Register(Engine::UI::UILayoutLoader& loader,
                                 std::shared_ptr<const DailyChaseLobbyServices> services,
                                 std::shared_ptr<const DailyChaseRewardPopupServices> rewards) {
    // The lambda captures its own copy of the shared pointer, so the lobby services stay alive for
    // as long as the binder is kept, even after Register has returned.
    PopupLayouts::Register<DailyChaseLobbyTooltip>(
        loader, "DailyChaseLobbyTooltip",
        [services](DailyChaseLobbyTooltip& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_close", later, popup._close);
            PopupLayouts::Reference(go, c, "_dcButton", later, popup._dcButton);
            // The member wants the found object's Transform, not the object, so this goes through
            // a callback instead of a plain Reference. The callback holds the popup by reference
            // and must run while the popup exists.
            PopupLayouts::Object(go, c, "_mover", later,
                                 [&popup](Engine::GameObject& found) { popup._mover.Reset(found.GetTransform()); });
            PopupLayouts::Reference(go, c, "_tooltipText", later, popup._tooltipText);
            // The animator is optional: with a null result `_mainAnimator` is left as it was. The
            // last argument joins the object's name and the component's, so an object called "Tip"
            // passes "Tip.DailyChaseLobbyTooltip".
            if (auto* animator =
                    Effects::LayoutMembers::ReadAnimatorClips(go, c, go.Name() + ".DailyChaseLobbyTooltip")) {
                popup._mainAnimator.Reset(animator);
            }
            popup.SetServices(services);
        });
    PopupLayouts::Register<DailyChaseLobbyTutorial>(
        loader, "DailyChaseLobbyTutorial",
        [services](DailyChaseLobbyTutorial& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_tutorialButton", later, popup._tutorialButton);
            PopupLayouts::Object(go, c, "_tutorButtonRoot", later, [&popup](Engine::GameObject& found) {
                popup._tutorButtonRoot.Reset(found.GetTransform());
            });
            popup.SetServices(services);
        });
    // The capture list is empty because this popup is handed no services; it needs just its button
    // and, where the layout has one, its animator.
    PopupLayouts::Register<DailyChaseCompletedPopup>(
        loader, "DailyChaseCompletedPopup",
        [](DailyChaseCompletedPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_okButton", later, popup._okButton);
            if (auto* animator =
                    Effects::LayoutMembers::ReadAnimatorClips(go, c, go.Name() + ".DailyChaseCompletedPopup")) {
                popup._mainAnimator.Reset(animator);
            }
        });
    // This binder takes the reward services, a different type from the lobby services that the
    // tooltip and the tutorial share.
    PopupLayouts::Register<DailyChaseRewardPopup>(
        loader, "DailyChaseRewardPopup",
        [rewards](DailyChaseRewardPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                  const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_collectButton", later, popup._collectButton);
            if (auto* animator =
                    Effects::LayoutMembers::ReadAnimatorClips(go, c, go.Name() + ".DailyChaseRewardPopup")) {
                popup._mainAnimator.Reset(animator);
            }
            PopupLayouts::Reference(go, c, "_grid", later, popup._grid);
            PopupLayouts::Reference(go, c, "_buttonLayout", later, popup._buttonLayout);
            // This member and `_piggyBankButton` keep the GameObject itself, while `_skusPoolRoot`
            // below keeps a Transform.
            PopupLayouts::Object(go, c, "_currencyCountersPanel", later,
                                 [&popup](Engine::GameObject& found) { popup._currencyCountersPanel.Reset(&found); });
            PopupLayouts::Object(go, c, "_piggyBankButton", later,
                                 [&popup](Engine::GameObject& found) { popup._piggyBankButton.Reset(&found); });
            PopupLayouts::Reference(go, c, "_coinsCounter", later, popup._coinsCounter);
            PopupLayouts::Reference(go, c, "_shovelsCounter", later, popup._shovelsCounter);
            PopupLayouts::Object(go, c, "_skusPoolRoot", later, [&popup](Engine::GameObject& found) {
                popup._skusPoolRoot.Reset(found.GetTransform());
            });
            PopupLayouts::Reference(go, c, "_skusFlyPoolInstance", later, popup._skusFlyPoolInstance);
            popup.SetServices(rewards);
        });
    // The reward's items show in SKU views.
    SkuItemLayouts::Register(loader, nullptr);
    // Registered as a plain component, so the binder has to add the DCRewardFlyItem itself; the
    // popup binders above receive a popup that already exists.
    loader.RegisterComponent("DCRewardFlyItem",
                             [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
                                 auto* item = go.AddComponent<DCRewardFlyItem>();
                                 PopupLayouts::Reference(go, c, "Sku", later, item->Sku);
                                 PopupLayouts::Reference(go, c, "FX", later, item->FX);
                             });
}

} // namespace Corvella::Tillora::Presentation
