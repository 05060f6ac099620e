#pragma once

// The confirmation after a paid offer (popup `product_purchased`): the back button closes it as cancelled.
// The multiple and puzzle promotion popups show it with IsSkipDelay on. It hides with the data it was shown
// with.
//
// Layout component "ProductPurchasedPopup" (besides the shared popup members): path backButton (button).

#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "ui/popups/framework/GenericPopup.h"

namespace Corvella::Tillora {

class ProductPurchaseInData : public Popups::IPopupData {
public:
    ProductPurchaseInData() = default;
    explicit ProductPurchaseInData(bool skipDelay) : IsSkipDelay(skipDelay) {}
    bool IsSkipDelay = false;
};

class ProductPurchasedPopup : public Popups::GenericPopup<ProductPurchaseInData, ProductPurchaseInData> {
public:
    ProductPurchasedPopup() = default;
    ProductPurchasedPopup(const ProductPurchasedPopup& other) : GenericPopup(other), backButton(other.backButton) {}

    Engine::ObjectPtr<Engine::UI::Button> backButton;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<ProductPurchaseInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnDestroy() override;

private:
    Engine::Coroutine delayCoroutine_;
};

} // namespace Corvella::Tillora
