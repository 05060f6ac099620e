#pragma once

// What the day calendars (the daily bonus, the returning player's calendar, the monthly rewards) share: the UTC
// days, the window of one day's collection with the calendar's index and the days collected, the campaign over its
// configured days, and the feature's steps around a collection (the state written into the player's features store at
// once, the inventory add, the announcements guarded and marked changed). Main thread only.

#include "features/framework/CampaignFeature.h"
#include "features/framework/FeatureRewards.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuBundleExtensions.h"

#include "framework/common/Funnel.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// The UTC date of a time (its day's 00:00) and the whole days between two times' dates; and the rules of a day
// calendar's window that the daily bonus and the returning player's calendar share: a day can be collected from
// its next collect time for one day, once a collection has set that time after the last one; the countdown is
// the whole seconds up to the next collect time (0 without one or once it has come); a day's reward is clamped to
// the calendar's days (none without days).
struct CalendarDays {
    static UtcTime Date(UtcTime time) { return std::chrono::floor<std::chrono::days>(time); }
    static std::int64_t Between(UtcTime from, UtcTime to) {
        return std::chrono::duration_cast<std::chrono::days>(Date(to) - Date(from)).count();
    }
    static bool CanCollect(const std::optional<UtcTime>& last, const std::optional<UtcTime>& next, UtcTime now) {
        return last && next && *last < *next && *next <= now && now < *next + std::chrono::days{1};
    }
    static std::chrono::seconds Countdown(const std::optional<UtcTime>& last, const std::optional<UtcTime>& next,
                                          UtcTime now) {
        if (!next || (last && *next <= *last) || *next <= now) {
            return std::chrono::seconds::zero();
        }
        return std::chrono::ceil<std::chrono::seconds>(*next - now);
    }
    static const SkuBundle& RewardOfDay(const std::vector<std::shared_ptr<SkuBundle>>& rewards, std::int32_t dayIndex) {
        if (rewards.empty()) {
            return *SkuBundle::Empty();
        }
        return *rewards[static_cast<std::size_t>(
            std::clamp(dayIndex, 0, static_cast<std::int32_t>(rewards.size()) - 1))];
    }
};

// One day calendar of a campaign: the index of the next day to collect, the last collect time and the start of the
// next window (none before a calendar opens), whether the window's ready message has gone out, and the days
// recorded as collected. The campaign decides which day it records and when a saved calendar is refused.
class DayCalendar {
public:
    using Span = std::chrono::seconds;

    std::int32_t DayIndex() const noexcept { return dayIndex_; }
    const std::optional<UtcTime>& LastCollectTime() const noexcept { return lastCollectTime_; }
    const std::optional<UtcTime>& NextCollectTime() const noexcept { return nextCollectTime_; }
    bool IsReady() const noexcept { return ready_; }
    const std::set<std::int32_t>& CompletedDays() const noexcept { return completedDays_; }

    bool CanCollect(UtcTime now) const { return CalendarDays::CanCollect(lastCollectTime_, nextCollectTime_, now); }
    Span Countdown(UtcTime now) const { return CalendarDays::Countdown(lastCollectTime_, nextCollectTime_, now); }

    // A calendar that has not opened yet opens today: its day collectable from today's 00:00, no day collected.
    // False (nothing changed) when it has a collect time already.
    bool OpenToday(UtcTime now);
    // The current day collected at `now`: the ready flag cleared, the next window at the coming midnight, `completed`
    // recorded as collected and the index one on. Returns the index collected.
    std::int32_t Collect(UtcTime now, std::int32_t completed);
    void SetReady(bool ready) noexcept { ready_ = ready; }
    void SetDayIndex(std::int32_t dayIndex) noexcept { dayIndex_ = dayIndex; }
    // A window from `next` for a day, after a collection a day before it (the cheats).
    void SetWindow(UtcTime next);
    void Clear();

    // The collect time a saved calendar starts from: none without one (ts at most 0), for a time the clock cannot
    // hold or a negative index (`unreadable` set: outside input the caller logs), and for a time later than now (a
    // clock set back). One in this very second is kept, or a restart within the second of a collection would pay
    // that day again.
    static std::optional<UtcTime> SavedCollectTime(std::int64_t ts, std::int32_t dayIndex, UtcTime now,
                                                   bool& unreadable);
    // The calendar as saved: collected last at `last`, `gap` days ago, at `dayIndex` (a negative one read as 0) with
    // the days `completed`; the next window a day after the last collection, or today after a missed day, ready
    // once it has come.
    void Restore(UtcTime last, std::int32_t dayIndex, std::int64_t gap,
                 const std::optional<std::vector<std::int32_t>>& completed, UtcTime now);
    // The index, the last collect time in Unix seconds (0 without one) and the days collected, as saved.
    void Write(std::int32_t& dayIndex, std::int64_t& ts, std::optional<std::vector<std::int32_t>>& completed) const;

private:
    std::set<std::int32_t> completedDays_;
    std::optional<UtcTime> lastCollectTime_;
    std::optional<UtcTime> nextCollectTime_;
    std::int32_t dayIndex_ = 0;
    bool ready_ = false;
};

// A campaign of one day calendar over its configured days (`TDto::r`, each day's bundle in `r`): its calendar, the
// rewards by day (an unreadable bundle is an empty one) and the window's rules on the feature's clock. The
// campaign moves `calendar_` itself.
template <typename TFeature, typename TDto, typename TState>
class DayCalendarCampaign : public Features::FeatureCampaignOf<TDto, TState> {
public:
    using Span = std::chrono::seconds;

    std::int32_t DayIndex() const noexcept { return calendar_.DayIndex(); }
    std::int32_t RewardCount() const noexcept { return static_cast<std::int32_t>(rewards_.size()); }
    std::optional<UtcTime> LastCollectTime() const noexcept { return calendar_.LastCollectTime(); }
    std::optional<UtcTime> NextCollectTime() const noexcept { return calendar_.NextCollectTime(); }
    bool IsReady() const noexcept { return calendar_.IsReady(); }
    const std::set<std::int32_t>& CompletedDays() const noexcept { return calendar_.CompletedDays(); }

    // last < next <= now < next + 1 day.
    bool CanCollectReward() const { return calendar_.CanCollect(Now()); }
    // next - now while the next window is ahead (whole seconds, rounded up); zero otherwise.
    Span CountdownTimer() const { return calendar_.Countdown(Now()); }
    // The reward at the index limited to the configured days; the empty bundle without rewards.
    const SkuBundle& GetReward(std::int32_t dayIndex) const { return CalendarDays::RewardOfDay(rewards_, dayIndex); }

protected:
    DayCalendarCampaign(TFeature& feature, const TDto& record)
        : Features::FeatureCampaignOf<TDto, TState>(feature, record), feature_(feature) {
        if (record.r) {
            for (const auto& day : *record.r) {
                std::shared_ptr<SkuBundle> reward = SkuBundleExtensions::ToBundle(day.r, false);
                rewards_.push_back(reward ? reward : std::make_shared<SkuBundle>());
            }
        }
    }

    UtcTime Now() const { return feature_.TimeProvider()->Now(); }

    TFeature& feature_;
    std::vector<std::shared_ptr<SkuBundle>> rewards_;
    DayCalendar calendar_;
};

// A feature of one day calendar campaign at a time: its state written into the player's features store at once
// (so that a save holds a calendar's move with the reward it pays), the filtered copy of a reward, the campaign's
// update, and the steps of a collection and an announcement. `TCampaign` has `Update()`.
template <typename TConfig, typename TState, typename TCampaign, typename TCampaignDto, typename TCampaignState>
class DayCalendarFeature
    : public Features::SingleCampaignFeature<TConfig, TState, TCampaign, TCampaignDto, TCampaignState> {
    using Base = Features::SingleCampaignFeature<TConfig, TState, TCampaign, TCampaignDto, TCampaignState>;

public:
    // Writes the state into the player's features store now (the next save writes it to the file). Nothing while
    // no campaign is active (a restore under way): the saved state stays as it is.
    void WriteStateNow() {
        std::optional<std::string> text;
        this->Guard("Serialize", [&] { text = this->Serialize(); });
        if (text) {
            this->Player()->Features().SetValue(this->SerializationKey(), *text);
        }
    }
    // A filtered copy of the bundle; a failing filter is logged and the configured bundle is copied.
    SkuBundle FilteredReward(const SkuBundle& reward) {
        return Features::FilteredReward(reward, *this->Logger(), "FilteredReward");
    }

protected:
    using Base::Base;

    void OnUpdate() override {
        if (const auto& campaign = this->ActiveCampaign()) {
            campaign->Update();
        }
    }

    // The reward into the inventory (the bonus type, the feature's tag as sender, the funnel); only when something
    // was added, `collected`, guarded as `step`. The feature is marked changed in every case.
    void AddReward(const SkuBundle& reward, const char* bonusType, const std::shared_ptr<const Funnel>& funnel,
                   const char* step, const std::function<void()>& collected) {
        if (this->Inventory().Add(reward, SkuTransactionContext(bonusType, this->Tag(), funnel))) {
            this->Guard(step, collected);
        }
        this->SetChangedAndDirty();
    }
    // `announce`, guarded as `step`; then the feature is marked changed and, for its active campaign, the state is
    // in the player's features store at once: a quit before the next save pass loses nothing of it.
    void Announce(const TCampaign& campaign, const char* step, const std::function<void()>& announce) {
        this->Guard(step, announce);
        this->SetChangedAndDirty();
        if (this->ActiveCampaign().get() == &campaign) {
            WriteStateNow();
        }
    }
};

} // namespace Corvella::Tillora
