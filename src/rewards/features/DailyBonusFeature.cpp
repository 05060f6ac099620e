#include "rewards/features/DailyBonusFeature.h"

#include "features/framework/FeatureRewards.h"
#include "features/segments/SegmentExtensions.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundleExtensions.h"

#include "framework/app/Messenger.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/common/StringUtility.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

namespace {

constexpr std::chrono::days OneDay{1};
constexpr std::int32_t DailyCalendarDays = 7;
constexpr std::int32_t NoAutoCollect = std::numeric_limits<std::int32_t>::max();

std::shared_ptr<SkuBundle> DailyReward(const SkuBundleDto& dto) {
    std::shared_ptr<SkuBundle> reward = SkuBundleExtensions::ToBundle(dto, false);
    return reward ? reward : std::make_shared<SkuBundle>();
}

// The older saves' ticks as Unix seconds; none when the clock cannot hold them.
std::optional<std::int64_t> UnixSecondsOfTicks(std::int64_t ticks) {
    if (ticks < DailyBonusFeature::UnixEpochTicks) {
        return std::nullopt;
    }
    return (ticks - DailyBonusFeature::UnixEpochTicks) / 10'000'000;
}

} // namespace

std::string DailyBonusCollectedMessage::ToString() const {
    return "DailyBonusCollectedMessage(Campaign=" + (campaign_ ? campaign_->ToString() : std::string()) + ")";
}

// --- the campaign

DailyBonusCampaign::DailyBonusCampaign(DailyBonusFeature& feature, const DailyBonusCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature) {
    if (record.r) {
        for (const DailyBonusRewardDto& day : *record.r) {
            rewards_.push_back(DailyReward(day.r));
            rewardBundleImageUrls_.push_back(day.burl.value_or(std::string()));
        }
    }
}

UtcTime DailyBonusCampaign::Now() const {
    return feature_.TimeProvider()->Now();
}

bool DailyBonusCampaign::CanCollectReward() const {
    return CalendarDays::CanCollect(lastCollectTime_, nextCollectTime_, Now());
}

DailyBonusCampaign::Span DailyBonusCampaign::CountdownTimer() const {
    return CalendarDays::Countdown(lastCollectTime_, nextCollectTime_, Now());
}

const SkuBundle& DailyBonusCampaign::GetReward(std::int32_t dayIndex) const {
    return CalendarDays::RewardOfDay(rewards_, dayIndex);
}

std::optional<std::string> DailyBonusCampaign::GetRewardBundleImageUrl(std::int32_t dayIndex) const {
    if (rewardBundleImageUrls_.empty()) {
        return std::nullopt;
    }
    const std::string& path = rewardBundleImageUrls_[static_cast<std::size_t>(
        std::clamp(dayIndex, 0, static_cast<std::int32_t>(rewardBundleImageUrls_.size()) - 1))];
    const auto resolver = UrlResolver();
    return path.empty() || !resolver ? path : resolver->Resolve(path);
}

bool DailyBonusCampaign::TryCollectReward(std::shared_ptr<const Funnel> funnel,
                                          std::shared_ptr<const SkuBundle>& reward) {
    reward.reset();
    if (!CanCollectReward() || CheckDisabled("TryCollectReward")) {
        return false;
    }
    const UtcTime now = Now();
    const std::int32_t collected = dayIndex_;
    auto paid = std::make_shared<SkuBundle>(feature_.FilteredReward(GetReward(collected)));
    // The calendar moves and is in the player's features store before the reward reaches the inventory: a save
    // that holds the reward holds the move too, and a save from before both holds neither.
    ready_ = false;
    lastCollectTime_ = now;
    nextCollectTime_ = CalendarDays::Date(now) + OneDay;
    completedDays_.insert(collected);
    dayIndex_ = collected + 1;
    feature_.WriteStateNow();
    feature_.CollectReward(*this, *paid, collected, funnel);
    feature_.BonusCountdownStarted(*this);
    reward = std::move(paid);
    return true;
}

void DailyBonusCampaign::Update() {
    if (ready_ || !CanCollectReward()) {
        return;
    }
    if (dayIndex_ >= DailyCalendarDays) {
        // All seven collected: a new calendar (this object again when it is the only campaign).
        feature_.StartNewCampaign();
        return;
    }
    ready_ = true;
    feature_.BonusReady(*this);
}

void DailyBonusCampaign::SetActiveDayIndex(std::int32_t dayIndex) {
    const UtcTime today = CalendarDays::Date(Now());
    ready_ = true;
    dayIndex_ = dayIndex;
    lastCollectTime_ = today - OneDay;
    nextCollectTime_ = today;
    feature_.BonusReady(*this);
}

void DailyBonusCampaign::SetRewardTimer(Span countdown) {
    ready_ = countdown < Span::zero();
    nextCollectTime_ = Now() + countdown;
    lastCollectTime_ = *nextCollectTime_ - OneDay;
    SendReadyOrCountdown();
}

void DailyBonusCampaign::SendReadyOrCountdown() {
    if (ready_) {
        feature_.BonusReady(*this);
    } else {
        feature_.BonusCountdownStarted(*this);
    }
}

void DailyBonusCampaign::OnActivate(UtcTime now) {
    FeatureCampaignOf::OnActivate(now);
    if (!lastCollectTime_) {
        // A fresh calendar: day 1 can be collected at once.
        lastCollectTime_ = CalendarDays::Date(now) - OneDay;
        nextCollectTime_ = CalendarDays::Date(now);
    }
    SendReadyOrCountdown();
}

void DailyBonusCampaign::Clear() {
    lastCollectTime_.reset();
    nextCollectTime_.reset();
    dayIndex_ = 0;
    ready_ = false;
    completedDays_.clear();
}

void DailyBonusCampaign::OnDeactivate(UtcTime now) {
    FeatureCampaignOf::OnDeactivate(now);
    Clear();
}

void DailyBonusCampaign::OnReset() {
    Clear();
    FeatureCampaignOf::OnReset();
}

void DailyBonusCampaign::Serialize(DailyBonusState& state) const {
    FeatureCampaignOf::Serialize(state);
    state.d = dayIndex_;
    state.ts = lastCollectTime_ ? DateTimeUtility::ToUnixTimestamp(*lastCollectTime_) : 0;
    state.cd.emplace(completedDays_.begin(), completedDays_.end());
    state.id.reset();
}

bool DailyBonusCampaign::TryDeserialize(UtcTime now, const DailyBonusState& state) {
    if (state.ts <= 0) {
        return false;
    }
    const std::optional<UtcTime> last = DateTimeUtility::FromUnixTimestamp(state.ts);
    if (!last || state.d < 0) {
        // Outside input the calendar cannot hold: a fresh one starts, the save is replaced at the next save.
        feature_.Logger()->LogWarning("[" + feature_.Tag() +
                                          "] The saved calendar (d {Day}, ts {Time}) is refused: a new calendar starts",
                                      state.d, state.ts);
        return false;
    }
    // A collect time later than now (a clock set back) starts afresh; one in this very second is kept, or a
    // restart within the second of a collection would pay that day again.
    if (*last > now) {
        return false;
    }
    std::int32_t dayIndex = state.d;
    const std::int64_t gap = CalendarDays::Between(*last, now);
    if (gap > 2) {
        return false;
    }
    // A finished calendar is over, whether its last day was yesterday or the day before: a missed day after the
    // seventh collection does not pay the top reward again.
    if (gap >= 1 && dayIndex >= DailyCalendarDays) {
        return false;
    }
    if (gap == 2) {
        // One missed day: its reward is lost, the calendar goes on.
        ++dayIndex;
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

// --- the cheats

void DailyBonusCheats::SetActiveDay(std::int32_t day) {
    if (const auto& campaign = feature_.ActiveCampaign()) {
        day = std::min(day, DailyCalendarDays);
        campaign->SetActiveDayIndex(day < 2 ? 0 : day - 1);
    }
}

void DailyBonusCheats::SetNextRewardTimerMinutes(double minutes) {
    if (const auto& campaign = feature_.ActiveCampaign()) {
        campaign->SetRewardTimer(std::chrono::duration_cast<DailyBonusCampaign::Span>(
            std::chrono::duration<double, std::ratio<60>>(minutes)));
    }
}

// --- the feature

DailyBonusFeature::DailyBonusFeature(std::shared_ptr<Features::IFeatureContext> context,
                                     const Features::FeatureOptions& options,
                                     std::shared_ptr<IDailyBonusAnalytics> analytics)
    : SingleCampaignFeature(std::move(context), &options, UpdateIntervalMilliseconds),
      analytics_(std::move(analytics)) {}

DailyBonusCheats& DailyBonusFeature::Cheats() {
    if (!cheats_) {
        cheats_ = std::make_unique<DailyBonusCheats>(*this);
    }
    return *cheats_;
}

std::shared_ptr<DailyBonusCampaign> DailyBonusFeature::CreateCampaign(const DailyBonusCampaignDto& record) {
    return std::make_shared<DailyBonusCampaign>(*this, record);
}

std::shared_ptr<DailyBonusState> DailyBonusFeature::GetSerializableState() {
    if (!ActiveCampaign()) {
        return nullptr;
    }
    return std::make_shared<DailyBonusState>(ActiveCampaign()->GetSerializableState());
}

Task<> DailyBonusFeature::FetchWithStateAsync(std::shared_ptr<DailyBonusState> state, CancellationToken token) {
    if (state && state->cid <= 0 && state->id && *state->id >= 0) {
        // The older format: the collect time in ticks, the campaign the player would be given now.
        const std::optional<std::int64_t> seconds = UnixSecondsOfTicks(state->ts);
        if (!seconds) {
            Logger()->LogWarning("[" + Tag() + "] The saved collect time in ticks {Ticks} is refused", state->ts);
        }
        state->ts = seconds.value_or(0);
        if (const auto picked = Campaigns().FilterOne(Now())) {
            state->cid = picked->Id();
        }
        state->id.reset();
    }
    Task<> fetch = SingleCampaignFeature::FetchWithStateAsync(std::move(state), std::move(token));
    co_await fetch;
}

void DailyBonusFeature::WriteStateNow() {
    // Nothing while no campaign is active (a restore under way): the saved state stays as it is.
    std::optional<std::string> text;
    Guard("Serialize", [&] { text = Serialize(); });
    if (text) {
        Player()->Features().SetValue(SerializationKey(), *text);
    }
}

void DailyBonusFeature::OnUpdate() {
    if (const auto& campaign = ActiveCampaign()) {
        campaign->Update();
    }
}

SkuBundle DailyBonusFeature::FilteredReward(const SkuBundle& reward) {
    return Features::FilteredReward(reward, *Logger(), "FilteredReward");
}

void DailyBonusFeature::CollectReward(DailyBonusCampaign& campaign, const SkuBundle& reward, std::int32_t daysStreak,
                                      const std::shared_ptr<const Funnel>& funnel) {
    if (Inventory().Add(reward, SkuTransactionContext(BonusType, Tag(), funnel))) {
        Guard("OnBonusCollected", [&] { OnBonusCollected(campaign, reward, daysStreak, funnel); });
    }
    SetChangedAndDirty();
}

void DailyBonusFeature::BonusCountdownStarted(DailyBonusCampaign& campaign) {
    Guard("OnBonusCountdownStarted", [&] { OnBonusCountdownStarted(campaign); });
    WrittenNow(campaign);
}

void DailyBonusFeature::BonusReady(DailyBonusCampaign& campaign) {
    Guard("OnBonusReady", [&] { OnBonusReady(campaign); });
    WrittenNow(campaign);
}

void DailyBonusFeature::WrittenNow(const DailyBonusCampaign& campaign) {
    SetChangedAndDirty();
    // A new window is in the player's features store at once: a quit before the next save pass loses no day.
    if (ActiveCampaign().get() == &campaign) {
        WriteStateNow();
    }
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
    MessengerExtensions::Send(*Messenger(),
                              DailyBonusCollectedMessage(SharedCalendarCampaign(ActiveCampaign(), campaign), daysStreak,
                                                         SkuBundle(reward), funnel));
    if (analytics_) {
        analytics_->SendCampaignRewardCollected(campaign, reward, daysStreak, funnel);
    }
}

void DailyBonusFeature::OnCampaignStarted(DailyBonusCampaign& campaign) {
    MessengerExtensions::Send(*Messenger(),
                              DailyBonusCampaignStartedMessage(SharedCalendarCampaign(ActiveCampaign(), campaign)));
}

void DailyBonusFeature::OnCampaignCompleted(DailyBonusCampaign& campaign) {
    MessengerExtensions::Send(*Messenger(),
                              DailyBonusCampaignCompletedMessage(SharedCalendarCampaign(ActiveCampaign(), campaign)));
}

// --- the data keys

std::int32_t DailyBonusExtensions::ReadInt(const Features::FeatureCampaign& campaign, std::string_view key,
                                           std::int32_t absent) {
    std::string text;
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
    return playerLevel >= GetAutoCollectLogicEnableLevel(campaign) ||
           daysSinceInstall >= ReadInt(campaign, "auto_collect_from_day", NoAutoCollect);
}

bool DailyBonusExtensions::IsDailyBonusDayGolden(const DailyBonusCampaign& campaign, std::int32_t dayIndex) {
    const std::vector<std::int32_t> golden = ReadInts(campaign, "golden_days");
    return std::find(golden.begin(), golden.end(), dayIndex) != golden.end();
}

std::int32_t DailyBonusExtensions::GetRewardBundleImageIndex(const DailyBonusCampaign& campaign,
                                                             std::int32_t rewardIndex) {
    const std::vector<std::int32_t> tiers = ReadInts(campaign, "reward_bundle_images");
    return rewardIndex >= 0 && rewardIndex < static_cast<std::int32_t>(tiers.size())
               ? tiers[static_cast<std::size_t>(rewardIndex)]
               : 0;
}

std::int32_t DailyBonusExtensions::GetNotificationPermissionReminderInappId(DailyBonusFeature& feature) {
    std::string text;
    std::int32_t value = 0;
    return feature.Data().TryGetValue("enable_notif_inapp", text) && StringUtility::TryParseInt32(text, value) ? value
                                                                                                               : 0;
}

} // namespace Corvella::Tillora
