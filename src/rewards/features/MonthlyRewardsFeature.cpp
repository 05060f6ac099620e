/*
 * Counts calendar days into a campaign and pays out the rewards whose day target the count has
 * reached. The count grows in UpdateActiveDays, which activation, the periodic Update and a
 * restored save all go through, and the feature then announces the new day. A collection starts at
 * the campaign, passes through the reward's own check, returns to the campaign to be marked and
 * saved, and ends in the feature, which adds the bundle to the inventory. Rewards hold a plain
 * reference to their campaign and the campaign one to its feature, so the owner has to outlive
 * what it owns.
 */
#include "rewards/features/MonthlyRewardsFeature.h"

#include "player/skus/SkuBundleExtensions.h"

#include "framework/app/Messenger.h"
#include "framework/common/DateTimeUtility.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

constexpr std::chrono::days MonthlyOneDay{1};
// An older save is converted only this many days after its activation.
constexpr std::int64_t OlderSaveDays = 6;

// A record that yields no bundle becomes an empty one, because Reward() dereferences the pointer
// without a check.
std::shared_ptr<SkuBundle> MonthlyBundle(const SkuBundleDto& dto) {
    std::shared_ptr<SkuBundle> reward = SkuBundleExtensions::ToBundle(dto, false);
    return reward ? reward : std::make_shared<SkuBundle>();
}

} // namespace

// --- one reward

MonthlyReward::MonthlyReward(MonthlyRewardsCampaign& campaign, const MonthlyRewardDto& record, std::int32_t rewardIndex)
    : campaign_(campaign), activeDaysTarget_(record.d), reward_(MonthlyBundle(record.r)), rewardIndex_(rewardIndex),
      bundleImageUrl_(record.burl.value_or(std::string())) {}

// A missed day does not lose the reward: with a target of 3 and a count of 5 it can still be
// collected, until the flag is set or the campaign is cleared.
bool MonthlyReward::CanCollectReward() const {
    return !isCollected_ && campaign_.ActiveDaysCount() >= activeDaysTarget_;
}

// Holds the target check for a collection; the campaign's single-reward overload relies on it and
// does not repeat it.
bool MonthlyReward::TryCollectReward(const std::shared_ptr<const Funnel>& funnel,
                                     std::shared_ptr<const SkuBundle>& reward) {
    // Cleared first, so a false return cannot leave an earlier bundle in the caller's pointer.
    reward.reset();
    if (!CanCollectReward()) {
        return false;
    }
    return campaign_.TryCollectReward(*this, funnel, reward);
}

// --- the campaign

MonthlyRewardsCampaign::MonthlyRewardsCampaign(MonthlyRewardsFeature& feature, const MonthlyRewardsCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature), campaignDurationInDays_(record.dur) {
    // The index is the list size before the push, so it follows the order of the record: 0, 1, 2.
    // Saves refer to rewards by this index, so a changed order changes which rewards a save marks
    // as collected.
    if (record.r) {
        for (const MonthlyRewardDto& reward : *record.r) {
            rewards_.push_back(
                std::make_unique<MonthlyReward>(*this, reward, static_cast<std::int32_t>(rewards_.size())));
        }
    }
}

UtcTime MonthlyRewardsCampaign::Now() const {
    return feature_.TimeProvider()->Now();
}

// Asks the rewards one by one and skips those that refuse. With targets 1, 3 and 7, a count of 4
// and the first reward already collected, only the second is paid.
bool MonthlyRewardsCampaign::TryCollectReward(const std::shared_ptr<const Funnel>& funnel,
                                              std::shared_ptr<const SkuBundle>& reward) {
    reward.reset();
    std::shared_ptr<SkuBundle> all;
    for (const auto& monthly : rewards_) {
        std::shared_ptr<const SkuBundle> one;
        if (!monthly->TryCollectReward(funnel, one) || !one) {
            continue;
        }
        if (!all) {
            // Copied, because later bundles are added to the sum while the collected one is const
            // and shared.
            all = std::make_shared<SkuBundle>(SkuBundle(*one));
        } else {
            all->Add(*one);
        }
    }
    reward = all;
    return all != nullptr;
}

// The caller must have checked CanCollectReward; here only the campaign's enabled state is tested.
// The filtered bundle is what gets added, announced and returned, so the three agree.
bool MonthlyRewardsCampaign::TryCollectReward(MonthlyReward& monthlyReward, const std::shared_ptr<const Funnel>& funnel,
                                              std::shared_ptr<const SkuBundle>& reward) {
    reward.reset();
    if (CheckDisabled("TryCollectReward")) {
        return false;
    }
    auto paid = std::make_shared<SkuBundle>(feature_.FilteredReward(monthlyReward.Reward()));
    // The reward is marked and in the player's features store before it reaches the inventory.
    monthlyReward.SetCollected(true);
    // The maximum keeps the index from moving back: after index 3, collecting index 1 leaves 3. A
    // restore marks the rewards up to this index as collected.
    lastCollectedRewardIndex_ = std::max(lastCollectedRewardIndex_, monthlyReward.RewardIndex());
    feature_.WriteStateNow();
    feature_.CollectReward(*this, monthlyReward, *paid, monthlyReward.ActiveDaysTarget(), funnel);
    reward = std::move(paid);
    return true;
}

void MonthlyRewardsCampaign::UpdateActiveDays(UtcTime time) {
    // A difference below 1 covers both a second visit on the same day and a clock that was moved
    // back. After a pause of three days the difference is 3, yet the count rises by one, since
    // only days of use count.
    if (lastActiveDayTime_ && CalendarDays::Between(*lastActiveDayTime_, time) < 1) {
        return;
    }
    // The count and the date change before the announcement, so whoever handles it, and the save
    // that goes with it, sees the new day.
    ++activeDaysCount_;
    lastActiveDayTime_ = CalendarDays::Date(time);
    feature_.ActiveDaysAdded(*this, 1, feature_.CreateFunnel(std::string(), "UpdateActiveDays"));
}

void MonthlyRewardsCampaign::Update() {
    const UtcTime now = Now();
    if (!lastActiveDayTime_ || CalendarDays::Between(*lastActiveDayTime_, now) >= 1) {
        UpdateActiveDays(now);
    }
    // A count equal to the length still belongs to this campaign: with a length of 30, day 30
    // stays and the 31st counted day starts a new one. Starting it is the last step, so nothing
    // here touches a campaign that may have been replaced.
    if (activeDaysCount_ > campaignDurationInDays_) {
        feature_.StartNewCampaign();
    }
}

// Counts at once instead of waiting for the next Update: with no earlier day held, the activation
// day becomes day 1.
void MonthlyRewardsCampaign::OnActivate(UtcTime now) {
    FeatureCampaignOf::OnActivate(now);
    UpdateActiveDays(now);
}

// The index and the flags have to be cleared together; -1 is the value for which a restore marks
// no reward.
void MonthlyRewardsCampaign::Clear() {
    activeDaysCount_ = 0;
    lastCollectedRewardIndex_ = -1;
    for (const auto& reward : rewards_) {
        reward->SetCollected(false);
    }
}

void MonthlyRewardsCampaign::OnDeactivate(UtcTime now) {
    FeatureCampaignOf::OnDeactivate(now);
    Clear();
}

void MonthlyRewardsCampaign::OnReset() {
    FeatureCampaignOf::OnReset();
    Clear();
}

// A missing last day is written as 0, which TryDeserialize reads back as none. The older day list
// is dropped, so a converted save continues in the current format alone.
void MonthlyRewardsCampaign::Serialize(MonthlyRewardsCampaignState& state) const {
    FeatureCampaignOf::Serialize(state);
    state.adc = activeDaysCount_;
    state.lad = lastActiveDayTime_ ? DateTimeUtility::ToUnixTimestamp(*lastActiveDayTime_) : 0;
    state.lcr = lastCollectedRewardIndex_;
    state.ad.reset();
}

// The checks come before the first assignment, so a refused save leaves the campaign's own fields
// as they were.
bool MonthlyRewardsCampaign::TryDeserialize(UtcTime now, const MonthlyRewardsCampaignState& state) {
    const std::optional<UtcTime> activated = DateTimeUtility::FromUnixTimestamp(state.tsa);
    const std::optional<UtcTime> last =
        state.lad > 0 ? DateTimeUtility::FromUnixTimestamp(state.lad) : std::optional<UtcTime>();
    // A positive lad that cannot be converted is refused, while 0 or less simply means that no day
    // was counted.
    if (!activated || (state.lad > 0 && !last) || state.adc < 0 || state.lcr < -1) {
        feature_.Logger()->LogWarning("[" + feature_.Tag() +
                                          "] The saved campaign (adc {Days}, lad {Last}, lcr {Collected}) is refused: "
                                          "a new campaign starts",
                                      state.adc, state.lad, state.lcr);
        return false;
    }
    // An activation later than the present, as after the clock was moved back, is refused too, but
    // without a warning.
    if (*activated > now) {
        return false;
    }
    // Foresees whether UpdateActiveDays below will add a day. With a length of 30 and 30 days
    // counted, a save from today fits (30 + 0), but one from yesterday would reach 31 and is
    // refused. Without a last day the gap is 1, because that case counts a day as well.
    const std::int64_t gap = last ? CalendarDays::Between(*last, now) : 1;
    if (static_cast<std::int64_t>(state.adc) + (gap > 0 ? 1 : 0) > campaignDurationInDays_) {
        return false;
    }
    lastActiveDayTime_ = last ? std::optional<UtcTime>(CalendarDays::Date(*last)) : std::nullopt;
    activeDaysCount_ = state.adc;
    lastCollectedRewardIndex_ = state.lcr;
    for (const auto& reward : rewards_) {
        // An lcr of 2 marks indexes 0, 1 and 2; -1 marks none.
        reward->SetCollected(reward->RewardIndex() <= state.lcr);
    }
    // Runs last, since it compares against the restored date and raises the restored count.
    UpdateActiveDays(now);
    return true;
}

// --- the feature

MonthlyRewardsFeature::MonthlyRewardsFeature(std::shared_ptr<Features::IFeatureContext> context,
                                             std::shared_ptr<DailyBonusFeature> dailyBonus,
                                             const Features::FeatureOptions& options,
                                             std::shared_ptr<IMonthlyRewardsAnalytics> analytics)
    : DayCalendarFeature(std::move(context), std::static_pointer_cast<Features::IFeatureDependency>(dailyBonus),
                         &options, UpdateIntervalMilliseconds),
      dailyBonus_(std::move(dailyBonus)), analytics_(std::move(analytics)) {}

std::shared_ptr<MonthlyRewardsCampaign> MonthlyRewardsFeature::CreateCampaign(const MonthlyRewardsCampaignDto& record) {
    return std::make_shared<MonthlyRewardsCampaign>(*this, record);
}

std::optional<MonthlyRewardsCampaignState>
MonthlyRewardsFeature::TryDeserializeCampaign(const MonthlyRewardsState& state) {
    if (!state.c) {
        return std::nullopt;
    }
    const MonthlyRewardsCampaignState& c = *state.c;
    // The current format is passed on unchanged when it names a campaign and has at least one
    // counted day; otherwise the older list is tried.
    if (c.cid >= 1 && c.adc >= 1) {
        return c;
    }
    if (!c.ad || c.ad->empty()) {
        return std::nullopt;
    }
    // The older format: the active day offsets since the activation date, converted within its first week.
    const UtcTime now = Now();
    // The campaign comes from the present configuration, as the older save's own id is not used.
    const auto picked = Campaigns().FilterOne(now);
    const std::optional<UtcTime> activated = DateTimeUtility::FromUnixTimestamp(c.tsa);
    if (!picked || !activated || !(*activated < now)) {
        return std::nullopt;
    }
    // Activated on the 1st, a save is still converted on the 7th (6 days), but no longer on the
    // 8th (7 days).
    const std::int64_t days = CalendarDays::Between(*activated, now);
    if (days > OlderSaveDays) {
        return std::nullopt;
    }
    MonthlyRewardsCampaignState converted;
    converted.cid = picked->Id();
    converted.tsa = c.tsa;
    converted.adc = static_cast<std::int32_t>(c.ad->size());
    // With ad {0, 1, 3} and 3 days since activation, today is already among the three, so lad
    // becomes today and the restore adds nothing. With 4 days, lad becomes yesterday and the
    // restore counts today as the fourth.
    const bool todayListed = std::find(c.ad->begin(), c.ad->end(), days) != c.ad->end();
    converted.lad = DateTimeUtility::ToUnixTimestamp(CalendarDays::Date(now) -
                                                     (todayListed ? std::chrono::days(0) : MonthlyOneDay));
    // No reward starts as collected, so those whose target the converted count reaches can be
    // collected after the restore.
    converted.lcr = -1;
    return converted;
}

std::shared_ptr<MonthlyRewardsState> MonthlyRewardsFeature::GetSerializableState() {
    if (!ActiveCampaign()) {
        return nullptr;
    }
    auto state = std::make_shared<MonthlyRewardsState>();
    state->c = ActiveCampaign()->GetSerializableState();
    return state;
}

// The callback refers to this call's arguments, so it has to run before AddReward returns.
void MonthlyRewardsFeature::CollectReward(MonthlyRewardsCampaign& campaign, const MonthlyReward& rewardData,
                                          const SkuBundle& reward, std::int32_t day,
                                          const std::shared_ptr<const Funnel>& funnel) {
    AddReward(reward, BonusType, funnel, "OnCampaignRewardCollected",
              [&] { OnCampaignRewardCollected(campaign, rewardData, reward, day, funnel); });
}

void MonthlyRewardsFeature::ActiveDaysAdded(MonthlyRewardsCampaign& campaign, std::int32_t daysCount,
                                            const std::shared_ptr<const Funnel>& funnel) {
    // A counted day is in the player's features store at once.
    Announce(campaign, "OnActiveDaysAdded", [&] { OnActiveDaysAdded(campaign, daysCount, funnel); });
}

void MonthlyRewardsFeature::OnActiveDaysAdded(MonthlyRewardsCampaign& campaign, std::int32_t daysCount,
                                              const std::shared_ptr<const Funnel>& funnel) {
    MessengerExtensions::Send(*Messenger(), MonthlyRewardsCampaignActiveDaysAddedMessage(
                                                SharedCalendarCampaign(ActiveCampaign(), campaign), daysCount, funnel));
    if (analytics_) {
        analytics_->SendActiveDayAdded(campaign, daysCount, funnel);
    }
}

void MonthlyRewardsFeature::OnCampaignRewardCollected(MonthlyRewardsCampaign& campaign, const MonthlyReward& rewardData,
                                                      const SkuBundle& reward, std::int32_t day,
                                                      const std::shared_ptr<const Funnel>& funnel) {
    // The message gets its own copy of the bundle, because the one passed in belongs to the
    // caller.
    MessengerExtensions::Send(
        *Messenger(), MonthlyRewardsCampaignRewardCollectedMessage(SharedCalendarCampaign(ActiveCampaign(), campaign),
                                                                   SkuBundle(reward), day, funnel));
    if (analytics_) {
        analytics_->SendCampaignRewardCollected(campaign, rewardData, reward, day, funnel);
    }
}

void MonthlyRewardsFeature::OnCampaignStarted(MonthlyRewardsCampaign& campaign) {
    MessengerExtensions::Send(*Messenger(),
                              MonthlyRewardsCampaignStartedMessage(SharedCalendarCampaign(ActiveCampaign(), campaign)));
    if (analytics_) {
        analytics_->SendCampaignStarted(campaign);
    }
}

void MonthlyRewardsFeature::OnCampaignCompleted(MonthlyRewardsCampaign& campaign) {
    MessengerExtensions::Send(
        *Messenger(), MonthlyRewardsCampaignCompletedMessage(SharedCalendarCampaign(ActiveCampaign(), campaign)));
    if (analytics_) {
        analytics_->SendCampaignCompleted(campaign);
    }
}

// With the pairs 0, 5, 2, 7, reward 2 gives 7 and reward 1 gives 0.
std::int32_t GetRewardBundleImageIndex(const MonthlyRewardsCampaign& campaign, std::int32_t rewardIndex) {
    const std::vector<std::int32_t> pairs = DailyBonusExtensions::ReadInts(campaign, "reward_bundle_images");
    // Comparing i + 1 skips an unpaired last number, and unlike size() - 1 it cannot wrap around
    // on an empty list.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == rewardIndex) {
            return pairs[i + 1];
        }
    }
    return 0;
}

} // namespace Corvella::Tillora
