/*
 * Translates campaign and offer state into analytics events. Each sender creates a builder on the
 * shared logger, adds parameters read from the campaign or offer at that moment, and sends it.
 * Opening the popup gives two events linked by one id plus one per offer on show, while a click or
 * a purchase gives a detailed promotion event followed by a shorter offer event. Nothing is
 * remembered between calls, so callers decide when and how often an event goes out. The Events
 * service is dereferenced by every sender and must be set; the other services may be empty.
 */
#include "promotions/threeparted/ThreePartedPromotionAnalytics.h"

#include "promotions/threeparted/ThreePartedPromotionCampaign.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "store/pages/PaymentPageOption.h"

#include <chrono>
#include <optional>

namespace Corvella::Tillora {

namespace {

using Builder = Analytics::AnalyticsEventBuilder;

// The cast drops fractions, so 90.5 seconds left is sent as 90, and 0.9 seconds becomes 0 and adds
// no timer at all. A campaign past its end, with negative time left, has none either.
void AddTimer(Builder& event, const ThreePartedPromotionCampaign& campaign) {
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(campaign.TimeLeft()).count();
    if (left > 0) {
        event.AddParameter("timer", static_cast<std::int64_t>(left));
    }
}

// Joins the ids in the campaign's order, with no separator at the ends: 4, 17 and 9 give "4;17;9".
// Testing for empty text is enough to spot the first id, since even id 0 adds a character.
// Repeated ids are kept.
std::string CampaignSegments(const ThreePartedPromotionCampaign& campaign) {
    std::string text;
    for (const std::int32_t id : campaign.Segments()) {
        if (!text.empty()) {
            text += ';';
        }
        text += std::to_string(id);
    }
    return text;
}

// The offer's ids, currency and product, and the segments of its campaign and of the player, as the purchase events
// list them.
void AddOfferIds(Builder& event, const ThreePartedPromotionOffer& offer, const std::string& playerSegments) {
    // The same id goes out under two names. Of the similar names further down, "segment" holds the
    // campaign's segments and "segments" the player's; the latter come as an argument so that a
    // caller sending two events can query them once.
    event.AddParameter("ordinal", offer.Id());
    event.AddParameter("offer_id", offer.Id());
    event.AddParameter("currency", offer.GetOfferCurrency());
    event.AddParameter("product_id", offer.ProductId());
    event.AddParameter("segment", CampaignSegments(offer.Campaign()));
    event.AddParameter("segments", playerSegments);
}

// An offer without a payment option has no price, which is kept apart from a price of 0.
std::optional<double> PriceUsd(const ThreePartedPromotionOffer& offer) {
    return offer.PpOption() ? std::optional<double>(offer.PpOption()->PriceUsd().ToDouble()) : std::nullopt;
}

} // namespace

ThreePartedPromotionAnalytics::ThreePartedPromotionAnalytics(ThreePartedPromotionAnalyticsServices services)
    : services_(std::move(services)) {}

// Runs the query anew at each call, so the text reflects the player's segments at that moment.
// Without a segment service or a query result it is empty. The format matches CampaignSegments.
std::string ThreePartedPromotionAnalytics::PlayerSegments() const {
    std::string text;
    if (!services_.Segments) {
        return text;
    }
    const auto query = services_.Segments->Query();
    if (!query) {
        return text;
    }
    for (const auto& segment : query->AsSpan()) {
        if (!text.empty()) {
            text += ';';
        }
        text += std::to_string(segment->Id());
    }
    return text;
}

void ThreePartedPromotionAnalytics::SendIconClicked(const ThreePartedPromotionCampaign& campaign,
                                                    const Funnel* funnel) {
    Builder event(*services_.Events, "icon_clicked");
    AnalyticsExtensions::AddFunnel(event, funnel);
    // Calling an empty std::function throws, so a missing provider is replaced by an empty text;
    // the other senders do the same.
    event.AddParameter("game_funnel_id", services_.GameFunnelId ? services_.GameFunnelId() : std::string());
    AddTimer(event, campaign);
    event.AddParameter("promotion_id", campaign.Id());
    event.AddParameter("campaign_name", campaign.Name());
    event.AddParameter("segments", PlayerSegments());
    event.AddParameter("segment", CampaignSegments(campaign));
    event.Send();
}

void ThreePartedPromotionAnalytics::SendPopupOpened(const ThreePartedPromotionCampaign& campaign, const Funnel* funnel,
                                                    const std::string& taskLocationId) {
    // Created once, before both events, because the second one carries no promotion id or campaign
    // name and can be matched to the first only through this value.
    const std::string eventId = services_.NewEventId ? services_.NewEventId() : std::string();
    {
        Builder event(*services_.Events, "promotion_popup_opened_a");
        AnalyticsExtensions::AddFunnel(event, funnel);
        event.AddParameter("game_funnel_id", services_.GameFunnelId ? services_.GameFunnelId() : std::string());
        AddTimer(event, campaign);
        event.AddParameter("event_id", eventId);
        event.AddParameter("trigger_x_value", campaign.GetTriggerArgumentValue());
        // Counts the campaign's whole offer list, including invalid and locked offers that get no
        // "offer_opened" below.
        event.AddParameter("offers_config", static_cast<std::int32_t>(campaign.Offers().size()));
        event.AddParameter("segment", CampaignSegments(campaign));
        event.AddParameter("segments", PlayerSegments());
        event.AddParameter("promotion_id", campaign.Id());
        event.AddParameter("campaign_name", campaign.Name());
        event.AddParameter("offers_claimed", campaign.GetOffersClaimCounter());
        event.AddParameter("is_completed", static_cast<std::int32_t>(campaign.IsAllOffersClaimed() ? 1 : 0));
        event.Send();
    }
    {
        Builder event(*services_.Events, "promotion_popup_opened_b");
        event.AddParameter("event_id", eventId);
        event.AddParameter("offer_id", campaign.GetOfferInfo());
        event.AddParameter("currency", campaign.GetCurrencyInfo());
        event.AddParameter("cost", campaign.GetCostInfo());
        event.AddParameter("purchased", campaign.GetPurchasedInfo());
        event.AddParameter("status", campaign.GetStatusInfo());
        event.AddParameter("product_id", campaign.GetProductInfo());
        // Names are built from the offer's id, not its position: the offer with id 2 fills
        // "offer_2_type" and "offer_2_amount". Invalid and locked offers are listed here too.
        for (const auto& offer : campaign.Offers()) {
            const std::string n = std::to_string(offer->Id());
            event.AddParameter("offer_" + n + "_type", offer->GetOfferType());
            event.AddParameter("offer_" + n + "_amount", offer->GetOfferAmount());
        }
        event.Send();
    }
    for (const auto& offer : campaign.Offers()) {
        if (!offer->IsValid() || offer->IsLocked()) {
            continue;
        }
        // The test is on the id. With three valid, unlocked offers numbered 1 to 3, a OnePlusOne
        // campaign sends two "offer_opened" events, four events in all for the opening, while a
        // OnePlusTwo campaign sends three and five.
        if (campaign.Type() == ThreePartedPromotionType::OnePlusOne && offer->Id() == 3) {
            continue;
        }
        SendOfferOpened(campaign, *offer, funnel, taskLocationId);
    }
}

// Each call queries the player's segments again, so an opening with three offers on show runs the
// query four times, once for the first popup event and once per offer. SendPopupOpened passes its
// task or location text as source.
void ThreePartedPromotionAnalytics::SendOfferOpened(const ThreePartedPromotionCampaign& campaign,
                                                    const ThreePartedPromotionOffer& offer, const Funnel* funnel,
                                                    const std::string& source) {
    Builder event(*services_.Events, "offer_opened");
    event.AddParameter("segment", CampaignSegments(campaign));
    event.AddParameter("segments", PlayerSegments());
    event.AddParameter("promotion_id", campaign.Id());
    event.AddParameter("campaign_name", campaign.Name());
    event.AddParameter("type", "threePO");
    event.AddParameter("subtype", ToString(campaign.Type()));
    event.AddParameter("ordinal", offer.Id());
    event.AddParameter("source", source);
    AnalyticsExtensions::AddFunnel(event, funnel);
    event.Send();
}

// The claim counter and completion flag are read at the time of the call, so they can differ from
// those sent when the popup opened. The event id of the opening is not repeated here.
void ThreePartedPromotionAnalytics::SendPopupClosed(const ThreePartedPromotionCampaign& campaign,
                                                    const Funnel* funnel) {
    Builder event(*services_.Events, "promotion_popup_closed");
    AnalyticsExtensions::AddFunnel(event, funnel);
    event.AddParameter("game_funnel_id", services_.GameFunnelId ? services_.GameFunnelId() : std::string());
    AddTimer(event, campaign);
    event.AddParameter("promotion_id", campaign.Id());
    event.AddParameter("campaign_name", campaign.Name());
    event.AddParameter("segment", CampaignSegments(campaign));
    event.AddParameter("segments", PlayerSegments());
    event.AddParameter("offers_claimed", campaign.GetOffersClaimCounter());
    event.AddParameter("is_completed", static_cast<std::int32_t>(campaign.IsAllOffersClaimed() ? 1 : 0));
    event.Send();
}

namespace {

// The offer's part shared by the click, the purchase and the video events.
void AddOfferHead(Builder& event, const ThreePartedPromotionOffer& offer) {
    // The campaign is taken from the offer itself, so the two cannot disagree within an event.
    const ThreePartedPromotionCampaign& campaign = offer.Campaign();
    event.AddParameter("promotion_id", campaign.Id());
    event.AddParameter("campaign_name", campaign.Name());
}

// Fills "offer_clicked" and "offer_completed" alike, so a change here alters both. "action"
// carries the offer's currency, and the funnel comes last, whereas the promotion events add it
// first.
void AddOfferStep(Builder& event, const ThreePartedPromotionOffer& offer, const std::string& segments,
                  const Funnel* funnel, const std::string& source) {
    const ThreePartedPromotionCampaign& campaign = offer.Campaign();
    event.AddParameter("segment", CampaignSegments(campaign));
    event.AddParameter("segments", segments);
    event.AddParameter("promotion_id", campaign.Id());
    event.AddParameter("campaign_name", campaign.Name());
    event.AddParameter("product_id", offer.ProductId());
    event.AddParameter("ordinal", offer.Id());
    event.AddParameter("type", "threePO");
    event.AddParameter("subtype", ToString(campaign.Type()));
    event.AddParameter("action", offer.GetOfferCurrency());
    event.AddParameter("source", source);
    AnalyticsExtensions::AddFunnel(event, funnel);
}

} // namespace

void ThreePartedPromotionAnalytics::SendOfferClicked(const ThreePartedPromotionOffer& offer, const Funnel* funnel,
                                                     const std::string& taskLocationId) {
    const ThreePartedPromotionCampaign& campaign = offer.Campaign();
    // Queried once and used for both events, so they report the same segments.
    const std::string segments = PlayerSegments();
    {
        // The block ends this builder's life before the second event is started. The task or
        // location text is not part of this event and goes out only as "source" of the next.
        Builder event(*services_.Events, "promotion_offer_clicked");
        AnalyticsExtensions::AddFunnel(event, funnel);
        event.AddParameter("game_funnel_id", services_.GameFunnelId ? services_.GameFunnelId() : std::string());
        AddTimer(event, campaign);
        AddOfferHead(event, offer);
        event.AddParameter("price_usd", PriceUsd(offer));
        AddOfferIds(event, offer, segments);
        event.AddParameter("trigger_x_value", campaign.GetTriggerArgumentValue());
        // The number in the name is fixed because the event describes a single offer: the offer
        // with id 3 is also sent as "offer_1_type", and its real id is in "ordinal".
        event.AddParameter("offer_1_type", offer.GetOfferType());
        event.AddParameter("offer_1_amount", offer.GetOfferAmount());
        event.Send();
    }
    Builder event(*services_.Events, "offer_clicked");
    AddOfferStep(event, offer, segments, funnel, taskLocationId);
    event.Send();
}

// Only reports a claim and changes nothing in the offer or campaign. Its first event resembles
// that of a click, but adds the payment code and leaves out the trigger value.
void ThreePartedPromotionAnalytics::SendOfferPurchased(const ThreePartedPromotionOffer& offer, const Funnel* funnel,
                                                       const std::string& source) {
    const ThreePartedPromotionCampaign& campaign = offer.Campaign();
    const std::string segments = PlayerSegments();
    {
        Builder event(*services_.Events, "promotion_purchased");
        AnalyticsExtensions::AddFunnel(event, funnel);
        event.AddParameter("game_funnel_id", services_.GameFunnelId ? services_.GameFunnelId() : std::string());
        AddTimer(event, campaign);
        // Two values can be absent, the payment option and its marketing code; both cases end in
        // an empty text.
        event.AddParameter("payment_code",
                           offer.PpOption() ? offer.PpOption()->MarketingCode().value_or("") : std::string());
        event.AddParameter("price_usd", PriceUsd(offer));
        AddOfferHead(event, offer);
        AddOfferIds(event, offer, segments);
        event.AddParameter("offer_1_type", offer.GetOfferType());
        event.AddParameter("offer_1_amount", offer.GetOfferAmount());
        event.Send();
    }
    Builder event(*services_.Events, "offer_completed");
    AddOfferStep(event, offer, segments, funnel, source);
    event.Send();
}

// Sends one event only: a video reward has no shorter offer event beside it, and therefore no
// "source", "type" or "subtype". The offer's details are laid out as in the purchase event,
// without a payment code.
void ThreePartedPromotionAnalytics::SendOfferRewardForVideo(const ThreePartedPromotionOffer& offer,
                                                            const Funnel* funnel) {
    const ThreePartedPromotionCampaign& campaign = offer.Campaign();
    Builder event(*services_.Events, "promotion_watched");
    AnalyticsExtensions::AddFunnel(event, funnel);
    event.AddParameter("game_funnel_id", services_.GameFunnelId ? services_.GameFunnelId() : std::string());
    AddTimer(event, campaign);
    event.AddParameter("price_usd", PriceUsd(offer));
    AddOfferHead(event, offer);
    AddOfferIds(event, offer, PlayerSegments());
    event.AddParameter("offer_1_type", offer.GetOfferType());
    event.AddParameter("offer_1_amount", offer.GetOfferAmount());
    event.Send();
}

} // namespace Corvella::Tillora
