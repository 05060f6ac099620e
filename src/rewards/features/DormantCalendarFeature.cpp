#include "rewards/features/DormantCalendarFeature.h"

#include "features/framework/FeatureRewards.h"
#include "player/record/IPlayer.h"
#include "player/record/PlayerTime.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundleExtensions.h"

#include "framework/app/Messenger.h"
#include "framework/common/DateTimeUtility.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

constexpr std::chrono::days DormantOneDay{1};

std::shared_ptr<SkuBundle> DormantReward(const SkuBundleDto& dto) {
    std::shared_ptr<SkuBundle> reward = SkuBundleExtensions::ToBundle(dto, false);
    return reward ? reward : std::make_shared<SkuBundle>();
}

} // namespace

// --- the campaign

DormantCalendarCampaign::DormantCalendarCampaign(DormantCalendarFeature& feature, std::shared_ptr<IPlayer> player,
                                                 const DormantCalendarCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature), player_(std::move(player)),
      activeAfterInactiveDays_(record.xid), cooldown_(record.cd) {
    if (record.r) {
        for (const DormantCalendarRewardDto& day : *record.r) {
            rewards_.push_back(DormantReward(day.r));
        }
    }
}

UtcTime DormantCalendarCampaign::Now() const {
    return feature_.TimeProvider()->Now();
}

bool DormantCalendarCampaign::CanCollectReward() const {
    return CalendarDays::CanCollect(lastCollectTime_, nextCollectTime_, Now());
}

DormantCalendarCampaign::Span DormantCalendarCampaign::CountdownTimer() const {
    return CalendarDays::Countdown(lastCollectTime_, nextCollectTime_, Now());
}

const SkuBundle& DormantCalendarCampaign::GetReward(std::int32_t dayIndex) const {
    return CalendarDays::RewardOfDay(rewards_, dayIndex);
}

bool DormantCalendarCampaign::TryCollectReward(std::shared_ptr<const Funnel> funnel,
                                               std::shared_ptr<const SkuBundle>& reward) {
    reward.reset();
    if (!CanCollectReward() || CheckDisabled("TryCollectReward")) {
        return false;
    }
    const UtcTime now = Now();
    const std::int32_t collected = dayIndex_;
    auto paid = std::make_shared<SkuBundle>(feature_.FilteredReward(GetReward(collected)));
    // The calendar moves and is in the player's features store before the reward reaches the inventory.
    ready_ = false;
    lastCollectTime_ = now;
    nextCollectTime_ = CalendarDays::Date(now) + DormantOneDay;
    dayIndex_ = collected + 1;
    completedDays_.insert(dayIndex_);
    feature_.WriteStateNow();
    feature_.CollectReward(*this, *paid, collected, funnel);
    feature_.CalendarCountdownStarted(*this);
    reward = std::move(paid);
    return true;
}

void DormantCalendarCampaign::Update() {
    if (ready_ || !CanCollectReward()) {
        return;
    }
    if (dayIndex_ >= CalendarDays) {
        feature_.StartNewCampaign();
        if (!IsActive() || !CanCollectReward()) {
            return;
        }
    }
    ready_ = true;
    feature_.CalendarReady(*this);
}

bool DormantCalendarCampaign::CanActivate(UtcTime now) {
    const UtcTime lastSession = player_ ? player_->LastSessionStartTime() : PlayerTime::MinDate();
    const bool sessionSet = lastSession != PlayerTime::MinDate() && lastSession <= now;
    const auto inactive = sessionSet ? now - lastSession : UtcTime::duration::zero();
    if (!canActivateAnalyticsSent_) {
        canActivateAnalyticsSent_ = true;
        feature_.CalendarIsAboutToActivate(
            activeAfterInactiveDays_,
            static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::days>(inactive).count()),
            sessionSet ? std::optional<UtcTime>(lastSession) : std::nullopt,
            feature_.CreateFunnel(DormantCalendarFeature::BonusType, "CalendarTryingToActivate"));
    }
    const bool frameworkAllows = FeatureCampaignOf::CanActivate(now);
    const std::chrono::duration<double, std::ratio<86400>> inactiveDays = inactive;
    if (frameworkAllows && inactiveDays.count() >= activeAfterInactiveDays_ && !frameworkActivated_) {
        return true;
    }
    if (!activationTime_) {
        return false;
    }
    // Again five days plus the cooldown after the last calendar opened; only where the framework allows it (inside
    // the window, not active), so an ended campaign never opens again.
    return frameworkAllows && CalendarDays::Date(*activationTime_) + std::chrono::days(CalendarDays) + cooldown_ < now;
}

void DormantCalendarCampaign::OnActivate(UtcTime now) {
    FeatureCampaignOf::OnActivate(now);
    frameworkActivated_ = true;
    if (!lastCollectTime_) {
        lastCollectTime_ = CalendarDays::Date(now) - DormantOneDay;
        nextCollectTime_ = CalendarDays::Date(now);
        activationTime_ = now;
        completedDays_.clear();
    }
    if (ready_) {
        feature_.CalendarReady(*this);
    } else {
        feature_.CalendarCountdownStarted(*this);
    }
}

void DormantCalendarCampaign::Clear() {
    ready_ = false;
    dayIndex_ = 0;
    lastCollectTime_.reset();
    nextCollectTime_.reset();
    completedDays_.clear();
}

void DormantCalendarCampaign::OnDeactivate(UtcTime now) {
    FeatureCampaignOf::OnDeactivate(now);
    frameworkActivated_ = true;
    Clear();
}

void DormantCalendarCampaign::OnReset() {
    FeatureCampaignOf::OnReset();
    frameworkActivated_ = false;
    Clear();
}

void DormantCalendarCampaign::Serialize(DormantCalendarState& state) const {
    FeatureCampaignOf::Serialize(state);
    state.ld = dayIndex_;
    state.ts = lastCollectTime_ ? DateTimeUtility::ToUnixTimestamp(*lastCollectTime_) : 0;
    state.cd.emplace(completedDays_.begin(), completedDays_.end());
}

bool DormantCalendarCampaign::TryDeserialize(UtcTime now, const DormantCalendarState& state) {
    if (state.ts <= 0) {
        return false;
    }
    const std::optional<UtcTime> last = DateTimeUtility::FromUnixTimestamp(state.ts);
    if (!last || state.ld < 0) {
        feature_.Logger()->LogWarning("[" + feature_.Tag() +
                                          "] The saved calendar (ld {Day}, ts {Time}) is refused: the calendar ends",
                                      state.ld, state.ts);
        return false;
    }
    // A collect time later than now (a clock set back) starts afresh; one in this very second is kept, or a
    // restart within the second of a collection would pay that day again.
    if (*last > now) {
        return false;
    }
    // Read also when the restore is refused: the next calendar counts from it.
    if (state.tsa > 0) {
        if (const std::optional<UtcTime> activated = DateTimeUtility::FromUnixTimestamp(state.tsa)) {
            activationTime_ = activated;
        }
    }
    std::int32_t dayIndex = state.ld;
    const std::int64_t gap = CalendarDays::Between(*last, now);
    if (gap > 1 && dayIndex < CalendarDays) {
        // Every fully missed day costs its reward.
        dayIndex = static_cast<std::int32_t>(std::min<std::int64_t>(dayIndex + (gap - 1), CalendarDays));
        if (dayIndex >= CalendarDays) {
            return false;
        }
    } else if (gap >= 1 && dayIndex >= CalendarDays) {
        return false;
    }
    completedDays_.clear();
    if (state.cd) {
        completedDays_.insert(state.cd->begin(), state.cd->end());
    }
    lastCollectTime_ = *last;
    dayIndex_ = std::max(0, dayIndex);
    nextCollectTime_ = CalendarDays::Date(*last) + std::chrono::days(std::max<std::int64_t>(1, gap));
    ready_ = *nextCollectTime_ < now;
    return true;
}

// --- the feature

DormantCalendarFeature::DormantCalendarFeature(std::shared_ptr<Features::IFeatureContext> context,
                                               const Features::FeatureOptions& options,
                                               std::shared_ptr<IDormantCalendarAnalytics> analytics)
    : SingleCampaignFeature(std::move(context), &options, UpdateIntervalMilliseconds),
      analytics_(std::move(analytics)) {}

std::shared_ptr<DormantCalendarCampaign>
DormantCalendarFeature::CreateCampaign(const DormantCalendarCampaignDto& record) {
    return std::make_shared<DormantCalendarCampaign>(*this, Player(), record);
}

std::shared_ptr<DormantCalendarState> DormantCalendarFeature::GetSerializableState() {
    if (!ActiveCampaign()) {
        return nullptr;
    }
    return std::make_shared<DormantCalendarState>(ActiveCampaign()->GetSerializableState());
}

void DormantCalendarFeature::WriteStateNow() {
    // Nothing while no campaign is active (a restore under way): the saved state stays as it is.
    std::optional<std::string> text;
    Guard("Serialize", [&] { text = Serialize(); });
    if (text) {
        Player()->Features().SetValue(SerializationKey(), *text);
    }
}

SkuBundle DormantCalendarFeature::FilteredReward(const SkuBundle& reward) {
    return Features::FilteredReward(reward, *Logger(), "FilteredReward");
}

void DormantCalendarFeature::OnUpdate() {
    if (const auto& campaign = ActiveCampaign()) {
        campaign->Update();
    }
}

void DormantCalendarFeature::CollectReward(DormantCalendarCampaign& campaign, const SkuBundle& reward,
                                           std::int32_t daysStreak, const std::shared_ptr<const Funnel>& funnel) {
    if (Inventory().Add(reward, SkuTransactionContext(BonusType, Tag(), funnel))) {
        Guard("OnCalendarCollected", [&] { OnCalendarCollected(campaign, reward, daysStreak, funnel); });
    }
    SetChangedAndDirty();
}

void DormantCalendarFeature::CalendarCountdownStarted(DormantCalendarCampaign& campaign) {
    Guard("OnCalendarCountdownStarted", [&] { OnCalendarCountdownStarted(campaign); });
    WrittenNow(campaign);
}

void DormantCalendarFeature::CalendarReady(DormantCalendarCampaign& campaign) {
    Guard("OnCalendarReady", [&] { OnCalendarReady(campaign); });
    WrittenNow(campaign);
}

void DormantCalendarFeature::WrittenNow(const DormantCalendarCampaign& campaign) {
    SetChangedAndDirty();
    // A new calendar is in the player's features store at once: a quit before the next save pass keeps it.
    if (ActiveCampaign().get() == &campaign) {
        WriteStateNow();
    }
}

void DormantCalendarFeature::CalendarIsAboutToActivate(std::int32_t skipDays, std::int32_t totalInactiveDays,
                                                       std::optional<UtcTime> lastSessionStartTime,
                                                       const std::shared_ptr<const Funnel>& funnel) {
    if (!analytics_) {
        return;
    }
    Guard("OnCalendarTryingToActivate",
          [&] { analytics_->SendCampaignTryingToActivate(skipDays, totalInactiveDays, lastSessionStartTime, funnel); });
}

void DormantCalendarFeature::OnCalendarCountdownStarted(DormantCalendarCampaign& campaign) {
    MessengerExtensions::Send(
        *Messenger(), DormantCalendarCountdownStartedMessage(SharedCalendarCampaign(ActiveCampaign(), campaign)));
}

void DormantCalendarFeature::OnCalendarReady(DormantCalendarCampaign& campaign) {
    MessengerExtensions::Send(*Messenger(),
                              DormantCalendarReadyMessage(SharedCalendarCampaign(ActiveCampaign(), campaign)));
}

void DormantCalendarFeature::OnCalendarCollected(DormantCalendarCampaign& campaign, const SkuBundle& reward,
                                                 std::int32_t daysStreak, const std::shared_ptr<const Funnel>& funnel) {
    MessengerExtensions::Send(
        *Messenger(),
        DormantCalendarCollectedMessage(SharedCalendarCampaign(ActiveCampaign(), campaign), SkuBundle(reward), funnel));
    if (analytics_) {
        analytics_->SendCampaignRewardCollected(campaign, reward, daysStreak, funnel);
    }
}

void DormantCalendarFeature::OnCampaignStarted(DormantCalendarCampaign& campaign) {
    MessengerExtensions::Send(
        *Messenger(), DormantCalendarCampaignStartedMessage(SharedCalendarCampaign(ActiveCampaign(), campaign)));
}

void DormantCalendarFeature::OnCampaignCompleted(DormantCalendarCampaign& campaign) {
    MessengerExtensions::Send(
        *Messenger(), DormantCalendarCampaignCompletedMessage(SharedCalendarCampaign(ActiveCampaign(), campaign)));
}

} // namespace Corvella::Tillora
