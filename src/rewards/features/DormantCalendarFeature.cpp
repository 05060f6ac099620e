/*
 * Runs a five-day reward calendar for a player who returns after a long enough absence.
 * CanActivate decides whether one may open, OnActivate opens it or carries on a restored one,
 * Update watches for the window and TryCollectReward pays the day. The campaign moves its calendar
 * first and then calls the feature, which adds to the inventory, sends messages and analytics and
 * writes the state, so what is written already holds the move.
 */
#include "rewards/features/DormantCalendarFeature.h"

#include "player/record/IPlayer.h"
#include "player/record/PlayerTime.h"

#include "framework/app/Messenger.h"
#include "framework/common/DateTimeUtility.h"

#include <algorithm>

namespace Corvella::Tillora {

// --- the campaign

DormantCalendarCampaign::DormantCalendarCampaign(DormantCalendarFeature& feature, std::shared_ptr<IPlayer> player,
                                                 const DormantCalendarCampaignDto& record)
    : DayCalendarCampaign(feature, record), player_(std::move(player)), activeAfterInactiveDays_(record.xid),
      cooldown_(record.cd) {}

bool DormantCalendarCampaign::TryCollectReward(std::shared_ptr<const Funnel> funnel,
                                               std::shared_ptr<const SkuBundle>& reward) {
    reward.reset();
    if (!CanCollectReward() || CheckDisabled("TryCollectReward")) {
        return false;
    }
    // Read before Collect moves the index on: the reward, the streak and the analytics all refer
    // to the day being paid, 0 for the first.
    const std::int32_t collected = calendar_.DayIndex();
    auto paid = std::make_shared<SkuBundle>(feature_.FilteredReward(GetReward(collected)));
    // The calendar moves and is in the player's features store before the reward reaches the inventory. It records
    // the day reached (the collected index + 1).
    calendar_.Collect(Now(), collected + 1);
    feature_.WriteStateNow();
    feature_.CollectReward(*this, *paid, collected, funnel);
    feature_.CalendarCountdownStarted(*this);
    reward = std::move(paid);
    return true;
}

void DormantCalendarCampaign::Update() {
    if (calendar_.IsReady() || !CanCollectReward()) {
        return;
    }
    // Index 5 means the fifth day is collected. Its following window still opens at midnight, and
    // the calendar is replaced then instead of announcing a sixth day. The new start may leave
    // this campaign inactive or without an open window, so both are checked again.
    if (calendar_.DayIndex() >= CalendarDays) {
        feature_.StartNewCampaign();
        if (!IsActive() || !CanCollectReward()) {
            return;
        }
    }
    // Set before the announcement, so the next Update does not announce the same window twice.
    calendar_.SetReady(true);
    feature_.CalendarReady(*this);
}

bool DormantCalendarCampaign::CanActivate(UtcTime now) {
    const UtcTime lastSession = player_ ? player_->LastSessionStartTime() : PlayerTime::MinDate();
    // An unset or future session start counts as no absence, which passes only a threshold of 0 or
    // less.
    const bool sessionSet = lastSession != PlayerTime::MinDate() && lastSession <= now;
    const auto inactive = sessionSet ? now - lastSession : UtcTime::duration::zero();
    // Reported once per campaign object, before the verdict, so a refused attempt is reported too.
    // OnReset leaves this flag set.
    if (!canActivateAnalyticsSent_) {
        canActivateAnalyticsSent_ = true;
        feature_.CalendarIsAboutToActivate(
            activeAfterInactiveDays_,
            static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::days>(inactive).count()),
            sessionSet ? std::optional<UtcTime>(lastSession) : std::nullopt,
            feature_.CreateFunnel(DormantCalendarFeature::BonusType, "CalendarTryingToActivate"));
    }
    const bool frameworkAllows = FeatureCampaignOf::CanActivate(now);
    // Fractions of a day count here, while the analytics above gets whole days: 6 days 18 hours is
    // compared as 6.75 and reported as 6.
    const std::chrono::duration<double, std::ratio<86400>> inactiveDays = inactive;
    // Absence opens a calendar only until the first activation or deactivation; after that, only
    // the cooldown path below can, until a reset.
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
    // A restored calendar already has a collect time, so OpenToday refuses it and the cooldown
    // keeps counting from the earlier opening.
    if (calendar_.OpenToday(now)) {
        activationTime_ = now;
    }
    // Ready here means restored into an open window, which Update would skip as already announced.
    // A fresh calendar is not ready yet: its countdown is announced first, though its day is
    // collectable, and the next Update announces it ready.
    if (calendar_.IsReady()) {
        feature_.CalendarReady(*this);
    } else {
        feature_.CalendarCountdownStarted(*this);
    }
}

void DormantCalendarCampaign::OnDeactivate(UtcTime now) {
    FeatureCampaignOf::OnDeactivate(now);
    frameworkActivated_ = true;
    // Without this, OpenToday would refuse the next calendar. The activation time stays, as the
    // cooldown counts from it.
    calendar_.Clear();
}

void DormantCalendarCampaign::OnReset() {
    FeatureCampaignOf::OnReset();
    // Lets absence open a calendar again.
    frameworkActivated_ = false;
    calendar_.Clear();
}

void DormantCalendarCampaign::Serialize(DormantCalendarState& state) const {
    FeatureCampaignOf::Serialize(state);
    // The ready flag is not saved; Restore works it out from the window.
    calendar_.Write(state.ld, state.ts, state.cd);
}

bool DormantCalendarCampaign::TryDeserialize(UtcTime now, const DormantCalendarState& state) {
    bool unreadable = false;
    const std::optional<UtcTime> last = DayCalendar::SavedCollectTime(state.ts, state.ld, now, unreadable);
    if (unreadable) {
        feature_.Logger()->LogWarning("[" + feature_.Tag() +
                                          "] The saved calendar (ld {Day}, ts {Time}) is refused: the calendar ends",
                                      state.ld, state.ts);
    }
    if (!last) {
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
    calendar_.Restore(*last, dayIndex, gap, state.cd, now);
    return true;
}

// --- the feature

DormantCalendarFeature::DormantCalendarFeature(std::shared_ptr<Features::IFeatureContext> context,
                                               const Features::FeatureOptions& options,
                                               std::shared_ptr<IDormantCalendarAnalytics> analytics)
    : DayCalendarFeature(std::move(context), &options, UpdateIntervalMilliseconds), analytics_(std::move(analytics)) {}

std::shared_ptr<DormantCalendarCampaign>
DormantCalendarFeature::CreateCampaign(const DormantCalendarCampaignDto& record) {
    // The campaign keeps a plain reference to this feature, so the feature must outlive it.
    return std::make_shared<DormantCalendarCampaign>(*this, Player(), record);
}

std::shared_ptr<DormantCalendarState> DormantCalendarFeature::GetSerializableState() {
    if (!ActiveCampaign()) {
        return nullptr;
    }
    return std::make_shared<DormantCalendarState>(ActiveCampaign()->GetSerializableState());
}

void DormantCalendarFeature::CollectReward(DormantCalendarCampaign& campaign, const SkuBundle& reward,
                                           std::int32_t daysStreak, const std::shared_ptr<const Funnel>& funnel) {
    // The handler runs only if the inventory added something; the calendar has moved on either
    // way. It captures by reference, so it must not be kept beyond this call.
    AddReward(reward, BonusType, funnel, "OnCalendarCollected",
              [&] { OnCalendarCollected(campaign, reward, daysStreak, funnel); });
}

void DormantCalendarFeature::CalendarCountdownStarted(DormantCalendarCampaign& campaign) {
    Announce(campaign, "OnCalendarCountdownStarted", [&] { OnCalendarCountdownStarted(campaign); });
}

void DormantCalendarFeature::CalendarReady(DormantCalendarCampaign& campaign) {
    Announce(campaign, "OnCalendarReady", [&] { OnCalendarReady(campaign); });
}

void DormantCalendarFeature::CalendarIsAboutToActivate(std::int32_t skipDays, std::int32_t totalInactiveDays,
                                                       std::optional<UtcTime> lastSessionStartTime,
                                                       const std::shared_ptr<const Funnel>& funnel) {
    // Unlike the announcements, this marks nothing changed and writes no state: it is only a
    // report made while activation is being decided.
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
    // The message gets its own copy of the bundle. It goes out before the analytics, so an
    // exception from sending it skips the analytics call.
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
