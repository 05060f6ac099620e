/*
 * Counts the ads watched per placement during one local day and compares the counts with the cap
 * picked for the player's segments. The constructor restores saved counts only if they belong to
 * the current local day. After that, AddWatched and GetSerializableState first drop the counts
 * when the day has changed. Days are whole numbers since the epoch in local time, and LocalDay
 * converts between them and UTC.
 */
#include "ads/rules/AdCaps.h"

#include "features/segments/SegmentExtensions.h"
#include "framework/common/DateTimeUtility.h"

#include <ctime>
#include <optional>

namespace Corvella::Tillora {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

// Rounds down where plain division rounds toward zero, so times before the epoch fall on the right
// day: -1 by 86400 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t value, std::int64_t by) {
    const std::int64_t q = value / by;
    return (value % by != 0 && (value < 0) != (by < 0)) ? q - 1 : q;
}

std::int64_t UnixSeconds(UtcTime time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

} // namespace

std::chrono::seconds LocalDay::SystemOffset(UtcTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

std::int64_t LocalDay::DayOf(UtcTime time, const Offset& offset) {
    const std::int64_t local = UnixSeconds(time) + (offset ? offset(time).count() : 0);
    return FloorDiv(local, SecondsPerDay);
}

// Inverse of DayOf for a steady offset. At +2 hours, day 20000 starts at 1728000000 - 7200 =
// 1727992800, and DayOf adds the 7200 back to reach 20000. The offset is looked up at the local
// midnight read as if it were UTC.
UtcTime LocalDay::MidnightOf(std::int64_t day, const Offset& offset) {
    const UtcTime localMidnight{std::chrono::seconds(day * SecondsPerDay)};
    const std::chrono::seconds shift = offset ? offset(localMidnight) : std::chrono::seconds(0);
    return localMidnight - shift;
}

AdCaps::AdCaps(const std::vector<AdCapsInfo>& caps, std::shared_ptr<Segments::ISegmentQueryable> segments,
               std::shared_ptr<const IClock> clock, LocalDay::Offset localOffset, const AdCapsState& state)
    : segments_(std::move(segments)), clock_(std::move(clock)), localOffset_(std::move(localOffset)) {
    // A placement may have several entries; they keep their given order, and Pick chooses among
    // them by segment.
    for (const AdCapsInfo& info : caps) {
        caps_[info.Placement].push_back(info);
    }
    // Set before the early returns below, so the day is valid even when nothing is restored.
    day_ = Today();
    // A day at or before the epoch, or past the last one the game's clock can hold, is no day: nothing is
    // restored.
    const std::optional<UtcTime> saved =
        state.Counters ? DateTimeUtility::FromUnixTimestamp(state.Ts) : std::optional<UtcTime>();
    if (!saved) {
        return;
    }
    if (LocalDay::DayOf(*saved, localOffset_) != day_) {
        return;
    }
    // Negative saved counts become 0, and an entry without a placement is kept under the empty
    // name.
    for (const AdWatchCounterState& counter : *state.Counters) {
        // A later entry of the same placement replaces an earlier one.
        history_[counter.P.value_or(std::string())] = counter.C < 0 ? 0 : counter.C;
    }
}

std::int64_t AdCaps::Today() const {
    return LocalDay::DayOf(clock_->UtcNow(), localOffset_);
}

// Null means that no cap applies, including when there is no segment source or no query; IsAllow
// then allows the ad and GetAdsLeftUntilCap returns Unlimited.
const AdCapsInfo* AdCaps::Pick(std::string_view placement) const {
    const auto found = caps_.find(placement);
    if (found == caps_.end() || !segments_) {
        return nullptr;
    }
    const std::shared_ptr<const Segments::ISegmentQuery> query = segments_->Query();
    if (!query) {
        return nullptr;
    }
    return Segments::SegmentExtensions::FilterOne(std::span<const AdCapsInfo>(found->second), *query);
}

std::int32_t AdCaps::CountOf(std::string_view placement) const {
    const auto found = history_.find(placement);
    return found == history_.end() ? 0 : found->second;
}

bool AdCaps::IsAllow(std::string_view placement) const {
    const AdCapsInfo* info = Pick(placement);
    if (info == nullptr) {
        return true;
    }
    // A picked cap of zero or less blocks the placement, unlike a missing cap. With a cap of 3, a
    // count of 2 is still allowed and a count of 3 is not.
    if (info->Cap < 1) {
        return false;
    }
    return CountOf(placement) < info->Cap;
}

std::int32_t AdCaps::GetAdsLeftUntilCap(std::string_view placement) const {
    const AdCapsInfo* info = Pick(placement);
    if (info == nullptr) {
        return Unlimited;
    }
    // Subtracted in 64 bits so that a very low cap cannot overflow. A cap of 3 with 5 watched
    // gives -2, returned as 0.
    const std::int64_t left = static_cast<std::int64_t>(info->Cap) - CountOf(placement);
    return left < 0 ? 0 : static_cast<std::int32_t>(left);
}

void AdCaps::CleanOutdatedHistory() {
    const std::int64_t today = Today();
    if (today != day_) {
        history_.clear();
        day_ = today;
    }
}

void AdCaps::AddWatched(const std::string& placement) {
    // Must come before the reference is taken, since clearing the history would leave it dangling.
    CleanOutdatedHistory();
    std::int32_t& count = history_[placement];
    // The count stops at Unlimited instead of growing past it.
    if (count < Unlimited) {
        ++count;
    }
}

AdCapsState AdCaps::GetSerializableState() {
    CleanOutdatedHistory();
    AdCapsState state;
    const std::int64_t ts = UnixSeconds(LocalDay::MidnightOf(day_, localOffset_));
    // Midnight of day 0 east of UTC is negative, for example -7200 at +2 hours, and is stored as
    // 0.
    state.Ts = ts > 0 ? ts : 0;
    std::vector<AdWatchCounterState> counters;
    counters.reserve(history_.size());
    for (const auto& [placement, count] : history_) {
        counters.emplace_back(placement, count);
    }
    state.Counters = std::move(counters);
    return state;
}

} // namespace Corvella::Tillora
