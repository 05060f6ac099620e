/*
 * Builds the title and text of the two messages that stand in for a purchase, and wraps either
 * pair in a message popup action. The texts are looked up anew on each call and nothing is kept
 * here.
 */
#include "store/actions/PurchaseMessages.h"

#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

PurchaseMessages::Texts PurchaseMessages::NoInternet() {
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    return {popups.Localized("message.popup_bad.internet.title", "No Internet connection"),
            popups.Localized("message.popup_bad.internet.text", "In order to purchase connect to the Internet.")};
}

PurchaseMessages::Texts PurchaseMessages::StoreNotInitialized() {
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    return {popups.Localized("message.popup.slow_connection", "Slow connection"),
            popups.Localized("message.popup.store_not_init",
                             "Store is not initialized yet. Please try again a bit later.")};
}

UiActionPtr PurchaseMessages::MessageAction(const Texts& texts, std::shared_ptr<Placement> placement,
                                            std::shared_ptr<const Funnel> funnel) {
    // Title comes before text here, the reverse of the MessagePopupInData call in
    // PurchasingUnavailableAction; both are strings, so a swap would still compile.
    return std::make_shared<Popups::MessageAction>(texts.title, texts.text, ButtonText, std::move(placement),
                                                   std::move(funnel));
}

} // namespace Corvella::Tillora
