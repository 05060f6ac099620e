/*
 * Gives a reward at the end of certain levels until a campaign's capacity is used up.
 * InitializeWithConfigAsync chooses the active campaign, and FetchWithStateAsync has to run after
 * it, because it compares the saved state with that choice to build model_. TryTakeReward then
 * asks whether the current level qualifies, hands out the reward and books it in model_, which
 * GetFeatureState turns back into a record. In the state, -1 stands for a value not set yet.
 */
#include "events/inlevel/EndLevelRewardFeature.h"

#include "player/skus/SkuBundleExtensions.h"

#include "framework/common/DateTimeUtility.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

FeatureAttribute EndLevelRewardAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = EndLevelRewardFeature::FeatureTag;
    attribute.Segment = EndLevelRewardFeature::FeatureSegment;
    attribute.Required = true;
    return attribute;
}

// A timestamp that is absent or cannot be converted gives `missing`. The campaign passes the
// earliest and the latest time for it, so a missing date leaves that side open.
UtcTime DateOr(std::optional<std::int64_t> seconds, UtcTime missing) {
    if (!seconds) {
        return missing;
    }
    return DateTimeUtility::FromUnixTimestamp(*seconds).value_or(missing);
}

} // namespace

EndLevelRewardCampaign::EndLevelRewardCampaign(const EndLevelRewardCampaignDto& record)
    : Id(record.id), Segments(record.s.value_or(std::vector<std::int32_t>{})),
      StartDate(DateOr(record.StartTime(), UtcTime::min())), EndDate(DateOr(record.EndTime(), UtcTime::max())),
      Chest(record.ch), Capacity(record.c), ImpressionsPeriod(record.imp),
      Reward(SkuBundleExtensions::ToBundle(record.rw, true)) {}

EndLevelRewardFeature::EndLevelRewardFeature(std::shared_ptr<FeatureContext> context)
    : AbstractFeatureOf(std::move(context), EndLevelRewardAttribute(), 0, -1.0) {}

Task<> EndLevelRewardFeature::InitializeWithConfigAsync(std::shared_ptr<EndLevelRewardConfig> config,
                                                        CancellationToken) {
    if (!config || !config->c) {
        co_return;
    }
    const UtcTime now = TimeProvider()->Now();
    const auto& segments = Context()->Segments();
    const auto query = segments ? segments->Query() : nullptr;
    for (const auto& record : *config->c) {
        if (!record) {
            continue;
        }
        auto campaign = std::make_shared<const EndLevelRewardCampaign>(*record);
        campaigns_.push_back(campaign);
        // Each present record is kept in campaigns_, but the first match in config order wins, and
        // later ones skip the checks.
        if (active_) {
            continue;
        }
        // The start belongs to the window and the end does not, so of two campaigns that meet at
        // one instant only the later is open at it.
        if (now < campaign->StartDate || now >= campaign->EndDate) {
            Logger()->LogInformation("[{0}] date not available for user for campaign with id: {1}", Tag(),
                                     campaign->Id);
            continue;
        }
        if (!query) {
            continue;
        }
        // One segment shared with the player is enough.
        for (const std::int32_t segment : campaign->Segments) {
            if (query->Contains(segment)) {
                active_ = campaign;
                break;
            }
        }
    }
}

Task<> EndLevelRewardFeature::FetchWithStateAsync(std::shared_ptr<EndLevelRewardFeatureState> state,
                                                  CancellationToken) {
    model_.reset();
    if (!active_) {
        co_return;
    }
    // Saved progress counts only for the same campaign and the same first segment, with capacity
    // and starting level both set. Otherwise the state starts over with full capacity.
    if (state && state->cid == active_->Id && state->cap != -1 && state->l != -1 &&
        state->sid == active_->FirstSegment()) {
        model_ = EndLevelRewardFeatureStateModel{.CampaignId = state->cid,
                                                 .SegmentId = state->sid,
                                                 .Capacity = state->cap,
                                                 .InitialPlayerLevel = state->l,
                                                 .LastCollectedLevel = state->lcl};
        co_return;
    }
    // The starting level stays open here and is filled in by the first
    // TryGetEndLevelRewardsCampaign that gets that far.
    model_ = EndLevelRewardFeatureStateModel{.CampaignId = active_->Id,
                                             .SegmentId = active_->FirstSegment(),
                                             .Capacity = active_->Capacity,
                                             .InitialPlayerLevel = -1,
                                             .LastCollectedLevel = -1};
    SaveFeatureState();
}

// Uses model_ and active_ unchecked, so the caller must have tested both. With a starting level of
// 10 and a period of 3 the window opens at 10, 13 and 16; at 14 the remainder is 1 and it is
// closed.
bool EndLevelRewardFeature::IsLevelWindowOpen(std::int32_t level) const {
    const std::int64_t initial = model_->InitialPlayerLevel;
    if (level == initial) {
        return true;
    }
    const std::int64_t period = active_->ImpressionsPeriod;
    // A period of zero leaves the starting level as the only open one, and returning here avoids a
    // modulo by zero.
    if (period == 0) {
        return false;
    }
    return (level - initial) % period == 0;
}

// More than a query: the first call that passes the checks fixes the starting level from which the
// periods are counted. The output is cleared first, so it is null whenever the result is false.
bool EndLevelRewardFeature::TryGetEndLevelRewardsCampaign(std::shared_ptr<const EndLevelRewardCampaign>& campaign) {
    campaign.reset();
    if (!IsInitializedAndEnabled() || !active_ || !model_) {
        return false;
    }
    const std::int32_t level = Player()->Level();
    if (model_->InitialPlayerLevel == -1) {
        // Saved with the next save.
        model_->InitialPlayerLevel = level;
    }
    // The last collected level blocks a second reward on the same level. With capacity 2, start 10
    // and period 3, collecting at 10 leaves capacity 1, and the next chance is at 13.
    if (model_->Capacity > 0 && model_->LastCollectedLevel != level && IsLevelWindowOpen(level)) {
        campaign = active_;
        return true;
    }
    return false;
}

// Books one reward without testing the window or the capacity, so it belongs after a successful
// TryGetEndLevelRewardsCampaign.
void EndLevelRewardFeature::UseUpCapacityOfRewardItem() {
    if (!model_) {
        return;
    }
    model_->Capacity -= 1;
    model_->LastCollectedLevel = Player()->Level();
    SaveFeatureState();
}

bool EndLevelRewardFeature::TryTakeReward(SkuBundle& reward) {
    std::shared_ptr<const EndLevelRewardCampaign> campaign;
    // A campaign with a null or empty reward returns here, before any capacity is used.
    if (!TryGetEndLevelRewardsCampaign(campaign) || SkuBundle::IsNullOrEmpty(campaign->Reward.get())) {
        return false;
    }
    campaign->Reward->Filter(reward);
    UseUpCapacityOfRewardItem();
    return true;
}

// Fills the caller's record and returns its address, so the result lives only as long as that
// record. Without a model it returns null and leaves the record untouched.
const EndLevelRewardFeatureState* EndLevelRewardFeature::GetFeatureState(EndLevelRewardFeatureState& record) {
    if (!model_) {
        return nullptr;
    }
    record.cid = model_->CampaignId;
    record.sid = model_->SegmentId;
    record.cap = model_->Capacity;
    record.l = model_->InitialPlayerLevel;
    record.lcl = model_->LastCollectedLevel;
    return &record;
}

} // namespace Corvella::Tillora
