/*
 * Turns the steps of an offer's life, from creation to purchase, into analytics events. Each send
 * stops at once when there is no event sink; otherwise it builds an event, lets shared helpers add
 * the parameter groups that several events have in common, and sends it. Opening and purchase are
 * each reported twice, under a personal-offer name and a general one. Timer and option are read
 * from the offer at the moment of the call, so they follow its group's current state.
 */
#include "store/features/PersonalOfferAnalytics.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "store/pages/PaymentPageOption.h"

#include <chrono>

namespace Corvella::Tillora {

namespace {

using Builder = Analytics::AnalyticsEventBuilder;

// Zero is never sent: a missing timer means that less than a whole second is left or that the
// offer is not its group's current one.
void AddTimer(Builder& event, const PersonalOffer& offer) {
    const std::int64_t left = offer.TimeLeftSmart().count();
    if (left > 0) {
        event.AddParameter("timer", left);
    }
}

void AddSegment(Builder& event, const PersonalOffer& offer) {
    const auto segments = offer.Segments();
    // Only the first segment is reported: 7 and 12 give 7. An offer without segments gives 0, so
    // the parameter is present either way.
    event.AddParameter("segment", segments.empty() ? 0 : segments.front());
}

void AddOffer(Builder& event, const PersonalOffer& offer) {
    event.AddParameter("po_ID", offer.Id());
    event.AddParameter("po_trigger", PersonalOffer::TriggerName(offer.TriggerType()));
    event.AddParameter("campaign_name", offer.Name());
}

void AddOption(Builder& event, const PersonalOffer& offer) {
    const auto option = offer.PpOption();
    AnalyticsExtensions::AddPaymentOption(event, option.get(), false);
}

// Marks the general offer events as coming from a personal offer; the events named personal_offer_
// do not carry it.
void AddPersonalType(Builder& event) {
    event.AddParameter("type", "personal");
    event.AddParameter("subtype", "default");
}

} // namespace

PersonalOfferAnalytics::PersonalOfferAnalytics(PersonalOfferAnalyticsServices services)
    : services_(std::move(services)) {}

std::string PersonalOfferAnalytics::GameFunnel() const {
    // Without the function the id is an empty string, and the callers add the parameter all the
    // same.
    return services_.GameFunnelId ? services_.GameFunnelId() : std::string();
}

// Call it once the group's state holds the offer: before that the timer is missing and the option
// is the payment page's, not the one kept in the state.
void PersonalOfferAnalytics::SendOfferCreated(const PersonalOffer& offer, const std::shared_ptr<const Funnel>& funnel) {
    if (!services_.Events) {
        return;
    }
    Builder event(*services_.Events, "personal_offer_created");
    event.AddParameter("game_funnel_id", GameFunnel());
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    AddOffer(event, offer);
    AddOption(event, offer);
    AddTimer(event, offer);
    AddSegment(event, offer);
    event.Send();
}

void PersonalOfferAnalytics::SendIconClicked(const PersonalOffer& offer, const std::shared_ptr<const Funnel>& funnel) {
    if (!services_.Events) {
        return;
    }
    Builder event(*services_.Events, "icon_clicked");
    event.AddParameter("game_funnel_id", GameFunnel());
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.AddParameter("po_ID", offer.Id());
    AddTimer(event, offer);
    event.Send();
}

void PersonalOfferAnalytics::SendOfferOpened(const PersonalOffer& offer, const std::string& placement,
                                             const std::shared_ptr<const Funnel>& funnel) {
    if (!services_.Events) {
        return;
    }
    {
        // The block ends this builder's life before the general event is built, so the two never
        // exist together.
        Builder event(*services_.Events, "personal_offer_opened");
        AnalyticsExtensions::AddFunnel(event, funnel.get());
        AddOffer(event, offer);
        AddOption(event, offer);
        AddTimer(event, offer);
        AddSegment(event, offer);
        event.Send();
    }
    Builder event(*services_.Events, "offer_opened");
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    AddOffer(event, offer);
    const auto option = offer.PpOption();
    // Without an option these three parameters are left out. The option's own id goes under
    // payment_option_ID, while option_ID holds its group's id.
    if (option) {
        event.AddParameter("payment_option_ID", option->Id());
        event.AddParameter("option_ID", option->GroupId());
        event.AddParameter("price_usd", static_cast<float>(option->PriceUsd().ToDouble()));
    }
    AddTimer(event, offer);
    AddSegment(event, offer);
    AddPersonalType(event);
    event.AddParameter("source", placement);
    event.Send();
}

void PersonalOfferAnalytics::SendOfferClicked(const PersonalOffer& offer, const std::string& placement,
                                              const std::shared_ptr<const Funnel>& funnel) {
    if (!services_.Events) {
        return;
    }
    Builder event(*services_.Events, "offer_clicked");
    event.AddParameter("game_funnel_id", GameFunnel());
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    AddOffer(event, offer);
    AddOption(event, offer);
    AddTimer(event, offer);
    AddSegment(event, offer);
    AddPersonalType(event);
    event.AddParameter("action", "hc");
    event.AddParameter("source", placement);
    event.Send();
}

// The funnel comes from the purchase result, but the option is looked up again through the offer.
// If the group's state no longer holds this offer, both events report the payment page's option
// instead.
void PersonalOfferAnalytics::SendOfferPurchased(const PersonalOffer& offer, const Store::PurchaseResult& result,
                                                const std::optional<std::string>& placement) {
    if (!services_.Events) {
        return;
    }
    {
        Builder event(*services_.Events, "personal_offer_purchased");
        AnalyticsExtensions::AddFunnel(event, result.Funnel().get());
        AddOption(event, offer);
        event.AddParameter("game_funnel_id", GameFunnel());
        event.AddParameter("po_ID", offer.Id());
        AddSegment(event, offer);
        event.AddParameter("campaign_name", offer.Name());
        event.Send();
    }
    Builder event(*services_.Events, "offer_completed");
    AnalyticsExtensions::AddFunnel(event, result.Funnel().get());
    AddOption(event, offer);
    event.AddParameter("game_funnel_id", GameFunnel());
    event.AddParameter("po_ID", offer.Id());
    AddSegment(event, offer);
    AddPersonalType(event);
    event.AddParameter("action", "hc");
    event.AddParameter("campaign_name", offer.Name());
    // The source is left out only when there is no placement; an empty one is still sent.
    if (placement) {
        event.AddParameter("source", *placement);
    }
    event.Send();
}

} // namespace Corvella::Tillora
