/*
 * Sends the store offers' shown and purchased events through the analytics provider. Both senders
 * build an event, let AddStoreOfferParameters add the fields that describe the offer, then add
 * what differs between a showing and a purchase, and send it. Without a provider both return at
 * once, so callers need no check of their own. The player is read at the moment of a purchase
 * event, to tell whether a deposit was made before.
 */
#include "store/offers/StoreOfferAnalytics.h"

#include "store/pages/PaymentPageOption.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "player/record/IPlayer.h"

#include <string>

namespace Corvella::Tillora {

namespace {

// Segments 3 and 7 give "3,7"; an offer without segments gives an empty text.
std::string StoreOfferSegmentsText(const StoreOffer& offer) {
    std::string text;
    for (const std::int32_t id : offer.Segments()) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(id);
    }
    return text;
}

void AddStoreOfferParameters(Analytics::AnalyticsEventBuilder& builder, const StoreOffer& offer) {
    const auto& option = offer.PaymentPage();
    builder.AddParameter("po_id", offer.Id())
        .AddParameter("segment", StoreOfferSegmentsText(offer))
        .AddParameter("campaign_name", offer.Name())
        .AddParameter("is_in_store", offer.ShowInStore())
        .AddParameter("option_ID", option ? option->Id() : 0);
    // An offer without a payment page reports option_ID 0 and no price_usd at all, so a missing
    // price is not mistaken for a free offer.
    if (option) {
        builder.AddParameter("price_usd", option->PriceUsd());
    }
    builder.AddParameter("po_trigger", offer.TriggerName())
        .AddParameter("argument", offer.Argument())
        .AddParameter("sku_type", offer.SkuName());
}

} // namespace

StoreOfferAnalytics::StoreOfferAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> provider,
                                         std::shared_ptr<const IPlayer> player)
    : provider_(std::move(provider)), player_(std::move(player)) {}

void StoreOfferAnalytics::SendOfferShown(const StoreOffer& offer, const std::shared_ptr<const Funnel>&, bool inPopup) {
    if (!provider_) {
        return;
    }
    auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*provider_, ShownEvent);
    AddStoreOfferParameters(builder, offer);
    // Whole hours drop out: 90 minutes are sent as 30, and 120 minutes as 0.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(offer.Duration()).count() % 60;
    builder.AddParameter("is_popup", inPopup).AddParameter("show_time_in_minutes", static_cast<std::int32_t>(minutes));
    builder.Send();
}

void StoreOfferAnalytics::SendOfferPurchased(const StoreOffer& offer, const Store::PurchaseResult& purchaseResult) {
    if (!provider_) {
        return;
    }
    const auto& funnel = purchaseResult.Funnel();
    auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*provider_, PurchasedEvent);
    builder.AddParameter("purchase_funnel_id", funnel ? funnel->Id() : std::optional<std::string>());
    AddStoreOfferParameters(builder, offer);
    // A purchase without a funnel counts as not from the popup, and one without a player as not
    // the first.
    builder.AddParameter("is_popup", funnel && funnel->Trigger() == std::optional<std::string>(PopupTrigger))
        .AddParameter("is_first_purchase", player_ && player_->DepositCount() == 0);
    builder.Send();
}

} // namespace Corvella::Tillora
