/*
 * Runs the cycle of a timed reward: activation sets the next collect time, a periodic update
 * announces that it has come, and a collection pays and asks for a new activation. The campaign
 * holds the times and calls back into the feature, which reaches the inventory, the saved state
 * and the messenger. An empty next collect time marks the gap between two periods: it blocks
 * collecting and lets the campaign deactivate and activate again. A collection therefore clears
 * that time and writes the state first, pays second, and starts and saves the next period last.
 */
#include "rewards/features/HourlyBonusFeature.h"

#include "features/framework/FeatureRewards.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundleExtensions.h"

#include "framework/app/Messenger.h"
#include "framework/common/DateTimeUtility.h"

namespace Corvella::Tillora {

namespace {

constexpr std::chrono::hours DefaultHourlyPeriod{1};
// A collection at most this long after the one before it is "in row".
constexpr std::chrono::hours InRowWindow{2};

// What a collection saves: the older saves' "ts" stays out.
struct HourlyBonusSavedState {
    std::int32_t cid = 0;
    std::int64_t tsa = 0;
    std::int64_t cts = 0;
};
CORVELLA_JSON_FIELDS(HourlyBonusSavedState, cid, tsa, cts)

std::shared_ptr<SkuBundle> HourlyReward(const SkuBundleDto& dto) {
    std::shared_ptr<SkuBundle> reward = SkuBundleExtensions::ToBundle(dto, false);
    // Never null, so reward_ can be dereferenced without a check; a failed conversion becomes an
    // empty bundle.
    return reward ? reward : std::make_shared<SkuBundle>();
}

} // namespace

// --- messages

std::string HourlyBonusCampaignMessage::ToString() const {
    // A null campaign prints as "(Campaign=)" instead of being dereferenced.
    return Message::ToString() + "(Campaign=" + (campaign_ ? campaign_->ToString() : std::string()) + ")";
}

// --- the campaign

HourlyBonusCampaign::HourlyBonusCampaign(HourlyBonusFeature& feature, const HourlyBonusCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature), reward_(HourlyReward(record.r)) {}

UtcTime HourlyBonusCampaign::Now() const {
    return feature_.TimeProvider()->Now();
}

HourlyBonusCampaign::Span HourlyBonusCampaign::GetPeriod() const {
    const auto configured = std::chrono::duration_cast<Span>(Duration());
    // A negative duration falls back to the default as well, so callers can rely on a period above
    // zero.
    return configured > Span::zero() ? configured : Span(DefaultHourlyPeriod);
}

HourlyBonusCampaign::Span HourlyBonusCampaign::Period() const {
    // During a collection the next time is empty, so the configured period is reported. With last
    // 10:00 and next 11:00 the result is 3600 seconds.
    if (nextCollectTime_ && lastCollectTime_ && *nextCollectTime_ > *lastCollectTime_) {
        return std::chrono::duration_cast<Span>(*nextCollectTime_ - *lastCollectTime_);
    }
    return GetPeriod();
}

HourlyBonusCampaign::Span HourlyBonusCampaign::CountdownTimer() const {
    if (!nextCollectTime_ || (lastCollectTime_ && *nextCollectTime_ <= *lastCollectTime_)) {
        return Span::zero();
    }
    const UtcTime now = Now();
    if (*nextCollectTime_ <= now) {
        // Zero alone does not mean collectable: it is also the answer when no next time is set,
        // where CanCollectReward says false.
        return Span::zero();
    }
    // Whole seconds, rounded up: the label never reads 0:00 while the reward is not ready.
    return std::chrono::ceil<Span>(*nextCollectTime_ - now);
}

bool HourlyBonusCampaign::CanCollectReward() const {
    if (!nextCollectTime_ || (lastCollectTime_ && *nextCollectTime_ <= *lastCollectTime_)) {
        return false;
    }
    return *nextCollectTime_ <= Now();
}

bool HourlyBonusCampaign::TryCollectReward(std::shared_ptr<const Funnel> funnel,
                                           std::shared_ptr<const SkuBundle>& reward) {
    // Cleared before the checks, so a refused call never leaves the caller's earlier reward in
    // place.
    reward.reset();
    if (CheckDisabled("TryCollectReward") || !CanCollectReward()) {
        return false;
    }
    if (!funnel) {
        funnel = feature_.CreateFunnel(std::string(), "TryCollectReward");
    }
    const UtcTime now = Now();
    // Whether this collection follows the last one within the window, read before the collection moves it.
    collectedInRow_ = lastCollectTime_ && *lastCollectTime_ + InRowWindow >= now;
    // Clearing the next time closes this period. A handler that calls back in during the payment
    // fails CanCollectReward, and CanDeactivate now holds, which the restart below needs.
    ready_ = false;
    lastCollectTime_ = now;
    nextCollectTime_.reset();
    // The collection is in the player's features store before the reward is in the inventory: a save that
    // holds the reward holds it too (a save from before both holds neither), so a restart never pays it twice.
    feature_.WriteStateNow();
    // The modifiers work on a separate bundle, so the configured reward_ stays as it was for the
    // next period.
    auto paid = std::make_shared<SkuBundle>(feature_.ApplyRewardModifiers(*reward_, funnel));
    if (feature_.Inventory().Add(*paid, SkuTransactionContext(HourlyBonusFeature::BonusType, feature_.Tag(), funnel))) {
        feature_.RaiseCollected(*this, *paid, funnel);
    } else {
        feature_.Logger()->LogWarning("[" + feature_.Tag() + "] The inventory refused the reward {Reward}",
                                      paid->ToString());
    }
    // Runs whether or not the inventory took the reward, so a refusal also leads into the next
    // period.
    feature_.StartNewCampaign();
    // The next period's countdown goes to the store as well.
    feature_.WriteStateNow();
    reward = std::move(paid);
    return true;
}

void HourlyBonusCampaign::Update() {
    if (!ready_ && CanCollectReward()) {
        // Set before the event is raised: later passes, and a handler that calls Update again, do
        // not announce the same period twice.
        ready_ = true;
        feature_.RaiseReady(*this);
    }
}

bool HourlyBonusCampaign::TrySetState(UtcTime now, std::optional<UtcTime> next) {
    if (!next) {
        return false;
    }
    // With a period of 3600 s and now at 10000, a next time of 13600 is accepted and 13601 is
    // refused. Past times are accepted, since the reward has simply been waiting.
    if (*next > now && *next > now + GetPeriod()) {
        return false;
    }
    nextCollectTime_ = next;
    // A time that has already come counts as announced here; OnActivate raises the ready event for
    // it, and Update stays quiet.
    ready_ = *next <= now;
    // The last time is not saved but worked back from the next one, and it feeds the in-row check
    // after a restart. With a one-hour period and next at 11:00, last becomes 10:00, so collecting
    // up to 12:00 still counts as in row.
    lastCollectTime_ = *next - GetPeriod();
    return true;
}

bool HourlyBonusCampaign::CanActivate(UtcTime now) {
    // A set next time means that a period is still running or its reward is waiting, and a new
    // activation must not replace it.
    return FeatureCampaignOf::CanActivate(now) && !nextCollectTime_;
}

void HourlyBonusCampaign::OnActivate(UtcTime now) {
    FeatureCampaignOf::OnActivate(now);
    // Only a missing time starts a fresh period; one restored by TryDeserialize is kept, so
    // activation does not lengthen a saved countdown.
    if (!nextCollectTime_) {
        ready_ = false;
        nextCollectTime_ = now + GetPeriod();
    }
    if (*nextCollectTime_ > now) {
        feature_.RaiseCountdownStarted(*this);
    } else {
        feature_.RaiseReady(*this);
    }
}

// The campaign stays active while a next time is set, even if the reward has long been ready. Only
// a collection or a reset, which empty that time, make it replaceable.
bool HourlyBonusCampaign::CanDeactivate(UtcTime) {
    return IsActive() && !nextCollectTime_;
}

void HourlyBonusCampaign::OnReset() {
    FeatureCampaignOf::OnReset();
    lastCollectTime_.reset();
    nextCollectTime_.reset();
    ready_ = false;
}

void HourlyBonusCampaign::Serialize(HourlyBonusState& state) const {
    FeatureCampaignOf::Serialize(state);
    // 0 stands for no next time. TryDeserialize finds neither cts nor ts in such a state and
    // returns false without a warning, so a fresh period can start.
    state.cts = nextCollectTime_ ? DateTimeUtility::ToUnixTimestamp(*nextCollectTime_) : 0;
    state.ts = 0;
}

bool HourlyBonusCampaign::TryDeserialize(UtcTime now, const HourlyBonusState& state) {
    std::optional<UtcTime> next;
    // The next time wins over the older last time. From ts alone the next time is one period
    // later: ts 10000 with a period of 3600 s gives 13600. If the conversion fails, next stays
    // empty and TrySetState refuses it, which leads to the warning below.
    if (state.cts > 0) {
        next = DateTimeUtility::FromUnixTimestamp(state.cts);
    } else if (state.ts >= 1) {
        if (const std::optional<UtcTime> last = DateTimeUtility::FromUnixTimestamp(state.ts)) {
            next = *last + GetPeriod();
        }
    } else {
        return false;
    }
    if (TrySetState(now, next)) {
        return true;
    }
    // Outside input: a time the clock cannot hold, or more than a period ahead (a clock set back, a damaged
    // save). The campaign starts a fresh period; nothing else is touched.
    feature_.Logger()->LogWarning(
        "[" + feature_.Tag() + "] The saved collect time (cts {Next}, ts {Last}) is refused: a new period starts",
        state.cts, state.ts);
    return false;
}

// --- the feature

HourlyBonusFeature::HourlyBonusFeature(std::shared_ptr<Features::IFeatureContext> context,
                                       const Features::FeatureOptions& options,
                                       std::shared_ptr<IHourlyBonusAnalytics> analytics)
    : SingleCampaignFeature(std::move(context), &options, UpdateIntervalMilliseconds),
      analytics_(std::move(analytics)) {}

std::shared_ptr<HourlyBonusCampaign> HourlyBonusFeature::CreateCampaign(const HourlyBonusCampaignDto& record) {
    return std::make_shared<HourlyBonusCampaign>(*this, record);
}

std::optional<HourlyBonusState> HourlyBonusFeature::TryDeserializeCampaign(const HourlyBonusState& state) {
    HourlyBonusState campaign = state;
    if (campaign.cid == 0) {
        campaign.cid = 1;
    }
    return campaign;
}

std::shared_ptr<HourlyBonusState> HourlyBonusFeature::GetSerializableState() {
    if (!ActiveCampaign()) {
        return nullptr;
    }
    return std::make_shared<HourlyBonusState>(ActiveCampaign()->GetSerializableState());
}

std::string HourlyBonusFeature::SerializeState(const HourlyBonusState& state) {
    return ObjectSerializer()->Serialize(HourlyBonusSavedState{state.cid, state.tsa, state.cts});
}

void HourlyBonusFeature::WriteStateNow() {
    std::optional<std::string> text;
    // The text is filled inside the guard, so when serialization fails or yields nothing an empty
    // string is stored.
    Guard("Serialize", [&] { text = Serialize(); });
    Player()->Features().SetValue(SerializationKey(), text.value_or(std::string()));
}

void HourlyBonusFeature::OnUpdate() {
    if (const auto& campaign = ActiveCampaign()) {
        campaign->Update();
    }
}

SkuBundle HourlyBonusFeature::ApplyRewardModifiers(const SkuBundle& reward,
                                                   const std::shared_ptr<const Funnel>& funnel) {
    return Features::ModifiedReward(reward, rewardModifier_, funnel, *Logger(), "ApplyRewardModifiers");
}

void HourlyBonusFeature::RaiseCountdownStarted(HourlyBonusCampaign& campaign) {
    Guard("OnBonusCountdownStarted", [&] { OnBonusCountdownStarted(campaign); });
    SetChanged();
}

void HourlyBonusFeature::RaiseReady(HourlyBonusCampaign& campaign) {
    Guard("OnBonusReady", [&] { OnBonusReady(campaign); });
    SetChanged();
}

void HourlyBonusFeature::RaiseCollected(HourlyBonusCampaign& campaign, const SkuBundle& reward,
                                        const std::shared_ptr<const Funnel>& funnel) {
    Guard("OnBonusCollected", [&] { OnBonusCollected(campaign, reward, funnel); });
}

namespace {

// The campaign as the messages hold it: the active one the feature shares, else a handle that does not own it.
std::shared_ptr<const HourlyBonusCampaign> SharedHourlyCampaign(const std::shared_ptr<HourlyBonusCampaign>& active,
                                                                HourlyBonusCampaign& campaign) {
    if (active.get() == &campaign) {
        return active;
    }
    // The aliasing constructor with an empty owner gives a non-null pointer that keeps nothing
    // alive. It is valid only while the campaign exists, so a recipient must not hold it beyond
    // the message.
    return std::shared_ptr<const HourlyBonusCampaign>(std::shared_ptr<void>(), &campaign);
}

} // namespace

void HourlyBonusFeature::OnBonusCountdownStarted(HourlyBonusCampaign& campaign) {
    MessengerExtensions::Send(*Messenger(),
                              HourlyBonusCountdownStartedMessage(SharedHourlyCampaign(ActiveCampaign(), campaign)));
}

void HourlyBonusFeature::OnBonusReady(HourlyBonusCampaign& campaign) {
    MessengerExtensions::Send(*Messenger(), HourlyBonusReadyMessage(SharedHourlyCampaign(ActiveCampaign(), campaign)));
}

void HourlyBonusFeature::OnBonusCollected(HourlyBonusCampaign& campaign, const SkuBundle& reward,
                                          const std::shared_ptr<const Funnel>& funnel) {
    MessengerExtensions::Send(
        *Messenger(),
        HourlyBonusCollectedMessage(SharedHourlyCampaign(ActiveCampaign(), campaign), SkuBundle(reward), funnel));
    if (analytics_) {
        analytics_->SendRewardCollected(&campaign, reward, funnel);
    }
}

} // namespace Corvella::Tillora
