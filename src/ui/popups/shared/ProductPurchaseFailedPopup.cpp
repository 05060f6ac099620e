/*
 * When the popup hides, it picks the follow-up popup from the number of lives and shows it through
 * the popup manager of the current environment.
 */
#include "ui/popups/shared/ProductPurchaseFailedPopup.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

void ProductPurchaseFailedPopup::OnHiding() {
    DummyPopup::OnHiding();
    const Popups::PopupServices& environment = Popups::PopupEnvironment::Current();
    Popups::PopupManager* manager = environment.popupManager.Get();
    // Without a game manager or a popup manager the popup just closes and no offer follows.
    if (!environment.gameManager || manager == nullptr) {
        return;
    }
    // A missing service or lives source counts as zero lives and so leads to out_of_lives.
    const std::int32_t lives = services_ && services_->lives ? services_->lives->Lives() : 0;
    // With 0 lives the next popup is out_of_lives; with 1 or more it is out_of_moves.
    const bool noLife = lives < 1;
    const Popups::PopupID next = noLife ? Popups::PopupID::out_of_lives : Popups::PopupID::out_of_moves;
    auto eventData = std::make_shared<Popups::PopupEventData>();
    eventData->Name = Popups::PopupIDs::ToString(next);
    eventData->IsInapp = false;
    eventData->TriggerPlace = noLife ? "PurchaseFailed::Lives<0" : "PurchaseFailed::Lives>0";
    manager->Show(next, nullptr, nullptr, nullptr, nullptr, nullptr, eventData);
}

void ProductPurchaseFailedPopup::Register(Engine::UI::UILayoutLoader& loader, SharedPopupServicesPtr services) {
    // The callback holds its own shared pointer to the services, so they live as long as the
    // registration does.
    Popups::PopupLayouts::Register<ProductPurchaseFailedPopup>(
        loader, "ProductPurchaseFailedPopup",
        [services](ProductPurchaseFailedPopup& popup, Engine::GameObject&, const nlohmann::json&,
                   const Popups::PopupLayouts::Later&) { popup.SetServices(services); });
}

} // namespace Corvella::Tillora
