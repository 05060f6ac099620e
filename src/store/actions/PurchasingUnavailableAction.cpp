/*
 * Picks the message for a purchase that cannot start and hands it to the popup while the action is
 * being constructed, so the wording reflects reachability at that moment even if the popup opens
 * later.
 */
#include "store/actions/PurchasingUnavailableAction.h"

#include "store/actions/PurchaseMessages.h"

#include "ui/popups/framework/MessagePopup.h"
#include "ui/popups/framework/PopupServices.h"

#include <optional>

namespace Corvella::Tillora {

namespace {

PurchaseMessages::Texts UnavailableTexts() {
    return Popups::PopupEnvironment::Current().IsInternetReachable() ? PurchaseMessages::StoreNotInitialized()
                                                                     : PurchaseMessages::NoInternet();
}

} // namespace

PurchasingUnavailableAction::PurchasingUnavailableAction(std::shared_ptr<Placement> placement, FunnelPtr funnel)
    : PopupAction(Popups::PopupID::message, nullptr, std::move(placement), std::move(funnel), false) {
    const PurchaseMessages::Texts texts = UnavailableTexts();
    title_ = texts.title;
    text_ = texts.text;
    // The base class was given null in-data because the texts are only known here. Text goes in
    // before title.
    SetPopupInData(std::make_shared<Popups::MessagePopupInData>(text_, title_, PurchaseMessages::ButtonText, 0, nullptr,
                                                                std::nullopt));
}

} // namespace Corvella::Tillora
