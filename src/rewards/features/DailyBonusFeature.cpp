/*
 * Runs the seven-day calendar from saved state to paid reward. A fetch first converts an old save,
 * then the campaign restores its calendar or refuses the save; activation opens the day and
 * announces whether it is ready or counting down. The periodic update announces a newly opened day
 * or replaces a finished calendar. Collecting goes from the campaign to the feature, which pays
 * the reward and then reports it by message and analytics. The campaign's calendar_ is the shared
 * state behind all of this, and it must be moved and stored before a payment.
 */
#include "rewards/features/DailyBonusFeature.h"

#include "features/segments/SegmentExtensions.h"

#include "framework/app/Messenger.h"
#include "framework/common/StringUtility.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

namespace {

// Day indexes run from 0 to 6; an index of 7 means that all rewards are collected and the calendar
// is finished.
constexpr std::int32_t DailyCalendarDays = 7;
// The threshold used when an auto-collect key is absent: the largest int32, which no ordinary
// level or day count reaches.
constexpr std::int32_t NoAutoCollect = std::numeric_limits<std::int32_t>::max();

// The older saves' ticks as Unix seconds; none when the clock cannot hold them.
std::optional<std::int64_t> UnixSecondsOfTicks(std::int64_t ticks) {
    // Ticks before 1970 give none. Exactly the epoch gives 0, which a saved state reads as no
    // collect time.
    if (ticks < DailyBonusFeature::UnixEpochTicks) {
        return std::nullopt;
    }
    // A tick is 100 ns, so ten million make a second; a fraction is dropped. For example,
    // 621356832000000000 ticks are 864000000000 past the epoch, which gives 86400, one day.
    return (ticks - DailyBonusFeature::UnixEpochTicks) / 10'000'000;
}

} // namespace

std::string DailyBonusCollectedMessage::ToString() const {
    return "DailyBonusCollectedMessage(Campaign=" + (campaign_ ? campaign_->ToString() : std::string()) + ")";
}

// --- the campaign

DailyBonusCampaign::DailyBonusCampaign(DailyBonusFeature& feature, const DailyBonusCampaignDto& record)
    : DayCalendarCampaign(feature, record) {
    // A record without rewards leaves the list empty, and GetRewardBundleImageUrl then returns
    // none.
    if (record.r) {
        for (const DailyBonusRewardDto& day : *record.r) {
            // A day without a picture still adds an empty entry, so that positions in the list
            // stay equal to day indexes.
            rewardBundleImageUrls_.push_back(day.burl.value_or(std::string()));
        }
    }
}

std::optional<std::string> DailyBonusCampaign::GetRewardBundleImageUrl(std::int32_t dayIndex) const {
    // This check also protects the clamp below, whose upper bound would be -1 for an empty list.
    if (rewardBundleImageUrls_.empty()) {
        return std::nullopt;
    }
    // An index outside the list takes the nearest day: with seven pictures, 7 (a finished
    // calendar) shows the picture of index 6, and -1 that of index 0.
    const std::string& path = rewardBundleImageUrls_[static_cast<std::size_t>(
        std::clamp(dayIndex, 0, static_cast<std::int32_t>(rewardBundleImageUrls_.size()) - 1))];
    const auto resolver = UrlResolver();
    // An empty path is returned as it is, and without a resolver the raw path is returned.
    return path.empty() || !resolver ? path : resolver->Resolve(path);
}

bool DailyBonusCampaign::TryCollectReward(std::shared_ptr<const Funnel> funnel,
                                          std::shared_ptr<const SkuBundle>& reward) {
    // Cleared first, so a refused call leaves the caller with null and not with an earlier reward.
    reward.reset();
    if (!CanCollectReward() || CheckDisabled("TryCollectReward")) {
        return false;
    }
    // Read before the calendar moves, since the payment, the message and the analytics all need
    // the index of the day being paid, not of the next one.
    const std::int32_t collected = calendar_.DayIndex();
    // The filtered bundle is the one paid, reported and handed back, so the caller sees the same
    // reward that was sent to the inventory.
    auto paid = std::make_shared<SkuBundle>(feature_.FilteredReward(GetReward(collected)));
    // The calendar moves and is in the player's features store before the reward reaches the inventory: a save
    // that holds the reward holds the move too, and a save from before both holds neither.
    calendar_.Collect(Now(), collected);
    feature_.WriteStateNow();
    feature_.CollectReward(*this, *paid, collected, funnel);
    // Announced last, once the reward has been handled, so listeners learn of the collection
    // before the countdown to the next day.
    feature_.BonusCountdownStarted(*this);
    reward = std::move(paid);
    return true;
}

void DailyBonusCampaign::Update() {
    // A ready calendar was already announced; returning here is what keeps the ready message to
    // one per window, although this runs on each periodic pass.
    if (calendar_.IsReady() || !CanCollectReward()) {
        return;
    }
    if (calendar_.DayIndex() >= DailyCalendarDays) {
        // All seven collected: a new calendar (this object again when it is the only campaign).
        feature_.StartNewCampaign();
        // Nothing may touch calendar_ after the restart: this same object may already be running
        // the new calendar.
        return;
    }
    // Set before the announcement, so listeners find the calendar ready and the next pass does not
    // announce it again.
    calendar_.SetReady(true);
    feature_.BonusReady(*this);
}

void DailyBonusCampaign::SetActiveDayIndex(std::int32_t dayIndex) {
    // Marked ready by hand and announced below, so the next Update does not send a second ready
    // message.
    calendar_.SetReady(true);
    calendar_.SetDayIndex(dayIndex);
    // The window is set to the start of today, so it is already open.
    calendar_.SetWindow(CalendarDays::Date(Now()));
    feature_.BonusReady(*this);
}

void DailyBonusCampaign::SetRewardTimer(Span countdown) {
    // Only a negative countdown is ready at once. Zero still announces a countdown, and a later
    // Update makes the day ready once it can be collected.
    calendar_.SetReady(countdown < Span::zero());
    calendar_.SetWindow(Now() + countdown);
    SendReadyOrCountdown();
}

void DailyBonusCampaign::SendReadyOrCountdown() {
    if (calendar_.IsReady()) {
        feature_.BonusReady(*this);
    } else {
        feature_.BonusCountdownStarted(*this);
    }
}

void DailyBonusCampaign::OnActivate(UtcTime now) {
    // The base activation runs first; the announcement comes last because it depends on the ready
    // flag that opening the calendar may change.
    FeatureCampaignOf::OnActivate(now);
    // A calendar without a collect time is fresh: day 1 can be collected at once.
    calendar_.OpenToday(now);
    SendReadyOrCountdown();
}

void DailyBonusCampaign::OnDeactivate(UtcTime now) {
    FeatureCampaignOf::OnDeactivate(now);
    // The calendar is emptied only after the base has finished deactivating.
    calendar_.Clear();
}

void DailyBonusCampaign::OnReset() {
    calendar_.Clear();
    FeatureCampaignOf::OnReset();
}

void DailyBonusCampaign::Serialize(DailyBonusState& state) const {
    FeatureCampaignOf::Serialize(state);
    calendar_.Write(state.d, state.ts, state.cd);
    // The old-format marker is never written back, so a state saved here is not taken for ticks
    // again by FetchWithStateAsync.
    state.id.reset();
}

bool DailyBonusCampaign::TryDeserialize(UtcTime now, const DailyBonusState& state) {
    bool unreadable = false;
    // Expects ts in Unix seconds: an old save in ticks must have been converted before it gets
    // here. `unreadable` separates a refused value, which is logged, from a save that simply has
    // no collect time.
    const std::optional<UtcTime> last = DayCalendar::SavedCollectTime(state.ts, state.d, now, unreadable);
    if (unreadable) {
        // Outside input the calendar cannot hold: a fresh one starts, the save is replaced at the next save.
        feature_.Logger()->LogWarning("[" + feature_.Tag() +
                                          "] The saved calendar (d {Day}, ts {Time}) is refused: a new calendar starts",
                                      state.d, state.ts);
    }
    if (!last) {
        return false;
    }
    std::int32_t dayIndex = state.d;
    // Counted in calendar days, not in spans of 24 hours. A collection on the 1st gives 1 on the
    // 2nd, 2 on the 3rd (one day missed) and 3 on the 4th, which is too late.
    const std::int64_t gap = CalendarDays::Between(*last, now);
    if (gap > 2) {
        return false;
    }
    // A finished calendar is over, whether its last day was yesterday or the day before: a missed day after the
    // seventh collection does not pay the top reward again.
    if (gap >= 1 && dayIndex >= DailyCalendarDays) {
        return false;
    }
    // For example, a save with d 3 from two days ago resumes at index 4.
    if (gap == 2) {
        // One missed day: its reward is lost, the calendar goes on.
        ++dayIndex;
    }
    calendar_.Restore(*last, dayIndex, gap, state.cd, now);
    return true;
}

// --- the cheats

void DailyBonusCheats::SetActiveDay(std::int32_t day) {
    if (const auto& campaign = feature_.ActiveCampaign()) {
        // Days above seven count as seven. Days 1 and below become index 0, day 3 becomes 2, and
        // day 9 becomes 6, so the cheat cannot select the finished state. Subtracting only from 2
        // up also avoids overflow for the smallest int32.
        day = std::min(day, DailyCalendarDays);
        campaign->SetActiveDayIndex(day < 2 ? 0 : day - 1);
    }
}

void DailyBonusCheats::SetNextRewardTimerMinutes(double minutes) {
    if (const auto& campaign = feature_.ActiveCampaign()) {
        // Fractions of a minute are kept: 1.5 becomes 90 seconds. A negative value makes the
        // reward ready at once.
        campaign->SetRewardTimer(std::chrono::duration_cast<DailyBonusCampaign::Span>(
            std::chrono::duration<double, std::ratio<60>>(minutes)));
    }
}

// --- the feature

DailyBonusFeature::DailyBonusFeature(std::shared_ptr<Features::IFeatureContext> context,
                                     const Features::FeatureOptions& options,
                                     std::shared_ptr<IDailyBonusAnalytics> analytics)
    : DayCalendarFeature(std::move(context), &options, UpdateIntervalMilliseconds), analytics_(std::move(analytics)) {}

DailyBonusCheats& DailyBonusFeature::Cheats() {
    // Created on first use and then kept. The object refers back to this feature and is owned by
    // it, so the returned reference must not outlive the feature.
    if (!cheats_) {
        cheats_ = std::make_unique<DailyBonusCheats>(*this);
    }
    return *cheats_;
}

std::shared_ptr<DailyBonusCampaign> DailyBonusFeature::CreateCampaign(const DailyBonusCampaignDto& record) {
    return std::make_shared<DailyBonusCampaign>(*this, record);
}

std::shared_ptr<DailyBonusState> DailyBonusFeature::GetSerializableState() {
    // Without an active campaign there is no calendar to save, and null is returned.
    if (!ActiveCampaign()) {
        return nullptr;
    }
    return std::make_shared<DailyBonusState>(ActiveCampaign()->GetSerializableState());
}

Task<> DailyBonusFeature::FetchWithStateAsync(std::shared_ptr<DailyBonusState> state, CancellationToken token) {
    // An old save is recognised by having no campaign id but a non-negative "id". A state with a
    // positive cid is already in seconds and must not be converted a second time.
    if (state && state->cid <= 0 && state->id && *state->id >= 0) {
        // The older format: the collect time in ticks, the campaign the player would be given now.
        const std::optional<std::int64_t> seconds = UnixSecondsOfTicks(state->ts);
        if (!seconds) {
            Logger()->LogWarning("[" + Tag() + "] The saved collect time in ticks {Ticks} is refused", state->ts);
        }
        // Refused ticks become 0, that is, no collect time, so the campaign does not restore this
        // save and begins afresh.
        state->ts = seconds.value_or(0);
        // If no campaign can be picked now, cid keeps its value of zero or below.
        if (const auto picked = Campaigns().FilterOne(Now())) {
            state->cid = picked->Id();
        }
        state->id.reset();
    }
    // The state is moved away here, so the conversion has to be complete before this line.
    Task<> fetch = DayCalendarFeature::FetchWithStateAsync(std::move(state), std::move(token));
    co_await fetch;
}

void DailyBonusFeature::CollectReward(DailyBonusCampaign& campaign, const SkuBundle& reward, std::int32_t daysStreak,
                                      const std::shared_ptr<const Funnel>& funnel) {
    // The callback captures the arguments by reference and is valid only while this call runs.
    AddReward(reward, BonusType, funnel, "OnBonusCollected",
              [&] { OnBonusCollected(campaign, reward, daysStreak, funnel); });
}

void DailyBonusFeature::BonusCountdownStarted(DailyBonusCampaign& campaign) {
    // Goes through Announce to the virtual handler, so a derived feature can change what is sent
    // without touching the campaign's logic.
    Announce(campaign, "OnBonusCountdownStarted", [&] { OnBonusCountdownStarted(campaign); });
}

void DailyBonusFeature::BonusReady(DailyBonusCampaign& campaign) {
    Announce(campaign, "OnBonusReady", [&] { OnBonusReady(campaign); });
}

void DailyBonusFeature::OnBonusCountdownStarted(DailyBonusCampaign& campaign) {
    MessengerExtensions::Send(*Messenger(),
                              DailyBonusCountdownStartedMessage(SharedCalendarCampaign(ActiveCampaign(), campaign)));
}

void DailyBonusFeature::OnBonusReady(DailyBonusCampaign& campaign) {
    MessengerExtensions::Send(*Messenger(), DailyBonusReadyMessage(SharedCalendarCampaign(ActiveCampaign(), campaign)));
}

void DailyBonusFeature::OnBonusCollected(DailyBonusCampaign& campaign, const SkuBundle& reward, std::int32_t daysStreak,
                                         const std::shared_ptr<const Funnel>& funnel) {
    // The message goes out before the analytics event. It gets its own copy of the reward, because
    // the caller still uses the bundle afterwards.
    MessengerExtensions::Send(*Messenger(),
                              DailyBonusCollectedMessage(SharedCalendarCampaign(ActiveCampaign(), campaign), daysStreak,
                                                         SkuBundle(reward), funnel));
    // Analytics is optional. It receives the zero-based index, and the adapter adds the 1.
    if (analytics_) {
        analytics_->SendCampaignRewardCollected(campaign, reward, daysStreak, funnel);
    }
}

void DailyBonusFeature::OnCampaignStarted(DailyBonusCampaign& campaign) {
    MessengerExtensions::Send(*Messenger(),
                              DailyBonusCampaignStartedMessage(SharedCalendarCampaign(ActiveCampaign(), campaign)));
}

void DailyBonusFeature::OnCampaignCompleted(DailyBonusCampaign& campaign) {
    // If this campaign is no longer the active one, the message's handle does not keep it alive,
    // so a listener must not store it beyond the message.
    MessengerExtensions::Send(*Messenger(),
                              DailyBonusCampaignCompletedMessage(SharedCalendarCampaign(ActiveCampaign(), campaign)));
}

// --- the data keys

std::int32_t DailyBonusExtensions::ReadInt(const Features::FeatureCampaign& campaign, std::string_view key,
                                           std::int32_t absent) {
    std::string text;
    // The absent value is used only when the key is missing; a key whose text is not an integer
    // gives 0 instead.
    if (!const_cast<Features::FeatureCampaign&>(campaign).Data().TryGetValue(key, text)) {
        return absent;
    }
    std::int32_t value = 0;
    return StringUtility::TryParseInt32(text, value) ? value : 0;
}

std::vector<std::int32_t> DailyBonusExtensions::ReadInts(const Features::FeatureCampaign& campaign,
                                                         std::string_view key) {
    std::string text;
    if (!const_cast<Features::FeatureCampaign&>(campaign).Data().TryGetValue(key, text)) {
        return {};
    }
    return StringUtility::SplitCsvInt(text);
}

namespace {

bool InListedSegments(const DailyBonusCampaign& campaign, std::string_view key,
                      const Segments::ISegmentQuery* segments) {
    const std::vector<std::int32_t> ids = DailyBonusExtensions::ReadInts(campaign, key);
    // The cheap checks come first: the query is asked only when it exists and the key lists at
    // least one segment. With "12,40" a player in segment 40 alone passes.
    return segments != nullptr && !ids.empty() && Segments::SegmentExtensions::ContainsAny(*segments, ids);
}

} // namespace

bool DailyBonusExtensions::GetIfLobbyButtonVisible(const DailyBonusCampaign& campaign,
                                                   const Segments::ISegmentQuery* segments) {
    return InListedSegments(
        campaign, campaign.CanCollectReward() ? "show_lobby_button_segments" : "show_lobby_when_no_reward_segments",
        segments);
}

bool DailyBonusExtensions::IsLocalNotificationsEnabled(const DailyBonusCampaign& campaign,
                                                       const Segments::ISegmentQuery* segments) {
    return InListedSegments(campaign, "notifications_segments", segments);
}

std::int32_t DailyBonusExtensions::GetAutoCollectLogicEnableLevel(const DailyBonusCampaign& campaign) {
    return ReadInt(campaign, "auto_collect_from_level", NoAutoCollect);
}

bool DailyBonusExtensions::IsAutoCollectEnabled(const DailyBonusCampaign& campaign, std::int32_t playerLevel,
                                                std::int32_t daysSinceInstall) {
    // Either condition is enough. With "auto_collect_from_level" at 10 and no day key, level 10
    // enables it, while level 9 does not even 400 days after install.
    return playerLevel >= GetAutoCollectLogicEnableLevel(campaign) ||
           daysSinceInstall >= ReadInt(campaign, "auto_collect_from_day", NoAutoCollect);
}

bool DailyBonusExtensions::IsDailyBonusDayGolden(const DailyBonusCampaign& campaign, std::int32_t dayIndex) {
    // The listed numbers are compared with the index as they stand, so for calendar indexes "6"
    // marks the seventh day.
    const std::vector<std::int32_t> golden = ReadInts(campaign, "golden_days");
    return std::find(golden.begin(), golden.end(), dayIndex) != golden.end();
}

std::int32_t DailyBonusExtensions::GetRewardBundleImageIndex(const DailyBonusCampaign& campaign,
                                                             std::int32_t rewardIndex) {
    const std::vector<std::int32_t> tiers = ReadInts(campaign, "reward_bundle_images");
    // The sign is checked before the cast, which would turn a negative index into a huge one. With
    // "1,1,2", index 2 gives 2 and index 3 gives 0.
    return rewardIndex >= 0 && rewardIndex < static_cast<std::int32_t>(tiers.size())
               ? tiers[static_cast<std::size_t>(rewardIndex)]
               : 0;
}

std::int32_t DailyBonusExtensions::GetNotificationPermissionReminderInappId(DailyBonusFeature& feature) {
    std::string text;
    std::int32_t value = 0;
    // Read from the feature's data, not from a campaign's, so it does not depend on an active
    // campaign. Text that is no number gives 0, just as a missing key does.
    return feature.Data().TryGetValue("enable_notif_inapp", text) && StringUtility::TryParseInt32(text, value) ? value
                                                                                                               : 0;
}

} // namespace Corvella::Tillora
