/*
 * Connects the general challenge logic to a campaign and to saved data. The constructor turns a
 * definition into settings of the base class, and Initialize then supplies the campaign and the
 * unique id. From there the hooks pass start, progress and completion on to the campaign, while
 * GetSerializableState and ResetState carry the progress across runs. Until a campaign is bound,
 * the hooks report nothing and no reward can be collected.
 */
#include "features/framework/challenges/ChallengeCenterChallenge.h"

#include "player/skus/SkuBundleExtensions.h"

#include <chrono>
#include <limits>

namespace Corvella::Features {

namespace {

constexpr std::chrono::seconds DailyChallengeCooldown{86400};

// An unset time becomes 0, which FromUnixSeconds turns back into the default time; fractions of a
// second are dropped.
std::int64_t ToUnixSeconds(std::optional<UtcTime> time) {
    return time ? std::chrono::duration_cast<std::chrono::seconds>(time->time_since_epoch()).count() : 0;
}

// 2200-01-01: a saved time beyond it (or before the epoch) is no time at all, rather than one that overflows the
// clock (whose nanoseconds end in 2262) once a cooldown or time-out is added to it.
constexpr std::int64_t LatestUnixSeconds = 7'258'118'400;
// A saved cooldown is at most what a definition can configure.
constexpr std::int64_t LongestCooldownSeconds = std::numeric_limits<std::int32_t>::max();

UtcTime FromUnixSeconds(std::int64_t seconds) {
    return seconds <= 0 || seconds > LatestUnixSeconds ? UtcTime{} : UtcTime{} + std::chrono::seconds(seconds);
}

} // namespace

std::string ChallengeCenterGroupName(ChallengeCenterGroupType group) {
    switch (group) {
    case ChallengeCenterGroupType::None:
        return "None";
    case ChallengeCenterGroupType::Daily:
        return "Daily";
    case ChallengeCenterGroupType::General:
        return "General";
    }
    // The group number is cast from the record unchecked, so 7 can arrive here and gives "7",
    // which then ends the unique id.
    return std::to_string(static_cast<std::int32_t>(group));
}

ChallengeCenterChallenge::ChallengeCenterChallenge(const ChallengeCenterChallengeDto& record, std::int32_t maxProgress)
    : FeatureChallenge(record.id), group_(static_cast<ChallengeCenterGroupType>(record.gId)),
      reward_(Tillora::SkuBundleExtensions::ToBundle(record.r, true)),
      record_(std::make_unique<const ChallengeCenterChallengeDto>(record)) {
    SetAutoComplete(true);
    SetMaxProgress(maxProgress);
    SetTimeout(std::chrono::seconds(record.ttc > 0 ? record.ttc : 0));
    // A daily challenge with `c` = 0 gets 86400 seconds, with `c` = 3600 just that hour. A group
    // number outside the enumeration takes the other branch.
    if (group_ == ChallengeCenterGroupType::Daily) {
        SetRepeatable(true);
        SetCooldown(record.c < 1 ? TimeSpan(DailyChallengeCooldown) : TimeSpan(std::chrono::seconds(record.c)));
    } else {
        SetRepeatable(record.c > 0);
        SetCooldown(record.c > 0 ? TimeSpan(std::chrono::seconds(record.c)) : TimeSpan::zero());
    }
    SetCtaDeeplink(record.ctaurl.value_or(std::string()));
    if (record.ld) {
        SetDescriptionKey(record.ld->LocalizationKey());
        SetDescriptionText(record.ld->Text());
    }
    SetCtaImagePath(record.ci.value_or(std::string()));
}

// SetIndex must come first: the id is built once here, and a later index does not change it. The
// campaign is held as a plain pointer, so it must stay alive while this challenge can call it.
void ChallengeCenterChallenge::Initialize(IFeatureChallengeContext* feature, IChallengeCenterChallengeOwner* campaign) {
    SetContext(feature);
    campaign_ = campaign;
    uniqueId_ = std::to_string(index_) + Id() + ChallengeCenterGroupName(group_);
}

void ChallengeCenterChallenge::SetProgressViewed() {
    lastSeenProgress_ = Progress().Value();
    // The last seen progress is part of the saved state, so the campaign is told even though the
    // progress itself did not move.
    if (campaign_) {
        campaign_->ChallengeStateChanged(*this);
    }
}

// Leaves collected_ as it is; marking the reward as collected is not done here.
bool ChallengeCenterChallenge::TryCollectReward(const FunnelPtr& funnel,
                                                std::shared_ptr<const Tillora::SkuBundle>& reward) {
    return campaign_ && campaign_->TryCollectChallengeReward(*this, funnel, reward);
}

void ChallengeCenterChallenge::InvokeCtaDeeplink() {
    if (CtaDeeplink().empty()) {
        return;
    }
    try {
        // The hook is overridable, so whatever it throws is caught here and does not reach the
        // caller.
        OnCtaDeeplink(CtaDeeplink());
    } catch (...) {
        if (auto logger = Logger()) {
            logger->LogError(std::current_exception(), "{MethodName} failed", "InvokeCtaDeeplink");
        }
    }
}

// The skip flags and the habit value are not included and do not survive through this state.
ChallengeCenterChallengeState ChallengeCenterChallenge::GetSerializableState() const {
    ChallengeCenterChallengeState state;
    state.n = uniqueId_;
    state.p = RawProgress();
    state.pp = lastSeenProgress_;
    state.st = ToUnixSeconds(StartTime());
    state.et = ToUnixSeconds(EndTime());
    state.rc = collected_;
    state.ccs = std::chrono::duration_cast<std::chrono::seconds>(Cooldown()).count();
    state.d = data_;
    return state;
}

// The state's unique id is not compared, so the caller must pick the state that belongs to this
// challenge.
void ChallengeCenterChallenge::ResetState(const ChallengeCenterChallengeState& state) {
    SetState(state.p < 0 ? 0 : state.p, FromUnixSeconds(state.st), FromUnixSeconds(state.et));
    lastSeenProgress_ = state.pp;
    collected_ = state.rc;
    // The definition's cooldown wins over the saved one. The cap bounds what is later added to a
    // time: 3,000,000,000 saved seconds become 2,147,483,647.
    if (!HasCooldown() && state.ccs > 0) {
        SetCooldown(std::chrono::seconds(std::min(state.ccs, LongestCooldownSeconds)));
    }
    data_ = state.d;
}

void ChallengeCenterChallenge::OnStart(const FunnelPtr& funnel) {
    if (campaign_) {
        campaign_->ChallengeActivated(*this, funnel);
    }
}

void ChallengeCenterChallenge::OnCompleted(const FunnelPtr& funnel) {
    if (campaign_) {
        campaign_->ChallengeCompleted(*this, funnel);
    }
}

void ChallengeCenterChallenge::OnProgressChanged(const FunnelPtr& funnel) {
    if (campaign_) {
        campaign_->ChallengeProgressChanged(*this, funnel);
    }
}

// Clearing the collected flag lets CanCollectReward become true again once a repeated run is
// completed. The data and the skip flags stay.
void ChallengeCenterChallenge::OnReset() {
    lastSeenProgress_ = 0;
    collected_ = false;
}

} // namespace Corvella::Features
