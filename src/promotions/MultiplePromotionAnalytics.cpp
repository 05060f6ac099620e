/*
 * Builds and sends the analytics events of the promotion popups, from opening through offer clicks
 * and purchases to closing. The sending methods read the selected promotion, segments, source,
 * trigger and timer from the shared feature at the moment of sending, and take the facts about an
 * offer from a PromotionOfferReport. Lists of offers travel as text made of "label:value;"
 * entries, built by AppendEntry. The popup kind, fixed at construction, decides which parameters
 * some events carry and in what order they are added. A click sends two events, the second through
 * SendOfferStep, which completed offers use as well.
 */
#include "promotions/MultiplePromotionAnalytics.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"

#include <charconv>

namespace Corvella::Tillora {

namespace {

using Builder = Analytics::AnalyticsEventBuilder;

// Used where an event speaks of a single offer but keeps the list format: n = 2 with the value
// "17" gives "offer_2:17;".
std::string OneEntry(std::int32_t n, const std::string& value) {
    std::string text;
    MultiplePromotionAnalytics::AppendEntry(text, MultiplePromotionAnalytics::OfferLabel(n), value);
    return text;
}

// "label:null;" for a panel that does not pay with money, the option's product for one that does; nothing for a
// money panel without an option.
void AppendProduct(std::string& text, std::int32_t n, const PromotionOfferReport& panel) {
    if (panel.Kind != MultiPromotionOfferType::Hard) {
        MultiplePromotionAnalytics::AppendEntry(text, MultiplePromotionAnalytics::OfferLabel(n), "null");
    } else if (panel.HasPaymentOption) {
        // A money panel whose option has no product id still gets an entry, with an empty value:
        // "offer_1:;". One without an option adds nothing, so a product list can be shorter than
        // the id list beside it; entries must be matched by label, not by position.
        MultiplePromotionAnalytics::AppendEntry(text, MultiplePromotionAnalytics::OfferLabel(n),
                                                panel.ProductId.value_or(""));
    }
}

} // namespace

// These names go out as the "action" parameter of the offer steps. The "currency" parameter uses
// TypeName instead, so a Hard offer is "hc" in one and "Hard" in the other. Free, and a value
// outside the enum, end at the last line.
std::string PromotionOfferReport::Currency() const {
    switch (Kind) {
    case MultiPromotionOfferType::Hard:
        return "hc";
    case MultiPromotionOfferType::VideoReward:
        return "video_reward";
    case MultiPromotionOfferType::Soft:
        return "sc_coins";
    case MultiPromotionOfferType::Free:
        break;
    }
    return "free";
}

// The logger is dereferenced by the sending methods without a check and must not be null. The
// feature and the purchase funnel may be null; the getters below then give empty, zero or absent
// values and the events are still sent.
MultiplePromotionAnalytics::MultiplePromotionAnalytics(std::shared_ptr<Analytics::IAnalyticsEventLogger> analytics,
                                                       PromotionPopupKind kind,
                                                       std::shared_ptr<const MultiplePromotionFeature> feature,
                                                       std::string gameFunnelId, std::string eventId,
                                                       std::shared_ptr<const Funnel> purchaseFunnel)
    : analytics_(std::move(analytics)), kind_(kind),
      type_(kind == PromotionPopupKind::Puzzle ? "puzzle_promotion" : "multi_promotion"), feature_(std::move(feature)),
      gameFunnelId_(std::move(gameFunnelId)), eventId_(std::move(eventId)), purchaseFunnel_(std::move(purchaseFunnel)) {
}

// --- the values

const MultiplePromotionData* MultiplePromotionAnalytics::Promotion() const {
    // Looked up on every call and not stored, so an event describes the promotion selected when it
    // is sent. The pointer belongs to the feature and should not be kept beyond the event being
    // built.
    return feature_ ? feature_->GetSelectedPromotionData() : nullptr;
}

std::optional<std::int32_t> MultiplePromotionAnalytics::PromotionId() const {
    const MultiplePromotionData* promotion = Promotion();
    // Absent, not 0, when no promotion is selected; callers that need a number choose their own
    // substitute.
    return promotion ? std::optional<std::int32_t>(promotion->Id) : std::nullopt;
}

std::optional<std::string> MultiplePromotionAnalytics::CampaignName() const {
    const MultiplePromotionData* promotion = Promotion();
    // The name is optional in the promotion itself, so a promotion without one and no promotion at
    // all look the same in the events.
    return promotion ? promotion->cn : std::nullopt;
}

std::string MultiplePromotionAnalytics::PlayerSegments() const {
    return feature_ ? feature_->GetPlayerSegmentsString() : std::string();
}

std::string MultiplePromotionAnalytics::PromotionSegments() const {
    return feature_ ? feature_->GetSelectedPromotionSegments() : std::string();
}

std::string MultiplePromotionAnalytics::Source() const {
    // For the automatic openings this is what MultiplePromotionAction set on the feature when it
    // queued the popup.
    return feature_ ? feature_->Source() : std::string();
}

std::string MultiplePromotionAnalytics::Trigger() const {
    return feature_ ? feature_->Trigger() : std::string();
}

std::int64_t MultiplePromotionAnalytics::Timer() const {
    // The bare count in whatever unit TimeLeft() uses. Some events send it as it is, others leave
    // it out unless it is above zero.
    return feature_ ? feature_->TimeLeft().count() : 0;
}

std::optional<std::string> MultiplePromotionAnalytics::PurchaseFunnelId() const {
    return purchaseFunnel_ ? purchaseFunnel_->Id() : std::nullopt;
}

// The place in the promotion's configured list, counted from 1, which may differ from the place on
// screen. With the ids 40, 55 and 71, offer 55 gives 2. The first match wins if an id occurs
// twice, and 0 means that the offer or the whole list was not found.
std::int32_t MultiplePromotionAnalytics::GetOfferOrdinal(std::int32_t offerId) const {
    const MultiplePromotionData* promotion = Promotion();
    if (promotion == nullptr || !promotion->Offers) {
        return 0;
    }
    for (std::size_t i = 0; i < promotion->Offers->size(); ++i) {
        if ((*promotion->Offers)[i].Id == offerId) {
            return static_cast<std::int32_t>(i + 1);
        }
    }
    return 0;
}

// --- the texts

void MultiplePromotionAnalytics::AppendEntry(std::string& text, const std::string& label, const std::string& value) {
    // Every entry carries its own closing semicolon, so lists grow by repeated calls with no
    // separator logic: "offer_1:5;offer_2:9;". The value is added as it is, without escaping.
    text += label;
    text += ':';
    text += value;
    text += ';';
}

std::string MultiplePromotionAnalytics::OfferLabel(std::int32_t n) {
    return "offer_" + std::to_string(n);
}

std::string MultiplePromotionAnalytics::InvariantNumber(double value) {
    // The shortest form that reads back as the same float, with a point whatever the locale.
    char buffer[64];
    // The cast to float drops digits that only come from widening: a float 0.1 held as a double is
    // 0.10000000149011612, and is written as "0.1". to_chars adds no terminating zero, so the
    // string is built from the returned end.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Names for the "currency" parameter; keep them apart from the shorter ones of
// PromotionOfferReport::Currency, which go into another parameter.
std::string MultiplePromotionAnalytics::TypeName(MultiPromotionOfferType type) {
    switch (type) {
    case MultiPromotionOfferType::Soft:
        return "Soft";
    case MultiPromotionOfferType::Hard:
        return "Hard";
    case MultiPromotionOfferType::VideoReward:
        return "VideoReward";
    case MultiPromotionOfferType::Free:
        break;
    }
    return "Free";
}

void MultiplePromotionAnalytics::SetOfferItemEventParams(const PromotionOfferReport& panel, std::string& types,
                                                         std::string& amounts) {
    // Cleared before the reward is checked, so strings reused by a caller never keep an earlier
    // panel's items. Without a reward both stay empty, and the callers send them like that.
    types.clear();
    amounts.clear();
    if (!panel.Reward) {
        return;
    }
    std::int32_t k = 1;
    for (const SkuItem item : *panel.Reward) {
        // One label serves both strings, so type and amount of an item can be paired again. Items
        // of 100 and 3 give the amounts "reward_1:100;reward_2:3;".
        const std::string label = "reward_" + std::to_string(k++);
        AppendEntry(types, label, ToString(static_cast<SkuId>(item.Sku)));
        AppendEntry(amounts, label, std::to_string(item.Amount));
    }
}

// --- the events

void MultiplePromotionAnalytics::SendPopupOpenedA() {
    // May be null: the event then goes out with an absent id and name and with 0 as
    // "offers_config".
    const MultiplePromotionData* promotion = Promotion();
    auto event = Analytics::AnalyticsExtensions::GetEventBuilder(*analytics_, "promotion_popup_opened_a");
    event.AddParameter("type", type_)
        .AddParameter("trigger", Trigger())
        .AddParameter("promotion_id", PromotionId())
        .AddParameter("campaign_name", CampaignName())
        .AddParameter("segments", PlayerSegments())
        .AddParameter("segment", PromotionSegments())
        .AddParameter("source", Source())
        .AddParameter("timer", Timer())
        .AddParameter("game_funnel_id", gameFunnelId_)
        .AddParameter("purchase_funnel_id", PurchaseFunnelId())
        .AddParameter("event_id", eventId_)
        .AddParameter("offers_config",
                      static_cast<std::int32_t>(promotion && promotion->Offers ? promotion->Offers->size() : 0))
        .AddParameter("offers_claimed", feature_ ? feature_->GetClaimedOffersCount() : 0)
        .AddParameter("is_completed", static_cast<std::int32_t>(feature_ && feature_->IsPromotionClaimed() ? 1 : 0));
    event.Send();
}

// Describes the offers as the popup shows them: the labels count places in `shown`, not in the
// configured list. An empty list still sends the event, with empty texts.
void MultiplePromotionAnalytics::SendPopupOpenedB(const std::vector<PromotionOfferReport>& shown) {
    auto event = Analytics::AnalyticsExtensions::GetEventBuilder(*analytics_, "promotion_popup_opened_b");
    std::string ids, currencies, costs, available, purchased, status, products;
    bool firstUnclaimed = true;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const PromotionOfferReport& panel = shown[i];
        const auto n = static_cast<std::int32_t>(i + 1);
        const std::string label = OfferLabel(n);
        std::string types, amounts;
        SetOfferItemEventParams(panel, types, amounts);
        // Reward items get a pair of parameters per offer, such as "offer_1_type" and
        // "offer_1_amount", because each is already a list. The other values are joined into one
        // text across all offers.
        event.AddParameter(label + "_type", types).AddParameter(label + "_amount", amounts);
        AppendEntry(ids, label, std::to_string(panel.Offer.Id));
        AppendEntry(currencies, label, TypeName(panel.Offer.Type));
        AppendEntry(costs, label, InvariantNumber(panel.Cost));
        AppendEntry(available, label, std::to_string(panel.Offer.Available));
        AppendEntry(purchased, label, std::to_string(panel.Purchased));
        if (panel.Claimed) {
            AppendEntry(status, label, "fully_purchased");
        } else {
            // Only the first unclaimed offer in display order is reported as unlocked. Claimed,
            // unclaimed, unclaimed becomes
            // "offer_1:fully_purchased;offer_2:unlocked;offer_3:locked;".
            AppendEntry(status, label, firstUnclaimed ? "unlocked" : "locked");
            firstUnclaimed = false;
        }
        AppendProduct(products, n, panel);
    }
    event.AddParameter("event_id", eventId_)
        .AddParameter("offer_id", ids)
        .AddParameter("currency", currencies)
        .AddParameter("cost", costs)
        .AddParameter("available", available)
        .AddParameter("purchased", purchased)
        .AddParameter("status", status)
        .AddParameter("product_id", products);
    if (kind_ == PromotionPopupKind::Multi) {
        event.AddParameter("campaign_name", CampaignName());
    }
    event.Send();
}

// Adds the parameters shared by the offer step events. Both branches add the same values but in a
// different order, so joining them would change the order of the parameters. The ordinal is used
// only for the Multi kind; with the other kind the caller has to add it.
void MultiplePromotionAnalytics::AddOfferStepHead(Builder& event, std::optional<std::int32_t> ordinal) const {
    if (kind_ == PromotionPopupKind::Multi) {
        event.AddParameter("promotion_id", PromotionId()).AddParameter("campaign_name", CampaignName());
        if (ordinal) {
            event.AddParameter("ordinal", *ordinal);
        }
        event.AddParameter("type", type_)
            .AddParameter("subtype", type_)
            .AddParameter("trigger", Trigger())
            .AddParameter("segment", PromotionSegments())
            .AddParameter("segments", PlayerSegments());
    } else {
        event.AddParameter("type", type_)
            .AddParameter("subtype", type_)
            .AddParameter("trigger", Trigger())
            .AddParameter("promotion_id", PromotionId())
            .AddParameter("campaign_name", CampaignName())
            .AddParameter("segments", PlayerSegments())
            .AddParameter("segment", PromotionSegments());
    }
    event.AddParameter("source", Source()).AddParameter("purchase_funnel_id", PurchaseFunnelId());
}

// `entry` numbers the label inside the texts, while `ordinal` is the offer's place in the
// configured list. For the offer configured third but clicked in the first place, the product
// entry is labelled "offer_1" and the ordinal is 3.
void MultiplePromotionAnalytics::SendOfferStep(const char* name, const PromotionOfferReport& panel, std::int32_t entry,
                                               std::int32_t ordinal) {
    std::string products;
    AppendProduct(products, entry, panel);
    auto event = Analytics::AnalyticsExtensions::GetEventBuilder(*analytics_, name);
    if (kind_ == PromotionPopupKind::Multi) {
        AddOfferStepHead(event, ordinal);
        event.AddParameter("product_id", products);
    } else {
        // Here the ordinal is held back from the head and added after the offer id, which the
        // Multi kind does not send in this event.
        AddOfferStepHead(event, std::nullopt);
        event.AddParameter("offer_id", OneEntry(entry, std::to_string(panel.Offer.Id)))
            .AddParameter("ordinal", ordinal);
    }
    event.AddParameter("action", panel.Currency());
    AnalyticsExtensions::AddFunnel(event, purchaseFunnel_.get());
    event.Send();
}

void MultiplePromotionAnalytics::SendOfferOpened() {
    // Takes the offer after those already claimed: two claimed offers give 3. It is a count and
    // not a lookup, so it goes one past the list once all offers are claimed, and is 1 without a
    // feature.
    const std::int32_t ordinal = (feature_ ? feature_->GetClaimedOffersCount() : 0) + 1;
    auto event = Analytics::AnalyticsExtensions::GetEventBuilder(*analytics_, "offer_opened");
    AddOfferStepHead(event, std::nullopt);
    event.AddParameter("ordinal", ordinal);
    event.Send();
}

void MultiplePromotionAnalytics::SendOfferClicked(const PromotionOfferReport& panel, std::int32_t position) {
    // A position of zero or below is labelled as the first place, so the texts and parameter names
    // never carry "offer_0" here.
    const std::int32_t n = position > 0 ? position : 1;
    const std::int32_t ordinal = GetOfferOrdinal(panel.Offer.Id);
    std::string types, amounts, products;
    SetOfferItemEventParams(panel, types, amounts);
    AppendProduct(products, n, panel);
    auto event = Analytics::AnalyticsExtensions::GetEventBuilder(*analytics_, "promotion_offer_clicked");
    event.AddParameter("type", type_).AddParameter("trigger", Trigger());
    if (kind_ == PromotionPopupKind::Multi) {
        // Without a selected promotion the Multi kind reports 0 as the id, while the other kind
        // leaves it absent.
        event.AddParameter("promotion_id", PromotionId().value_or(0));
    } else {
        event.AddParameter("promotion_id", PromotionId());
    }
    event.AddParameter("campaign_name", CampaignName())
        .AddParameter("segments", PlayerSegments())
        .AddParameter("segment", PromotionSegments())
        .AddParameter("source", Source())
        .AddParameter("timer", Timer())
        .AddParameter("game_funnel_id", gameFunnelId_)
        .AddParameter("purchase_funnel_id", PurchaseFunnelId())
        .AddParameter(OfferLabel(n) + "_type", types)
        .AddParameter(OfferLabel(n) + "_amount", amounts)
        .AddParameter("offer_id", OneEntry(n, std::to_string(panel.Offer.Id)))
        .AddParameter("currency", OneEntry(n, TypeName(panel.Offer.Type)))
        .AddParameter("cost", OneEntry(n, InvariantNumber(panel.Cost)))
        .AddParameter("product_id", products)
        .AddParameter("ordinal", ordinal);
    event.Send();
    // Goes out after the detailed event and reuses its label number and ordinal, so both describe
    // the click in the same terms.
    SendOfferStep("offer_clicked", panel, n, ordinal);
}

void MultiplePromotionAnalytics::SendOfferCompleted(const PromotionOfferReport& panel) {
    // No screen position is known at this point, so the configured place serves as label and
    // ordinal alike. It is looked up now: send the event while the offer's promotion is still
    // selected, or the lookup gives 0.
    const std::int32_t o = GetOfferOrdinal(panel.Offer.Id);
    SendOfferStep("offer_completed", panel, o, o);
}

// Reports a purchase with its payment code and price. As in SendOfferCompleted, the configured
// place also numbers the labels and the parameter names, so the second configured offer fills
// "offer_2_type" and "offer_2_amount".
void MultiplePromotionAnalytics::SendPromotionPurchased(const PromotionOfferReport& panel) {
    const std::int32_t o = GetOfferOrdinal(panel.Offer.Id);
    std::string types, amounts, products;
    SetOfferItemEventParams(panel, types, amounts);
    AppendProduct(products, o, panel);
    auto event = Analytics::AnalyticsExtensions::GetEventBuilder(*analytics_, "promotion_purchased");
    if (kind_ == PromotionPopupKind::Multi) {
        AnalyticsExtensions::AddFunnel(event, purchaseFunnel_.get());
        event.AddParameter("game_funnel_id", gameFunnelId_);
        // The Multi kind sends the timer only while time is left; the other branch sends it
        // whatever its value. The Multi branch also leaves out type, trigger and source, so the
        // two kinds cannot share one list of parameters.
        if (Timer() > 0) {
            event.AddParameter("timer", Timer());
        }
        event.AddParameter("promotion_id", PromotionId())
            .AddParameter("campaign_name", CampaignName())
            .AddParameter("segments", PlayerSegments())
            .AddParameter("segment", PromotionSegments());
    } else {
        event.AddParameter("type", type_)
            .AddParameter("trigger", Trigger())
            .AddParameter("promotion_id", PromotionId())
            .AddParameter("campaign_name", CampaignName())
            .AddParameter("segments", PlayerSegments())
            .AddParameter("segment", PromotionSegments())
            .AddParameter("source", Source())
            .AddParameter("timer", Timer())
            .AddParameter("game_funnel_id", gameFunnelId_)
            .AddParameter("purchase_funnel_id", PurchaseFunnelId());
    }
    event.AddParameter(OfferLabel(o) + "_type", types)
        .AddParameter(OfferLabel(o) + "_amount", amounts)
        .AddParameter("offer_id", OneEntry(o, std::to_string(panel.Offer.Id)))
        .AddParameter("currency", OneEntry(o, TypeName(panel.Offer.Type)))
        .AddParameter("cost", OneEntry(o, InvariantNumber(panel.Cost)))
        .AddParameter("product_id", products)
        .AddParameter("payment_code", panel.PaymentCode)
        .AddParameter("price_usd", panel.PriceUsd)
        .AddParameter("ordinal", o);
    event.Send();
}

void MultiplePromotionAnalytics::SendPopupClosed() {
    // Counted when the popup closes, so claims made while it was open are included, unlike the
    // same two values in the opening event.
    const std::int32_t completed = feature_ && feature_->IsPromotionClaimed() ? 1 : 0;
    const std::int32_t claimed = feature_ ? feature_->GetClaimedOffersCount() : 0;
    auto event = Analytics::AnalyticsExtensions::GetEventBuilder(*analytics_, "promotion_popup_closed");
    // The branches carry the same parameters and differ only in where the campaign name is added.
    if (kind_ == PromotionPopupKind::Multi) {
        event.AddParameter("promotion_id", PromotionId())
            .AddParameter("type", type_)
            .AddParameter("source", Source())
            .AddParameter("segments", PlayerSegments())
            .AddParameter("segment", PromotionSegments())
            .AddParameter("timer", Timer())
            .AddParameter("game_funnel_id", gameFunnelId_)
            .AddParameter("campaign_name", CampaignName());
    } else {
        event.AddParameter("promotion_id", PromotionId())
            .AddParameter("campaign_name", CampaignName())
            .AddParameter("type", type_)
            .AddParameter("source", Source())
            .AddParameter("segments", PlayerSegments())
            .AddParameter("segment", PromotionSegments())
            .AddParameter("timer", Timer())
            .AddParameter("game_funnel_id", gameFunnelId_);
    }
    event.AddParameter("purchase_funnel_id", PurchaseFunnelId())
        .AddParameter("is_completed", completed)
        .AddParameter("offers_claimed", claimed);
    event.Send();
}

// Static, since a click on the icon needs no popup kind: the feature and funnel come in by
// reference and must exist. No type, source or trigger is sent.
void MultiplePromotionAnalytics::SendIconClicked(Analytics::IAnalyticsEventLogger& analytics,
                                                 const MultiplePromotionFeature& feature, const Funnel& funnel,
                                                 const std::string& gameFunnelId) {
    const MultiplePromotionData* promotion = feature.GetSelectedPromotionData();
    auto event = Analytics::AnalyticsExtensions::GetEventBuilder(analytics, "icon_clicked");
    AnalyticsExtensions::AddFunnel(event, &funnel);
    event.AddParameter("game_funnel_id", gameFunnelId);
    // Read once, so the value tested is the value sent; with no time left the parameter is missing
    // instead of zero.
    if (const std::int64_t timer = feature.TimeLeft().count(); timer > 0) {
        event.AddParameter("timer", timer);
    }
    // The id is wrapped in an optional so that both arms of the choice have one type and a missing
    // promotion is sent as absent.
    event.AddParameter("promotion_id", promotion ? std::optional<std::int32_t>(promotion->Id) : std::nullopt)
        .AddParameter("campaign_name", promotion ? promotion->cn : std::nullopt)
        .AddParameter("segments", feature.GetPlayerSegmentsString())
        .AddParameter("segment", feature.GetSelectedPromotionSegments());
    event.Send();
}

} // namespace Corvella::Tillora
