/*
 * Connects the back button for as long as the popup shows: the listener goes on in OnShowing and
 * comes off in OnHiding, while GenericPopup does the rest.
 */
#include "ui/items/popups/ProductPurchasedPopup.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

void ProductPurchasedPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    backButton.Reset(map.Remap(backButton.Get()));
}

void ProductPurchasedPopup::OnShowing(std::shared_ptr<ProductPurchaseInData> inData,
                                      std::shared_ptr<ICompletionAware> completionAware) {
    // The listener holds an ObjectPtr instead of a bare this and does nothing once that pointer is
    // empty.
    Engine::ObjectPtr<ProductPurchasedPopup> self(this);
    UISafeTool::AddListenerToButton(backButton.Get(), [self] {
        if (ProductPurchasedPopup* popup = self.Get()) {
            popup->Hide(true);
        }
    });
    GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
}

void ProductPurchasedPopup::OnHiding() {
    // OnShowing adds a listener per showing, so without this a popup shown twice would react twice
    // to one press.
    UISafeTool::RemoveAllListenersFromButton(backButton.Get());
    GenericPopup::OnHiding();
}

void ProductPurchasedPopup::OnDestroy() {
    if (delayCoroutine_.IsRunning()) {
        StopCoroutine(delayCoroutine_);
    }
    GenericPopup::OnDestroy();
}

} // namespace Corvella::Tillora
