#pragma once

// After a failed purchase ("product_purchase_failed"): once it closes, the player goes back to the offer
// that led there: the out-of-lives popup without a life, the out-of-moves popup otherwise.
//
// Layout component "ProductPurchaseFailedPopup" (only the shared popup members).

#include "ui/popups/shared/SharedPopupServices.h"

#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

namespace Corvella::Tillora {

class ProductPurchaseFailedPopup : public Popups::DummyPopup {
public:
    ProductPurchaseFailedPopup() = default;
    ProductPurchaseFailedPopup(const ProductPurchaseFailedPopup& other) = default;

    void SetServices(SharedPopupServicesPtr services) { services_ = std::move(services); }
    void OnHiding() override;

    static void Register(Engine::UI::UILayoutLoader& loader, SharedPopupServicesPtr services);

private:
    SharedPopupServicesPtr services_;
};

} // namespace Corvella::Tillora
