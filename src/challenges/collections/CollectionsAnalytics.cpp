/*
 * Turns album, wild card and collection event activity into analytics events. Each send builds one
 * event on the shared provider, adds parameters read from the campaigns at that moment, then the
 * funnel, and sends it as the last step. Campaign state must therefore already include the change
 * being reported. The item event also looks into the events and wild card features, which are
 * locked per call and may be absent.
 */
#include "challenges/collections/CollectionsAnalytics.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"

#include <span>

namespace Corvella::Tillora {

namespace {

using Analytics::AnalyticsEventBuilder;

// Joins the ids with commas and no trailing one: 3 and 7 give "3,7", and an empty span gives an
// empty text.
std::string SegmentList(std::span<const std::int32_t> segments) {
    std::string text;
    for (const std::int32_t id : segments) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(id);
    }
    return text;
}

const char* ItemType(bool golden) {
    return golden ? "golden" : "regular";
}

// The album collection's name and start as the event's parameters: empty without a collection.
void AddCollection(AnalyticsEventBuilder& event, const CollectionsCampaign* collection) {
    if (collection != nullptr) {
        event.AddParameter("campaign_name", collection->LocalizedName())
            .AddParameter("campaign_start_ts", collection->StartTime());
    } else {
        event.AddParameter("campaign_name", "").AddParameter("campaign_start_ts", "");
    }
}

} // namespace

CollectionsAnalytics::CollectionsAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> provider,
                                           std::shared_ptr<IPlayer> player)
    : provider_(std::move(provider)), player_(std::move(player)) {
    // The senders dereference the provider without a check, so a null one is refused here. The
    // player may be null; the one reader of it tests first.
    if (!provider_) {
        throw ArgumentNullException("provider");
    }
}

CollectionsAnalytics::~CollectionsAnalytics() = default;

// Shared by the three public overloads below, which differ in the type text alone and read nothing
// from their campaign argument.
void CollectionsAnalytics::SendIconClicked(const char* type, const CollectionsFunnel& funnel) {
    AnalyticsEventBuilder event(*provider_, IconClickedEvent);
    event.AddParameter("type", type);
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.Send();
}

void CollectionsAnalytics::SendIconClicked(const std::vector<std::shared_ptr<CollectionsCampaign>>&,
                                           const CollectionsFunnel& funnel) {
    SendIconClicked("collectibles_album", funnel);
}

void CollectionsAnalytics::SendIconClicked(const CollectionsWildCardsCampaign&, const CollectionsFunnel& funnel) {
    SendIconClicked("collection_wild_card", funnel);
}

void CollectionsAnalytics::SendIconClicked(const CollectionEventsCampaign&, const CollectionsFunnel& funnel) {
    SendIconClicked("collection_event", funnel);
}

void CollectionsAnalytics::SendCollectableItemAdded(const CollectionsCampaign& campaign,
                                                    std::int32_t receivedItemAmount, const CollectionsAlbumItem& item,
                                                    std::int32_t duplicatedItems, const std::string& bundleId,
                                                    const CollectionsFunnel& funnel) {
    // Stays empty unless the events feature is alive and has an active campaign; these segments
    // are that campaign's, not the album collection's.
    std::string segments;
    if (const auto events = events_.lock()) {
        if (const auto& current = events->ActiveCampaign()) {
            segments = SegmentList(current->Segments());
        }
    }
    const bool completed = campaign.IsCompleted();
    // Repeats name and start in one "key:value;" text, with the start as a Unix timestamp: a name
    // of Birds and a start of 1000 give "campaign_name:Birds;campaign_start_ts:1000;".
    const std::string extra = "campaign_name:" + campaign.LocalizedName() + ";campaign_start_ts:" +
                              std::to_string(DateTimeUtility::ToUnixTimestamp(campaign.StartTime())) + ";";
    AnalyticsEventBuilder event(*provider_, ItemAwardedEvent);
    event.AddParameter("collection_id", campaign.Id())
        .AddParameter("collectible_item_id", item.Id())
        .AddParameter("collectible_item_amount", receivedItemAmount)
        .AddParameter("is_completed", completed)
        .AddParameter("bundle_id", bundleId)
        .AddParameter("type", ItemType(item.IsGolden()))
        .AddParameter("source", funnel ? funnel->Source().value_or(std::string()) : std::string())
        .AddParameter("is_item_completed", item.IsCompleted())
        .AddParameter("is_duplicate", duplicatedItems > 0)
        .AddParameter("is_collectionl_completed", completed)
        .AddParameter("segments", segments)
        .AddParameter("extra_params", extra);
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    // The points parameter is left out altogether, not sent as 0, when there are no duplicates or
    // no wild card campaign is active.
    if (duplicatedItems > 0) {
        if (const auto wildCards = wildCards_.lock()) {
            if (const auto& campaignOfCards = wildCards->ActiveCampaign()) {
                // Widened before multiplying so that a large count times the rate can't overflow
                // 32 bits. Three golden duplicates at a rate of 20 report 60 points.
                const std::int64_t points = static_cast<std::int64_t>(duplicatedItems) *
                                            (item.IsGolden() ? campaignOfCards->GoldenDuplicateCurrency()
                                                             : campaignOfCards->RegularDuplicateCurrency());
                event.AddParameter("duplicate_points", points);
            }
        }
    }
    event.Send();
}

// Expects the received currency to be in the campaign's collected total already, because the
// earlier total is found by subtracting it.
void CollectionsAnalytics::SendCampaignProgressChanged(const CollectionsWildCardsCampaign& campaign, std::int32_t,
                                                       bool golden, std::int32_t duplicateCurrencyReceived,
                                                       const CollectionsCampaign* collectionsCampaign,
                                                       const CollectionsFunnel& funnel) {
    const std::int64_t price = campaign.WildCardPrice();
    const std::int64_t collected = campaign.CollectedCurrency();
    const std::int64_t before = collected - duplicateCurrencyReceived;
    // The bar repeats every price points, so the remainder is the fill and a higher quotient means
    // that a bar was finished. With price 100, collected 230 and received 50, the total went from
    // 180 to 230: the fill is 30, and 1 < 2 reports a finished bar. The price checks prevent
    // division by zero; without a positive price the whole total is the fill and no bar finishes.
    AnalyticsEventBuilder event(*provider_, DuplicatePointsEvent);
    event.AddParameter("campaign_id", campaign.Id())
        .AddParameter("points_amount", duplicateCurrencyReceived)
        .AddParameter("type", ItemType(golden))
        .AddParameter("bar_size", campaign.WildCardPrice())
        .AddParameter("bar_progression", price > 0 ? collected % price : collected)
        .AddParameter("did_finish_bar", price > 0 && before / price < collected / price);
    AddCollection(event, collectionsCampaign);
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.Send();
}

void CollectionsAnalytics::SendCollectionEventItemsReceived(const CollectionEventsCampaign& campaign,
                                                            std::int32_t itemsCount, std::int32_t,
                                                            const CollectionsFunnel& funnel) {
    // Only the committed count decides: a call with 0 items and 5 temporary ones sends nothing.
    if (itemsCount == 0) {
        return;
    }
    // The lookup's answer is ignored because the pointer itself is tested below; with no album
    // collection the event still goes out, with collection id 0 and an empty name and start.
    std::shared_ptr<CollectionsCampaign> collection;
    campaign.TryGetCollectionsCampaign(collection);
    AnalyticsEventBuilder event(*provider_, TokenAwardedEvent);
    event.AddParameter("campaign_id", campaign.Id())
        .AddParameter("collection_id", collection ? collection->Id() : 0)
        .AddParameter("is_completed", campaign.IsCompleted())
        .AddParameter("add_items", itemsCount)
        .AddParameter("level_config_id", player_ ? player_->Level() : 0)
        .AddParameter("segments", SegmentList(campaign.Segments()));
    AddCollection(event, collection.get());
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    // Null when the campaign has no milestones; the bar number and size are then 0 and no bar is
    // reported as finished.
    const CollectionEventsMilestone* milestone = campaign.Milestone();
    const IntProgress progress = milestone ? milestone->Progress() : IntProgress();
    // The number is the index plus one, so index 2 is sent as bar 3 and 0 is left for no
    // milestone. The finished flag compares the current bar's fill with the items received: a fill
    // of 2 after 5 items sets it, since the rest can't lie in this bar, while a fill of 6 after 5
    // doesn't.
    event.AddParameter("bar_number", milestone ? milestone->Index() + 1 : 0)
        .AddParameter("bar_size", milestone ? milestone->MaxProgress() : 0)
        .AddParameter("bar_progression", progress.Value())
        .AddParameter("did_finish_bar", milestone != nullptr && progress.Value() < itemsCount);
    event.Send();
}

} // namespace Corvella::Tillora
