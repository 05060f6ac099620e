/*
 * Keeps a points bar for a timed offer within a campaign. Configuration fills the campaign list
 * and picks one, the restore then puts the saved campaign and its counters in place, and from
 * there the bar follows the inventory's award and consume events. CommitSelection and GetReward
 * only add to the inventory; the points come back through those events and are counted, saved and
 * reported there. TimeLeft also drives the cycle: when an offer has ended within a running
 * campaign, it empties the bar and starts the next offer.
 */
#include "rewards/features/LiveDesignPointsFeature.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"
#include "player/state/Player2.h"
#include "player/state/PlayerInventory.h"

#include "framework/common/DateTimeUtility.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

namespace {

FeatureAttribute DesignPointsAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = LiveDesignPointsFeature::FeatureTag;
    attribute.Segment = LiveDesignPointsFeature::FeatureSegment;
    return attribute;
}

constexpr auto DesignPointSku = static_cast<std::uint16_t>(SkuId::DesignPoint);

// Joins the ids without spaces: 3 and 7 give "3,7", and no segments give an empty text.
std::string CampaignSegmentsText(const Features::FeatureCampaign& campaign) {
    std::string text;
    for (const std::int32_t id : campaign.Segments()) {
        if (!text.empty()) {
            text += ",";
        }
        text += std::to_string(id);
    }
    return text;
}

// The funnel's id when its source is `source`, else "null".
std::string IdWhenSource(const std::shared_ptr<const Funnel>& funnel, const char* source) {
    if (funnel && funnel->Source() == source && funnel->Id()) {
        return *funnel->Id();
    }
    return "null";
}

} // namespace

DesignPointsCampaignEntry::DesignPointsCampaignEntry(Features::IFeatureCampaignContext& context,
                                                     const DesignPointsCampaignDto& record)
    : FeatureCampaign(context, record), model_(DesignPointsCampaign::FromDto(record)) {}

LiveDesignPointsFeature::LiveDesignPointsFeature(std::shared_ptr<FeatureContext> context)
    : AbstractFeatureOf(context, DesignPointsAttribute(), 0, -1.0), campaigns_(TimeProvider(), context->Segments()) {
    // The bar listens to the inventory, so design points count wherever they were awarded. With
    // another inventory type nothing is subscribed and the bar gets no updates.
    if (auto* inventory = dynamic_cast<PlayerInventory*>(&Player()->Inventory())) {
        // Members: the subscriptions end with the feature.
        awarded_ = inventory->ItemAwarded().Subscribe([this](PlayerInventory&, const SkuItemAwardedEventArgs& args) {
            OnAwarded(args.Sku(), args.SkuAmount(), args.Funnel());
        });
        consumed_ = inventory->ItemConsumed().Subscribe([this](PlayerInventory&, const SkuItemConsumedEventArgs& args) {
            OnConsumed(args.Sku(), args.SkuAmount());
        });
    }
}

LiveDesignPointsFeature::~LiveDesignPointsFeature() {
    // The handlers capture this, so they are ended before any member they use is destroyed.
    awarded_.Dispose();
    consumed_.Dispose();
}

// The one clock for campaign windows at start-up and for offer ends, so that the two can be
// compared; the time provider serves only when the context has no clock.
UtcTime LiveDesignPointsFeature::DeviceNow() const {
    const auto& clock = Context()->Clock();
    return clock ? clock->UtcNow() : TimeProvider()->Now();
}

// --- configuration and restore

Task<> LiveDesignPointsFeature::InitializeWithConfigAsync(std::shared_ptr<DesignPointsConfig> config,
                                                          CancellationToken) {
    if (config && config->c && !config->c->empty()) {
        const UtcTime now = DeviceNow();
        for (const auto& record : *config->c) {
            if (!record) {
                continue;
            }
            auto entry = std::make_shared<DesignPointsCampaignEntry>(*this, *record);
            // Checked only here. A campaign outside its window at this moment never enters the
            // list, so the restore cannot make it current either.
            if (entry->InWindow(now)) {
                campaigns_.TryAdd(std::move(entry));
            }
        }
    } else {
        Logger()->LogInformation("[DesignPoints] config.campaigns is NULL or Empty!");
    }
    current_ = campaigns_.FilterOne();
    co_return;
}

// Must run after the configuration, since it looks for the saved campaign id in the list built
// there. Without a match the filtered choice stays current and no saved counters are taken over.
Task<> LiveDesignPointsFeature::FetchWithStateAsync(std::shared_ptr<DesignPointsFeatureState> state,
                                                    CancellationToken) {
    if (state) {
        for (const auto& entry : campaigns_.Values()) {
            if (entry->Id() != state->cId) {
                continue;
            }
            Logger()->LogInformation("[{0}]: Found already started Campaign: \"ID={1}\" - setuped as current", Tag(),
                                     entry->Id());
            current_ = entry;
            const DesignPointsCampaign& model = *entry->Model();
            // A lowered maximum clamps the saved points; negative ones read 0.
            count_ = std::clamp(state->dpc, 0, std::max(model.MaxPoints, 0));
            fromOffers_ = state->dpfo;
            // A missing or unconvertible end becomes the earliest time, which TimeLeft treats as
            // an offer that has ended.
            offerEnd_ = state->offerEnd > 0
                            ? DateTimeUtility::FromUnixTimestamp(state->offerEnd).value_or(UtcTime::min())
                            : UtcTime::min();
            granted_.clear();
            if (state->gp) {
                granted_ = *state->gp;
            } else {
                // An older save: the milestones below 100 % its points reached were paid before "gp" was kept.
                for (const DesignPointsReward& reward : model.Rewards) {
                    if (reward.Percents < 100 && model.IsReached(count_, reward.Percents)) {
                        granted_.push_back(reward.Percents);
                    }
                }
            }
            // A full bar empties without offer points, and once its final gift was paid (a kill after the gift,
            // before the bar emptied).
            const bool finalPaid = std::find(granted_.begin(), granted_.end(), 100) != granted_.end();
            // A full bar with offer points and no 100 in granted_ is kept, because its final gift
            // is still open.
            if (IsCampaignCompleted() && (fromOffers_ < 1 || finalPaid)) {
                ResetCurrentOffer();
            }
            break;
        }
    }
    // Called for its effect: an offer that ended while the game was closed is replaced by a new
    // one right away.
    TimeLeft();
    co_return;
}

// Fills the caller's record and returns its address; null, with the record untouched, means there
// is no campaign to save.
const DesignPointsFeatureState* LiveDesignPointsFeature::GetFeatureState(DesignPointsFeatureState& record) {
    if (!current_) {
        return nullptr;
    }
    record.cId = current_->Id();
    record.dpc = count_;
    record.dpfo = fromOffers_;
    record.offerEnd = OfferEnd();
    record.gp = granted_;
    return &record;
}

// --- the bar

std::shared_ptr<const DesignPointsCampaign> LiveDesignPointsFeature::CurrentCampaign() const {
    return current_ ? current_->Model() : nullptr;
}

std::int64_t LiveDesignPointsFeature::OfferEnd() const {
    // Times up to the epoch, including the earliest time used for "no offer", are saved as 0, and
    // the restore turns 0 back into that earliest time.
    if (offerEnd_ <= UtcTime{}) {
        return 0;
    }
    return DateTimeUtility::ToUnixTimestamp(offerEnd_);
}

// Not a plain getter: a call can empty the bar, start an offer and save.
std::chrono::seconds LiveDesignPointsFeature::TimeLeft() {
    const UtcTime now = DeviceNow();
    // An offer that ended at 12:00, asked about at 12:05 with a duration of two hours, gives a new
    // end of 14:05. Once the campaign itself is over, no new offer starts and the result is zero.
    if (offerEnd_ < now && current_ && now < current_->EndTime()) {
        ResetCurrentOffer();
        // Set after the reset, which puts the end at the current time, and saved again because the
        // reset has already saved that value.
        offerEnd_ = now + current_->Duration();
        SaveFeatureState();
    }
    if (now < offerEnd_) {
        // Fractions are dropped: 1.9 seconds left read as 1, and the last part of a second reads
        // as 0.
        return std::chrono::duration_cast<std::chrono::seconds>(offerEnd_ - now);
    }
    return std::chrono::seconds::zero();
}

float LiveDesignPointsFeature::Progress() const {
    const auto campaign = CurrentCampaign();
    // Avoids a division by zero for a campaign without a positive maximum. Otherwise 30 points of
    // 120 give 0.25.
    if (!campaign || campaign->MaxPoints <= 0) {
        return 0.0f;
    }
    return static_cast<float>(count_) / static_cast<float>(campaign->MaxPoints);
}

bool LiveDesignPointsFeature::IsCampaignCompleted() const {
    const auto campaign = CurrentCampaign();
    return campaign && campaign->IsReached(count_, 100);
}

std::int32_t LiveDesignPointsFeature::BarProgress() const {
    const auto campaign = CurrentCampaign();
    // Starts at 1, also without a campaign, and grows with the number of rewards reached.
    return 1 + (campaign ? campaign->RewardsReached(count_) : 0);
}

void LiveDesignPointsFeature::ResetCurrentOffer() {
    // Ends the offer now, so the next later TimeLeft call within the campaign starts a new one.
    offerEnd_ = DeviceNow();
    if (auto* inventory = dynamic_cast<PlayerInventory*>(&Player()->Inventory())) {
        inventory->Reset(SkuId::DesignPoint, Tag(), Tag(), nullptr, SkuTransactionFlags::None);
    }
    // Cleared after the inventory reset, so whatever its event handlers did to the counters is
    // overwritten before the save.
    count_ = 0;
    fromOffers_ = 0;
    granted_.clear();
    SaveFeatureState();
    RaiseChanged();
}

// Takes 64 bits so that callers can add or subtract before the limit applies. With a maximum of
// 100, 90 points plus 30 give 100 and the surplus is lost to the bar; without a campaign the count
// becomes 0.
void LiveDesignPointsFeature::SetCount(std::int64_t points) {
    const auto campaign = CurrentCampaign();
    const std::int64_t max = campaign ? std::max(campaign->MaxPoints, 0) : 0;
    count_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(points, 0, max));
}

void LiveDesignPointsFeature::OnAwarded(SkuId sku, std::int64_t amount, const std::shared_ptr<const Funnel>& funnel) {
    if (sku != SkuId::DesignPoint || !current_) {
        return;
    }
    // Points from a design choice raise the bar but not fromOffers_. The flag covers a single
    // award, so it is taken back on first use.
    if (isPointsFromChoices_) {
        isPointsFromChoices_ = false;
    } else {
        // Limited only by the integer range, not by the bar's maximum: at 90 of 100 points, an
        // offer award of 30 fills the bar and still adds 30 here.
        fromOffers_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            static_cast<std::int64_t>(fromOffers_) + amount, 0, std::numeric_limits<std::int32_t>::max()));
    }
    SetCount(static_cast<std::int64_t>(count_) + amount);
    SaveFeatureState();
    // Sent after the count has moved, so the event's progress and current points include this
    // award.
    SendAwarded(amount, funnel);
}

void LiveDesignPointsFeature::OnConsumed(SkuId sku, std::int64_t amount) {
    if (sku != SkuId::DesignPoint || !current_) {
        return;
    }
    // Spending lowers the bar only; fromOffers_ keeps what was awarded, and no event is sent.
    SetCount(static_cast<std::int64_t>(count_) - amount);
    SaveFeatureState();
}

void LiveDesignPointsFeature::SendAwarded(std::int64_t amount, const std::shared_ptr<const Funnel>& funnel) {
    const auto& analytics = Context()->Analytics();
    if (!analytics || !current_) {
        return;
    }
    const DesignPointsCampaign& model = *current_->Model();
    // The event carries 32 bits, so an amount of 3000000000 is reported as 2147483647 instead of
    // wrapping.
    const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        amount, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    Analytics::AnalyticsEventBuilder event(*analytics, AwardedEvent);
    event.AddParameter("segment", CampaignSegmentsText(*current_))
        .AddParameter("amount", clamped)
        .AddParameter("source", funnel && funnel->Source() ? *funnel->Source() : std::string{})
        .AddParameter("multiplier", 1)
        .AddParameter("campaign_id", current_->Id())
        .AddParameter("bar_id", 1)
        .AddParameter("bar_max_pts", model.MaxPoints)
        .AddParameter("bar_progress", BarProgress())
        .AddParameter("choice_id", choiceId_)
        .AddParameter("is_rechoice", isRechoice_)
        .AddParameter("choice_cost", choiceCost_)
        .AddParameter("trail", IdWhenSource(funnel, "Trail"))
        .AddParameter("gae", IdWhenSource(funnel, "Gae"))
        .AddParameter("quest", IdWhenSource(funnel, "Quest"))
        .AddParameter("current_pts", count_);
    event.Send();
}

// --- choices and gifts

std::shared_ptr<const SkuBundle> LiveDesignPointsFeature::CommitSelection(std::int32_t designItemId,
                                                                          std::shared_ptr<const Funnel> funnel,
                                                                          std::int32_t choiceId,
                                                                          std::int32_t choicePrice, bool isRechoice) {
    // Stored before the points are added, because the award handler puts these values into its
    // event. They stay set for later awards until the next selection.
    choiceId_ = choiceId;
    choiceCost_ = choicePrice;
    isRechoice_ = isRechoice;
    const auto campaign = CurrentCampaign();
    if (!campaign) {
        return SkuBundle::Empty();
    }
    const auto item =
        std::find_if(campaign->Items.begin(), campaign->Items.end(),
                     [designItemId](const DesignPointsItem& candidate) { return candidate.ID == designItemId; });
    if (item == campaign->Items.end()) {
        Logger()->LogError("[{0}] {1} not found", Tag(), designItemId);
        return SkuBundle::Empty();
    }
    auto* inventory = dynamic_cast<PlayerInventory*>(&Player()->Inventory());
    if (inventory == nullptr) {
        return SkuBundle::Empty();
    }
    // The points and the item's bundle reach the save together.
    const Player2::ChangedScope change(Player());
    if (item->Points > 0) {
        // Tells OnAwarded that these points come from a choice.
        isPointsFromChoices_ = true;
        inventory->Add(SkuItem(DesignPointSku, item->Points), FeatureTag, Tag(), funnel, SkuTransactionFlags::None, 0);
        // Cleared here as well, in case the add raised no award event; otherwise the next offer
        // award would be taken for a choice.
        isPointsFromChoices_ = false;
    }
    if (SkuBundle::IsNullOrEmpty(item->Bundle.get())) {
        // The result describes the item's bundle only, so a selection that gave nothing but points
        // returns an empty one.
        return SkuBundle::Empty();
    }
    auto filtered = std::make_shared<SkuBundle>();
    item->Bundle->Filter(*filtered);
    inventory->Add(*filtered, FeatureTag, Tag(), funnel, SkuTransactionFlags::None, 0);
    // The bundle handed to the inventory is the one returned, so the caller sees what was left
    // after filtering, not the configured contents.
    return filtered;
}

std::shared_ptr<const SkuBundle> LiveDesignPointsFeature::GetReward(std::int32_t percents,
                                                                    std::shared_ptr<const Funnel> funnel) {
    const auto campaign = CurrentCampaign();
    if (!campaign) {
        return SkuBundle::Empty();
    }
    const auto reward =
        std::find_if(campaign->Rewards.begin(), campaign->Rewards.end(),
                     [percents](const DesignPointsReward& candidate) { return candidate.Percents == percents; });
    if (reward == campaign->Rewards.end() || SkuBundle::IsNullOrEmpty(reward->Bundle.get())) {
        // An unknown percent or a milestone without a bundle ends here and is not recorded in
        // granted_.
        return SkuBundle::Empty();
    }
    auto* inventory = dynamic_cast<PlayerInventory*>(&Player()->Inventory());
    if (inventory == nullptr) {
        return SkuBundle::Empty();
    }
    auto filtered = std::make_shared<SkuBundle>();
    reward->Bundle->Filter(*filtered);
    // Paid once: the percent is recorded in the same change of the player record as the gift's add.
    const Player2::ChangedScope change(Player());
    // The search avoids a second entry for the same percent. The restore reads an entry of 100 as
    // the final gift having been paid.
    if (std::find(granted_.begin(), granted_.end(), percents) == granted_.end()) {
        granted_.push_back(percents);
    }
    SaveFeatureState();
    inventory->Add(*filtered, FeatureTag, Tag(), funnel, SkuTransactionFlags::None, 0);
    return filtered;
}

} // namespace Corvella::Tillora
